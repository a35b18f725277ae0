#include "profiles/legacy_usb_subwoofers/usb_subs.h"

#include <nlohmann/json.hpp>

#include "device/basic_command_generator.h"
#include "device/upload_arguments.h"
#include "logging/local_logger.h"
#include "profiles/common/hand_set_gain.h"
#include "profiles/common/one_subwoofer_context.h"
#include "profiles/legacy_usb_subwoofers/usb_subs_contexts.h"
#include "profiles/legacy_usb_subwoofers/usb_subs_image.h"

namespace qor {

namespace {

[[maybe_unused]] qor::mini_pals::logging::LocalLogger LOG_USB_SUBS("USB_SUBS");

using usb_subs_detail::state_step;

target_capabilities make_capabilities() {
    return one_subwoofer_context::capabilities(10, &basic_sampling_frequency::f3000);
}

}  // namespace

usb_subs::usb_subs(Brand brand, std::string name, std::string friendly_name, std::string programming_mode_id,
                   std::string normal_mode_id, usb_subs_memory_map const* memory_map)
    : base_target_profile(brand, std::move(name), std::move(friendly_name)),
      caps(make_capabilities()),
      programming_mode_id(std::move(programming_mode_id)),
      normal_mode_id(std::move(normal_mode_id)),
      memory(memory_map) {}

speaker_combination_capabilities const& usb_subs::combination_settings() {
    static const speaker_combination_capabilities settings{false, base_target_profile::crossovers(120, 300, 5, {}),
                                                           {}, 80};
    return settings;
}

speaker const* usb_subs::qor_on_speaker() {
    static const basic_speaker qor_on("QOR on", *basic_speaker_combination::subwoofers());
    return &qor_on;
}

usb_subs_memory_map const& usb_subs::first_map() {
    static constexpr usb_subs_memory_map map{512, 0, 112, 0};
    return map;
}

usb_subs_memory_map const& usb_subs::second_map() {
    static constexpr usb_subs_memory_map map{224, 0, 30, 256};
    return map;
}

std::unique_ptr<measurement_context> usb_subs::measurement_context_from_json(nlohmann::json const& value) const {
    return usb_subs_detail::measurement_context_from_json(value);
}

nlohmann::json usb_subs::measurement_context_to_json(measurement_context const& context) const {
    return usb_subs_detail::measurement_context_to_json(context);
}

std::pair<target_profile::generator, std::unique_ptr<measurement_context>> usb_subs::pre_measurement_commands()
    const {
    return {std::make_unique<basic_pcommand_generator>(),
            std::make_unique<usb_subs_detail::measurement_context_implementation>()};
}

std::pair<target_profile::generator, std::unique_ptr<quick_measurement_context>>
usb_subs::pre_quick_measurement_commands() const {
    return {std::make_unique<basic_pcommand_generator>(),
            std::make_unique<usb_subs_detail::quick_measurement_context_implementation>()};
}

target_profile::generator usb_subs::chirp_commands(measurement_context const&, speaker const* spkr, bool) const {
    state_step step{};
    if (spkr == basic_speaker::not_a_speaker()) {
        step = state_step::mute;
    } else if (spkr == basic_speaker::subwoofer()) {
        step = state_step::start_sweep;
    } else if (spkr == qor_on_speaker()) {
        step = state_step::start_sweep_with_eq;
    } else {
        return nullptr;
    }
    auto g = std::make_unique<basic_pcommand_generator>();
    usb_subs_detail::append_state_step(*g, step);
    return g;
}

target_profile::generator usb_subs::exclusive_control_commands(bool enter, bool, measurement_context const*) const {
    auto g = std::make_unique<basic_pcommand_generator>();
    usb_subs_detail::append_normal_operation(*g, normal_mode_id, programming_mode_id,
                                             enter ? state_step::mute : state_step::leave_measurement);
    return g;
}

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
