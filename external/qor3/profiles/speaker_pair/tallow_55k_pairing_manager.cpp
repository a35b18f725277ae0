/*
 * Builds the command sequences that read a speaker's pair flag, side and name, let it be heard,
 * and give it a new side and name. The commands write their answers straight into a context
 * object, and the simple getters look at nothing but that context. The reader from make_context()
 * therefore has to run before the getters say anything about the device; until then they return
 * the context's defaults. A change of name or side ends with the same queries into the same
 * context, so the getters then show what the speaker reports after re-pairing.
 */
#include "profiles/speaker_pair/tallow_55k_pairing_manager.h"

#include <fmt/format.h>

#include <chrono>

#include "device/basic_command_generator.h"
#include "device/command_parser_impl.h"
#include "device/special_commands.h"
#include "profiles/speaker_pair/tallow_55k_detail.h"

namespace qor::tallow_55k_detail {

namespace {

using mode = basic_command::validate_mode;

// Matches the default of max_name_length in the context; the two have to change together.
constexpr std::size_t padded_name_length = 14;
constexpr auto tone_length = std::chrono::milliseconds(1500);
constexpr auto re_pair_wait = std::chrono::milliseconds(3000);

// The reference form of dynamic_cast throws std::bad_cast for a context of another type, so the
// methods below need one that make_context() created.
t55k_pairing_manager_context& as(pairing_manager_context& c) { return dynamic_cast<t55k_pairing_manager_context&>(c); }
t55k_pairing_manager_context const& as(pairing_manager_context const& c) {
    return dynamic_cast<t55k_pairing_manager_context const&>(c);
}

// The context must outlive the commands: they write into it.
void append_state_queries(basic_pcommand_generator& g, t55k_pairing_manager_context& context) {
    g.append_command(pair_query(context.paired));
    g.append_command(side_query(context.side));
    g.append_command(std::make_unique<command_parser>(command_parser::selection_parser(context.name), mode::both,
                                                      "friendly name check", "IDF"));
}

// A request sent without waiting for any reply.
std::unique_ptr<command_generator> unanswered(std::string description, std::string request) {
    auto g = std::make_unique<basic_pcommand_generator>();
    // The value is already joined to the code in the request, as in "CHANR", so the separate value
    // argument stays empty.
    g->append_command(
        std::make_unique<basic_command>(mode::none, std::move(description), std::move(request), "", set_only));
    return g;
}

}  // namespace

t55k_pairing_manager::t55k_pairing_manager(std::vector<std::string> type_names) : names(std::move(type_names)) {}

pairing_manager::context_and_reader t55k_pairing_manager::make_context() const {
    auto context = std::make_unique<t55k_pairing_manager_context>();
    auto g = std::make_unique<basic_pcommand_generator>();
    // The queries keep references to the context's fields. Moving the unique_ptr below does not
    // move the object itself, so those references stay valid as long as the caller keeps the
    // context.
    append_state_queries(*g, *context);
    return {std::move(g), std::move(context)};
}

std::vector<Speaker_ID> t55k_pairing_manager::speakers_for_type(unsigned long type) const {
    return {type == 1 ? Speaker_ID::FRONT_RIGHT : Speaker_ID::FRONT_LEFT};
}

// The same numbers as left_channel and right_channel of the measurement context.
std::vector<int> t55k_pairing_manager::channels_of_type(unsigned long type) { return {type == 1 ? 5 : 4}; }

// Only 'R' gives type 1; another character counts as left.
unsigned long t55k_pairing_manager::type_of(pairing_manager_context const& context) const {
    return as(context).side == 'R' ? 1 : 0;
}

std::string t55k_pairing_manager::name_of(pairing_manager_context const& context) const {
    std::string const& name = as(context).name;
    const auto first = name.find_first_not_of(' ');
    // An empty or all-blank name has to be caught here, because substr(npos) would throw.
    // Otherwise only leading blanks go: "           Den" becomes "Den", and blanks inside or at
    // the end stay.
    return first == std::string::npos ? std::string() : name.substr(first);
}

unsigned long t55k_pairing_manager::max_name_length(pairing_manager_context const& context) const {
    return as(context).max_name_length;
}

bool t55k_pairing_manager::is_paired(pairing_manager_context const& context) const { return as(context).paired; }

// Power on comes first, and the stop has to follow the sleep, or the tone would be cut short. For
// side 'L' the codes are lZ1POW, then lTSS with "1", and lTSS with "0" after 1.5 s.
std::unique_ptr<command_generator> t55k_pairing_manager::identify_commands(pairing_manager_context& context) const {
    const char side = as(context).side == 'L' ? 'l' : 'r';
    auto g = std::make_unique<basic_pcommand_generator>();
    g->append_command(
        std::make_unique<basic_command>(mode::both, "power on", fmt::format("{}Z1POW", side), "1", power_on_wait));
    g->append_command(std::make_unique<basic_command>(mode::getter_only, "Start Tone", fmt::format("{}TSS", side), "1"));
    // Any harmless query: its answer starts the wait while the tone plays.
    g->append_command(std::make_unique<sleep_command>(mode::getter_only, "Play tone for 1.5s", "IDS", tone_length));
    g->append_command(std::make_unique<basic_command>(mode::getter_only, "Stop Tone", fmt::format("{}TSS", side), "0"));
    return g;
}

std::vector<pairing_step> t55k_pairing_manager::set_name_and_type_commands(pairing_manager_context& context,
                                                                           std::string name,
                                                                           unsigned long type) const {
    auto& c = as(context);
    // The device keeps a fixed-width name: a shorter one is padded in front, a longer one sent whole.
    if (name.size() < padded_name_length) {
        // "Den" has 3 characters, so 14 - 3 = 11 blanks go in front; name_of() strips them again
        // on reading. The length is counted in bytes, so a non-ASCII UTF-8 character uses up more
        // than one.
        name.insert(0, padded_name_length - name.size(), ' ');
    }
    // The two flags of each step say whether to reconnect afterwards and whether the step may
    // fail.
    std::vector<pairing_step> steps;
    steps.push_back({unanswered("set l/r", fmt::format("CHAN{}", type != 0 ? 'R' : 'L')), true, false});
    steps.push_back({unanswered("set name", fmt::format("IDF{}", name)), true, false});
    // Comes after the side and the name because the speaker drops the link here; the new values
    // must have been sent by then.
    steps.push_back({unanswered("force unpair", "BTRST"), true, true});
    // The wait precedes the queries so that the pair flag is not read before the speaker has had
    // time to pair again. The answers overwrite the caller's context, which must live until this
    // step has run.
    auto read_back = std::make_unique<basic_pcommand_generator>();
    read_back->append_command(
        std::make_unique<sleep_command>(mode::getter_only, "Waiting for 3s for auto re-pair", "IDS", re_pair_wait));
    append_state_queries(*read_back, c);
    steps.push_back({std::move(read_back), false, false});
    return steps;
}

}  // namespace qor::tallow_55k_detail
