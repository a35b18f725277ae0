#pragma once
// The powered subwoofers of both brands that speak the ';'-terminated ASCII command set. Two
// DSP generations share the class: the newer stores 15 biquads per channel at 48 kHz in the
// imxrt encoding and lets the measurement set the sweep level through an auto-level manager;
// the older stores 10 biquads at 46.875 kHz in the adi encoding. One object per model, built
// on first use of models() and never changed afterwards.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/speaker_combination_capabilities.h"
#include "calc/target_capabilities.h"
#include "device/base_target_profile.h"

namespace qor {

class ozb_subs : public base_target_profile {
public:
    // product_id: the USB vendor id shifted left 16 bits plus the product id. The firmware file
    // stem is the friendly name when `stem_from_friendly_name`, else the model code.
    ozb_subs(std::uint32_t product_id, Brand brand, std::string name, std::string friendly_name,
             std::uint32_t firmware_variant, std::string_view carried_version, std::int32_t newer_dsp,
             bool has_touch_panel_lockout, bool stem_from_friendly_name);

    // The family's 26 models, both brands, in the family's order.
    static std::vector<target_profile const*> const& models();
    // The crossover candidates the measurement context offers for every speaker group.
    static speaker_combination_capabilities const& combination_settings();

    std::unique_ptr<measurement_context> measurement_context_from_json(nlohmann::json const& value) const override;
    nlohmann::json measurement_context_to_json(measurement_context const& context) const override;
    target_capabilities const& capabilities() const override { return caps; }
    std::pair<generator, std::unique_ptr<measurement_context>> pre_measurement_commands() const override;
    std::pair<generator, std::unique_ptr<quick_measurement_context>> pre_quick_measurement_commands() const override;
    generator chirp_commands(measurement_context const& context, speaker const* spkr,
                             bool distance_check) const override;
    generator calibrate() const override;
    generator power_on_commands() const override;
    generator reserved_commands() const override { return nullptr; }
    generator exclusive_control_commands(bool enter, bool measurement,
                                         measurement_context const* context) const override;
    generator upload_commands(std::string correction_name, measurement_context const* context,
                              upload_arguments const& results) const override;
    generator erase_commands() const override;
    std::vector<std::string_view> property_names() const override;
    std::shared_ptr<target_property> lookup_property(std::string_view name) const override;
    std::unique_ptr<auto_level_manager> get_auto_level_manager(measurement_context const& context) const override;

    std::int32_t get_newer_dsp() const { return newer_dsp; }
    bool get_has_touch_panel_lockout() const { return has_touch_panel_lockout; }
    std::uint32_t get_product_id() const { return product_id; }

    target_capabilities caps;
    // 1 for the newer DSP generation, 0 for the older.
    std::int32_t newer_dsp;
    bool has_touch_panel_lockout;
    std::uint32_t product_id;
};

}  // namespace qor
