// Upload and erase of the subwoofer family. The correction is the coefficient image alone;
// nothing follows it, so a hand-set level goes into the channel gain.

#include "device/basic_command_generator.h"
#include "device/upload_arguments.h"
#include "profiles/common/coefficient_upload.h"
#include "profiles/common/hand_set_gain.h"
#include "profiles/subwoofers/ozb_subs.h"

namespace qor {

namespace {

using mode = basic_command::validate_mode;

}  // namespace

target_profile::generator ozb_subs::upload_commands(std::string, measurement_context const*,
                                                    upload_arguments const& results) const {
    const auto encoder = newer_dsp != 0 ? coefficient_encoder::imxrt() : coefficient_encoder::adi();
    // Built completely before any command, so a mismatch leaves nothing to send.
    const auto image =
        build_coefficient_image(caps, with_hand_set_gain(caps, results), results.profile_enables, encoder);
    auto g = std::make_unique<basic_command_generator>();
    append_coefficient_upload(*g, "", "1", image, 12);
    return g;
}

target_profile::generator ozb_subs::erase_commands() const {
    auto g = std::make_unique<basic_command_generator>();
    g->emplace_command(mode::both, "Erasing QOR", "PRGS1", "1");
    return g;
}

}  // namespace qor
