// Measurement commands of the speaker pair: the queries before a full or a quick measurement,
// powering on, the sweep of each side, and taking and releasing the speakers.

#include <fmt/format.h>

#include "device/command_parser_impl.h"
#include "device/special_commands.h"
#include "profiles/speaker_pair/tallow_55k.h"
#include "profiles/speaker_pair/tallow_55k_detail.h"

namespace qor {

namespace tallow_55k_detail {

namespace {

using mode = basic_command::validate_mode;

constexpr const char* gate_description = "ex skip check command";
constexpr const char* sweep_description = "Starting/Stopping the QOR sweep";

std::string prefixed(std::string_view prefix, std::string const& code) { return std::string(prefix) + code; }

// The level is fixed at 0, for starting and stopping alike. An empty prefix addresses the
// connected speaker.
basic_command sweep_level(std::string_view prefix) {
    return basic_command(mode::both, fmt::format("Setting calibration levle to {} dB", 0), prefixed(prefix, "QORCLS"),
                         "0");
}

basic_command sweep_switch(std::string_view prefix, bool on) {
    return basic_command(mode::both, sweep_description, prefixed(prefix, "QORCRP"), on ? "1" : "0");
}

// Mirror image of start: the sweep is switched off before the level is set, so the level is not
// touched while the sweep plays.
void stop(basic_command_generator& g, std::string_view prefix) {
    g.emplace(sweep_switch(prefix, false));
    g.emplace(sweep_level(prefix));
}

// The level goes first so that it is in place when the sweep begins.
void start(basic_command_generator& g, std::string_view prefix) {
    g.emplace(sweep_level(prefix));
    g.emplace(sweep_switch(prefix, true));
}

}  // namespace

// The answer is written through the reference when the command runs, not when it is built, so the
// flag must outlive the command.
std::unique_ptr<command> pair_query(bool& paired) {
    return std::make_unique<command_parser>(command_parser::selection_parser(paired), mode::both, "pairing check",
                                            "BTPAIR");
}

// Like pair_query, but stores the side as a character; the target must live until the command has
// run.
std::unique_ptr<command> side_query(char& side) {
    return std::make_unique<command_parser>(command_parser::selection_parser(side), mode::both, "primary l/r check",
                                            "CHAN");
}

// For callers that already know the pair flag while building the list. Unpaired gives one plain
// command, paired gives the left copy and then the right one. The delay is attached to each copy,
// so a paired speaker gets it twice.
void append_side_command(basic_command_generator& g, bool paired, std::string const& description,
                         std::string const& code, std::string_view value, std::chrono::milliseconds delay) {
    if (!paired) {
        g.emplace_command(mode::both, description, code, value, delay);
        return;
    }
    for (auto prefix : {left_prefix, right_prefix}) {
        g.emplace_command(mode::both, description, prefixed(prefix, code), value, delay);
    }
}

// Same expansion for the generator that holds commands by pointer, which the lists with queries
// and gates use. append_gated_command counts on exactly one command for unpaired and two for
// paired.
void append_side_command(basic_pcommand_generator& g, bool paired, std::string const& description,
                         std::string const& code, std::string_view value, std::chrono::milliseconds delay) {
    if (!paired) {
        g.append_command(std::make_unique<basic_command>(mode::both, description, code, value, delay));
        return;
    }
    for (auto prefix : {left_prefix, right_prefix}) {
        g.append_command(std::make_unique<basic_command>(mode::both, description, prefixed(prefix, code), value, delay));
    }
}

// Asks BTPAIR while the list runs and skips the next count commands if the answer equals expected.
// The gate keeps a pointer to its generator, so the generator must stay at its address; moving the
// unique_ptr that owns it is fine.
void append_pair_gate(basic_pcommand_generator& g, std::string expected, unsigned long count) {
    g.append_command(std::make_unique<conditional_skip_x_command>(gate_description, "BTPAIR", std::move(expected), &g,
                                                                  count));
}

// For lists built before the pair flag is known. Five commands are appended: gate, plain command,
// gate, left copy, right copy. The skip counts 1 and 2 must match what stands behind each gate, so
// an extra command in either branch needs a new count.
void append_gated_command(basic_pcommand_generator& g, std::string const& description, std::string const& code,
                          std::string_view value) {
    // A paired speaker answers "1" and runs only the copies, an unpaired one "0" and runs only
    // the plain command; any other answer skips nothing.
    append_pair_gate(g, "1", 1);
    append_side_command(g, false, description, code, value);
    append_pair_gate(g, "0", 2);
    append_side_command(g, true, description, code, value);
}

// An unpaired speaker stops for not_a_speaker and starts for any other value. For a pair,
// measuring the left side sends the off switch and level to left, then to right, then level and on
// switch to left: six commands. Any speaker other than the two sides, not_a_speaker included, only
// stops both.
void append_sweep_commands(basic_command_generator& g, bool paired, speaker const* spkr) {
    if (!paired) {
        if (spkr == basic_speaker::not_a_speaker()) {
            stop(g, "");
        } else {
            start(g, "");
        }
        return;
    }
    // Both sides fall silent before the measured one plays.
    stop(g, left_prefix);
    stop(g, right_prefix);
    if (spkr == basic_speaker::t55k_left()) {
        start(g, left_prefix);
    } else if (spkr == basic_speaker::t55k_right()) {
        start(g, right_prefix);
    }
}

// Left comes before right, the same order in which the paired commands are sent.
std::vector<speaker const*> speakers_for(bool paired) {
    if (paired) {
        return {basic_speaker::t55k_left(), basic_speaker::t55k_right()};
    }
    return {basic_speaker::t55k()};
}

}  // namespace tallow_55k_detail

using tallow_55k_detail::append_gated_command;
using tallow_55k_detail::append_side_command;
using tallow_55k_detail::append_sweep_commands;
using tallow_55k_detail::pair_query;
using tallow_55k_detail::power_on_wait;
using tallow_55k_detail::quick_measurement_context_implementation;
using tallow_55k_detail::t55k_measurement_context_implementation;
using mode = basic_command::validate_mode;

// Returns the commands together with the context they fill in. The pair flag is valid only after
// the generator has run, and the context must be kept alive until then.
std::pair<target_profile::generator, std::unique_ptr<measurement_context>> tallow_55k::pre_measurement_commands()
    const {
    auto context = std::make_unique<t55k_measurement_context_implementation>();
    auto g = std::make_unique<basic_pcommand_generator>();
    // The pair flag is not known yet: the power-on goes to the connected speaker.
    g->append_command(std::make_unique<basic_command>(mode::both, "power on", "Z1POW", "1", power_on_wait));
    // The query writes into the heap object, whose address does not change when the unique_ptr is
    // moved into the result.
    g->append_command(pair_query(context->pair));
    return {std::move(g), std::move(context)};
}

// The validity and pair answers land in the returned context as the list runs. Control is taken
// before power-on, the reverse of the multi-zone family's quick set-up.
std::pair<target_profile::generator, std::unique_ptr<quick_measurement_context>>
tallow_55k::pre_quick_measurement_commands() const {
    auto context = std::make_unique<quick_measurement_context_implementation>();
    auto g = std::make_unique<basic_pcommand_generator>();
    g->append_command(std::make_unique<command_parser>(command_parser::selection_parser(context->valid), mode::both,
                                                       "qor valid check", "QORVAL"));
    g->append_command(pair_query(context->pair));
    // The flag queried just above is not yet filled while this list is being built, so it cannot
    // choose the commands here. The gates ask the device again at run time instead.
    append_gated_command(*g, "Acquiring exclusive control...", "CTRL", "1");
    append_gated_command(*g, "power on...", "Z1POW", "1");
    return {std::move(g), std::move(context)};
}

// Depends on the pair flag in the context, so the queries of pre_measurement_commands must have
// run, or the context must have been restored from JSON. Throws std::bad_cast for a foreign
// context.
target_profile::generator tallow_55k::chirp_commands(measurement_context const& context, speaker const* spkr,
                                                     bool) const {
    auto const& c = dynamic_cast<t55k_measurement_context_implementation const&>(context);
    auto g = std::make_unique<basic_command_generator>();
    append_sweep_commands(*g, c.pair, spkr);
    return g;
}

// There is no context to tell about pairing, so only the connected speaker is addressed.
target_profile::generator tallow_55k::power_on_commands() const {
    auto g = std::make_unique<basic_command_generator>();
    g->emplace_command(mode::both, "power on", "Z1POW", "1", power_on_wait);
    return g;
}

// With a context, the stored flag decides between plain and prefixed commands. Entering for a
// measurement gives four commands for a single speaker and eight for a pair; entering without
// measurement only takes control. Entering without a context returns an empty generator, not null.
target_profile::generator tallow_55k::exclusive_control_commands(bool enter, bool measurement,
                                                                 measurement_context const* context) const {
    auto g = std::make_unique<basic_pcommand_generator>();
    if (context == nullptr) {
        // Without a context the device's own pair flag decides; entering needs nothing.
        if (!enter) {
            append_gated_command(*g, "Releasing exclusive control...", "CTRL", "0");
        }
        return g;
    }
    const bool paired = dynamic_cast<t55k_measurement_context_implementation const&>(*context).pair;
    if (!enter) {
        // QORMEN and QORPRC stay as the measurement left them.
        append_side_command(*g, paired, "Releasing exclusive control...", "CTRL", "0");
        return g;
    }
    // Control comes first, ahead of the power-on and the preparation steps below.
    append_side_command(*g, paired, "Acquiring exclusive control...", "CTRL", "1");
    if (measurement) {
        // Each step reaches both speakers before the next one starts.
        append_side_command(*g, paired, "power on", "Z1POW", "1", power_on_wait);
        append_side_command(*g, paired, "Preparing for measurement...", "QORMEN", "0");
        append_side_command(*g, paired, "Preparing for measurement...", "QORPRC", "0");
    }
    return g;
}

}  // namespace qor
