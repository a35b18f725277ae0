#pragma once
// The electrostatic family's contexts and command builders, shared by the family's source
// files. Every builder takes the paired flag: a pair repeats each step for the partner behind
// the "F1" prefix.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "calc/measurement_context.h"
#include "device/basic_command.h"
#include "device/basic_command_generator.h"
#include "device/basic_measurement_context.h"
#include "device/quick_measurement_context.h"
#include "foundation/speaker_model.h"

namespace qor::sc_esl_detail {

inline constexpr std::uint64_t default_positions = 5;

// The speakers of a model: Left Woofer, and Right Woofer on a pair.
std::vector<speaker const*> speakers_of(bool paired);

// "QORREQ" with the value on the speaker behind `prefix`. The speaker answers the query with
// "QORREQ" alone as often as with the value, so any leading part of the setter completes it.
basic_command qor_mode_command(std::string_view prefix, bool enter);
// "QORCRP" with the value on the speaker behind `prefix`.
basic_command sweep_command(std::string_view prefix, bool start);
// Starts the sweep on the speaker that plays `spkr` (the partner for Right Woofer, else the
// main speaker); speaker::none() stops it on the main speaker and then on the partner.
std::unique_ptr<basic_command_generator> sweep(bool paired, speaker const* spkr);

class measurement_context_implementation : public measurement_context_customization::basic_measurement_context {
public:
    measurement_context_implementation(std::uint64_t positions, bool paired) : num_pos(positions), paired(paired) {}

    std::unique_ptr<measurement_context> clone() const override;
    speaker_profile const* get_default_source(speaker_profile const* profile) const override;
    std::vector<speaker_profile const*> get_profiles(
        std::vector<speaker_profile const*> const& measured) const override;
    region_of_room region_of(speaker_profile const* profile, speaker const* spkr) const override;
    double get_chirp_level_offset() const override { return 0.0; }
    void set_chirp_level_offset(double) override {}
    std::size_t get_position_count(speaker_profile const* profile) const override;
    speaker_combination_capabilities const& get_combination_capabilities(
        speaker_profile const* profile, speaker_combination const* group) const override;
    std::int32_t get_biquad_count(speaker_profile const* profile, speaker const* spkr,
                                  std::int32_t biquads_per_channel) const override;
    std::vector<speaker const*> get_speakers() const override;
    // Per position, Left Woofer and then, on a pair, Right Woofer.
    std::vector<measurement_info> get_measurement_plan() const override;
    std::int32_t get_channel_index(speaker const* spkr, speaker_profile const* profile) const override;
    bool equals(measurement_context const& other) const override;
    customize_results customize() override;
    std::string get_profile_name(speaker_profile const* profile) const override;

    // unsigned long: the type the position row edits.
    unsigned long num_pos;
    bool paired;
};

class quick_measurement_context_implementation : public quick_measurement_context {
public:
    explicit quick_measurement_context_implementation(bool paired) : paired(paired) {}

    std::vector<speaker_profile const*> get_profiles() const override;
    // The family never switches a stored correction on while sweeping.
    bool can_apply_correction(speaker_profile const*) const override { return false; }
    double get_chirp_level_offset() const override { return 0.0; }
    std::vector<speaker const*> get_measured_speakers(speaker_profile const* profile) const override;
    std::unique_ptr<command_generator> start_sweep(speaker const* spkr) const override;
    // The partner is taken first, unlike the measurement mode of the profile.
    std::unique_ptr<command_generator> set_up(bool enable, speaker_profile const* profile) const override;
    // Stops both sweeps, partner first, and leaves the QOR mode on both.
    std::unique_ptr<command_generator> tear_down(bool enable, speaker_profile const* profile) const override;

    bool paired;
};

}  // namespace qor::sc_esl_detail
