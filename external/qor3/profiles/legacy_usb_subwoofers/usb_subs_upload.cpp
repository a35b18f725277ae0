// Upload and erase of the older USB subwoofers: one image of the family's own format, written in
// programming mode; an erase writes the empty image.

#include "device/basic_command_generator.h"
#include "device/upload_arguments.h"
#include "profiles/common/hand_set_gain.h"
#include "profiles/legacy_usb_subwoofers/usb_subs.h"
#include "profiles/legacy_usb_subwoofers/usb_subs_image.h"
#include "profiles/legacy_usb_subwoofers/usb_subs_protocol.h"

namespace qor {

using usb_subs_detail::state_step;

target_profile::generator usb_subs::image_commands(std::vector<std::uint8_t> const& image, state_step last) const {
    using namespace usb_subs_detail;
    auto g = std::make_unique<basic_pcommand_generator>();
    append_programming_mode(*g, programming_mode_id, normal_mode_id);
    append_memory_setup(*g, *memory);
    g->append_command(make_word_count_command(memory->image_length));
    g->append_command(make_block_command(image));
    g->append_command(std::make_unique<CommandHelper>("m;", std::string(get_echo), "Programming coefficients"));
    append_normal_operation(*g, normal_mode_id, programming_mode_id, last);
    return g;
}

target_profile::generator usb_subs::upload_commands(std::string, measurement_context const*,
                                                    upload_arguments const& results) const {
    // The subwoofer has no level trim: a hand-set level goes into the channel gain.
    const auto equalizations = with_hand_set_gain(capabilities(), results);
    auto const& channel = equalizations.at(&basic_speaker_profile::profile1)
                              .at(basic_speaker::subwoofer())
                              .at(&basic_sampling_frequency::f3000);
    // Built completely before any command, so a refused channel leaves nothing to send.
    const auto image = usb_subs_detail::build_correction_image(*memory, channel);
    return image_commands(image, state_step::after_upload);
}

target_profile::generator usb_subs::erase_commands() const {
    return image_commands(usb_subs_detail::erase_image(*memory), state_step::after_erase);
}

}  // namespace qor
