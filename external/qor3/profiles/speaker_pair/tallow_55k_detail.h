#pragma once
// The speaker pair's command builders and contexts, shared by the family's source files.
//
// Every command that acts on a speaker follows one rule: built from a context that knows the
// speaker is paired, it goes to the left speaker ("l" + code) and then to the right one
// ("r" + code); unpaired, it goes once, unprefixed. A sequence that runs before any context
// knows asks the device instead, through pair gates around the three copies.

#include <chrono>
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

namespace qor::tallow_55k_detail {

// The one model's code, its name in the registry and in its firmware files.
inline constexpr std::string_view model_name = "T55K";

inline constexpr unsigned long default_positions = 5;
inline constexpr auto power_on_wait = std::chrono::milliseconds(30000);

inline constexpr std::string_view left_prefix = "l";
inline constexpr std::string_view right_prefix = "r";

// The query of the pair flag ("pairing check", BTPAIR): hexadecimal, true when not 0.
std::unique_ptr<command> pair_query(bool& paired);
// The query of the connected speaker's side ("primary l/r check", CHAN): exactly one character.
std::unique_ptr<command> side_query(char& side);

// The plain command for the left and then the right speaker when `paired`, else once.
void append_side_command(basic_command_generator& g, bool paired, std::string const& description,
                         std::string const& code, std::string_view value,
                         std::chrono::milliseconds delay = basic_command::default_delay);
void append_side_command(basic_pcommand_generator& g, bool paired, std::string const& description,
                         std::string const& code, std::string_view value,
                         std::chrono::milliseconds delay = basic_command::default_delay);

// The gate that skips the next `count` commands of `g` when the device answers BTPAIR with
// exactly `expected`: "1" with 1 before an unprefixed command, "0" with 2 before its copies.
void append_pair_gate(basic_pcommand_generator& g, std::string expected, unsigned long count);
// The command gated on the device's own pair flag: unprefixed, then its "l" and "r" copies.
void append_gated_command(basic_pcommand_generator& g, std::string const& description, std::string const& code,
                          std::string_view value);

// The sweep of `spkr` for a paired or unpaired speaker; `not_a_speaker` stops it.
void append_sweep_commands(basic_command_generator& g, bool paired, speaker const* spkr);

// The speakers measured and corrected: left and right when paired, else the one.
std::vector<speaker const*> speakers_for(bool paired);

class t55k_measurement_context_implementation
    : public measurement_context_customization::basic_measurement_context {
public:
    t55k_measurement_context_implementation() = default;
    t55k_measurement_context_implementation(unsigned long positions, bool paired)
        : num_pos(positions), pair(paired) {}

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
    // The speakers stand where the pairing tool places them: left at the front left, right at
    // the front right, and a speaker alone where a left one would.
    Speaker_ID speaker_id(speaker const* spkr, speaker_profile const* profile) const override;

    // unsigned long: the type the position row edits.
    unsigned long num_pos = default_positions;
    bool pair = false;
};

class quick_measurement_context_implementation : public quick_measurement_context {
public:
    std::vector<speaker_profile const*> get_profiles() const override;
    // Whether the device holds a valid correction (QORVAL), which the screen may then apply.
    bool can_apply_correction(speaker_profile const*) const override { return valid; }
    double get_chirp_level_offset() const override { return 0.0; }
    std::vector<speaker const*> get_measured_speakers(speaker_profile const* profile) const override;
    std::unique_ptr<command_generator> start_sweep(speaker const* spkr) const override;
    std::unique_ptr<command_generator> set_up(bool enable, speaker_profile const* profile) const override;
    // Silences both speakers of a pair, or the one; the screen's leaving releases control.
    std::unique_ptr<command_generator> tear_down(bool enable, speaker_profile const* profile) const override;

    bool valid = false;
    bool pair = false;
};

}  // namespace qor::tallow_55k_detail
