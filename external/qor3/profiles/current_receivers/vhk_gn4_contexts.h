#pragma once
// The current receiver family's contexts. The measurement configuration: per speaker profile
// whether it is measured, on how many positions, which speaker groups exist, how many subwoofers,
// the front left distance and the profile's name; the device's distance unit, its thirteen
// device-wide amplifier and height choices, and the sweep level offset. The pre-measurement
// queries fill it, the correction document stores it, the editing rows change it in place. Then
// the state of one quick measurement, which reads the device's set-up into such a configuration.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "calc/distance_units.h"
#include "calc/speaker_combination_capabilities.h"
#include "device/basic_command_generator.h"
#include "device/basic_measurement_context.h"
#include "device/command.h"
#include "device/quick_measurement_context.h"
#include "foundation/dictionary.h"
#include "foundation/speaker_model.h"
#include "profiles/current_receivers/vhk_gn4_model_type.h"
#include "profiles/current_receivers/vhk_gn4_selections.h"

namespace qor::gn4_priv {

// One speaker profile's values.
struct vhk_gn4_profile_values {
    bool enabled = false;
    // In the context's unit (inches or centimetres); model type 6: of channel 1.
    double front_left_distance = 0.0;
    std::uint64_t num_pos = 5;
    // Always present: never stored, true after reading.
    bool fronts = true;
    bool wides = false;
    bool centers = false;
    bool surrounds = false;
    bool backs = false;
    bool heights_1 = false;
    bool heights_2 = false;
    bool heights_3 = false;
    // A SubwoofersCount number.
    std::int32_t subwoofers_count = 1;
    // Model type 6: channel 2 is in use, and what each channel drives (ChannelType numbers).
    bool ch2 = false;
    std::int32_t ch1_type = 3;
    std::int32_t ch2_type = 3;
    std::string name;
};

// Everything that is stored, queried and edited.
struct vhk_gn4_measurement_context_all_values {
    double chirp_level_offset = 0.0;
    distance_units units = distance_units::Metric;
    FrontAmpSelection_vard front_amp_selection_vard = FrontAmpSelection_vard::unknown;
    SurroundAmpSelection_vard surround_amp_selection_vard = SurroundAmpSelection_vard::unknown;
    BackAmpSelection_vard back_amp_selection_vard = BackAmpSelection_vard::unknown;
    FrontAmpSelection_quell front_amp_selection_quell = FrontAmpSelection_quell::unknown;
    SurroundAmpSelection_quell surround_amp_selection_quell = SurroundAmpSelection_quell::unknown;
    BackAmpSelection_quell back_amp_selection_quell = BackAmpSelection_quell::unknown;
    Height1AmpSelection_quell height1_amp_selection_quell = Height1AmpSelection_quell::unknown;
    Height2AmpSelection_quell height2_amp_selection_quell = Height2AmpSelection_quell::unknown;
    Sound3DHeightSelection_1H sound3d_height_selection_1h = Sound3DHeightSelection_1H::unknown;
    Sound3DHeightSelection_1H_PESK sound3d_height_selection_1h_pesk = Sound3DHeightSelection_1H_PESK::unknown;
    Sound3DHeight1Selection sound3d_height1_selection = Sound3DHeight1Selection::unknown;
    Sound3DHeight2Selection sound3d_height2_selection = Sound3DHeight2Selection::unknown;
    Sound3DHeight3Selection sound3d_height3_selection = Sound3DHeight3Selection::unknown;
    dictionary<speaker_profile const*, vhk_gn4_profile_values> profiles;

    // Appends the setters that write the assignment and height selections back to a device of
    // the model type; with `in_ceiling`, every height pair in use goes to its in-ceiling place.
    void append_matrixing(gn4_model_type type, basic_command_generator& generator, bool in_ceiling) const;
};

class vhk_gn4_measurement_context : public measurement_context_customization::basic_measurement_context {
public:
    // The defaults of the model type: every profile of the model, only the first enabled.
    explicit vhk_gn4_measurement_context(gn4_model_type type);
    // Reads the stored form written by to_json. Throws std::runtime_error "Invalid vhk gn4 model
    // type" for a form of another model type, std::out_of_range when one of the model's profiles
    // is missing, and the JSON library's errors for missing members and wrong types.
    vhk_gn4_measurement_context(gn4_model_type type, nlohmann::json const& stored);

    nlohmann::json to_json() const;

    // The queries that read the device's set-up into this context, which must outlive them and
    // keep its profile entries while they run. Sets the sweep level offset to -6 dB at once.
    std::vector<std::shared_ptr<command>> build_queries();

    std::unique_ptr<measurement_context> clone() const override;
    // Always the first profile.
    speaker_profile const* get_default_source(speaker_profile const* profile) const override;
    // The model's profiles, whatever was measured.
    std::vector<speaker_profile const*> get_profiles(
        std::vector<speaker_profile const*> const& measured) const override;
    // The profile must be one of the family's four (std::invalid_argument otherwise).
    region_of_room region_of(speaker_profile const* profile, speaker const* spkr) const override;
    double get_chirp_level_offset() const override { return values.chirp_level_offset; }
    void set_chirp_level_offset(double db) override { values.chirp_level_offset = db; }
    std::size_t get_position_count(speaker_profile const* profile) const override;
    speaker_combination_capabilities const& get_combination_capabilities(
        speaker_profile const* profile, speaker_combination const* group) const override;
    // Two stages fewer for a speaker that the upload gives the height shelf.
    std::int32_t get_biquad_count(speaker_profile const* profile, speaker const* spkr,
                                  std::int32_t biquads_per_channel) const override;
    // Every speaker measured in some enabled profile, in the order the profiles first list them.
    std::vector<speaker const*> get_speakers() const override;
    std::vector<measurement_info> get_measurement_plan() const override;
    // The speaker's place in the room drawing (the codes of speaker_id).
    std::int32_t get_channel_index(speaker const* spkr, speaker_profile const* profile) const override;
    bool equals(measurement_context const& other) const override;
    // True only for the fronts.
    bool is_front_combination(speaker_profile const* profile, speaker_combination const* group) const override;
    // The editing rows over this context, which must outlive them (vhk_gn4_customize.cpp).
    customize_results customize() override;
    std::string get_profile_name(speaker_profile const* profile) const override;
    distance_units get_distance_units() const override { return values.units; }
    distance_norm get_distance_norm(speaker_profile const* profile) const override;
    Speaker_ID speaker_id(speaker const* spkr, speaker_profile const* profile) const override;

    // The measured speakers of one profile; with a null profile, the union over the first profile
    // and every other enabled one that the profile-wide room shows. Empty when that profile (the
    // first one, for the union) is disabled.
    std::vector<speaker const*> get_measured_speakers(speaker_profile const* profile) const;
    // The profiles with their measured speakers, enabled ones only, in stored order.
    dictionary<speaker_profile const*, std::vector<speaker const*>> get_all_measured_speakers() const;
    // The speaker whose filters fill each channel of the upload image; not_a_speaker marks an
    // unused channel. `surround_pair` picks the surrounds over the height pair on model type 5.
    std::vector<speaker const*> speaker_upload_order_from_type(speaker_profile const* profile,
                                                               bool surround_pair) const;
    // Whether the speaker is a Dolby-type height speaker under the current selections.
    bool is_atmos_speaker(speaker_profile const* profile, speaker const* spkr) const;
    // Whether the selections give the group's amplifier pair to something else.
    bool is_speaker_disabled_by_matrixing(speaker_profile const* profile, speaker_combination const* group) const;
    // The room drawing's position code (0: not drawn).
    std::int32_t room_position_of(speaker const* spkr, speaker_profile const* profile) const;

    // The model's profiles, in order.
    static std::vector<speaker_profile const*> model_profiles(gn4_model_type type);
    // "Measurement A" to "Measurement D" for the family's profiles 1 to 4.
    static std::string default_profile_name(speaker_profile const* profile);

    gn4_model_type type;
    vhk_gn4_measurement_context_all_values values;
    speaker_combination_capabilities other_capabilities;
    speaker_combination_capabilities front_capabilities;

private:
    // Drops the entries of profiles the model does not have; the others keep their order.
    void prune();
    void build_capabilities();
    // B of the room codes: the profile's backs, or for a null profile any enabled profile's.
    bool backs_present(speaker_profile const* profile) const;
};

// The current receiver family's state for one quick measurement: the device's set-up read into
// a measurement context of the model type, whether the device holds a valid stored correction,
// and each profile's reference level. Every profile may be measured.
class vhk_gn4_quick_measurement_context : public quick_measurement_context {
public:
    explicit vhk_gn4_quick_measurement_context(gn4_model_type type);

    // The set-up queries, then each profile's reference level and last whether the stored
    // correction is valid. The context must outlive them.
    std::vector<std::shared_ptr<command>> build_queries();

    // Profile 1 alone on the two-channel model, else profiles 1 to 4.
    std::vector<speaker_profile const*> get_profiles() const override;
    // Whether the device reports its stored correction valid: then processing may be switched,
    // on every profile alike.
    bool can_apply_correction(speaker_profile const*) const override { return qor_valid; }
    double get_chirp_level_offset() const override { return context.get_chirp_level_offset(); }
    std::vector<speaker const*> get_measured_speakers(speaker_profile const* profile) const override;
    std::unique_ptr<command_generator> start_sweep(speaker const* spkr) const override;
    // The device's EQ and processing on with the profile's number, or both off (0).
    std::unique_ptr<command_generator> set_up(bool enable, speaker_profile const* profile) const override;
    // The sweep stopped; EQ and processing stay as the set-up left them.
    std::unique_ptr<command_generator> tear_down(bool enable, speaker_profile const* profile) const override;

    vhk_gn4_measurement_context context;
    bool qor_valid = false;
    // Never resized after construction: the reference level queries point into it.
    dictionary<speaker_profile const*, double> reference_levels;
};

}  // namespace qor::gn4_priv
