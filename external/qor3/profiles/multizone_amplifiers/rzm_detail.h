#pragma once
// The multi-zone family's zones, contexts, command classes and code tables, shared by the
// family's source files.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "device/basic_command.h"
#include "device/basic_command_generator.h"
#include "device/basic_measurement_context.h"
#include "device/quick_measurement_context.h"
#include "device/special_commands.h"
#include "foundation/speaker_model.h"

namespace qor::rzm_internal {

enum class audio_mode_t : std::int32_t { stereo = 0, mono = 1, left = 2, right = 3 };
enum class user_measured_mode_t : std::int32_t { left_and_right = 0, left_only = 1, right_only = 2 };

// What the device reported about one zone.
struct zone_t {
    bool bridged = false;
    bool bridged_sub = false;  // only odd zone numbers report it
    audio_mode_t mode = audio_mode_t::stereo;
    bool sub = false;
    std::string name;
    double chirp_level_offset = 0.0;  // dB
    std::uint64_t zone_index = 0;     // the device codes use zone_index + 1
};

// A zone of the quick measurement: the same, and whether it holds a valid correction.
struct quick_zone_t : zone_t {
    bool valid = false;
};

// A speaker table: each speaker singleton with its device code.
using code_table = std::vector<std::pair<speaker const*, std::int32_t>>;

// The sweep mask bit of each output ("Z{}QORCRP"); None is the mask that stops the sweep.
code_table const& sweep_channel_codes();
// The output number of each speaker in the level code "Z{}SLO{}".
code_table const& level_channel_codes();
// The code of `spkr` (compared by address); std::invalid_argument "invalid T specified" for a
// speaker the table does not hold.
std::int32_t code_for(speaker const* spkr, code_table const& table);

// The zone number the device codes carry.
inline std::uint64_t zone_number(zone_t const& zone) { return zone.zone_index + 1; }

// The zones without the partners that bridged zones take over: a bridged stereo zone takes the
// next zone's outputs, and so does a zone whose subwoofer output is bridged and in use.
template <class Zone>
std::vector<Zone> drop_bridged_partners(std::vector<Zone> const& zones) {
    std::vector<Zone> kept;
    bool skipping = false;
    std::uint64_t skip = 0;
    for (auto const& zone : zones) {
        if (skipping && zone.zone_index == skip) {
            continue;
        }
        if (zone.bridged && zone.mode == audio_mode_t::stereo) {
            skipping = true;
            skip = zone.zone_index + 1;
        }
        if (zone.bridged_sub && zone.sub) {
            skipping = true;
            skip = zone.zone_index + 1;
        }
        kept.push_back(zone);
    }
    return kept;
}

// A zone of the quick measurement shown as a speaker profile, named as the device names it.
// Compared by address inside the context that owns it.
class rzm_zone_prentending_to_be_a_speaker_profile : public speaker_profile {
public:
    explicit rzm_zone_prentending_to_be_a_speaker_profile(std::string zone_name) : zone_name(std::move(zone_name)) {}
    std::string_view name() const override { return zone_name; }

    std::string zone_name;
};

// Readers of a zone query's answer: bool operator()(text, out), false for an answer that
// cannot be read (only the input mode has such answers).
template <class T>
struct basic_validator;
template <>
struct basic_validator<bool> {
    // Hexadecimal as strtoul reads it: text that does not start with a digit reads as false.
    bool operator()(std::string_view text, bool& out) const;
};
template <>
struct basic_validator<std::string> {
    bool operator()(std::string_view text, std::string& out) const;
};
template <>
struct basic_validator<double> {
    // As strtod reads it: text that is not a number reads as 0.
    bool operator()(std::string_view text, double& out) const;
};
template <class E>
struct enum_validator;
template <>
struct enum_validator<audio_mode_t> {
    // "s", "m", "l" or "r" exactly.
    bool operator()(std::string_view text, audio_mode_t& out) const;
};

// A zone query whose answer goes into a member of a context. Query only: the setter is empty.
template <class T, class V>
class rzm_value_checker_command : public value_checker_command<T, V> {
public:
    rzm_value_checker_command(std::string description, std::string code, T* target)
        : value_checker_command<T, V>(basic_command::validate_mode::both, std::move(description), std::move(code),
                                      target) {}
};

// A query that runs an action with the answer's value once it is answered: done when the
// action returns true, failed when it returns false. An empty action throws
// std::bad_function_call.
class action_command : public basic_command {
public:
    using action_t = std::function<bool(std::string_view reply_value)>;
    action_command(std::string description, std::string code, action_t action)
        : basic_command(validate_mode::both, std::move(description), std::move(code)), action(std::move(action)) {}

    VGR verify_getter(std::string_view reply) override {
        const VGR r = basic_command::verify_getter(reply);
        if (r != VGR::done) {
            return r;
        }
        return action(result_value()) ? VGR::done : VGR::failed;
    }

    action_t action;
};

// Starts the sweep on the outputs of `mask` in zone `zone`; a mask of 0 stops it and waits
// two seconds, on the engine's clock, for the tone to die away.
std::unique_ptr<basic_pcommand_generator> measure_impl(std::uint64_t zone, std::int32_t mask,
                                                       std::string_view speaker_text);

class measurement_context_implementation : public measurement_context_customization::basic_measurement_context {
public:
    static constexpr std::uint64_t default_positions = 5;

    // The default context of a model: every zone blank but for its index.
    explicit measurement_context_implementation(bool z8);

    // The zone measured; std::out_of_range when measured_zone_index is past the end.
    zone_t const& measured_zone() const { return zones.at(measured_zone_index); }
    zone_t& measured_zone() { return zones.at(measured_zone_index); }
    // The outputs measured in the measured zone, subwoofer last.
    std::vector<speaker const*> speakers_of_measured_zone() const;

    std::unique_ptr<measurement_context> clone() const override;
    speaker_profile const* get_default_source(speaker_profile const* profile) const override;
    std::vector<speaker_profile const*> get_profiles(std::vector<speaker_profile const*> const& measured) const override;
    region_of_room region_of(speaker_profile const* profile, speaker const* spkr) const override;
    double get_chirp_level_offset() const override;
    void set_chirp_level_offset(double db) override;
    std::size_t get_position_count(speaker_profile const* profile) const override;
    speaker_combination_capabilities const& get_combination_capabilities(
        speaker_profile const* profile, speaker_combination const* group) const override;
    std::int32_t get_biquad_count(speaker_profile const* profile, speaker const* spkr,
                                  std::int32_t biquads_per_channel) const override;
    std::vector<speaker const*> get_speakers() const override;
    std::vector<measurement_info> get_measurement_plan() const override;
    std::int32_t get_channel_index(speaker const* spkr, speaker_profile const* profile) const override;
    bool equals(measurement_context const& other) const override;
    // Drops the bridged partners from the zones once, then offers the zone, the number of
    // positions and, for an unbridged mono zone, which outputs to measure.
    customize_results customize() override;
    std::string get_profile_name(speaker_profile const* profile) const override;

    bool z8;
    std::vector<zone_t> zones;
    // unsigned long: the type the rows edit.
    unsigned long measured_zone_index = 0;
    unsigned long number_of_positions = default_positions;
    user_measured_mode_t user_measured_mode = user_measured_mode_t::left_and_right;
};

class quick_measurement_context_implementation : public quick_measurement_context {
public:
    explicit quick_measurement_context_implementation(bool z8);

    // The zones without bridged partners and a profile for each; the action of the last
    // quick query.
    bool build_zone_profiles();
    // The zone a profile stands for: the first one for a profile this context does not own.
    quick_zone_t const& zone_of(speaker_profile const* profile) const;

    std::vector<speaker_profile const*> get_profiles() const override;
    // Whether the profile's zone holds a valid correction.
    bool can_apply_correction(speaker_profile const* profile) const override { return zone_of(profile).valid; }
    double get_chirp_level_offset() const override;
    std::vector<speaker const*> get_measured_speakers(speaker_profile const* profile) const override;
    // The sweep addresses the zone of the last set_up; the "None" speaker stops it and waits
    // for the tone to end.
    std::unique_ptr<command_generator> start_sweep(speaker const* spkr) const override;
    std::unique_ptr<command_generator> set_up(bool enable, speaker_profile const* profile) const override;
    // Stops the sweep, waits for the tone to end and gives the zone's control back.
    std::unique_ptr<command_generator> tear_down(bool enable, speaker_profile const* profile) const override;

    bool z8;
    std::vector<quick_zone_t> zones;
    std::vector<std::unique_ptr<rzm_zone_prentending_to_be_a_speaker_profile>> zone_profiles;
    // Chosen by set_up; the quick measurement runs one zone at a time from one thread.
    mutable speaker_profile const* chosen = nullptr;
};

}  // namespace qor::rzm_internal
