// The stereo amplifier's measurement configuration: four profiles, each with its own name,
// positions, subwoofer arrangement and front-left distance, and its stored form; then its quick
// (live) measurement state and sweep-level manager.

#include <array>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "device/basic_command_generator.h"
#include "device/command_parser_impl.h"
#include "device/engine_clock.h"
#include "file_management/json/json_number.h"
#include "file_management/json/model_reference_json.h"
#include "profiles/stereo_amplifiers/stereo_amp_and_preamp.h"
#include "profiles/stereo_amplifiers/stereo_amp_and_preamp_detail.h"

namespace qor::lyd_amp_and_preamp {

namespace {

// Written to each stored context and also the lowest version whose profiles are read back.
constexpr int json_version = 3;
// The limits per output that get_biquad_count hands out. The capabilities state just the larger
// one, 15, so a change to the fronts' limit has to be made in both places.
constexpr std::int32_t subwoofer_biquads = 10;
constexpr std::int32_t speaker_biquads = 15;

// The order counts: default settings are built and get_profiles lists the profiles in this
// sequence.
std::array<speaker_profile const*, 4> const& all_profiles() {
    static const std::array<speaker_profile const*, 4> profiles{
        &basic_speaker_profile::profile1, &basic_speaker_profile::profile2, &basic_speaker_profile::profile3,
        &basic_speaker_profile::profile4};
    return profiles;
}

}  // namespace

// The lookup is checked, so a profile whose index is not 0 to 3 throws std::out_of_range; a
// negative index becomes a huge one in the cast and throws too.
std::string default_name(speaker_profile const* profile) {
    static const std::array<const char*, 4> names{"Measurement A", "Measurement B", "Measurement C",
                                                  "Measurement D"};
    return names.at(static_cast<std::size_t>(profile_index(profile)));
}

// All four profiles get an entry, though just the first is enabled. Lookups by settings.at rely on
// that: a disabled profile still has a name, a position count and a distance to return.
dictionary<speaker_profile const*, profile_settings> default_settings() {
    dictionary<speaker_profile const*, profile_settings> d;
    for (auto const* p : all_profiles()) {
        profile_settings s;
        s.enabled = p == &basic_speaker_profile::profile1;
        s.name = default_name(p);
        d.insert({p, s});
    }
    return d;
}

// The fronts come first and the subwoofers after them, and the measurement plan sweeps in this
// order. A disabled profile yields an empty list, which is what keeps it out of the plan and out
// of get_speakers.
std::vector<speaker const*> speakers_of(profile_settings const& entry) {
    if (!entry.enabled) {
        return {};
    }
    std::vector<speaker const*> out{basic_speaker::left(), basic_speaker::right()};
    switch (entry.sub_state) {
        case sub_state::one_sub:
            out.push_back(basic_speaker::subwoofer());
            break;
        case sub_state::two_mono:
            out.push_back(basic_speaker::subwoofer1());
            out.push_back(basic_speaker::subwoofer2());
            break;
        case sub_state::two_stereo:
            out.push_back(basic_speaker::subwoofer_left());
            out.push_back(basic_speaker::subwoofer_right());
            break;
        default:  // none, and any number the device does not know
            break;
    }
    return out;
}

// The copy has settings of its own, so editing the clone leaves this context unchanged.
std::unique_ptr<measurement_context> measurement_context_implementation::clone() const {
    return std::make_unique<measurement_context_implementation>(*this);
}

// Whatever profile is asked about, the first one is its default source, even when it is disabled.
speaker_profile const* measurement_context_implementation::get_default_source(speaker_profile const*) const {
    return &basic_speaker_profile::profile1;
}

// Disabled profiles are included and the argument is ignored. Callers that need the active ones
// have to look at the plan or the settings.
std::vector<speaker_profile const*> measurement_context_implementation::get_profiles(
    std::vector<speaker_profile const*> const&) const {
    return {all_profiles().begin(), all_profiles().end()};
}

region_of_room measurement_context_implementation::region_of(speaker_profile const*, speaker const*) const {
    return region_of_room::AUDIO_DEVICE;
}

// Throws std::out_of_range for a profile that has no entry, as do the name and distance lookups
// below.
std::size_t measurement_context_implementation::get_position_count(speaker_profile const* profile) const {
    return settings.at(profile).num_pos;
}

speaker_combination_capabilities const& measurement_context_implementation::get_combination_capabilities(
    speaker_profile const*, speaker_combination const*) const {
    return stereo_amp_and_preamp::combination_settings();
}

// The limit depends on the kind of speaker alone: 10 for a subwoofer and 15 for a front, whatever
// the profile or the third argument.
std::int32_t measurement_context_implementation::get_biquad_count(speaker_profile const*, speaker const* spkr,
                                                                  std::int32_t) const {
    return spkr->isSub() ? subwoofer_biquads : speaker_biquads;
}

// Joins the speakers of the enabled profiles without repeats, in the order first met. One profile
// with one_sub followed by one with two_mono gives left, right, subwoofer, subwoofer1 and
// subwoofer2. A linear search will do, as there are at most seven outputs.
std::vector<speaker const*> measurement_context_implementation::get_speakers() const {
    std::vector<speaker const*> out;
    for (auto const& [profile, entry] : settings) {
        for (auto const* s : speakers_of(entry)) {
            if (std::find(out.begin(), out.end(), s) == out.end()) {
                out.push_back(s);
            }
        }
    }
    return out;
}

// Nested by profile, then position, then speaker, so all the speakers are swept at one microphone
// position before the next. With one_sub and num_pos at 3, each position numbered 3 or lower adds
// three sweeps.
std::vector<measurement_info> measurement_context_implementation::get_measurement_plan() const {
    std::vector<measurement_info> plan;
    for (auto const& [profile, entry] : settings) {
        const auto speakers = speakers_of(entry);
        for (auto const* position : basic_measurement_position::positions()) {
            // Skips instead of stopping, so the result does not depend on the positions being
            // sorted by number. The cast makes both sides unsigned for the comparison.
            if (static_cast<std::uint64_t>(position->number()) > entry.num_pos) {
                continue;
            }
            for (auto const* s : speakers) {
                plan.push_back({profile, s, position});
            }
        }
    }
    return plan;
}

// Speakers may share a channel because a profile uses one arrangement at a time: subwoofer,
// subwoofer1 and subwoofer_left never occur together in speakers_of, and neither do subwoofer2 and
// subwoofer_right.
std::int32_t measurement_context_implementation::get_channel_index(speaker const* spkr,
                                                                   speaker_profile const*) const {
    // The fronts' correction channels follow the subwoofers' on this DSP.
    if (spkr == basic_speaker::left()) return 4;
    if (spkr == basic_speaker::right()) return 5;
    if (spkr == basic_speaker::subwoofer() || spkr == basic_speaker::subwoofer1() ||
        spkr == basic_speaker::subwoofer_left()) {
        return 2;
    }
    if (spkr == basic_speaker::subwoofer2() || spkr == basic_speaker::subwoofer_right()) return 3;
    // Reached for a speaker that is none of the seven outputs; no output of the family has channel
    // 0.
    return 0;
}

// Compares the configuration by value and stops at the first difference. A context of another
// family throws std::bad_cast. Distances must be identical.
bool measurement_context_implementation::equals(measurement_context const& other) const {
    auto const& o = dynamic_cast<measurement_context_implementation const&>(other);
    for (auto const& [profile, mine] : settings) {
        auto it = o.settings.find(profile);
        if (it == o.settings.end()) {
            return false;
        }
        auto const& theirs = it->second;
        if (mine.enabled != theirs.enabled || mine.sub_state != theirs.sub_state || mine.num_pos != theirs.num_pos ||
            mine.name != theirs.name || !(mine.front_left_distance == theirs.front_left_distance)) {
            return false;
        }
    }
    // The tolerance is absolute, about 2.2e-16. From 1 dB upwards in size neighbouring doubles lie
    // at least that far apart, so such levels have to be identical, and tiny differences pass just
    // for levels nearer to 0.
    return std::fabs(chirp_level_offset - o.chirp_level_offset) < std::numeric_limits<double>::epsilon() &&
           units == o.units;
}

// Groups are compared by address, so it takes the shared fronts object itself, not an equal copy
// of it.
bool measurement_context_implementation::is_front_combination(speaker_profile const*,
                                                              speaker_combination const* group) const {
    return group == basic_speaker_combination::fronts();
}

std::string measurement_context_implementation::get_profile_name(speaker_profile const* profile) const {
    return settings.at(profile).name;
}

// The left front is the reference for the other distances. Its value is in the context's user
// unit, not in the device's own count, so the unit is returned along with it.
measurement_context::distance_norm measurement_context_implementation::get_distance_norm(
    speaker_profile const* profile) const {
    return {basic_speaker::left(), units, settings.at(profile).front_left_distance};
}

// Starts from a context with default settings and replaces them with the stored ones. Required
// keys that are missing or of the wrong type throw, and the half-filled context is then discarded.
std::unique_ptr<measurement_context_implementation> context_from_json(target_capabilities const* caps,
                                                                      nlohmann::json const& value) {
    auto context = std::make_unique<measurement_context_implementation>(caps);
    const int version = value.at("version").get<int>();
    // An older form keeps the default profiles and has just its level and unit read. A version
    // above 3 is read in the same way as 3.
    if (version >= json_version) {
        auto const& list = value.at("profiles");
        // An object is accepted as well and its values are visited. The test is needed because a
        // range loop over a JSON number or string would visit it once as if it were an element,
        // and over null not at all.
        if (!list.is_array() && !list.is_object()) {
            throw nlohmann::json::type_error::create(302, "type must be array, but is " + std::string(list.type_name()),
                                                     &list);
        }
        // Filled apart from the defaults: inserted straight into the context's settings, the
        // stored entries would lose to the defaults already there.
        dictionary<speaker_profile const*, profile_settings> read;
        for (auto const& element : list) {
            speaker_profile const* profile = nullptr;
            from_json(element.at("key"), profile);
            auto const& v = element.at("value");
            profile_settings s;
            s.enabled = v.at("enabled").get<bool>();
            s.num_pos = checked_uint64(v.at("num_pos"));
            // The key "centers" holds the subwoofer arrangement. The number is taken as it stands,
            // and one outside the known arrangements makes speakers_of add no subwoofer.
            s.sub_state = static_cast<sub_state>(v.at("centers").get<std::int32_t>());
            // Name and distance are optional. An absent name is left empty here and gets its
            // default below, an absent distance counts as 0.
            s.name = v.contains("name") ? v.at("name").get<std::string>() : std::string();
            s.front_left_distance = v.contains("front_left_distance") ? v.at("front_left_distance").get<double>() : 0.0;
            // The first element of a profile wins.
            read.insert({profile, std::move(s)});
        }
        // Goes through the four default profiles, so a stored list that lacks one of them throws
        // std::out_of_range. An empty name, absent or stored as such, is replaced by the default,
        // for example "Measurement A".
        for (auto const& [profile, defaults] : context->settings) {
            auto& entry = read.at(profile);
            if (entry.name.empty()) {
                entry.name = defaults.name;
            }
        }
        // Comes last, because the loop above still takes its names from the defaults.
        context->settings = std::move(read);
    }
    // Required in each version, unlike the unit, which falls back to metric when absent.
    context->chirp_level_offset = value.at("chirp_level_offset").get<double>();
    context->units = value.contains("units") ? static_cast<distance_units>(value.at("units").get<std::int32_t>())
                                             : distance_units::Metric;
    return context;
}

// The counterpart of context_from_json: key names and number types must stay in step with it. The
// keys that are optional on reading are written too, so a stored context comes back with its own
// names, distances and unit.
nlohmann::json context_to_json(measurement_context_implementation const& context) {
    nlohmann::json profiles = nlohmann::json::array();
    for (auto const& [profile, s] : context.settings) {
        nlohmann::json key;
        to_json(key, profile);
        nlohmann::json v = nlohmann::json::object();
        v["enabled"] = s.enabled;
        v["num_pos"] = static_cast<std::uint64_t>(s.num_pos);
        v["front_left_distance"] = s.front_left_distance;
        v["centers"] = static_cast<std::int32_t>(s.sub_state);
        v["name"] = s.name;
        // Each inner pair starts with a string, so the library builds an object with "key" and
        // "value", the shape the reader expects, and not an array of arrays.
        profiles.push_back({{"key", key}, {"value", v}});
    }
    nlohmann::json j = nlohmann::json::object();
    j["version"] = json_version;
    j["profiles"] = std::move(profiles);
    j["chirp_level_offset"] = context.chirp_level_offset;
    j["units"] = static_cast<std::int32_t>(context.units);
    return j;
}

}  // namespace qor::lyd_amp_and_preamp

namespace qor::lyd_amp_and_preamp {

namespace {

using mode = basic_command::validate_mode;
using parser_command = command_parser_impl<std::function<bool(std::string_view)>>;

constexpr std::chrono::milliseconds control_timeout{15000};
constexpr std::chrono::milliseconds power_timeout{15000};
// The amplifier needs this long after each answer to a change of control before it takes the
// next command.
constexpr std::chrono::milliseconds control_settle{2000};

// Used as a comparator to slip a pause in between two commands. The reply is judged first, and the
// two seconds pass whether it matched or not, holding up the thread that runs the commands.
bool compare_then_settle(std::string_view reply, std::string_view setter_text) {
    const bool matches = basic_command::default_comparator(reply, setter_text);
    // On the running engine's clock, so that a virtual clock in the tests sees the pause.
    engine_clock::sleep_on_running(control_settle);
    return matches;
}

// Takes the mask as finished text, so tear_down can send 0000 with a placeholder speaker for which
// no mask has to be worked out.
basic_command sweep_command(speaker const* spkr, std::string const& mask) {
    return basic_command(mode::both, fmt::format("Starting the QOR sweep for speaker '{}'", spkr->name()), "QORCRP",
                         mask);
}

basic_command release_control() {
    return basic_command(mode::both, "release exclusive control", "CTRL", "0", control_timeout);
}

}  // namespace

// set_up derives the device's profile number from the position in this list, so reordering it
// would select the wrong profile.
std::vector<speaker_profile const*> quick_measurement_context_implementation::get_profiles() const {
    return {&basic_speaker_profile::profile1, &basic_speaker_profile::profile2, &basic_speaker_profile::profile3,
            &basic_speaker_profile::profile4};
}

// Lists each output the family can have, whatever is connected, since the quick measurement does
// not read the subwoofer arrangement.
std::vector<speaker const*> quick_measurement_context_implementation::get_measured_speakers(
    speaker_profile const*) const {
    return {basic_speaker::left(),       basic_speaker::right(),          basic_speaker::subwoofer(),
            basic_speaker::subwoofer1(), basic_speaker::subwoofer2(),     basic_speaker::subwoofer_left(),
            basic_speaker::subwoofer_right()};
}

// The mask is worked out before a generator exists, so an unsupported speaker gives null and not
// an empty command list.
std::unique_ptr<command_generator> quick_measurement_context_implementation::start_sweep(speaker const* spkr) const {
    std::string mask;
    try {
        mask = fmt::format("{:04X}", sweep_mask(spkr));
    } catch (const std::invalid_argument&) {
        // An output the amplifier does not have: nothing to sweep.
        return nullptr;
    }
    auto g = std::make_unique<basic_command_generator>();
    g->emplace_command(sweep_command(spkr, mask));
    return g;
}

std::unique_ptr<command_generator> quick_measurement_context_implementation::set_up(
    bool enable, speaker_profile const* profile) const {
    const auto profiles = get_profiles();
    std::size_t index = 0;
    // Stops at the size of the list when the profile is unknown or null. That counts as not
    // applying, so the device is set to run without a correction.
    while (index < profiles.size() && profiles[index] != profile) {
        ++index;
    }
    const bool apply = enable && index < profiles.size();
    auto g = std::make_unique<basic_command_generator>();
    // The settling comparator is what keeps the next command from arriving too early.
    g->emplace_command(mode::both, "exclusive control", "CTRL", "1", &compare_then_settle, control_timeout);
    g->emplace_command(mode::both, "Preparing for measurement...", "QORMEN", "0");
    g->emplace_command(mode::both, "Preparing for measurement...", "QORPRC", "0");
    // The EQ and the profile are first set to 0 and then to the wanted state, so that each set-up
    // starts from the same point. Enabling the third profile has index 2 and sends QORMEN 1 and
    // QORPRC 3; otherwise the zeros are sent a second time.
    g->emplace_command(mode::both, "Preparing for measurement...", "QORMEN", apply ? "1" : "0");
    g->emplace_command(mode::both, "Preparing for measurement...", "QORPRC",
                       apply ? fmt::format("{}", index + 1) : std::string("0"));
    return g;
}

// Sends a sweep with no output selected first and gives up control second, as the sweep command
// belongs to the time control is held. Both arguments are ignored, so the EQ and profile chosen in
// set_up are not reset here.
std::unique_ptr<command_generator> quick_measurement_context_implementation::tear_down(bool,
                                                                                      speaker_profile const*) const {
    auto g = std::make_unique<basic_command_generator>();
    g->emplace_command(sweep_command(basic_speaker::not_a_speaker(), "0000"));
    g->emplace_command(release_control());
    return g;
}

// The level is put into the command text at once, with one decimal: -12.34 is sent as -12.3. Later
// changes to the caller's variable have no effect.
std::unique_ptr<command_generator> lyd_auto_level_manager::chirp_level_commands(double const& level) const {
    auto g = std::make_unique<basic_command_generator>();
    g->emplace_command(mode::both, "Setting chirp level", "QORCLS", fmt::format("{:.1f}", level));
    return g;
}

// Here the variable is written when the reply is parsed, so level has to outlive the returned
// generator.
std::unique_ptr<command_generator> lyd_auto_level_manager::chirp_level_check(double& level) const {
    auto g = std::make_unique<basic_pcommand_generator>();
    g->append_command(std::make_unique<parser_command>(parser_command::selection_parser(level), mode::both,
                                                       "reference level check", "QORCLS"));
    return g;
}

// Reads the present sweep level with the EQ and the profile off, then gives control back; set_up
// takes it again for the sweeps. The level goes straight into the context by reference, so the
// context must exist until the commands have run.
std::unique_ptr<command_generator> pre_quick_measurement_generator(quick_measurement_context_implementation& context) {
    auto g = std::make_unique<basic_pcommand_generator>();
    g->append_command(std::make_unique<basic_command>(mode::both, "power on", "Z1POW", "1", power_timeout));
    g->append_command(std::make_unique<basic_command>(mode::both, "exclusive control", "CTRL", "1", control_timeout));
    g->append_command(std::make_unique<basic_command>(mode::both, "Preparing for measurement...", "QORMEN", "0"));
    g->append_command(std::make_unique<basic_command>(mode::both, "Preparing for measurement...", "QORPRC", "0"));
    g->append_command(std::make_unique<parser_command>(parser_command::selection_parser(context.chirp_level_offset),
                                                       mode::both, "reference level check", "QORCLS"));
    g->append_command(std::make_unique<basic_command>(release_control()));
    return g;
}

}  // namespace qor::lyd_amp_and_preamp
