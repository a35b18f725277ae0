#pragma once
// The earlier receiver and processor family: three surround receivers and a surround processor
// with height channels, three older receivers, and four sound bars of the two sister brands. One
// class serves every model; the model type selects what differs between them. One object per
// model, built on first use of the model lists and never changed afterwards.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/target_capabilities.h"
#include "device/base_target_profile.h"

namespace qor {

// 0 to 10. 0 to 3: the current receivers and the processor; 4 to 7: sound bars; 8 to 10: the
// oldest receivers.
using gn2_model_type = std::int32_t;

namespace gn2_types {

constexpr bool is_soundbar(gn2_model_type t) { return t >= 4 && t <= 7; }
constexpr bool is_oldest(gn2_model_type t) { return t >= 8 && t <= 10; }
// The models with height channels, which also let the user assign their amplifier channels.
constexpr bool has_heights(gn2_model_type t) { return t >= 1 && t <= 3; }
constexpr bool has_backs(gn2_model_type t) { return t != 0 && t != 8 && !is_soundbar(t); }

}  // namespace gn2_types

class vhk_gn2_base : public base_target_profile {
public:
    // The name is also the friendly name.
    vhk_gn2_base(gn2_model_type type, Brand brand, std::string name);

    // The seven models that are not sound bars, in construction order (types 8, 9, 10, 0, 1, 2, 3).
    static std::vector<target_profile const*> const& receiver_models();
    // The four sound bars (types 4 to 7).
    static std::vector<target_profile const*> const& soundbar_models();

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
    // One "IDS" query.
    generator get_poke_commands() const override;

    gn2_model_type get_model_type() const { return model_type; }

    gn2_model_type model_type;
    target_capabilities caps;
};

}  // namespace qor
