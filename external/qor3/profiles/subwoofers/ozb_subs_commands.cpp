// Measurement commands of the subwoofer family: power, exclusive control, the stored
// correction switched off while measuring, the sweep level and the sweep itself.

#include <fmt/format.h>

#include "device/command_parser_impl.h"
#include "profiles/subwoofers/ozb_subs.h"
#include "profiles/subwoofers/ozb_subs_detail.h"

namespace qor {

namespace ozb_subs_detail {

using mode = basic_command::validate_mode;

// Every path that switches the subwoofer on uses this one command, including the firmware update,
// so the 30000 ms applies to all of them.
basic_command power_on_command() {
    return basic_command(mode::both, "power on", "Z1POW", "1", std::chrono::milliseconds(30000));
}

// The level is taken as text so that fixed values such as "-20" reach the device exactly as
// written.
basic_command sweep_level_command(std::string const& level_text) {
    return basic_command(mode::both, fmt::format("Setting calibration levle to {} dB", level_text), "QORCLS",
                         level_text);
}

basic_command sweep_command(speaker const* spkr, bool start) {
    return basic_command(mode::both, fmt::format("Starting the QOR sweep for speaker '{}'", spkr->name()), "QORCRP",
                         start ? "1" : "0");
}

// The level goes out before the sweep command, so the sweep runs at the level meant for its DSP
// generation.
std::unique_ptr<basic_command_generator> quick_sweep(std::int32_t newer_dsp, speaker const* spkr, bool start) {
    auto g = std::make_unique<basic_command_generator>();
    g->emplace(sweep_level_command(fmt::format("{}", newer_dsp != 0 ? quick_level_newer_db : 0.0)));
    g->emplace(sweep_command(spkr, start));
    return g;
}

// `level` is turned into text here, so later changes to the caller's variable do not affect the
// command.
std::unique_ptr<command_generator> wvt_subs_auto_level_manager::chirp_level_commands(double const& level) const {
    auto g = std::make_unique<basic_command_generator>();
    g->emplace_command(mode::both, "Setting chirp level", "QORCLS", fmt::format("{}", level));
    return g;
}

// The parser keeps a reference to `level` and writes to it when the reply arrives, after this
// method has returned. The caller's variable must outlive the generator.
std::unique_ptr<command_generator> wvt_subs_auto_level_manager::chirp_level_check(double& level) const {
    auto g = std::make_unique<basic_pcommand_generator>();
    g->append_command(std::make_unique<command_parser>(
        [&level](std::string_view text) {
            // Only an answer that reads as a whole number changes the caller's level.
            double read = 0.0;
            if (!reply_parsing::parse_double_whole(text, read)) {
                return false;
            }
            level = read;
            return true;
        },
        mode::both, "reference level check", "QORCLS"));
    return g;
}

}  // namespace ozb_subs_detail

using ozb_subs_detail::power_on_command;
using mode = basic_command::validate_mode;

std::pair<target_profile::generator, std::unique_ptr<measurement_context>> ozb_subs::pre_measurement_commands()
    const {
    auto g = std::make_unique<basic_pcommand_generator>();
    g->append_command(std::make_unique<basic_command>(power_on_command()));
    return {std::move(g), std::make_unique<ozb_subs_detail::measurement_context_implementation>(
                              ozb_subs_detail::default_positions, newer_dsp, 0.0)};
}

std::pair<target_profile::generator, std::unique_ptr<quick_measurement_context>>
ozb_subs::pre_quick_measurement_commands() const {
    auto context = std::make_unique<ozb_subs_detail::quick_measurement_context_implementation>(newer_dsp);
    auto g = std::make_unique<basic_pcommand_generator>();
    if (newer_dsp == 1) {
        // The reference points into the context on the heap, so it stays valid when the unique_ptr
        // is moved out in the return. The caller must keep the context alive until the generator
        // has run.
        bool& valid = context->correction_valid;
        g->append_command(std::make_unique<command_parser>(
            [&valid](std::string_view text) {
                // The reply is read as hexadecimal: "0" clears the flag and "1A" sets it. Text
                // that does not parse as a whole is rejected and leaves the flag as it was.
                std::uint64_t n = 0;
                if (!reply_parsing::parse_hex_whole(text, n)) {
                    return false;
                }
                valid = n != 0;
                return true;
            },
            mode::both, "qor valid check", "QORVAL"));
    }
    g->append_command(std::make_unique<basic_command>(power_on_command()));
    return {std::move(g), std::move(context)};
}

// subwoofer() starts the sweep with "1" and not_a_speaker() sends "0". Any other speaker gives
// null, which the caller must check for.
target_profile::generator ozb_subs::chirp_commands(measurement_context const&, speaker const* spkr, bool) const {
    const bool start = spkr == basic_speaker::subwoofer();
    if (!start && spkr != basic_speaker::not_a_speaker()) {
        return nullptr;
    }
    auto g = std::make_unique<basic_command_generator>();
    // The older generation has no level manager, so its level is put to 0 ahead of each sweep
    // command. On the newer one this would overwrite the level the manager has set through the
    // same QORCLS command.
    if (newer_dsp == 0) {
        g->emplace(ozb_subs_detail::sweep_level_command("0"));
    }
    g->emplace(ozb_subs_detail::sweep_command(spkr, start));
    return g;
}

// Sets its own level of -20 for both generations, before the sweep starts. It does not go through
// chirp_commands, which would put the older generation back to 0.
target_profile::generator ozb_subs::calibrate() const {
    auto g = std::make_unique<basic_command_generator>();
    g->emplace(ozb_subs_detail::sweep_level_command("-20"));
    g->emplace_command(mode::both, "Starting the QOR sweep for calibration", "QORCRP", "1");
    return g;
}

target_profile::generator ozb_subs::power_on_commands() const {
    auto g = std::make_unique<basic_command_generator>();
    g->emplace(power_on_command());
    return g;
}

// On entry control is taken first, then the power is switched on, and only then come the
// measurement settings. Leaving sends the release alone, whatever `measurement` says, and the
// subwoofer stays on.
target_profile::generator ozb_subs::exclusive_control_commands(bool enter, bool measurement,
                                                               measurement_context const*) const {
    auto g = std::make_unique<basic_command_generator>();
    if (!enter) {
        g->emplace_command(mode::both, "Releasing exclusive control...", "CTRL", "0");
        return g;
    }
    g->emplace_command(mode::both, "Acquiring exclusive control...", "CTRL", "1");
    g->emplace(power_on_command());
    if (measurement) {
        g->emplace_command(mode::both, "Preparing for measurement...", "QORMEN", "0");
        g->emplace_command(mode::both, "Preparing for measurement...", "QORPRC", "0");
    }
    return g;
}

}  // namespace qor
