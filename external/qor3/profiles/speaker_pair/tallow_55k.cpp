/*
 * Describes the speaker's fixed abilities and saves and restores its measurement context as JSON.
 * The capabilities are built once in the constructor and kept in the profile. They list the single
 * speaker next to the left and right ones, since pairing is known only per measurement and lives
 * in the context.
 */
#include "profiles/speaker_pair/tallow_55k.h"

#include <nlohmann/json.hpp>

#include "file_management/json/json_number.h"
#include "profiles/speaker_pair/tallow_55k_detail.h"

namespace qor {

namespace {

using tallow_55k_detail::model_name;

target_capabilities make_capabilities() {
    target_capabilities c;
    c.reference_speakers = {basic_speaker::t55k(), basic_speaker::t55k_left(), basic_speaker::t55k_right()};
    c.max_eq_frequency = 150.0;
    // No distance setting and no delays: the distance table stays empty.
    c.biquads_per_channel = 15;
    c.supports_correction = true;
    c.sampling_frequencies = {&basic_sampling_frequency::f48000};
    c.profiles = {&basic_speaker_profile::profile1};
    c.speakers = {basic_speaker::t55k(), basic_speaker::t55k_left(), basic_speaker::t55k_right()};
    c.combinations = {basic_speaker_combination::tallows()};
    return c;
}

}  // namespace

tallow_55k::tallow_55k(std::unique_ptr<qor::firmware_manager> firmware, std::unique_ptr<qor::pairing_manager> pairing)
    : base_target_profile(std::move(firmware), std::move(pairing), Brand::HOLMUND, std::string(model_name),
                          "Tallow 55K"),
      caps(make_capabilities()) {}

// Built on the first call and shared by later ones, so the returned reference stays valid until
// the program ends.
speaker_combination_capabilities const& tallow_55k::combination_settings() {
    static const speaker_combination_capabilities settings{false, base_target_profile::crossovers(120, 300, 5, {}),
                                                           {}, 80};
    return settings;
}

qor::speaker_combination const* tallow_55k::speaker_combination_from(std::string_view name) const {
    // Documents name the family's group as the generic one; it is not the generic one.
    if (name == "Subwoofers") {
        return basic_speaker_combination::tallows();
    }
    return base_target_profile::speaker_combination_from(name);
}

// A value that is not an object, or a missing key, leaves the context's defaults in place. The
// "version" key is written but not read here.
std::unique_ptr<measurement_context> tallow_55k::measurement_context_from_json(nlohmann::json const& value) const {
    auto context = std::make_unique<tallow_55k_detail::t55k_measurement_context_implementation>();
    if (value.is_object()) {
        if (auto it = value.find("num_pos"); it != value.end()) {
            // A boolean is accepted as a count: true becomes 1 and false 0.
            context->num_pos = it->is_boolean() ? (it->get<bool>() ? 1 : 0) : checked_uint64(*it);
        }
        if (auto it = value.find("pair"); it != value.end()) {
            // Unlike the count, this must be a real boolean; the JSON library throws on a number
            // such as 1.
            context->pair = it->get<bool>();
        }
    }
    return context;
}

// Throws std::bad_cast for a context of another family.
nlohmann::json tallow_55k::measurement_context_to_json(measurement_context const& context) const {
    auto const& c = dynamic_cast<tallow_55k_detail::t55k_measurement_context_implementation const&>(context);
    nlohmann::json j = nlohmann::json::object();
    j["version"] = 1;
    j["num_pos"] = static_cast<std::uint64_t>(c.num_pos);
    j["pair"] = c.pair;
    return j;
}

}  // namespace qor
