#pragma once
// The older USB subwoofers' measurement configuration (one profile, one speaker, the number of
// positions) and their quick-measurement state.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "device/basic_measurement_context.h"
#include "device/quick_measurement_context.h"

namespace qor::usb_subs_detail {

inline constexpr std::uint64_t default_positions = 5;

class measurement_context_implementation : public measurement_context_customization::basic_measurement_context {
public:
    explicit measurement_context_implementation(std::uint64_t positions = default_positions)
        : num_pos(static_cast<unsigned long>(positions)) {}

    std::unique_ptr<measurement_context> clone() const override;
    speaker_profile const* get_default_source(speaker_profile const* profile) const override;
    std::vector<speaker_profile const*> get_profiles(std::vector<speaker_profile const*> const& measured) const override;
    region_of_room region_of(speaker_profile const* profile, speaker const* spkr) const override;
    double get_chirp_level_offset() const override { return 0.0; }
    void set_chirp_level_offset(double) override {}
    std::size_t get_position_count(speaker_profile const* profile) const override;
    speaker_combination_capabilities const& get_combination_capabilities(
        speaker_profile const* profile, speaker_combination const* group) const override;
    std::int32_t get_biquad_count(speaker_profile const* profile, speaker const* spkr,
                                  std::int32_t biquads_per_channel) const override;
    std::vector<speaker const*> get_speakers() const override;
    std::vector<measurement_info> get_measurement_plan() const override;
    std::int32_t get_channel_index(speaker const* spkr, speaker_profile const* profile) const override;
    bool equals(measurement_context const& other) const override;
    customize_results customize() override;
    std::string get_profile_name(speaker_profile const* profile) const override;

    // unsigned long: the type the position row edits.
    unsigned long num_pos;
};

// The saved form of the configuration: the number of positions, which an older document may lack.
std::unique_ptr<measurement_context> measurement_context_from_json(nlohmann::json const& value);
nlohmann::json measurement_context_to_json(measurement_context const& context);

// The device cannot say whether it holds a correction, so the switch for applying it is never
// offered; "QOR on" plays the sweep through the stored correction instead.
class quick_measurement_context_implementation : public quick_measurement_context {
public:
    std::vector<speaker_profile const*> get_profiles() const override;
    bool can_apply_correction(speaker_profile const*) const override { return false; }
    double get_chirp_level_offset() const override { return 0.0; }
    std::vector<speaker const*> get_measured_speakers(speaker_profile const* profile) const override;
    std::unique_ptr<command_generator> start_sweep(speaker const* spkr) const override;
    // Mutes, whatever is asked: the quick measurement needs no identity check.
    std::unique_ptr<command_generator> set_up(bool enable, speaker_profile const* profile) const override;
    // Leaves measurement; between takes the "None" sweep only mutes.
    std::unique_ptr<command_generator> tear_down(bool enable, speaker_profile const* profile) const override;

    // Stays false: nothing fills it.
    bool apply_correction = false;
};

}  // namespace qor::usb_subs_detail
