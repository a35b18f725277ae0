#pragma once
// The part every device family shares: names, brand, the owned firmware and pairing managers,
// the speaker-model name lookups and the defaults of the optional slots. A family derives from
// it, puts its target_capabilities right after the base part and implements the rest.

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "device/target_profile.h"

namespace qor {

class base_target_profile : public target_profile {
public:
    // No firmware manager and no pairing manager.
    base_target_profile(Brand brand, std::string name, std::string friendly_name);
    // Takes over both managers; either may be null.
    base_target_profile(std::unique_ptr<qor::firmware_manager> firmware, std::unique_ptr<qor::pairing_manager> pairing,
                        Brand brand, std::string name, std::string friendly_name);

    qor::speaker_profile const* speaker_profile_from(std::string_view name) const override;
    qor::measurement_position const* measurement_position_from(std::string_view name) const override;
    // The built-in rates by their exact names; lookup_error
    // "Invalid name lookup in basic_sampling_frequency::lookup" otherwise.
    qor::sampling_frequency const* sampling_frequency_from(std::string_view name) const override;
    qor::speaker_combination const* speaker_combination_from(std::string_view name) const override;
    qor::speaker const* speaker_from(std::string_view name) const override;

    std::string_view name() const override { return name_; }
    std::string_view friendly_name() const override { return friendly_name_; }
    Brand brand() const override { return brand_; }
    std::string_view brand_name() const override { return brand_name_; }

    generator calibrate() const override { return nullptr; }
    std::unique_ptr<qor::firmware_manager> const& lookup_firmware_manager() const override {
        return firmware_manager;
    }
    std::unique_ptr<self_update_firmware_manager> make_self_update_firmware_manager() const override {
        return nullptr;
    }
    std::unique_ptr<qor::pairing_manager> const& lookup_pairing_manager() const override { return pairing_manager; }
    auto_phase_manager const* lookup_auto_phase_manager() const override { return nullptr; }
    std::unique_ptr<auto_level_manager> get_auto_level_manager(measurement_context const&) const override {
        return nullptr;
    }
    // A new, empty generator.
    generator get_poke_commands() const override;

    // first, first + 1, ..., last (first <= last).
    static std::vector<unsigned> crossovers(unsigned first, unsigned last);
    // first, first + step, ... while not above last, then `extra` in order (step > 0).
    static std::vector<unsigned> crossovers(unsigned first, unsigned last, unsigned step,
                                            std::initializer_list<unsigned> extra);

    // Destroyed in reverse order: the pairing manager before the firmware manager.
    std::unique_ptr<qor::firmware_manager> firmware_manager;
    std::unique_ptr<qor::pairing_manager> pairing_manager;

private:
    Brand brand_;
    std::string name_;
    std::string friendly_name_;
    std::string brand_name_;
};

}  // namespace qor
