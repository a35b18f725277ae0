// Upload and erase of the stereo amplifier family. The upload: the coefficient image with every
// profile's equalisers, then per profile its name, subwoofer arrangement, front crossover and the
// level, distance, phase and polarity of each output, then the upload time, the correction's
// name, the enable for all inputs and a save.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "device/basic_command_generator.h"
#include "device/name_commands.h"
#include "device/name_filters.h"
#include "device/upload_arguments.h"
#include "profiles/common/coefficient_upload.h"
#include "profiles/stereo_amplifiers/stereo_amp_and_preamp.h"
#include "profiles/stereo_amplifiers/stereo_amp_and_preamp_detail.h"

namespace qor {

namespace {

using mode = basic_command::validate_mode;
using lyd_amp_and_preamp::measurement_context_implementation;
using lyd_amp_and_preamp::sub_state;

// These two counts fix both the image size and the channel layout. channel_for refuses an
// equaliser of another length, so they must agree with what the calculation delivers.
constexpr std::size_t front_biquads = 15;
constexpr std::size_t subwoofer_biquads = 10;
constexpr double two_mono_offset_db = -4.0;
constexpr double level_limit_db = 12.0;

using sub_pair = std::pair<speaker const*, speaker const*>;

// A disabled profile borrows the data of the first profile in the capabilities, whether or not
// that one is enabled itself. Every profile needs an entry in profile_enables, since at() throws
// std::out_of_range for a missing one.
speaker_profile const* source_of(upload_arguments const& args, target_capabilities const& caps,
                                 speaker_profile const* profile) {
    return args.profile_enables.at(profile) ? profile : caps.profiles.front();
}

// The first and the last measured subwoofer of the profile, by the capabilities' speaker order.
sub_pair subwoofers_of(upload_arguments const& args, target_capabilities const& caps, speaker_profile const* profile) {
    sub_pair pair{nullptr, nullptr};
    const auto levels = args.levels.find(profile);
    if (levels != args.levels.end()) {
        for (speaker const* spkr : caps.speakers) {
            if (!spkr->isSub() || levels->second.speaker_level.find(spkr) == levels->second.speaker_level.end()) {
                continue;
            }
            // `first` is set once while `second` is overwritten at each match. One measured
            // subwoofer therefore ends up in both places, and callers read first == second as a
            // single subwoofer.
            if (pair.first == nullptr) {
                pair.first = spkr;
            }
            pair.second = spkr;
        }
    }
    // Without any measured subwoofer the pair is still non-null, so callers can look up equalisers
    // and levels without a check.
    if (pair.first == nullptr) {
        return {basic_speaker::subwoofer1(), basic_speaker::subwoofer1()};
    }
    return pair;
}

// Returns the calculated equaliser for this profile, speaker and rate. If any of the three lookups
// finds nothing, the channel gets `biquads` neutral sections instead, so its slot in the image is
// always filled to the same length. An equaliser of the wrong length throws, because it would
// shift every channel behind it.
channel_equalization_t channel_for(upload_arguments const& args, speaker_profile const* profile, speaker const* spkr,
                                   sampling_frequency const* rate, std::size_t biquads) {
    const auto by_profile = args.equalizations.find(profile);
    if (by_profile != args.equalizations.end()) {
        const auto by_speaker = by_profile->second.find(spkr);
        if (by_speaker != by_profile->second.end()) {
            const auto by_rate = by_speaker->second.find(rate);
            if (by_rate != by_speaker->second.end()) {
                if (by_rate->second.biquads.size() != biquads) {
                    throw std::runtime_error("Critical internal error, EQ capability mismatch");
                }
                return by_rate->second;
            }
        }
    }
    channel_equalization_t pass;
    pass.biquads.assign(biquads, biquad{1.0, 0.0, 0.0, 0.0, 0.0});
    return pass;
}

// The image is laid out by profile, then sampling rate, then left, right, first and second
// subwoofer. Each profile and rate takes 2 * 15 + 2 * 10 = 50 biquads, so four profiles at one
// rate need 200 biquads, each of words_per_biquad * 4 bytes. One offset is carried through all the
// encode_channel calls, so changing the loop order or the walk moves the data to other places.
std::vector<std::uint8_t> build_image(upload_arguments const& args, target_capabilities const& caps) {
    const auto encoder = coefficient_encoder::blackfin(true);
    const std::size_t biquads_per_profile = 2 * front_biquads + 2 * subwoofer_biquads;
    std::vector<std::uint8_t> image(caps.profiles.size() * caps.sampling_frequencies.size() * biquads_per_profile *
                                    encoder.words_per_biquad * 4);
    std::size_t offset = 0;
    for (speaker_profile const* profile : caps.profiles) {
        speaker_profile const* source = source_of(args, caps, profile);
        const auto [first, second] = subwoofers_of(args, caps, source);
        for (sampling_frequency const* rate : caps.sampling_frequencies) {
            // With a single measured subwoofer both of its slots receive the same equaliser.
            const std::pair<speaker const*, std::size_t> walk[] = {{basic_speaker::left(), front_biquads},
                                                                    {basic_speaker::right(), front_biquads},
                                                                    {first, subwoofer_biquads},
                                                                    {second, subwoofer_biquads}};
            for (const auto& [spkr, biquads] : walk) {
                encode_channel(channel_for(args, source, spkr, rate, biquads), encoder, image, offset);
            }
        }
    }
    return image;
}

// Adds the room gain (subwoofers only), the caller's offset and the calculated level, if there is
// one, then limits the sum to 12 dB either way and rounds it to half decibels. A subwoofer with
// room gain 3.0, offset -4.0 and calculated level 1.3 sums to 0.3; doubled that is 0.6, rounded 1,
// so the result is 0.5. Rounding after the limit cannot leave the range, as 12 is itself a
// half-decibel step.
double level_of(upload_arguments const& args, speaker_profile const* profile, speaker const* measured,
                customization_info const& custom, double offset) {
    double level = (measured->isSub() ? custom.room_curve.room_gain_level : 0.0) + offset;
    const auto levels = args.levels.find(profile);
    if (levels != args.levels.end()) {
        const auto found = levels->second.speaker_level.find(measured);
        if (found != levels->second.speaker_level.end()) {
            level += found->second.db_offset;
        }
    }
    level = std::clamp(level, -level_limit_db, level_limit_db);
    return static_cast<double>(std::lround(2.0 * level)) / 2.0;
}

}  // namespace

target_profile::generator stereo_amp_and_preamp::upload_commands(std::string correction_name,
                                                                 measurement_context const* context,
                                                                 upload_arguments const& args) const {
    // The context must not be null and must be this family's own type; for another type the cast
    // throws std::bad_cast before anything is built.
    auto const& ctx = dynamic_cast<measurement_context_implementation const&>(*context);
    // Built completely before any command, so a mismatch leaves nothing to send.
    const auto image = build_image(args, caps);
    auto g = std::make_unique<basic_command_generator>();
    append_coefficient_upload(*g, "", "1", image, 12);

    // The unit command is sent only if at least one profile has distances, and it goes ahead of
    // them.
    const bool any_distance = std::any_of(args.distances.begin(), args.distances.end(),
                                          [](const auto& entry) { return !entry.second.empty(); });
    if (any_distance) {
        g->emplace_command(mode::both, fmt::format("Setting units to {}", args.distance_units), "QORSUMS",
                           fmt::format("{}", args.distance_units));
    }
    // Distances are converted twice: from the user's unit to a delay, then from the delay to the
    // device's own steps. The two unit numbers are kept apart because the distance table is asked
    // with a different one in each direction.
    const auto user_unit = static_cast<std::int32_t>(args.distance_units);
    const std::int32_t device_unit = args.distance_units == static_cast<int>(distance_units::Metric)
                                         ? lyd_amp_and_preamp::device_metric_unit
                                         : lyd_amp_and_preamp::device_imperial_unit;

    // The settings, customisations and names are read with at(), so a missing entry throws
    // std::out_of_range and the partly filled generator is dropped without being returned.
    for (speaker_profile const* profile : caps.profiles) {
        speaker_profile const* source = source_of(args, caps, profile);
        customization_info const& custom = args.customizations.at(source);
        const std::int32_t n = lyd_amp_and_preamp::profile_index(profile);
        const std::string_view shown = profile->name();

        // The name is the profile's own even when its settings come from the source profile. It is
        // filtered and cut to the device's limit first, so the progress text shows what is really
        // sent.
        const std::string name = filter_string_name(args.profile_names.at(profile),
                                                    static_cast<std::size_t>(caps.max_profile_name_length));
        g->emplace_command(mode::both, fmt::format("{}: Setting the profile name to '{}'", shown, name),
                           fmt::format("QORPNM{}", n), name);

        // The numeric value of sub_state goes to the device as it is, so renumbering its
        // enumerators would change the command.
        const sub_state subs = ctx.settings.at(source).sub_state;
        const auto subs_number = static_cast<std::int32_t>(subs);
        g->emplace_command(mode::both, fmt::format("{}: Setting sub mode to {}", shown, subs_number),
                           fmt::format("QORSM{}", n), fmt::format("{}", subs_number));

        for (speaker_combination const* group : caps.combinations) {
            if (group->isSub()) {
                continue;
            }
            // A full-range group is sent as crossover 0. Groups must be known to group_index,
            // which throws otherwise.
            const auto x = custom.is_full_range(group) ? 0 : custom.crossover_frequency(group);
            g->emplace_command(mode::both,
                               fmt::format("{}: Setting the crossover for the {} to {} Hz", shown, group->name(), x),
                               fmt::format("QORXOS{}{}", n, lyd_amp_and_preamp::group_index(group)),
                               fmt::format("{}", x));
        }

        const auto [first, second] = subwoofers_of(args, caps, source);
        // In the two_mono state both subwoofer outputs are lowered by 4 dB. The offset goes in
        // before the limit and rounding in level_of.
        const double sub_offset = subs == sub_state::two_mono ? two_mono_offset_db : 0.0;
        // `channel` decides which output digit a command addresses, while `measured` decides whose
        // results are looked up. They differ when the measured subwoofer is not the one the output
        // is named after.
        struct output {
            speaker const* channel;
            speaker const* measured;
            double offset;
        };
        // With one measured subwoofer, say subwoofer(), the first subwoofer output takes its
        // results and the second is looked up under subwoofer2() instead. If that has no results,
        // its level is just room gain plus offset, and no distance command is sent for it.
        const output outputs[] = {
            {basic_speaker::left(), basic_speaker::left(), 0.0},
            {basic_speaker::right(), basic_speaker::right(), 0.0},
            {basic_speaker::subwoofer1(), first, sub_offset},
            {basic_speaker::subwoofer2(), first == second ? basic_speaker::subwoofer2() : second, sub_offset},
        };
        for (const auto& out : outputs) {
            const std::int32_t c = lyd_amp_and_preamp::channel_index(out.channel);
            const double level = level_of(args, profile, out.measured, custom, out.offset);
            g->emplace_command(mode::both,
                               fmt::format("{}: Setting the level for the {} to {:3.1f} dB", shown,
                                           out.measured->name(), level),
                               fmt::format("QORSLS{}{}", n, c), fmt::format("{:3.1f}", level));

            const auto distances = args.distances.find(profile);
            if (distances != args.distances.end()) {
                const auto distance = distances->second.find(out.measured);
                if (distance != distances->second.end()) {
                    const double ms = caps.distance_table.to_base(user_unit, distance->second);
                    const auto steps = caps.distance_table.delay_to_distance(device_unit, ms).distance;
                    g->emplace_command(mode::both,
                                       fmt::format("{}: Setting the level for the {} to {}", shown,
                                                   out.measured->name(), steps),
                                       fmt::format("QORSDS{}{}", n, c), fmt::format("{}", steps));
                }
            }

            const auto filters = args.phase_filters.find(profile);
            if (filters != args.phase_filters.end()) {
                const auto filter = filters->second.find(out.measured->combination());
                if (filter != filters->second.end()) {
                    const double f = filter->second.phase;
                    // The device takes phase and polarity separately, so an angle above 180
                    // becomes an inversion plus the remainder: 270 is sent as phase 90 with
                    // polarity 1. Exactly 180 is not inverted and stays 180 with polarity 0.
                    const bool inverted = f > 180.0;
                    const double phase = inverted ? f - 180.0 : f;
                    // Phase and polarity number the subwoofers from 0, so for the subwoofer
                    // outputs c - 2 turns channel 2 into 0 and channel 3 into 1.
                    g->emplace_command(mode::both, fmt::format("Setting phase to {}", phase),
                                       fmt::format("QORSPH{}{}", n, c - 2), fmt::format("{}", phase));
                    g->emplace_command(mode::both, fmt::format("Setting polarity to {}", inverted ? 1 : 0),
                                       fmt::format("QORSPO{}{}", n, c - 2), inverted ? "1" : "0");
                }
            }
        }
    }

    // These commands follow the loop because they concern the whole correction. The save must stay
    // last, after every setting it is meant to keep.
    g->emplace_command(form_upload_time_command("QORUPL", mode::both));
    g->emplace_command(form_qor_name_command("QORNAM", std::move(correction_name), mode::both));
    g->emplace_command(mode::both, "Enabling QOR for all inputs", "QORENS991", "", set_only);
    g->emplace_command(mode::both, "Saving the settings", "QORSAV1", "", set_only);
    return g;
}

target_profile::generator stereo_amp_and_preamp::erase_commands() const {
    auto g = std::make_unique<basic_command_generator>();
    g->emplace_command(mode::both, "Erasing QOR", "PRGS1", "1");
    return g;
}

}  // namespace qor
