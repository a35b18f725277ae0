// The wireless family's measurement configuration (which of left, right and subwoofer the
// device drives, and the number of positions), its quick-measurement state and its stored form.

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "profiles/wireless/zuv_base.h"
#include "profiles/wireless/zuv_detail.h"

namespace qor::zuv {

namespace {

using mode = basic_command::validate_mode;

// get_channel_index() answers 0 for a speaker it doesn't know, so none of these may become 0.
constexpr std::int32_t front_left_channel = 4;
constexpr std::int32_t front_right_channel = 5;
constexpr std::int32_t subwoofer_channel = 2;

speaker_profile const* only_profile() { return &basic_speaker_profile::profile1; }

}  // namespace

// Turns a speaker into the value of the sweep command, with not_a_speaker() as the request to
// stop. Speakers are compared by address, and spkr must not be null because its name goes into the
// message.
std::unique_ptr<basic_command_generator> sweep_commands(speaker const* spkr, bool single_speaker) {
    const char* value = nullptr;
    // Has to come before the single_speaker test, which accepts any speaker: in the other order a
    // stop on that model would send "1" and start a sweep.
    if (spkr == basic_speaker::not_a_speaker()) {
        value = "0";
    } else if (single_speaker || spkr == basic_speaker::left()) {
        value = "1";
    } else if (spkr == basic_speaker::right()) {
        value = "2";
    } else if (spkr == basic_speaker::subwoofer()) {
        value = "3";
    } else {
        // Reached just on the multi-speaker models; the caller gets null instead of a generator.
        return nullptr;
    }
    auto g = std::make_unique<basic_command_generator>();
    g->emplace_command(mode::both, fmt::format("Starting the QOR sweep for speaker '{}'", spkr->name()), "QORCRP",
                       value);
    return g;
}

// The single-speaker model ignores the three flags. Elsewhere the order is fixed as left, right,
// subwoofer, so left off with right and hassub on gives right, subwoofer. With all three off the
// list is empty, and so is the plan made from it.
std::vector<speaker const*> zuv_measurement_context::measured_speakers() const {
    if (single_speaker) {
        return {basic_speaker::zuv_model_speaker()};
    }
    std::vector<speaker const*> out;
    if (left) out.push_back(basic_speaker::left());
    if (right) out.push_back(basic_speaker::right());
    if (hassub) out.push_back(basic_speaker::subwoofer());
    return out;
}

std::unique_ptr<measurement_context> zuv_measurement_context::clone() const {
    return std::make_unique<zuv_measurement_context>(*this);
}

speaker_profile const* zuv_measurement_context::get_default_source(speaker_profile const*) const {
    return only_profile();
}

std::vector<speaker_profile const*> zuv_measurement_context::get_profiles(
    std::vector<speaker_profile const*> const&) const {
    return {only_profile()};
}

region_of_room zuv_measurement_context::region_of(speaker_profile const*, speaker const*) const {
    return region_of_room::AUDIO_DEVICE;
}

std::size_t zuv_measurement_context::get_position_count(speaker_profile const*) const { return num_pos; }

speaker_combination_capabilities const& zuv_measurement_context::get_combination_capabilities(
    speaker_profile const*, speaker_combination const*) const {
    return single_speaker ? ZuvBase::single_speaker_settings() : ZuvBase::multi_speaker_settings();
}

std::int32_t zuv_measurement_context::get_biquad_count(speaker_profile const*, speaker const*,
                                                       std::int32_t biquads_per_channel) const {
    return biquads_per_channel;
}

std::vector<speaker const*> zuv_measurement_context::get_speakers() const { return measured_speakers(); }

// Positions form the outer loop, so every speaker is swept at one position before the next begins.
// With num_pos 2 and left, right and subwoofer in use, positions 1 and 2 give six entries: the
// three speakers at 1, then the same three at 2.
std::vector<measurement_info> zuv_measurement_context::get_measurement_plan() const {
    const auto speakers = measured_speakers();
    std::vector<measurement_info> plan;
    for (auto const* position : basic_measurement_position::positions()) {
        // Skipping instead of stopping keeps the result right whatever order positions() has. A
        // num_pos above the highest number simply yields all the positions.
        if (static_cast<std::uint64_t>(position->number()) > num_pos) {
            continue;
        }
        for (auto const* s : speakers) {
            plan.push_back({only_profile(), s, position});
        }
    }
    return plan;
}

std::int32_t zuv_measurement_context::get_channel_index(speaker const* spkr, speaker_profile const*) const {
    if (single_speaker) {
        // The model's own woofer sits on the front-left channel, not the subwoofer one, although
        // it answers to the subwoofer's name in speaker_from().
        return spkr == basic_speaker::zuv_model_speaker() ? front_left_channel : 0;
    }
    if (spkr == basic_speaker::left()) return front_left_channel;
    if (spkr == basic_speaker::right()) return front_right_channel;
    if (spkr == basic_speaker::subwoofer()) return subwoofer_channel;
    return 0;
}

bool zuv_measurement_context::equals(measurement_context const& other) const {
    // The pointer form of the cast gives null for another context type, which then compares
    // unequal instead of throwing.
    auto const* o = dynamic_cast<zuv_measurement_context const*>(&other);
    return o != nullptr && o->hassub == hassub && o->left == left && o->right == right && o->num_pos == num_pos;
}

measurement_context::customize_results zuv_measurement_context::customize() {
    // The switch decides left and right on every model; only the subwoofer's stand-in differs.
    std::vector<speaker const*> in_use;
    if (left) in_use.push_back(basic_speaker::left());
    if (right) in_use.push_back(basic_speaker::right());
    // The single-speaker model is not asked about a subwoofer before measuring, so there hassub
    // keeps the value it was built with or read from the document.
    if (hassub) in_use.push_back(single_speaker ? basic_speaker::zuv_model_speaker() : basic_speaker::subwoofer());
    customize_results r;
    // The row edits num_pos through this pointer, so the context has to outlive the returned
    // results.
    r.rows.push_back(bind_number_of_positions(&num_pos, true));
    r.measured_speakers = std::make_unique<measured_speakers_property>(std::move(in_use));
    return r;
}

std::string zuv_measurement_context::get_profile_name(speaker_profile const*) const { return "Measurement A"; }

// ---- quick measurement

std::vector<speaker_profile const*> quick_measurement_context_implementation::get_profiles() const {
    return {only_profile()};
}

std::vector<speaker const*> quick_measurement_context_implementation::get_measured_speakers(
    speaker_profile const*) const {
    if (single_speaker) {
        return {basic_speaker::zuv_model_speaker()};
    }
    // A quick measurement doesn't query the switch or the subwoofer, so all three are offered
    // whether or not they are connected.
    return {basic_speaker::left(), basic_speaker::right(), basic_speaker::subwoofer()};
}

std::unique_ptr<command_generator> quick_measurement_context_implementation::start_sweep(speaker const* spkr) const {
    // Null for a speaker the model can't sweep; not_a_speaker() gives the stop command.
    return sweep_commands(spkr, single_speaker);
}

// Takes control and nothing more: both arguments are ignored, and the correction switch isn't
// touched.
std::unique_ptr<command_generator> quick_measurement_context_implementation::set_up(bool,
                                                                                   speaker_profile const*) const {
    auto g = std::make_unique<basic_command_generator>();
    g->emplace_command(mode::both, "exclusive control", "CTRL", "1");
    return g;
}

std::unique_ptr<command_generator> quick_measurement_context_implementation::tear_down(bool,
                                                                                      speaker_profile const*) const {
    // Can be used without a null check because sweep_commands() matches not_a_speaker() first and
    // always builds a generator for it. The stop goes out before control is given up.
    auto g = sweep_commands(basic_speaker::not_a_speaker(), single_speaker);
    g->emplace_command(mode::both, "exclusive control", "CTRL", "0");
    return g;
}

}  // namespace qor::zuv

// The wireless family's measurement context in the correction document.
namespace qor {

// The position count may be missing, in which case the new context keeps its default. The three
// flags are required: at() throws when one is absent, and get<bool>() throws when it isn't a
// boolean. The model's own single_speaker is used, as the document doesn't carry it.
std::unique_ptr<measurement_context> ZuvBase::measurement_context_from_json(nlohmann::json const& value) const {
    auto c = std::make_unique<zuv::zuv_measurement_context>(single_speaker);
    if (auto it = value.find("num_pos"); it != value.end()) {
        // A count stored as a boolean reads as 0 or 1.
        c->num_pos = it->is_boolean() ? (it->get<bool>() ? 1UL : 0UL)
                                      : static_cast<unsigned long>(it->get<std::uint64_t>());
    }
    c->hassub = value.at("hassub").get<bool>();
    c->left = value.at("left").get<bool>();
    c->right = value.at("right").get<bool>();
    return c;
}

// A context of another family makes the reference cast throw std::bad_cast. The names written here
// are the ones measurement_context_from_json() looks up, so change them together; the reader
// doesn't look at the version.
nlohmann::json ZuvBase::measurement_context_to_json(measurement_context const& context) const {
    auto const& c = dynamic_cast<zuv::zuv_measurement_context const&>(context);
    nlohmann::json j = nlohmann::json::object();
    j["hassub"] = c.hassub;
    j["left"] = c.left;
    j["num_pos"] = static_cast<std::uint64_t>(c.num_pos);
    j["right"] = c.right;
    j["version"] = 1;
    return j;
}

}  // namespace qor
