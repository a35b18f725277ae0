// The stored form of the current family's measurement context inside the correction document:
// {"type", "values", "version" 1}. A selection is written only while it holds a named value, by
// its display text, and read back by exact comparison with those texts.

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "file_management/json/model_reference_json.h"
#include "profiles/current_receivers/vhk_gn4_measurement_context.h"

namespace qor::gn4_priv {

namespace {

// Written by to_json(). The reading constructor asks merely for a version above zero, so a
// document marked 2 would be read by the same code as one marked 1.
constexpr int stored_version = 1;

using json = nlohmann::json;

// A value without a display text leaves no key behind, and read_selection() turns a missing key
// into E::unknown, so such a value comes back from a round trip as unknown.
template <class E>
void write_selection(json& out, const char* key, E value) {
    const auto text = selection_text(value);
    if (!text.empty()) {
        out[key] = std::string(text);
    }
}

// Absent, or a text that matches no display text exactly: unknown.
template <class E>
void read_selection(const json& in, const char* key, E& value) {
    // The fallback covers a missing key, not a wrong type: a key that is present but holds a
    // number makes get<std::string>() throw.
    auto const it = in.find(key);
    value = it == in.end() ? E::unknown : selection_from_text<E>(it->template get<std::string>());
}

// The one list of selection keys. Reading and writing both walk it, so a key cannot differ between
// the two directions; respelling one here makes documents already stored read back as unknown for
// that field. f has to be generic because the fields have different enumeration types, and v is
// deduced so that the same list serves const values when writing.
template <class F>
void for_each_selection(F&& f, auto& v) {
    f("frontAmpSelection_vard", v.front_amp_selection_vard);
    f("surroundAmpSelection_vard", v.surround_amp_selection_vard);
    f("backAmpSelection_vard", v.back_amp_selection_vard);
    f("frontAmpSelection_quell", v.front_amp_selection_quell);
    f("surroundAmpSelection_quell", v.surround_amp_selection_quell);
    f("backAmpSelection_quell", v.back_amp_selection_quell);
    f("height1AmpSelection_quell", v.height1_amp_selection_quell);
    f("height2AmpSelection_quell", v.height2_amp_selection_quell);
    f("sound3DHeightSelection_1H", v.sound3d_height_selection_1h);
    f("sound3DHeightSelection_1H_pesk", v.sound3d_height_selection_1h_pesk);
    f("sound3DHeight1Selection", v.sound3d_height1_selection);
    f("sound3DHeight2Selection", v.sound3d_height2_selection);
    f("sound3DHeight3Selection", v.sound3d_height3_selection);
}

// The member "fronts" is not written; profile_from_json() sets it to true instead.
json profile_to_json(const vhk_gn4_profile_values& p) {
    json out = json::object();
    out["enabled"] = p.enabled;
    out["front_left_distance"] = p.front_left_distance;
    out["num_pos"] = p.num_pos;
    out["wides"] = p.wides;
    out["centers"] = p.centers;
    out["surrounds"] = p.surrounds;
    out["backs"] = p.backs;
    out["heights_1"] = p.heights_1;
    out["heights_2"] = p.heights_2;
    out["heights_3"] = p.heights_3;
    out["subwoofers_count"] = p.subwoofers_count;
    out["ch2"] = p.ch2;
    out["ch1_type"] = p.ch1_type;
    out["ch2_type"] = p.ch2_type;
    out["name"] = p.name;
    return out;
}

// Members read with at() are required, and a missing one throws. Those read with value() may be
// absent and get the default given here, while a member present with the wrong type still throws.
vhk_gn4_profile_values profile_from_json(const json& in) {
    vhk_gn4_profile_values p;
    p.enabled = in.at("enabled").get<bool>();
    p.num_pos = in.at("num_pos").get<std::uint64_t>();
    p.wides = in.at("wides").get<bool>();
    p.centers = in.at("centers").get<bool>();
    p.surrounds = in.at("surrounds").get<bool>();
    p.backs = in.at("backs").get<bool>();
    p.heights_1 = in.at("heights_1").get<bool>();
    p.heights_2 = in.at("heights_2").get<bool>();
    p.heights_3 = in.at("heights_3").get<bool>();
    p.subwoofers_count = in.at("subwoofers_count").get<std::int32_t>();
    p.name = in.value("name", std::string());
    p.front_left_distance = in.value("front_left_distance", 0.0);
    p.ch2 = in.value("ch2", false);
    // A profile stored without channel types gets 3 for both channels.
    p.ch1_type = in.value("ch1_type", std::int32_t{3});
    p.ch2_type = in.value("ch2_type", std::int32_t{3});
    p.fronts = true;
    return p;
}

}  // namespace

// Delegates first, so that values already holds the model's own defaults when reading starts.
// Those defaults supply the list of required profiles and their names. The document is read into a
// separate object that replaces values at the end.
vhk_gn4_measurement_context::vhk_gn4_measurement_context(gn4_model_type t, const json& stored)
    : vhk_gn4_measurement_context(t) {
    if (stored.at("type").get<std::int32_t>() != static_cast<std::int32_t>(t)) {
        throw std::runtime_error("Invalid vhk gn4 model type");
    }
    // With a version of zero or below, the object keeps the defaults of the delegated constructor
    // and "values" is not looked at. The type has been checked by then, so a document of another
    // model is rejected whatever its version.
    if (stored.at("version").get<std::int32_t>() <= 0) {
        return;
    }
    const json& in = stored.at("values");
    // Starts from a fresh object and not from values, so a selection the document lacks becomes
    // unknown instead of keeping the model's default.
    vhk_gn4_measurement_context_all_values read;
    read.chirp_level_offset = in.at("chirp_level_offset").get<double>();
    const json& profiles = in.at("profiles");
    for_each_selection([&in](const char* key, auto& value) { read_selection(in, key, value); }, read);
    // A document without "units" is read as unit 1.
    read.units = static_cast<distance_units>(in.value("units", std::int32_t{1}));
    for (const json& element : profiles) {
        speaker_profile const* profile = nullptr;
        from_json(element.at("key"), profile);
        // A "value" that is not an object fails in its first member lookup with the library's
        // type error.
        read.profiles.insert({profile, profile_from_json(element.at("value"))});
    }
    // Goes through the model's own profiles, not the stored ones: at() throws if the document
    // lacks one of them. A name that is absent or empty in the document is replaced by the default
    // name of the same profile.
    for (auto& [profile, defaults] : values.profiles) {
        auto& p = read.profiles.at(profile);
        if (p.name.empty()) {
            p.name = defaults.name;
        }
    }
    // Has to follow the loop above, which still reads the default names out of values.
    values = std::move(read);
    prune();
}

// Writes the form that the constructor reads back. The profiles become an array of key and value
// pairs, since a profile reference is itself a JSON value and an object's keys can be nothing but
// strings.
json vhk_gn4_measurement_context::to_json() const {
    json v = json::object();
    v["chirp_level_offset"] = values.chirp_level_offset;
    v["units"] = static_cast<std::int32_t>(values.units);
    for_each_selection([&v](const char* key, auto const& value) { write_selection(v, key, value); }, values);
    json profiles = json::array();
    for (auto const& [profile, p] : values.profiles) {
        json key;
        // The qualification is needed: inside this member function a plain to_json would find the
        // member and hide the free function.
        qor::to_json(key, profile);
        profiles.push_back(json{{"key", std::move(key)}, {"value", profile_to_json(p)}});
    }
    v["profiles"] = std::move(profiles);
    return json{{"type", static_cast<std::int32_t>(type)}, {"values", std::move(v)}, {"version", stored_version}};
}

}  // namespace qor::gn4_priv
