// Upload and erase of the speaker pair. Each speaker holds one channel equaliser; a paired
// speaker gets the left side's image and then the right side's, each under its own prefix.

#include <utility>
#include <vector>

#include "device/basic_command_generator.h"
#include "device/upload_arguments.h"
#include "profiles/common/coefficient_upload.h"
#include "profiles/common/hand_set_gain.h"
#include "profiles/speaker_pair/tallow_55k.h"
#include "profiles/speaker_pair/tallow_55k_detail.h"

namespace qor {

namespace {

using mode = basic_command::validate_mode;

// One speaker's image: its channel of Profile 1 at 48 kHz, pass-through when the results lack it.
std::vector<std::uint8_t> image_of(target_capabilities const& caps, speaker const* spkr,
                                   calculations::channel_equalizations_map const& results) {
    target_capabilities side = caps;
    side.speakers = {spkr};
    dictionary<speaker_profile const*, bool> enabled;
    for (auto const* p : side.profiles) {
        enabled.insert_or_assign(p, true);
    }
    return build_coefficient_image(side, results, enabled, coefficient_encoder::imxrt());
}

}  // namespace

target_profile::generator tallow_55k::upload_commands(std::string, measurement_context const* context,
                                                      upload_arguments const& results) const {
    const bool paired =
        context != nullptr && dynamic_cast<tallow_55k_detail::t55k_measurement_context_implementation const&>(*context).pair;
    std::vector<std::pair<std::string_view, speaker const*>> sides;
    if (paired) {
        sides = {{tallow_55k_detail::left_prefix, basic_speaker::t55k_left()},
                 {tallow_55k_detail::right_prefix, basic_speaker::t55k_right()}};
    } else {
        sides = {{"", basic_speaker::t55k()}};
    }
    // Every image is built before the generator is handed out: a bad right channel leaves
    // nothing to send, not even the left side.
    // The speakers have no level trim: a hand-set level goes into the channel gain.
    const auto equalizations = with_hand_set_gain(caps, results);
    auto g = std::make_unique<basic_command_generator>();
    for (auto const& [prefix, spkr] : sides) {
        append_coefficient_upload(*g, prefix, "1", image_of(caps, spkr, equalizations), 12);
    }
    return g;
}

target_profile::generator tallow_55k::erase_commands() const {
    auto g = std::make_unique<basic_command_generator>();
    g->emplace_command(mode::both, "Erasing QOR", "PRGS1", "1");
    return g;
}

}  // namespace qor
