// Upload and erase of the wireless family. Each channel carries its speaker level (and the
// subwoofer the room gain) in its last biquad; the multi-speaker models follow the channels
// with two crossover biquads per speaker group and rate.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "device/basic_command_generator.h"
#include "device/eq_gen.h"
#include "device/upload_arguments.h"
#include "profiles/common/coefficient_upload.h"
#include "profiles/wireless/zuv_base.h"

namespace qor {

namespace {

using mode = basic_command::validate_mode;

constexpr std::size_t crossover_biquads = 2;
constexpr double subwoofer_low_pass_hz = 500.0;
// The speakers' high-pass when no subwoofer takes their bass.
constexpr double uncrossed_high_pass_hz = 120.0;
constexpr double ln10 = 2.302585092994046;

// Unity gain and biquads with only the first coefficient set leave the signal unchanged. Channels
// without a stored equalization use this, so they still fill their place in the image.
channel_equalization_t pass_through(std::size_t biquads) {
    channel_equalization_t c;
    c.gain = 1.0;
    c.biquads.assign(biquads, biquad{1.0, 0.0, 0.0, 0.0, 0.0});
    return c;
}

// Builds one block per profile, in the order of caps.profiles. A block holds the channels, rate by
// rate and speaker by speaker within a rate, followed by the crossovers. The encoder calls share
// offset, so the order of the loops is the layout of the image.
std::vector<std::uint8_t> build_image(target_capabilities const& caps, bool single_speaker,
                                      upload_arguments const& results) {
    const auto n = static_cast<std::size_t>(caps.biquads_per_channel);
    const auto encoder = coefficient_encoder::blackfin();
    const std::size_t rates = caps.sampling_frequencies.size();
    const std::size_t crossover_words =
        single_speaker ? 0 : rates * caps.combinations.size() * crossover_biquads * encoder.words_per_biquad;
    const std::size_t channel_words = rates * caps.speakers.size() * n * encoder.words_per_biquad;
    // The sizes are counted in words of 4 bytes. If a biquad took 5 words, 2 rates, 3 speakers and
    // 10 biquads would give 300 channel words, and 3 groups would add 2 * 3 * 2 * 5 = 60 crossover
    // words, so 1440 bytes per profile.
    std::vector<std::uint8_t> image(caps.profiles.size() * (channel_words + crossover_words) * 4, 0);
    std::size_t offset = 0;

    for (auto const* p : caps.profiles) {
        // A disabled profile still has its block, filled with the first profile's data.
        // Equalizations, levels and customization are all looked up under q, so they come from the
        // same profile.
        auto const* q = results.profile_enables.at(p) ? p : caps.profiles.front();
        auto const& custom = results.customizations.at(q);
        // Collected over all rates of this profile, so the channel loops must finish before the
        // crossovers read it.
        bool subwoofer_equalised = false;
        for (auto const* rate : caps.sampling_frequencies) {
            for (auto const* s : caps.speakers) {
                channel_equalization_t channel = pass_through(n);
                double level_db = 0.0;
                const channel_equalization_t* found = nullptr;
                // Looks up profile, then speaker, then rate. A gap at any step leaves found null,
                // and the channel stays a pass-through at 0 dB.
                if (auto by_speaker = results.equalizations.find(q); by_speaker != results.equalizations.end()) {
                    if (auto by_rate = by_speaker->second.find(s); by_rate != by_speaker->second.end()) {
                        if (auto it = by_rate->second.find(rate); it != by_rate->second.end()) {
                            found = &it->second;
                        }
                    }
                }
                if (found != nullptr) {
                    channel = *found;
                    if (s->isSub()) {
                        subwoofer_equalised = true;
                    }
                    level_db = results.levels.at(q).speaker_level.at(s).db_offset;
                }
                // The image was sized for exactly n biquads per channel; another count would shift
                // everything encoded after it.
                if (channel.biquads.size() != n) {
                    throw std::runtime_error("Critical internal error, EQ capability mismatch");
                }
                // Decibels become a linear factor, exp(x * ln10 / 20) = 10^(x / 20). A subwoofer
                // level of -4 dB with a room gain of 10 dB gives x = 6 and a factor of about
                // 1.995. The room gain applies to a subwoofer even when its channel is a
                // pass-through.
                const double x = level_db + (s->isSub() ? custom.room_curve.room_gain_level : 0.0);
                // The encoder folds the channel gain into the last biquad.
                channel.gain = std::exp(x * ln10 / 20.0) * channel.gain;
                encode_channel(channel, encoder, image, offset);
            }
        }
        // Matches the zero crossover_words above: the single model's block ends after its
        // channels.
        if (single_speaker) {
            continue;
        }
        // The nesting is the reverse of the channels': all rates of one group come before the next
        // group.
        for (auto const* group : caps.combinations) {
            for (auto const* rate : caps.sampling_frequencies) {
                const double fs = rate->hz();
                if (group->isSub()) {
                    // The subwoofer group's low-pass stays at 500 Hz whatever crossover the
                    // customization holds.
                    encode_channel(EqGen::MakeSubwooferLowPass_2ndOrderSquared(crossover_biquads,
                                                                               subwoofer_low_pass_hz, fs),
                                   encoder, image, offset);
                    continue;
                }
                double f = uncrossed_high_pass_hz;
                // The chosen crossover counts only if this profile has an equalized subwoofer and
                // an entry for the group. With both and a setting of 80 Hz, f is 80; with either
                // one absent it stays 120.
                if (subwoofer_equalised && custom.speaker_combination_infos.find(group) != custom.speaker_combination_infos.end()) {
                    f = custom.crossover_frequency(group);
                }
                encode_channel(EqGen::MakeSpeakerHighpass_2ndOrder(crossover_biquads, f, fs), encoder, image,
                               offset);
            }
        }
    }
    return image;
}

}  // namespace

target_profile::generator ZuvBase::upload_commands(std::string, measurement_context const*,
                                                   upload_arguments const& results) const {
    // Built completely before any command, so a mismatch leaves nothing to send.
    const auto image = build_image(caps, single_speaker, results);
    auto g = std::make_unique<basic_command_generator>();
    append_coefficient_upload(*g, "", "1", image, single_speaker ? 8 : 12);
    return g;
}

target_profile::generator ZuvBase::erase_commands() const {
    auto g = std::make_unique<basic_command_generator>();
    g->emplace_command(mode::both, "Erasing QOR", "PRGS1", "1");
    return g;
}

}  // namespace qor
