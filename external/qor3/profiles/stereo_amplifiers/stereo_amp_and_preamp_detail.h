#pragma once
// The stereo amplifier family's lookup tables, firmware manager, measurement context and quick
// measurement state, shared by the family's source files.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "calc/distance_units.h"
#include "calc/measurement_context.h"
#include "calc/target_capabilities.h"
#include "device/auto_managers.h"
#include "device/base_firmware_manager.h"
#include "device/basic_measurement_context.h"
#include "device/command_generator.h"
#include "device/quick_measurement_context.h"
#include "device/special_commands.h"
#include "foundation/dictionary.h"
#include "foundation/speaker_model.h"
#include "foundation/version.h"
#include "logging/local_logger.h"

namespace qor::lyd_amp_and_preamp {

extern qor::mini_pals::logging::LocalLogger LOG_LYD;

// The family's key tables; a key a table lacks throws std::invalid_argument "invalid T specified".
std::int32_t profile_index(speaker_profile const* profile);
std::int32_t group_index(speaker_combination const* group);
std::int32_t channel_index(speaker const* spkr);
std::int32_t sweep_mask(speaker const* spkr);

// The device units that carry a user unit's distances: the ranges match (354 inches are 177
// steps of 2, 900 cm 180 steps of 5).
inline constexpr std::int32_t device_imperial_unit = 2;
inline constexpr std::int32_t device_metric_unit = 3;

// The host firmware this application needs at least.
inline constexpr std::string_view host_minimum = "1.8.30";

// Judges the host firmware version the device reports against host_minimum.
struct stereo_amp_and_preamp_version_minimum {
    version_t minimum = parse_version(host_minimum);
    value_check operator()(std::string_view text, version_t& out) const;
};

using host_version_check_command =
    contained_value_checker_command<version_t, stereo_amp_and_preamp_version_minimum>;

std::unique_ptr<firmware_manager> make_fw_manager(std::string const& model_code, std::uint32_t product_id);

// The device's numbers for the subwoofer arrangement of a profile.
enum class sub_state : std::int32_t {
    none = 0,
    one_sub = 1,
    two_mono = 2,
    two_stereo = 3,
};

struct profile_settings {
    bool enabled = false;
    lyd_amp_and_preamp::sub_state sub_state = lyd_amp_and_preamp::sub_state::none;
    // In the context's unit: inches or centimetres.
    double front_left_distance = 0.0;
    // unsigned long: the type the position row edits.
    unsigned long num_pos = 5;
    std::string name;
};

// The four profiles' defaults: only the first is measured.
dictionary<speaker_profile const*, profile_settings> default_settings();
// "Measurement A" to "Measurement D" by profile index.
std::string default_name(speaker_profile const* profile);
// Front Left, Front Right and the arrangement's subwoofers; nothing while disabled.
std::vector<speaker const*> speakers_of(profile_settings const& entry);

class measurement_context_implementation : public measurement_context_customization::basic_measurement_context {
public:
    explicit measurement_context_implementation(target_capabilities const* caps)
        : capabilities(caps), settings(default_settings()) {}

    std::unique_ptr<measurement_context> clone() const override;
    speaker_profile const* get_default_source(speaker_profile const* profile) const override;
    std::vector<speaker_profile const*> get_profiles(std::vector<speaker_profile const*> const& measured) const override;
    region_of_room region_of(speaker_profile const* profile, speaker const* spkr) const override;
    double get_chirp_level_offset() const override { return chirp_level_offset; }
    void set_chirp_level_offset(double db) override { chirp_level_offset = db; }
    std::size_t get_position_count(speaker_profile const* profile) const override;
    speaker_combination_capabilities const& get_combination_capabilities(
        speaker_profile const* profile, speaker_combination const* group) const override;
    std::int32_t get_biquad_count(speaker_profile const* profile, speaker const* spkr,
                                  std::int32_t biquads_per_channel) const override;
    std::vector<speaker const*> get_speakers() const override;
    std::vector<measurement_info> get_measurement_plan() const override;
    std::int32_t get_channel_index(speaker const* spkr, speaker_profile const* profile) const override;
    bool equals(measurement_context const& other) const override;
    bool is_front_combination(speaker_profile const* profile, speaker_combination const* group) const override;
    customize_results customize() override;
    std::string get_profile_name(speaker_profile const* profile) const override;
    distance_units get_distance_units() const override { return units; }
    distance_norm get_distance_norm(speaker_profile const* profile) const override;

    // Not owned: a model's capabilities, which outlive every context.
    target_capabilities const* capabilities;
    double chirp_level_offset = 0.0;
    distance_units units = distance_units::Metric;
    dictionary<speaker_profile const*, profile_settings> settings;
};

// The stored form of a context; reading throws the JSON library's errors for missing or
// mistyped keys and std::out_of_range when a profile is missing.
std::unique_ptr<measurement_context_implementation> context_from_json(target_capabilities const* caps,
                                                                      nlohmann::json const& value);
nlohmann::json context_to_json(measurement_context_implementation const& context);

// The stereo amplifier's quick (live) measurement state and its sweep-level manager. Both only
// build command generators; the command engine runs them.
class quick_measurement_context_implementation : public quick_measurement_context {
public:
    std::vector<speaker_profile const*> get_profiles() const override;
    // Every profile may apply its stored correction while sweeping.
    bool can_apply_correction(speaker_profile const*) const override { return true; }
    double get_chirp_level_offset() const override { return chirp_level_offset; }
    std::vector<speaker const*> get_measured_speakers(speaker_profile const* profile) const override;
    // Null for a speaker outside the mask table.
    std::unique_ptr<command_generator> start_sweep(speaker const* spkr) const override;
    std::unique_ptr<command_generator> set_up(bool enable, speaker_profile const* profile) const override;
    // The none speaker's sweep, then control released.
    std::unique_ptr<command_generator> tear_down(bool enable, speaker_profile const* profile) const override;

    double chirp_level_offset = 0.0;
};

class lyd_auto_level_manager : public auto_level_manager {
public:
    std::unique_ptr<command_generator> chirp_level_commands(double const& level) const override;
    std::unique_ptr<command_generator> chirp_level_check(double& level) const override;
};

// Powers the amplifier on, switches its correction and processing off, reads the sweep level
// into the context's offset and releases control again.
std::unique_ptr<command_generator> pre_quick_measurement_generator(quick_measurement_context_implementation& context);

}  // namespace qor::lyd_amp_and_preamp
