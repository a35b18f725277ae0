#pragma once
// The earlier receiver family's contexts. The measurement context: per profile whether it is
// measured, on how many positions, which speaker groups exist and its name; the device-wide
// amplifier and height assignments; the main controller's version, which decides whether the
// device honours a sweep level offset. Values read from the device or a document are kept as they
// come; normalize() brings them into the combinations the device allows. Then its stored form in
// a correction document, and the state of one quick measurement.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "calc/speaker_combination_capabilities.h"
#include "device/basic_measurement_context.h"
#include "device/command_parser_impl.h"
#include "device/quick_measurement_context.h"
#include "foundation/dictionary.h"
#include "foundation/version.h"
#include "profiles/earlier_receivers/vhk_gn2.h"

namespace qor::gn2_priv {

// Each value is the device's own number for the setting; the last one means that the setting
// does not apply to the model.
enum class GN2BackAmpSelection : std::int32_t { main_back = 0, zone_2 = 1, height_1 = 2, not_applicable = 3 };

enum class GN2Height2AmpSelection : std::int32_t { height_2 = 0, zone_2 = 1, not_applicable = 2 };

enum class GN2Height1Selection : std::int32_t {
    front_in_ceiling = 0,
    front_dolby = 1,
    front_on_wall = 2,
    middle_in_ceiling = 3,
    middle_dolby = 4,
    error = 5,
    back_in_ceiling = 6,
    back_dolby = 7,
    back_on_wall = 8,
    off = 9,
    not_applicable = 10,
};

enum class GN2Height2Selection : std::int32_t {
    middle_in_ceiling = 0,
    middle_dolby = 1,
    error = 2,
    back_in_ceiling = 3,
    back_dolby = 4,
    back_on_wall = 5,
    off = 6,
    not_applicable = 7,
};

struct profile_settings {
    bool enabled = false;
    // unsigned long: the type the position row edits.
    unsigned long num_pos = 5;
    bool fronts = true;  // always present
    bool centers = false;
    bool surrounds = false;
    bool backs = false;  // only with surrounds
    bool heights_1 = false;
    bool heights_2 = false;  // only with heights_1
    bool subwoofers = false;
    std::string name;
};

class vhk_measurement_context : public measurement_context_customization::basic_measurement_context {
public:
    explicit vhk_measurement_context(gn2_model_type type);

    // The model type's profiles, in order.
    static std::vector<speaker_profile const*> const& profiles_of(gn2_model_type type);
    // The offset the device honours: none on the sound bars, always on the oldest models, and on
    // the others from controller version 1.5 on.
    static double effective_chirp_level_offset(gn2_model_type type, version_t const& mcu_version, double offset);
    // A height whose mounting place is one of the Dolby places, by the selections of `context`.
    static bool is_dolby_height(vhk_measurement_context const& context, speaker const* spkr);

    std::unique_ptr<measurement_context> clone() const override;
    speaker_profile const* get_default_source(speaker_profile const* profile) const override;
    std::vector<speaker_profile const*> get_profiles(
        std::vector<speaker_profile const*> const& measured) const override;
    region_of_room region_of(speaker_profile const* profile, speaker const* spkr) const override;
    double get_chirp_level_offset() const override;
    void set_chirp_level_offset(double db) override;
    std::size_t get_position_count(speaker_profile const* profile) const override;
    speaker_combination_capabilities const& get_combination_capabilities(
        speaker_profile const* profile, speaker_combination const* group) const override;
    // Two stages fewer on a Dolby height: the upload spends them on a treble shelf.
    std::int32_t get_biquad_count(speaker_profile const* profile, speaker const* spkr,
                                  std::int32_t biquads_per_channel) const override;
    // Every speaker that an enabled profile measures, in the order they first appear.
    std::vector<speaker const*> get_speakers() const override;
    std::vector<measurement_info> get_measurement_plan() const override;
    // The room position code, as speaker_id.
    std::int32_t get_channel_index(speaker const* spkr, speaker_profile const* profile) const override;
    // Same model type, selections, stored offset and the settings of every profile of this
    // context; the controller version does not count.
    bool equals(measurement_context const& other) const override;
    bool is_front_combination(speaker_profile const* profile, speaker_combination const* group) const override;
    customize_results customize() override;
    std::string get_profile_name(speaker_profile const* profile) const override;
    Speaker_ID speaker_id(speaker const* spkr, speaker_profile const* profile) const override;

    // Into the allowed combinations; see the source for the rules.
    void normalize();
    // The speakers one profile measures, in measuring order; with a null profile the union over
    // the enabled profiles, which is empty when profile 1 is disabled.
    std::vector<speaker const*> get_measured_speakers(speaker_profile const* profile) const;
    // Per enabled profile, in stored order, its measured speakers, from a normalised copy.
    dictionary<speaker_profile const*, std::vector<speaker const*>> get_all_measured_speakers() const;
    // The room drawing's place of the speaker (Speaker_ID's numbers); 0 when it is not drawn. A
    // null profile asks for the drawing of every profile: backs count when any enabled profile
    // has them.
    std::int32_t room_position_of(speaker const* spkr, speaker_profile const* profile) const;

    gn2_model_type type;
    version_t mcu_version;
    double chirp_level_offset = 0.0;  // as stored; read through the gate
    GN2BackAmpSelection back_amp_selection = GN2BackAmpSelection::not_applicable;
    GN2Height2AmpSelection height2_amp_selection = GN2Height2AmpSelection::not_applicable;
    GN2Height1Selection height1_selection = GN2Height1Selection::front_in_ceiling;
    GN2Height2Selection height2_selection = GN2Height2Selection::back_in_ceiling;
    dictionary<speaker_profile const*, profile_settings> profiles;
    speaker_combination_capabilities other_capabilities;
    // The fronts' (and, on the sound bars, the centers').
    speaker_combination_capabilities front_capabilities;
};

// The earlier family's measurement context inside a correction document: {"type", "values",
// "version"} with the selections as the device's numbers, the sweep level offset as stored and
// the profiles as {"key", "value"} pairs in stored order. Version 2 is written; an older version
// reads as the model's defaults.

// As the context holds it, not normalised first.
nlohmann::json context_to_json(vhk_measurement_context const& context);

// A context of model type `type`, normalised. Throws std::runtime_error "Invalid vhk gn2 model
// type" for a stored form of another model type, std::out_of_range when a profile of the model
// is missing, and the JSON library's and the lookups' errors for missing or mistyped members.
std::unique_ptr<vhk_measurement_context> context_from_json(gn2_model_type type, nlohmann::json const& value);

// The earlier receiver family's state for one quick measurement: the model's profiles and
// speakers, all of them offered, and the controller version and sweep level offset that decide
// the offset applied to each captured sweep. The device's stored correction is never switched.
class quick_measurement_context_implementation : public quick_measurement_context {
public:
    quick_measurement_context_implementation(gn2_model_type type, std::vector<speaker_profile const*> profiles,
                                             std::vector<speaker const*> speakers);

    std::vector<speaker_profile const*> get_profiles() const override { return profile_list; }
    // Processing is never offered.
    bool can_apply_correction(speaker_profile const*) const override { return false; }
    // The offset through the measurement context's gate of the model and controller version.
    double get_chirp_level_offset() const override;
    // Every speaker of the model, whatever the profile.
    std::vector<speaker const*> get_measured_speakers(speaker_profile const*) const override { return speaker_list; }
    std::unique_ptr<command_generator> start_sweep(speaker const* spkr) const override;
    // The oldest models' muted sweep on the left speaker; nothing on the others.
    std::unique_ptr<command_generator> set_up(bool enable, speaker_profile const* profile) const override;
    // The sweep stopped: the set-up leaves nothing else to undo.
    std::unique_ptr<command_generator> tear_down(bool enable, speaker_profile const* profile) const override;

    gn2_model_type model_type;
    std::vector<speaker_profile const*> profile_list;
    std::vector<speaker const*> speaker_list;
    // Written by the pre-quick-measurement queries.
    version_t mcu_version;
    double chirp_level_offset = 0.0;
};

}  // namespace qor::gn2_priv

namespace qor {

template <>
struct parsed_enum_size<gn2_priv::GN2BackAmpSelection> {
    static constexpr std::uint32_t value = 4;
};
template <>
struct parsed_enum_size<gn2_priv::GN2Height2AmpSelection> {
    static constexpr std::uint32_t value = 3;
};
template <>
struct parsed_enum_size<gn2_priv::GN2Height1Selection> {
    static constexpr std::uint32_t value = 11;
};
template <>
struct parsed_enum_size<gn2_priv::GN2Height2Selection> {
    static constexpr std::uint32_t value = 8;
};

}  // namespace qor
