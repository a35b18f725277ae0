#pragma once
// The wireless family's contexts and command builders, shared by the family's source files.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "device/basic_command.h"
#include "device/basic_command_generator.h"
#include "device/basic_measurement_context.h"
#include "device/quick_measurement_context.h"
#include "foundation/speaker_model.h"

namespace qor::zuv {

inline constexpr std::uint64_t default_positions = 5;

// "Starting the QOR sweep for speaker '{}'" / QORCRP: "0" for None (the stop), "1" for Front
// Left and, on the single-speaker model, for every other speaker, "2" Front Right, "3"
// Subwoofer. Null for a speaker the family does not drive.
std::unique_ptr<basic_command_generator> sweep_commands(speaker const* spkr, bool single_speaker);

class zuv_measurement_context : public measurement_context_customization::basic_measurement_context {
public:
    explicit zuv_measurement_context(bool single_speaker)
        : single_speaker(single_speaker), hassub(single_speaker), left(!single_speaker), right(!single_speaker) {}

    // The speakers measured: the single model's woofer alone, else the flagged ones, subwoofer last.
    std::vector<speaker const*> measured_speakers() const;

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
    // The model (`single_speaker`) is not compared: a stored context reads the same on either.
    bool equals(measurement_context const& other) const override;
    customize_results customize() override;
    std::string get_profile_name(speaker_profile const* profile) const override;

    bool single_speaker;
    bool hassub;
    bool left;
    bool right;
    // unsigned long: the type the position row edits.
    unsigned long num_pos = default_positions;
};

class quick_measurement_context_implementation : public quick_measurement_context {
public:
    explicit quick_measurement_context_implementation(bool single_speaker) : single_speaker(single_speaker) {}

    std::vector<speaker_profile const*> get_profiles() const override;
    // The family never switches a stored correction on while sweeping.
    bool can_apply_correction(speaker_profile const*) const override { return false; }
    double get_chirp_level_offset() const override { return 0.0; }
    std::vector<speaker const*> get_measured_speakers(speaker_profile const* profile) const override;
    std::unique_ptr<command_generator> start_sweep(speaker const* spkr) const override;
    std::unique_ptr<command_generator> set_up(bool enable, speaker_profile const* profile) const override;
    // Stops the sweep, then gives control back.
    std::unique_ptr<command_generator> tear_down(bool enable, speaker_profile const* profile) const override;

    bool single_speaker;
};

}  // namespace qor::zuv
