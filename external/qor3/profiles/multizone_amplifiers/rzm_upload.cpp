// Upload and erase of the multi-zone family. An upload writes the measured zone's coefficient
// image, then its crossover, output levels, upload time and correction name, waits for the zone
// to come back and switches the correction on. The erase wipes every zone in turn, each under
// exclusive control.

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "device/basic_command_generator.h"
#include "device/engine_clock.h"
#include "device/name_commands.h"
#include "device/upload_arguments.h"
#include "profiles/common/coefficient_upload.h"
#include "profiles/multizone_amplifiers/rzm.h"
#include "profiles/multizone_amplifiers/rzm_detail.h"

namespace qor {

namespace {

using mode = basic_command::validate_mode;

constexpr auto zone_restart = std::chrono::seconds(3);

// The zone answers its power query before it has taken the new coefficients: the first answer
// is held back until the zone has restarted.
bool after_zone_restart(std::string_view, std::string_view) {
    engine_clock::sleep_on_running(zone_restart);
    return true;
}

// The device takes levels of -12 to +12 dB in half-dB steps.
double device_level(double db) {
    return std::round(std::clamp(db, -12.0, 12.0) * 2.0) / 2.0;
}

double speaker_db_offset(upload_arguments const& results, speaker_profile const* profile, speaker const* spkr) {
    auto const profile_levels = results.levels.find(profile);
    if (profile_levels == results.levels.end()) {
        return 0.0;
    }
    auto const level = profile_levels->second.speaker_level.find(spkr);
    return level == profile_levels->second.speaker_level.end() ? 0.0 : level->second.db_offset;
}

}  // namespace

target_profile::generator rzm::upload_commands(std::string correction_name, measurement_context const* context,
                                               upload_arguments const& results) const {
    const auto n = rzm_internal::zone_number(
        dynamic_cast<rzm_internal::measurement_context_implementation const&>(*context).measured_zone());
    // Built completely before any command, so a mismatch leaves nothing to send.
    const auto image = build_coefficient_image(caps, results.equalizations, results.profile_enables,
                                               coefficient_encoder::blackfin(true));
    auto g = std::make_unique<basic_command_generator>();
    append_coefficient_upload(*g, "", fmt::format("{}", n), image, 12);

    for (auto const* profile : caps.profiles) {
        auto const* source = results.profile_enables.at(profile) ? profile : caps.profiles.front();
        auto const& customization = results.customizations.at(source);
        auto const* fronts = basic_speaker_combination::fronts();
        const auto crossover = customization.is_full_range(fronts) ? freq_t{0} : customization.crossover_frequency(fronts);
        g->emplace_command(mode::both, fmt::format("Setting the crossover to {} Hz", crossover),
                           fmt::format("Z{}XOV", n), fmt::format("{}", crossover));
        for (auto const* spkr :
             {basic_speaker::left_speaker(), basic_speaker::right_speaker(), basic_speaker::subwoofer()}) {
            double level = speaker_db_offset(results, source, spkr);
            if (spkr == basic_speaker::subwoofer()) {
                level += customization.room_curve.room_gain_level;
            }
            level = device_level(level);
            g->emplace_command(mode::both, fmt::format("Setting the level for the {} to {:3.1f} dB", spkr->name(), level),
                               fmt::format("Z{}SLO{}", n, rzm_internal::code_for(spkr, rzm_internal::level_channel_codes())),
                               fmt::format("{:3.1f}", level));
        }
    }
    g->emplace_command(form_upload_time_command(fmt::format("Z{}QORUPL", n), mode::both));
    g->emplace_command(form_qor_name_command(fmt::format("Z{}QORNAM", n), std::move(correction_name), mode::both));
    g->emplace_command(mode::both, "Check if QOR has been uploaded", fmt::format("Z{}POW", n), "1",
                       &after_zone_restart);
    g->emplace_command(mode::both, fmt::format("Enabling QOR for zone {}", n), fmt::format("Z{}QOREN", n), "1");
    return g;
}

target_profile::generator rzm::erase_commands() const {
    auto g = std::make_unique<basic_command_generator>();
    for (std::size_t i = 1; i <= zone_count(); ++i) {
        g->emplace_command(mode::both, "Acquiring exclusive control...", fmt::format("CTRL{}", i), "1");
        g->emplace_command(mode::both, fmt::format("Erasing coefficients for zone {}", i), fmt::format("PRGS{}", i),
                           "1");
        g->emplace_command(mode::both, "Releasing exclusive control...", fmt::format("CTRL{}", i), "0");
    }
    return g;
}

}  // namespace qor
