#include "profiles/earlier_receivers/vhk_gn2_context_json.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "file_management/json/json_number.h"
#include "file_management/json/model_reference_json.h"
#include "file_management/json/version_json.h"

namespace qor::gn2_priv {

namespace {

constexpr int written_version = 2;

// The library's own type error for a member that must be an object or an array.
nlohmann::json const& object_at(nlohmann::json const& j, const char* key) {
    auto const& v = j.at(key);
    if (!v.is_object()) {
        (void)v.get<nlohmann::json::object_t>();
    }
    return v;
}

nlohmann::json const& array_at(nlohmann::json const& j, const char* key) {
    auto const& v = j.at(key);
    if (!v.is_array()) {
        (void)v.get<nlohmann::json::array_t>();
    }
    return v;
}

template <class E>
E selection_at(nlohmann::json const& values, const char* key) {
    return static_cast<E>(saturating_int32(values.at(key)));
}

profile_settings settings_from_json(nlohmann::json const& v) {
    profile_settings p;
    p.enabled = v.at("enabled").get<bool>();
    p.num_pos = static_cast<unsigned long>(checked_uint64(v.at("num_pos")));
    p.centers = v.at("centers").get<bool>();
    p.surrounds = v.at("surrounds").get<bool>();
    p.backs = v.at("backs").get<bool>();
    p.heights_1 = v.at("heights_1").get<bool>();
    p.heights_2 = v.at("heights_2").get<bool>();
    p.subwoofers = v.at("subwoofers").get<bool>();
    if (auto it = v.find("name"); it != v.end()) {
        p.name = it->get<std::string>();
    }
    p.fronts = true;
    return p;
}

}  // namespace

nlohmann::json context_to_json(vhk_measurement_context const& c) {
    nlohmann::json profiles = nlohmann::json::array();
    for (const auto& [profile, p] : c.profiles) {
        nlohmann::json key;
        to_json(key, profile);
        profiles.push_back({{"key", std::move(key)},
                            {"value",
                             {{"backs", p.backs},
                              {"centers", p.centers},
                              {"enabled", p.enabled},
                              {"heights_1", p.heights_1},
                              {"heights_2", p.heights_2},
                              {"name", p.name},
                              {"num_pos", static_cast<std::uint64_t>(p.num_pos)},
                              {"subwoofers", p.subwoofers},
                              {"surrounds", p.surrounds}}}});
    }
    nlohmann::json mcu;
    to_json(mcu, c.mcu_version);
    nlohmann::json values = {
        {"backAmpSelection", static_cast<std::int32_t>(c.back_amp_selection)},
        {"chirp_level_offset", c.chirp_level_offset},
        {"height1Selection", static_cast<std::int32_t>(c.height1_selection)},
        {"height2AmpSelection", static_cast<std::int32_t>(c.height2_amp_selection)},
        {"height2Selection", static_cast<std::int32_t>(c.height2_selection)},
        {"mcu_version", std::move(mcu)},
        {"profiles", std::move(profiles)},
    };
    return {{"type", c.type}, {"values", std::move(values)}, {"version", written_version}};
}

std::unique_ptr<vhk_measurement_context> context_from_json(gn2_model_type type, nlohmann::json const& value) {
    auto context = std::make_unique<vhk_measurement_context>(type);
    if (saturating_int32(value.at("type")) != type) {
        throw std::runtime_error("Invalid vhk gn2 model type");
    }
    if (saturating_int32(value.at("version")) < written_version) {
        return context;
    }
    auto const& values = object_at(value, "values");
    version_t mcu_version;
    if (auto it = values.find("mcu_version"); it != values.end()) {
        from_json(*it, mcu_version);
    }
    const double offset = values.at("chirp_level_offset").get<double>();
    const auto back_amp = selection_at<GN2BackAmpSelection>(values, "backAmpSelection");
    const auto height2_amp = selection_at<GN2Height2AmpSelection>(values, "height2AmpSelection");
    const auto height1 = selection_at<GN2Height1Selection>(values, "height1Selection");
    const auto height2 = selection_at<GN2Height2Selection>(values, "height2Selection");

    dictionary<speaker_profile const*, profile_settings> read;
    for (auto const& element : array_at(values, "profiles")) {
        speaker_profile const* profile = nullptr;
        from_json(element.at("key"), profile);
        profile_settings settings = settings_from_json(object_at(element, "value"));
        // A profile listed twice keeps its first settings.
        read.insert({profile, std::move(settings)});
    }
    for (const auto& [profile, defaults] : context->profiles) {
        auto& settings = read.at(profile);
        if (settings.name.empty()) {
            settings.name = defaults.name;
        }
    }

    context->mcu_version = mcu_version;
    context->chirp_level_offset = offset;
    context->back_amp_selection = back_amp;
    context->height2_amp_selection = height2_amp;
    context->height1_selection = height1;
    context->height2_selection = height2;
    context->profiles = std::move(read);
    context->normalize();
    return context;
}

}  // namespace qor::gn2_priv
