#pragma once
// The subwoofer family's contexts, auto-level manager and command builders, shared by the
// family's source files.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "calc/measurement_context.h"
#include "device/auto_managers.h"
#include "device/basic_command.h"
#include "device/basic_command_generator.h"
#include "device/quick_measurement_context.h"

namespace qor::ozb_subs_detail {

inline constexpr std::uint64_t default_positions = 5;
inline constexpr double quick_level_newer_db = -6.0;

// "power on": switching on takes the device a while.
basic_command power_on_command();
// "Setting calibration levle to {} dB" / QORCLS with the level; doubles in their shortest form.
basic_command sweep_level_command(std::string const& level_text);
// "Starting the QOR sweep for speaker '{}'" / QORCRP with "1" to start, "0" to stop.
basic_command sweep_command(speaker const* spkr, bool start);
// The quick sweep: the level (-6 on the newer generation, else 0), then the sweep.
std::unique_ptr<basic_command_generator> quick_sweep(std::int32_t newer_dsp, speaker const* spkr, bool start);

class measurement_context_implementation : public measurement_context {
public:
    measurement_context_implementation(std::uint64_t positions, std::int32_t newer_dsp, double level)
        : num_positions(positions), newer_dsp(newer_dsp), level_offset(level) {}

    std::unique_ptr<measurement_context> clone() const override;
    speaker_profile const* get_default_source(speaker_profile const* profile) const override;
    std::vector<speaker_profile const*> get_profiles(std::vector<speaker_profile const*> const& measured) const override;
    region_of_room region_of(speaker_profile const* profile, speaker const* spkr) const override;
    double get_chirp_level_offset() const override;
    void set_chirp_level_offset(double db) override { level_offset = db; }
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
    unsigned long num_positions;
    std::int32_t newer_dsp;
    double level_offset;
};

class quick_measurement_context_implementation : public quick_measurement_context {
public:
    explicit quick_measurement_context_implementation(std::int32_t newer_dsp) : newer_dsp(newer_dsp) {}

    std::vector<speaker_profile const*> get_profiles() const override;
    // Whether the device holds a valid correction, set by the validity query.
    bool can_apply_correction(speaker_profile const*) const override { return correction_valid; }
    double get_chirp_level_offset() const override;
    std::vector<speaker const*> get_measured_speakers(speaker_profile const* profile) const override;
    std::unique_ptr<command_generator> start_sweep(speaker const* spkr) const override;
    std::unique_ptr<command_generator> set_up(bool enable, speaker_profile const* profile) const override;
    // The "None" sweep, then control released.
    std::unique_ptr<command_generator> tear_down(bool enable, speaker_profile const* profile) const override;

    bool correction_valid = false;
    std::int32_t newer_dsp;
};

class wvt_subs_auto_level_manager : public auto_level_manager {
public:
    std::unique_ptr<command_generator> chirp_level_commands(double const& level) const override;
    std::unique_ptr<command_generator> chirp_level_check(double& level) const override;
};

}  // namespace qor::ozb_subs_detail
