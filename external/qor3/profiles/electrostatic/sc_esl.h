#pragma once
// The electrostatic speakers. Each product comes as a single speaker and as a pair ("x2") that
// one connection reaches as a whole: plain codes go to the connected (main) speaker, codes
// behind "F1" to its partner. Only the woofers are corrected, up to 400 Hz: the main speaker's
// as Left Woofer, the partner's as Right Woofer. One object per model, built on first use of
// models() and never changed afterwards.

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

class sc_esl : public base_target_profile {
public:
    // The partner's code prefix.
    static constexpr std::string_view partner_prefix = "F1";

    // Both models of a product share the product id, the firmware stem and the build carried.
    sc_esl(std::uint32_t product_id, std::uint32_t build_x, std::uint32_t build_y, std::uint32_t build_z,
           std::string name, std::string firmware_stem, std::string friendly_name, bool paired);

    // The family's eight models: each single model followed by its pair.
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
    generator power_on_commands() const override { return nullptr; }
    generator reserved_commands() const override { return nullptr; }
    // The QOR mode of the main speaker, then the partner's.
    generator exclusive_control_commands(bool enter, bool measurement,
                                         measurement_context const* context) const override;
    // One coefficient image per speaker, the partner's first; both finishing commands last.
    generator upload_commands(std::string correction_name, measurement_context const* context,
                              upload_arguments const& results) const override;
    generator erase_commands() const override;
    std::vector<std::string_view> property_names() const override;
    std::shared_ptr<target_property> lookup_property(std::string_view name) const override;

    bool is_paired() const { return paired; }
    std::uint32_t get_product_id() const { return product_id; }

    target_capabilities caps;
    bool paired;
    std::uint32_t product_id;
};

}  // namespace qor
