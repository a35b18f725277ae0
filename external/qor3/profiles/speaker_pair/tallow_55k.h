#pragma once
// The powered speaker that plays alone or as one half of a left/right pair. The application
// always talks to the connected speaker; when it is paired, the partner is reached through it:
// a code prefixed "l" addresses the left speaker, "r" the right one, an unprefixed code the
// connected speaker itself. Whether it is paired (BTPAIR) and which side it plays (CHAN) it
// reports itself. One model object, built on first use and never changed afterwards.

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/speaker_combination_capabilities.h"
#include "calc/target_capabilities.h"
#include "device/base_target_profile.h"

namespace qor {

class tallow_55k : public base_target_profile {
public:
    // The USB ids of the model's row in the USB device table; the firmware files name the
    // product as (vendor << 16) | product.
    static constexpr std::uint32_t usb_vendor = 0x1B35;
    static constexpr std::uint32_t usb_product = 0x101D;
    static constexpr std::uint32_t firmware_product = (usb_vendor << 16) | usb_product;

    tallow_55k(std::unique_ptr<qor::firmware_manager> firmware, std::unique_ptr<qor::pairing_manager> pairing);

    // The one model, "T55K".
    static tallow_55k const& T55K();
    // The family's models, for the registry: the one above.
    static std::vector<target_profile const*> const& models();
    // The crossover candidates the measurement context offers for every combination.
    static speaker_combination_capabilities const& combination_settings();

    // "Subwoofers" (exactly) is the family's own group; every other name the usual lookup.
    qor::speaker_combination const* speaker_combination_from(std::string_view name) const override;

    std::unique_ptr<measurement_context> measurement_context_from_json(nlohmann::json const& value) const override;
    nlohmann::json measurement_context_to_json(measurement_context const& context) const override;
    target_capabilities const& capabilities() const override { return caps; }
    std::pair<generator, std::unique_ptr<measurement_context>> pre_measurement_commands() const override;
    std::pair<generator, std::unique_ptr<quick_measurement_context>> pre_quick_measurement_commands() const override;
    // The sweep of one side; the distance flag is not used.
    generator chirp_commands(measurement_context const& context, speaker const* spkr,
                             bool distance_check) const override;
    generator power_on_commands() const override;
    generator reserved_commands() const override { return nullptr; }
    generator exclusive_control_commands(bool enter, bool measurement,
                                         measurement_context const* context) const override;
    // One coefficient image per speaker: the connected one alone, or left then right.
    generator upload_commands(std::string correction_name, measurement_context const* context,
                              upload_arguments const& results) const override;
    // Erases the connected speaker's correction only.
    generator erase_commands() const override;
    std::vector<std::string_view> property_names() const override;
    std::shared_ptr<target_property> lookup_property(std::string_view name) const override;

    target_capabilities caps;
};

}  // namespace qor
