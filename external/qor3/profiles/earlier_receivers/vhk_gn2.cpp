/*
 * Describes a family of receivers and sound bars to the rest of the program. The constructor turns
 * the model type into a capability set once, and the methods then convert measurement contexts to
 * and from JSON, list the property names and supply a small poke command. The numbered property
 * names are handed out as views, so the strings behind them are kept in a static list that lives
 * as long as the program.
 */
#include "profiles/earlier_receivers/vhk_gn2.h"

#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "device/basic_command_generator.h"
#include "profiles/common/property_names.h"
#include "profiles/earlier_receivers/vhk_gn2_contexts.h"

namespace qor {

namespace {

using gn2_priv::vhk_measurement_context;
using namespace gn2_types;

target_capabilities make_capabilities(gn2_model_type t) {
    using f = basic_sampling_frequency;
    using p = basic_speaker_profile;
    using s = basic_speaker;
    using g = basic_speaker_combination;
    target_capabilities c;
    // The upload walks these lists in this order, and the device expects its words in it.
    c.sampling_frequencies = {&f::f48000, &f::f44100};
    if (!is_soundbar(t)) {
        for (auto const* rate :
             {&f::f32000, &f::f96000, &f::f88200, &f::f64000, &f::f192000, &f::f176400, &f::f128000}) {
            c.sampling_frequencies.push_back(rate);
        }
    }
    // A sound bar ends up with two rates and one profile, the oldest receivers with nine rates and
    // two profiles, and the other receivers with nine and four.
    c.profiles = {&p::profile1};
    if (!is_soundbar(t)) {
        c.profiles.push_back(&p::profile2);
        if (!is_oldest(t)) {
            c.profiles.push_back(&p::profile3);
            c.profiles.push_back(&p::profile4);
        }
    }
    c.speakers = {s::left(), s::center(), s::right(), s::surround_left(), s::surround_right()};
    c.combinations = {g::fronts(), g::centers(), g::surrounds()};
    if (has_backs(t)) {
        c.speakers.push_back(s::back_left());
        c.speakers.push_back(s::back_right());
        c.combinations.push_back(g::backs());
    }
    // The subwoofer comes after the backs and before the heights, in both lists. A model with
    // backs and heights gets 5 + 2 + 1 + 4 = 12 speakers in seven groups. Speakers and their group
    // are added together so that the lists stay in step.
    c.speakers.push_back(s::subwoofer());
    c.combinations.push_back(g::subwoofers());
    if (has_heights(t)) {
        for (auto const* h : {s::height_1_left(), s::height_1_right(), s::height_2_left(), s::height_2_right()}) {
            c.speakers.push_back(h);
        }
        c.combinations.push_back(g::heights_1());
        c.combinations.push_back(g::heights_2());
    }
    // The sound bars aim at their quietest front speaker; the receivers at the reference level,
    // with the calibration level sent on upload.
    c.level_mode = is_soundbar(t) ? 0 : 1;
    if (is_soundbar(t)) {
        c.reference_speakers = {s::left(), s::center(), s::right()};
    }
    c.biquads_per_channel = 8;
    c.supports_correction = true;
    return c;
}

// Built once: the views point into it.
std::vector<std::string> const& numbered_property_names() {
    // Holds 30 * 4 + 4 = 124 names, i0n to i29sp and then sp0n to sp3n. It is const because
    // changing it could leave views that were already handed out dangling.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (int input = 0; input < 30; ++input) {
            for (const char* ending : {"n", "dv", "dvl", "sp"}) {
                n.push_back(fmt::format("i{}{}", input, ending));
            }
        }
        for (int speaker = 0; speaker < 4; ++speaker) {
            n.push_back(fmt::format("sp{}n", speaker));
        }
        return n;
    }();
    return names;
}

}  // namespace

vhk_gn2_base::vhk_gn2_base(gn2_model_type type, Brand brand, std::string name)
    : base_target_profile(brand, name, name), model_type(type), caps(make_capabilities(type)) {}

std::unique_ptr<measurement_context> vhk_gn2_base::measurement_context_from_json(nlohmann::json const& value) const {
    return gn2_priv::context_from_json(model_type, value);
}

// The cast is to a reference, so a context of another type throws std::bad_cast.
nlohmann::json vhk_gn2_base::measurement_context_to_json(measurement_context const& context) const {
    return gn2_priv::context_to_json(dynamic_cast<vhk_measurement_context const&>(context));
}

std::vector<std::string_view> vhk_gn2_base::property_names() const {
    std::vector<std::string_view> names = {
        shared_property::qor_eq,  shared_property::qor_val,
        shared_property::firmware_version, shared_property::supports_qor_mobile,
        shared_property::product_variant, shared_property::power,
        shared_property::standby_ip_control, shared_property::max_input,
        shared_property::input,   property_name("pvolume"),
        shared_property::volume,  shared_property::mute,
        shared_property::brightness,
    };
    for (auto const& name : numbered_property_names()) {
        // The extra 1 takes the terminating null into the view, so i0n has length 4. c_str()
        // guarantees that the null is there; a comparison with a plain three-character i0n would
        // fail.
        names.emplace_back(name.c_str(), name.size() + 1);
    }
    return names;
}

target_profile::generator vhk_gn2_base::get_poke_commands() const {
    auto g = std::make_unique<basic_command_generator>();
    g->emplace_command(basic_command::validate_mode::both, "poke", "IDS");
    return g;
}

}  // namespace qor
