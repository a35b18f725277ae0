#pragma once
// The older powered subwoofers reached over USB through the legacy connection decorator and
// spoken to in single letters (usb_subs_protocol.h). One subwoofer equaliser of at most 10
// biquads at 3 kHz, written as a small image of the family's own format; no firmware manager.
// One object per model, built on first use of models() and never changed afterwards.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/speaker_combination_capabilities.h"
#include "calc/target_capabilities.h"
#include "device/base_target_profile.h"
#include "profiles/legacy_usb_subwoofers/usb_subs_protocol.h"

namespace qor {

class usb_subs : public base_target_profile {
public:
    usb_subs(Brand brand, std::string name, std::string friendly_name, std::string programming_mode_id,
             std::string normal_mode_id, usb_subs_memory_map const* memory_map);

    // The family's 22 models, in the family's order.
    static std::vector<target_profile const*> const& models();
    // The crossover candidates the measurement context offers for every speaker group.
    static speaker_combination_capabilities const& combination_settings();
    // "QOR on": the subwoofer measured while the device plays its sweep through the stored
    // correction. A speaker of the subwoofer group; the same object on every call.
    static speaker const* qor_on_speaker();
    // The two memory layouts the models use.
    static usb_subs_memory_map const& first_map();
    static usb_subs_memory_map const& second_map();

    std::unique_ptr<measurement_context> measurement_context_from_json(nlohmann::json const& value) const override;
    nlohmann::json measurement_context_to_json(measurement_context const& context) const override;
    target_capabilities const& capabilities() const override { return caps; }
    std::pair<generator, std::unique_ptr<measurement_context>> pre_measurement_commands() const override;
    std::pair<generator, std::unique_ptr<quick_measurement_context>> pre_quick_measurement_commands() const override;
    generator chirp_commands(measurement_context const& context, speaker const* spkr,
                             bool distance_check) const override;
    generator power_on_commands() const override { return nullptr; }
    generator reserved_commands() const override { return nullptr; }
    generator exclusive_control_commands(bool enter, bool measurement,
                                         measurement_context const* context) const override;
    generator upload_commands(std::string correction_name, measurement_context const* context,
                              upload_arguments const& results) const override;
    generator erase_commands() const override;
    std::vector<std::string_view> property_names() const override;
    std::shared_ptr<target_property> lookup_property(std::string_view name) const override;

    target_capabilities caps;
    // What the device answers to "V2;" in programming mode and in normal operation.
    std::string programming_mode_id;
    std::string normal_mode_id;
    usb_subs_memory_map const* memory;

private:
    // The six steps of an upload or an erase around the image.
    generator image_commands(std::vector<std::uint8_t> const& image, usb_subs_detail::state_step last) const;
};

}  // namespace qor
