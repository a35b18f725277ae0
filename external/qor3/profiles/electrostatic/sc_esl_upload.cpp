// Upload and erase of the electrostatic family. Each speaker holds its own coefficient image of
// its woofer; on a pair the partner's image goes first and both start-up commands wait until
// both images are written, the main speaker's last.

#include <optional>

#include "device/basic_command_generator.h"
#include "device/upload_arguments.h"
#include "profiles/common/coefficient_upload.h"
#include "profiles/common/hand_set_gain.h"
#include "profiles/electrostatic/sc_esl.h"

namespace qor {

namespace {

using mode = basic_command::validate_mode;

constexpr std::size_t header_length = 8;

// The image of one woofer: the standard walk over capabilities that list that woofer alone.
std::vector<std::uint8_t> image_of(target_capabilities const& caps, speaker const* woofer,
                                   upload_arguments const& results) {
    target_capabilities one = caps;
    one.speakers = {woofer};
    // The speakers have no level trim: a hand-set level goes into the channel gain.
    return build_coefficient_image(one, with_hand_set_gain(caps, results), results.profile_enables,
                                   coefficient_encoder::adi());
}

}  // namespace

target_profile::generator sc_esl::upload_commands(std::string, measurement_context const*,
                                                  upload_arguments const& results) const {
    // Both images are built before any command, so a mismatch leaves nothing to send.
    std::optional<std::vector<std::uint8_t>> partner_image;
    if (paired) {
        partner_image = image_of(caps, basic_speaker::right_woofer(), results);
    }
    const auto main_image = image_of(caps, basic_speaker::left_woofer(), results);

    auto g = std::make_unique<basic_command_generator>();
    std::optional<basic_command> partner_finish;
    std::optional<basic_command> main_finish;
    if (partner_image) {
        append_coefficient_upload(*g, partner_prefix, "1", *partner_image, header_length, &partner_finish);
    }
    append_coefficient_upload(*g, "", "1", main_image, header_length, &main_finish);
    if (partner_finish) {
        g->emplace(std::move(*partner_finish));
    }
    g->emplace(std::move(*main_finish));
    return g;
}

target_profile::generator sc_esl::erase_commands() const {
    auto g = std::make_unique<basic_command_generator>();
    if (paired) {
        g->emplace_command(mode::both, "Erasing QOR", "F1PRGS1", "1");
    }
    g->emplace_command(mode::both, "Erasing QOR", "PRGS1", "1");
    if (paired) {
        g->emplace_command(mode::both, "Resetting speaker", "F1RST", "", set_only);
    }
    g->emplace_command(mode::both, "Resetting speaker", "RST", "", set_only);
    return g;
}

}  // namespace qor
