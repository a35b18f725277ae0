/*
 * Builds the command sequences for live measurement on the stereo amplifier; nothing is sent until
 * the engine runs a returned generator. A preparatory sequence powers the device on and reads its
 * sweep level into the context's offset, taking and releasing control by itself. A session then
 * opens with set_up, which takes control and keeps it, goes on with a start_sweep for each
 * speaker, and closes with tear_down, which ends the sweep and gives control back. Each set_up
 * therefore needs a tear_down after it.
 */
#include "profiles/stereo_amplifiers/stereo_amp_and_preamp_quick.h"

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string_view>

#include <fmt/format.h>

#include "device/basic_command_generator.h"
#include "device/command_parser_impl.h"
#include "device/engine_clock.h"
#include "profiles/stereo_amplifiers/stereo_amp_and_preamp_detail.h"

namespace qor::lyd_amp_and_preamp {

namespace {

using mode = basic_command::validate_mode;
using parser_command = command_parser_impl<std::function<bool(std::string_view)>>;

constexpr std::chrono::milliseconds control_timeout{15000};
constexpr std::chrono::milliseconds power_timeout{15000};
// The amplifier needs this long after each answer to a change of control before it takes the
// next command.
constexpr std::chrono::milliseconds control_settle{2000};

// Serves as the reply comparator for taking control. Because it sleeps before returning its
// verdict, the two seconds pass before the reply counts as accepted, and a reply that does not
// match waits just as long.
bool compare_then_settle(std::string_view reply, std::string_view setter_text) {
    const bool matches = basic_command::default_comparator(reply, setter_text);
    // On the running engine's clock, so that a virtual clock in the tests sees the pause.
    engine_clock::sleep_on_running(control_settle);
    return matches;
}

// Shared by starting and stopping: a speaker's mask starts its sweep, and the mask "0000" ends it.
basic_command sweep_command(speaker const* spkr, std::string const& mask) {
    return basic_command(mode::both, fmt::format("Starting the QOR sweep for speaker '{}'", spkr->name()), "QORCRP",
                         mask);
}

basic_command release_control() {
    return basic_command(mode::both, "release exclusive control", "CTRL", "0", control_timeout);
}

}  // namespace

// The order matters: set_up sends a profile's position in this list plus one as the device's
// number for it.
std::vector<speaker_profile const*> quick_measurement_context_implementation::get_profiles() const {
    return {&basic_speaker_profile::profile1, &basic_speaker_profile::profile2, &basic_speaker_profile::profile3,
            &basic_speaker_profile::profile4};
}

// The profile is ignored, so the single, the numbered and the left and right subwoofers are all
// offered whatever arrangement is configured.
std::vector<speaker const*> quick_measurement_context_implementation::get_measured_speakers(
    speaker_profile const*) const {
    return {basic_speaker::left(),       basic_speaker::right(),          basic_speaker::subwoofer(),
            basic_speaker::subwoofer1(), basic_speaker::subwoofer2(),     basic_speaker::subwoofer_left(),
            basic_speaker::subwoofer_right()};
}

std::unique_ptr<command_generator> quick_measurement_context_implementation::start_sweep(speaker const* spkr) const {
    std::string mask;
    try {
        // The mask is sent as four upper-case hex digits, so 26 would go out as "001A". The lookup
        // throws for a speaker it does not know, and callers must expect the null that results.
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
    // A profile that is not in the list, null included, leaves index at the list's size, and the
    // correction then stays off even when enable is true.
    while (index < profiles.size() && profiles[index] != profile) {
        ++index;
    }
    const bool apply = enable && index < profiles.size();
    auto g = std::make_unique<basic_command_generator>();
    // Control comes first, since the settings after it are sent under that control.
    g->emplace_command(mode::both, "exclusive control", "CTRL", "1", &compare_then_settle, control_timeout);
    // Both settings go to 0 before the wanted state is sent, so the change starts from the same
    // point whatever was active before.
    g->emplace_command(mode::both, "Preparing for measurement...", "QORMEN", "0");
    g->emplace_command(mode::both, "Preparing for measurement...", "QORPRC", "0");
    // With enable and profile3 the last two commands carry "1" and "3"; without a profile to apply
    // they carry "0" and "0" again.
    g->emplace_command(mode::both, "Preparing for measurement...", "QORMEN", apply ? "1" : "0");
    g->emplace_command(mode::both, "Preparing for measurement...", "QORPRC",
                       apply ? fmt::format("{}", index + 1) : std::string("0"));
    return g;
}

// Neither argument matters, as the way out is the same for each session. The sweep is stopped
// while control is still held, and control goes last.
std::unique_ptr<command_generator> quick_measurement_context_implementation::tear_down(bool,
                                                                                      speaker_profile const*) const {
    auto g = std::make_unique<basic_command_generator>();
    g->emplace_command(sweep_command(basic_speaker::not_a_speaker(), "0000"));
    g->emplace_command(release_control());
    return g;
}

// The level is rounded to one decimal, so -12.34 is sent as "-12.3". No range is checked here.
std::unique_ptr<command_generator> lyd_auto_level_manager::chirp_level_commands(double const& level) const {
    auto g = std::make_unique<basic_command_generator>();
    g->emplace_command(mode::both, "Setting chirp level", "QORCLS", fmt::format("{:.1f}", level));
    return g;
}

// The level is filled in when the reply is parsed, not when this returns, so the caller's variable
// must outlive the generator.
std::unique_ptr<command_generator> lyd_auto_level_manager::chirp_level_check(double& level) const {
    auto g = std::make_unique<basic_pcommand_generator>();
    g->append_command(std::make_unique<parser_command>(parser_command::selection_parser(level), mode::both,
                                                       "reference level check", "QORCLS"));
    return g;
}

// The context's offset is written while the generator runs, so the context must outlive it. Power
// comes first and the release last, with the level read in between while control is held.
std::unique_ptr<command_generator> pre_quick_measurement_generator(quick_measurement_context_implementation& context) {
    // This generator takes its commands by pointer, which lets the parsing command stand in one
    // list with the plain ones.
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
