/*
 * Implements the measurement configuration, whose single variable is the number of positions, and
 * the quick measurement, which turns a chosen speaker into a device state step. Questions about
 * profiles, plan and channels are answered from one_subwoofer_context, so the profile and speaker
 * arguments mostly go unused. A quick measurement is framed by set_up, which mutes, and tear_down,
 * which leaves measurement, with start_sweep called in between. The two JSON functions at the end
 * save and restore the position count.
 */
#include "profiles/legacy_usb_subwoofers/usb_subs_contexts.h"

#include <nlohmann/json.hpp>

#include "device/basic_command_generator.h"
#include "file_management/json/json_number.h"
#include "profiles/common/one_subwoofer_context.h"
#include "profiles/legacy_usb_subwoofers/usb_subs.h"
#include "profiles/legacy_usb_subwoofers/usb_subs_protocol.h"

namespace qor::usb_subs_detail {

namespace {

// Wraps one state step in its own generator. Unlike usb_subs::exclusive_control_commands, it adds
// no identity check, so the device must already be in normal operation.
std::unique_ptr<command_generator> state_generator(state_step step) {
    auto g = std::make_unique<basic_pcommand_generator>();
    append_state_step(*g, step);
    return g;
}

}  // namespace

std::unique_ptr<measurement_context> measurement_context_implementation::clone() const {
    // The position count is the whole state, so passing it on makes a full copy. A new field would
    // have to be added here, in equals() and in both JSON functions.
    return std::make_unique<measurement_context_implementation>(num_pos);
}

speaker_profile const* measurement_context_implementation::get_default_source(speaker_profile const*) const {
    return one_subwoofer_context::only_profile();
}

std::vector<speaker_profile const*> measurement_context_implementation::get_profiles(
    std::vector<speaker_profile const*> const&) const {
    return {one_subwoofer_context::only_profile()};
}

region_of_room measurement_context_implementation::region_of(speaker_profile const*, speaker const*) const {
    return region_of_room::AUDIO_DEVICE;
}

std::size_t measurement_context_implementation::get_position_count(speaker_profile const*) const { return num_pos; }

speaker_combination_capabilities const& measurement_context_implementation::get_combination_capabilities(
    speaker_profile const*, speaker_combination const*) const {
    return usb_subs::combination_settings();
}

std::int32_t measurement_context_implementation::get_biquad_count(speaker_profile const*, speaker const*,
                                                                  std::int32_t biquads_per_channel) const {
    // The limit passed in is returned unchanged: with a single channel there is nothing to share
    // it with.
    return biquads_per_channel;
}

std::vector<speaker const*> measurement_context_implementation::get_speakers() const {
    return {basic_speaker::subwoofer()};
}

std::vector<measurement_info> measurement_context_implementation::get_measurement_plan() const {
    return one_subwoofer_context::measurement_plan(num_pos);
}

std::int32_t measurement_context_implementation::get_channel_index(speaker const* spkr,
                                                                   speaker_profile const*) const {
    return one_subwoofer_context::channel_index(spkr);
}

bool measurement_context_implementation::equals(measurement_context const& other) const {
    // The pointer form of dynamic_cast gives null for a context of another type, which then
    // compares as unequal instead of throwing.
    auto const* o = dynamic_cast<measurement_context_implementation const*>(&other);
    return o != nullptr && o->num_pos == num_pos;
}

measurement_context::customize_results measurement_context_implementation::customize() {
    // Passes the address of num_pos so that the edit acts on this object directly; the context
    // must stay alive while that pointer is in use.
    return one_subwoofer_context::customize(&num_pos);
}

std::string measurement_context_implementation::get_profile_name(speaker_profile const*) const {
    return "Measurement A";
}

// ---- quick measurement

std::vector<speaker_profile const*> quick_measurement_context_implementation::get_profiles() const {
    return {one_subwoofer_context::only_profile()};
}

std::vector<speaker const*> quick_measurement_context_implementation::get_measured_speakers(
    speaker_profile const*) const {
    // Both entries drive the same subwoofer; they differ in the state step that start_sweep()
    // picks, which lets the user compare the sound without and with the stored correction.
    return {basic_speaker::subwoofer(), usb_subs::qor_on_speaker()};
}

// Speakers are compared by address, as in usb_subs::chirp_commands. While apply_correction is
// false, the subwoofer sends "t3;" and "QOR on" sends "t2;". An unknown speaker gives null.
std::unique_ptr<command_generator> quick_measurement_context_implementation::start_sweep(speaker const* spkr) const {
    if (spkr == basic_speaker::not_a_speaker()) {
        return state_generator(state_step::mute);
    }
    if (spkr == basic_speaker::subwoofer()) {
        return state_generator(apply_correction ? state_step::start_sweep_with_eq : state_step::start_sweep);
    }
    if (spkr == usb_subs::qor_on_speaker()) {
        return state_generator(state_step::start_sweep_with_eq);
    }
    return nullptr;
}

std::unique_ptr<command_generator> quick_measurement_context_implementation::set_up(bool,
                                                                                   speaker_profile const*) const {
    return state_generator(state_step::mute);
}

std::unique_ptr<command_generator> quick_measurement_context_implementation::tear_down(bool,
                                                                                      speaker_profile const*) const {
    // This step sends "t1;" and then "t0;", and a failure of the second is tolerated, so tearing
    // down also works if no sweep was ever started.
    return state_generator(state_step::leave_measurement);
}

std::unique_ptr<measurement_context> measurement_context_from_json(nlohmann::json const& value) {
    // A value that is not an object, or an object without "num_pos", keeps the default of five
    // positions. The "version" entry is not read.
    std::uint64_t positions = default_positions;
    if (value.is_object()) {
        if (auto it = value.find("num_pos"); it != value.end()) {
            positions = checked_uint64(*it);
        }
    }
    return std::make_unique<measurement_context_implementation>(positions);
}

nlohmann::json measurement_context_to_json(measurement_context const& context) {
    // The reference form of dynamic_cast throws std::bad_cast when the context belongs to another
    // kind of profile.
    auto const& c = dynamic_cast<measurement_context_implementation const&>(context);
    nlohmann::json j = nlohmann::json::object();
    j["num_pos"] = static_cast<std::uint64_t>(c.num_pos);
    j["version"] = 1;
    return j;
}

}  // namespace qor::usb_subs_detail
