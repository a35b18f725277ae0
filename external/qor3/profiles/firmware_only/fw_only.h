#pragma once
// Devices this application only updates: it connects to them, reads their firmware version,
// takes and gives back exclusive control, and runs their firmware update; nothing is measured,
// corrected, uploaded or erased. One object per model, built on first use of models() and
// never changed afterwards.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/target_capabilities.h"
#include "device/base_target_profile.h"

namespace qor {

class fw_only : public base_target_profile {
public:
    // product_id: the USB vendor id shifted left 16 bits plus the product id. The name is also
    // the firmware file stem.
    fw_only(std::uint32_t product_id, Brand brand, std::string name, std::string friendly_name);

    // The family's two models.
    static std::vector<target_profile const*> const& models();

    // No context: nothing is measured.
    std::unique_ptr<measurement_context> measurement_context_from_json(nlohmann::json const& value) const override;
    nlohmann::json measurement_context_to_json(measurement_context const& context) const override;
    target_capabilities const& capabilities() const override { return caps; }
    std::pair<generator, std::unique_ptr<measurement_context>> pre_measurement_commands() const override;
    std::pair<generator, std::unique_ptr<quick_measurement_context>> pre_quick_measurement_commands() const override;
    generator chirp_commands(measurement_context const& context, speaker const* spkr,
                             bool distance_check) const override;
    // An empty generator: the device needs no switching on.
    generator power_on_commands() const override;
    generator reserved_commands() const override { return nullptr; }
    generator exclusive_control_commands(bool enter, bool measurement,
                                         measurement_context const* context) const override;
    generator upload_commands(std::string correction_name, measurement_context const* context,
                              upload_arguments const& results) const override;
    generator erase_commands() const override;
    std::vector<std::string_view> property_names() const override;
    std::shared_ptr<target_property> lookup_property(std::string_view name) const override;

    std::uint32_t get_product_id() const { return product_id; }

    target_capabilities caps;
    std::uint32_t product_id;
};

}  // namespace qor
