/*
 * Saves a whole document as JSON and loads it again, including older layouts. Dictionaries keyed
 * by speaker-model objects become arrays of key and value entries, with small per-type writers and
 * readers passed in for the values and nested for dictionaries of dictionaries. Loading first
 * finds the device model and publishes it in user_context, because the names read afterwards are
 * resolved through it; the model also converts its own measurement context. Curves are checked for
 * equal array lengths in both directions, and room curves are brought onto their allowed grid when
 * read.
 */
#include "file_management/persisted_file.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "device/target_profile_manager.h"
#include "file_management/json/json_number.h"
#include "file_management/json/json_time.h"
#include "file_management/json/json_value_forms.h"
#include "foundation/filter_profile_name.h"

namespace qor {
namespace {

using json = nlohmann::json;

// The calculations walk a curve's grid and its two data arrays together, so a curve whose arrays
// differ in length would have them read past the end. Such a curve is refused both ways: a file
// holding one is damaged, and the program never writes a file it would refuse to open.
void check_curve_lengths(const CCurve& c) {
    // The axis length is the reference: 3 axis values with 3 real and 2 imaginary ones are
    // refused.
    if (c.a().size() != c.x().size() || c.b().size() != c.x().size()) {
        throw std::runtime_error(fmt::format(
            "corrupted curve: its arrays differ in length (m_ivIndex values {}, RealVect {}, ImagVect {})",
            c.x().size(), c.a().size(), c.b().size()));
    }
}

// ---- writing --------------------------------------------------------------------------------

json name_of(speaker_profile const* p) { json j; to_json(j, p); return j; }
json name_of(speaker const* s) { json j; to_json(j, s); return j; }
json name_of(speaker_combination const* g) { json j; to_json(j, g); return j; }
json name_of(measurement_position const* m) { json j; to_json(j, m); return j; }

// Makes an array of {"key": name, "value": ...} objects in the dictionary's own order. A null key
// cannot be named and throws json_write_error, which abandons the whole write. The callback turns
// one value into JSON and may itself call this function for a nested dictionary.
template <class K, class V, class F>
json write_dictionary(const dictionary<K, V>& d, F&& value) {
    json out = json::array();
    for (const auto& [k, v] : d) {
        json entry = json::object();
        entry["key"] = name_of(k);
        entry["value"] = value(v);
        out.push_back(std::move(entry));
    }
    return out;
}

// The document keeps phase-filter frequencies in whole Hz.
freq_t whole_hz(double hz) {
    // Written as a negated comparison so that NaN also gives 0, along with zero and negative
    // values.
    if (!(hz > 0.0)) return 0;
    // Values at or above the largest freq_t are held there before the conversion.
    if (hz >= 4294967295.0) return 4294967295u;
    // Rounds to the nearest whole number, halves upward: 79.5 is stored as 80.
    return static_cast<freq_t>(std::lround(hz));
}

json write_curve(const CCurve& c) {
    check_curve_lengths(c);
    json j;
    to_json(j, c);
    return j;
}
json write_double(double v) { return json(v); }
json write_bool(bool v) { return json(v); }

// Serves both the profile-wide reference and the per-speaker entries, so the two share one layout.
json write_reference_level(const reference_level_t& r) {
    json j = json::object();
    j["db_spl"] = r.db_spl;
    j["db_offset"] = r.db_offset;
    return j;
}

json write_levels(const levels_t& l) {
    json j = json::object();
    j["reference_level"] = write_reference_level(l.reference_level);
    j["speaker_level"] = write_dictionary(l.speaker_level, write_reference_level);
    return j;
}

// The values go out as they stand. Since reading normalises them, a level of 3.3 written here
// comes back as 3.25.
json write_room_curve(const advanced_room_curve_t& r) {
    json j = json::object();
    j["deep_bass_boost_fmid"] = r.deep_bass_boost_fmid;
    j["deep_bass_boost_level"] = r.deep_bass_boost_level;
    j["room_gain_f_mid"] = r.room_gain_f_mid;
    j["room_gain_level"] = r.room_gain_level;
    j["high_freq_tilt_freq"] = r.high_freq_tilt_freq;
    j["high_freq_tilt_level"] = r.high_freq_tilt_level;
    return j;
}

// The filter orders are stored as the numbers of their enumerators, so renumbering either enum
// would change the meaning of files already saved.
json write_customization(const customization_info& c) {
    json j = json::object();
    j["room_curve"] = write_room_curve(c.room_curve);
    j["speaker_combination_infos"] = write_dictionary(c.speaker_combination_infos, [](const speaker_info_t& s) {
        json e = json::object();
        e["fx"] = s.fx;
        e["low_pass_q"] = s.low_pass_q;
        e["high_pass_order_ordinal"] = static_cast<std::int32_t>(s.high_pass_order);
        e["max_eq_fs"] = s.max_eq_fs;
        return e;
    });
    j["subwoofer_combination_infos"] =
        write_dictionary(c.subwoofer_combination_infos, [](const subwoofer_info_t& s) {
            json e = json::object();
            e["fx"] = s.fx;
            e["high_pass_freq"] = s.high_pass_freq;
            e["min_eq_freq"] = s.min_eq_freq;
            e["high_pass_order_ordinal"] = static_cast<std::int32_t>(s.high_pass_order);
            return e;
        });
    return j;
}

// Writes only the current layout, with explicit enables and names. The "same_as" form that
// read_mapping also accepts is not produced here.
json write_mapping(const speaker_mapping& m) {
    json j = json::object();
    j["profile_enables"] = write_dictionary(m.profile_enables, write_bool);
    j["profile_names"] = write_dictionary(m.profile_names, [](const std::string& s) { return json(s); });
    j["source_measurements"] =
        write_dictionary(m.source_measurements, [](speaker_profile const* p) { return name_of(p); });
    j["spkr_enables"] = write_dictionary(m.spkr_enables, [](const auto& groups) {
        return write_dictionary(groups, write_bool);
    });
    return j;
}

// ---- reading --------------------------------------------------------------------------------

template <class T>
T read_reference(const json& j) {
    // The lookup either sets this or throws, so a null never comes back for an unknown name.
    T out = nullptr;
    from_json(j, out);
    return out;
}

// Elements in order; null is an empty dictionary; the first occurrence of a key wins.
template <class K, class V, class F>
dictionary<K, V> read_dictionary(const json& j, F&& value) {
    dictionary<K, V> out;
    if (j.is_null()) {
        return out;
    }
    for (const auto& entry : j) {
        // Key and value are both converted before the insert, so a repeated key whose value is
        // unreadable still fails the load although its entry would have been dropped.
        K key = read_reference<K>(entry.at("key"));
        V v = value(entry.at("value"));
        out.insert({key, std::move(v)});
    }
    return out;
}

double read_double(const json& j) { return j.get<double>(); }
bool read_bool(const json& j) { return j.get<bool>(); }
std::string read_string(const json& j) { return j.get<std::string>(); }
freq_t read_freq(const json& j) { return freq_from_json(j); }

// Numbers only: the library would take a boolean for an integer.
std::int32_t read_ordinal(const json& j) {
    if (!j.is_number()) {
        throw_not_a_number(j);
    }
    return saturating_int32(j);
}

// Both steps are needed: from_json takes arrays of differing length, and the check then turns them
// down before any calculation sees the curve.
CCurve read_curve(const json& j) {
    CCurve c;
    from_json(j, c);
    check_curve_lengths(c);
    return c;
}

// Three levels of dictionaries, from profile to speaker to measurement position, with a curve at
// the bottom. Both document layouts store the curves this way, so the same reader serves both.
persisted_file::measurements_t read_measurements(const json& j) {
    return read_dictionary<speaker_profile const*, audio_measurements_metadata::speaker_curves>(
        j, [](const json& speakers) {
            return read_dictionary<speaker const*, audio_measurements_metadata::position_curves>(
                speakers, [](const json& positions) {
                    return read_dictionary<measurement_position const*, CCurve>(positions, read_curve);
                });
        });
}

reference_level_t read_reference_level(const json& j) {
    reference_level_t r;
    r.db_offset = j.at("db_offset").get<double>();
    r.db_spl = j.at("db_spl").get<double>();
    return r;
}

levels_t read_levels(const json& j) {
    levels_t l;
    l.speaker_level = read_dictionary<speaker const*, reference_level_t>(j.at("speaker_level"), read_reference_level);
    l.reference_level = read_reference_level(j.at("reference_level"));
    return l;
}

// Accepts two layouts. The older one has a single "room_gain", which becomes the room gain level
// while both other levels are set to 0. Either way the result passes through
// normalized_room_curve, so the fixed frequencies here are subject to the grid as well.
advanced_room_curve_t read_room_curve(const json& v) {
    advanced_room_curve_t r;
    if (v.contains("room_gain")) {
        r.deep_bass_boost_fmid = 50;
        r.deep_bass_boost_level = 0.0;
        r.room_gain_f_mid = 200;
        r.room_gain_level = v.at("room_gain").get<double>();
        r.high_freq_tilt_freq = 100;
        r.high_freq_tilt_level = 0.0;
    } else {
        const json& c = v.at("room_curve");
        r.deep_bass_boost_fmid = read_freq(c.at("deep_bass_boost_fmid"));
        r.deep_bass_boost_level = c.at("deep_bass_boost_level").get<double>();
        r.room_gain_f_mid = read_freq(c.at("room_gain_f_mid"));
        r.room_gain_level = c.at("room_gain_level").get<double>();
        r.high_freq_tilt_freq = read_freq(c.at("high_freq_tilt_freq"));
        r.high_freq_tilt_level = c.at("high_freq_tilt_level").get<double>();
    }
    return normalized_room_curve(r);
}

// "room_curve" or "room_gain" is looked up in the same object as the two dictionaries, which is
// why the whole of v is handed to read_room_curve.
customization_info read_customization(const json& v) {
    customization_info c;
    c.room_curve = read_room_curve(v);
    c.speaker_combination_infos =
        read_dictionary<speaker_combination const*, speaker_info_t>(v.at("speaker_combination_infos"), [](const json& e) {
            speaker_info_t s;
            s.fx = read_freq(e.at("fx"));
            s.low_pass_q = e.at("low_pass_q").get<double>();
            s.high_pass_order = static_cast<speaker_info_t::order_t>(read_ordinal(e.at("high_pass_order_ordinal")));
            // Entries without a limit of their own get 5000, unless the shared value further down
            // replaces it.
            const auto it = e.find("max_eq_fs");
            s.max_eq_fs = it != e.end() ? read_freq(*it) : freq_t{5000};
            return s;
        });
    c.subwoofer_combination_infos = read_dictionary<speaker_combination const*, subwoofer_info_t>(
        v.at("subwoofer_combination_infos"), [](const json& e) {
            subwoofer_info_t s;
            s.fx = read_freq(e.at("fx"));
            s.high_pass_freq = read_freq(e.at("high_pass_freq"));
            s.min_eq_freq = read_freq(e.at("min_eq_freq"));
            s.high_pass_order = static_cast<subwoofer_info_t::order_t>(read_ordinal(e.at("high_pass_order_ordinal")));
            return s;
        });
    // One limit for the whole customization, found beside the dictionaries. It overwrites the
    // limit of each speaker entry, including one read from the entry itself, so it has to run
    // after the dictionary is filled. Subwoofer entries are not touched.
    if (const auto it = v.find("max_eq_fs_value"); it != v.end()) {
        const freq_t max_eq = read_freq(*it);
        for (auto& entry : c.speaker_combination_infos) {
            entry.second.max_eq_fs = max_eq;
        }
    }
    return c;
}

// Accepts two layouts and fills in what the older one lacks. The enables must be read before the
// names, because missing names are made from the keys of profile_enables.
speaker_mapping read_mapping(const json& j) {
    speaker_mapping m;
    if (const auto it = j.find("profile_enables"); it != j.end()) {
        m.profile_enables = read_dictionary<speaker_profile const*, bool>(*it, read_bool);
    } else {
        // The older layout maps each profile to the one it takes its settings from, and a profile
        // counts as enabled when it refers to itself. With A mapped to A and B mapped to A, A
        // becomes enabled and B disabled. Comparing pointers is enough because equal names resolve
        // to the same shared object.
        const auto same_as = read_dictionary<speaker_profile const*, speaker_profile const*>(
            j.at("same_as"), read_reference<speaker_profile const*>);
        for (const auto& [profile, source] : same_as) {
            m.profile_enables.insert({profile, profile == source});
        }
    }
    if (const auto it = j.find("profile_names"); it != j.end()) {
        m.profile_names = read_dictionary<speaker_profile const*, std::string>(*it, read_string);
    } else {
        // Default names come from the profiles' own names, for disabled profiles too, so that each
        // key in profile_enables also has a name.
        for (const auto& entry : m.profile_enables) {
            m.profile_names.insert({entry.first, filter_profile_name(std::string(entry.first->name()), 8)});
        }
    }
    m.source_measurements = read_dictionary<speaker_profile const*, speaker_profile const*>(
        j.at("source_measurements"), read_reference<speaker_profile const*>);
    m.spkr_enables = read_dictionary<speaker_profile const*, dictionary<speaker_combination const*, bool>>(
        j.at("spkr_enables"),
        [](const json& groups) { return read_dictionary<speaker_combination const*, bool>(groups, read_bool); });
    return m;
}

// Limits v to the range, then rounds it down to a step counted from the minimum, not from zero.
// With minimum 22, maximum 100 and step 5, 50 becomes 50 - (28 % 5) = 47. The limits are tested
// first because the unsigned subtraction would wrap for a v below the minimum.
freq_t clamp_to_grid(freq_t v, const freq_range_descriptor_t& range) {
    if (v > range.maximum) return range.maximum;
    if (v < range.minimum) return range.minimum;
    // A step of 0 means no grid, and the test also avoids a division by zero.
    return range.step == 0 ? v : v - ((v - range.minimum) % range.step);
}

// Limits v, then rounds it down to a multiple of 0.125 above low. For -3.3 in -12 to 6, the
// distance 8.7 gives 69.6 eighths, floored to 69, so the result is -3.375. Rounding goes toward
// low, not toward zero.
double clamp_level(double v, double low, double high) {
    if (v > high) return high;
    if (v < low) return low;
    return std::floor((v - low) * 8.0) / 8.0 + low;
}

}  // namespace

// Takes the curve by value and returns the adjusted copy, so the caller's own curve stays as it
// was. Each field is handled independently of the others.
advanced_room_curve_t normalized_room_curve(advanced_room_curve_t r) {
    r.deep_bass_boost_fmid = clamp_to_grid(r.deep_bass_boost_fmid, advanced_room_curve_t::deep_bass_boost_fmid_range);
    r.room_gain_f_mid = clamp_to_grid(r.room_gain_f_mid, advanced_room_curve_t::room_gain_f_mid_range);
    r.high_freq_tilt_freq = clamp_to_grid(r.high_freq_tilt_freq, advanced_room_curve_t::high_freq_tilt_freq_range);
    r.deep_bass_boost_level = clamp_level(r.deep_bass_boost_level, 0.0, 6.0);
    r.room_gain_level = clamp_level(r.room_gain_level, 0.0, 6.0);
    r.high_freq_tilt_level = clamp_level(r.high_freq_tilt_level, -12.0, 6.0);
    return r;
}

// Builds the document in a local object and moves it to out at the end, so out is unchanged if any
// part is refused.
void to_json(json& out, const persisted_file& doc) {
    json j = json::object();
    to_json(j["info"], doc.info);

    const auto& meta = doc.measurement_metadata;
    // The model is needed because only it can write the measurement context of its device family;
    // a document whose code name finds no model cannot be saved.
    target_profile const* model = target_profile_manager::LookupAnyByModel(meta.get_code_name());
    if (model == nullptr) {
        throw std::runtime_error("Invalid/Unsupported model");
    }
    // Tested before the dereference in the call below.
    if (meta.get_measurement_context() == nullptr) {
        throw std::runtime_error("cannot write a document without a measurement context");
    }
    json m = json::object();
    to_json(m["mic_eq_range"], meta.get_mic_eq_range());
    m["measurement_date"] = static_cast<std::int64_t>(time_to_json_ms(meta.get_measurement_date()));
    m["model_name"] = std::string(meta.get_code_name());
    m["measurement_context"] = model->measurement_context_to_json(*meta.get_measurement_context());
    j["measurement_metadata"] = std::move(m);

    j["measurements"] = write_dictionary(doc.measurements, [](const auto& speakers) {
        return write_dictionary(speakers, [](const auto& positions) { return write_dictionary(positions, write_curve); });
    });
    j["speaker_mapping"] = write_mapping(doc.speaker_mapping);
    j["levels"] = write_dictionary(doc.levels, write_levels);
    j["target_customizations_map"] = write_dictionary(doc.target_customizations_map, write_customization);
    j["profile_progress"] =
        write_dictionary(doc.profile_progress, [](file_progress p) { return json(file_progress_name(p)); });
    j["measure_delays_ms"] = doc.measure_delays_ms;
    // Delays are left out when they are not to be measured, even if doc still holds some. The
    // reader takes a missing "delays_ms" as an empty dictionary with the flag off, so the two
    // sides must keep this agreement.
    if (doc.measure_delays_ms) {
        j["delays_ms"] = write_dictionary(doc.delays_ms, [](const auto& d) { return write_dictionary(d, write_double); });
    }
    // Only the frequency is rounded; the phase keeps its full precision. A filter at 79.6 Hz comes
    // back at 80 Hz.
    j["phase_filters"] = write_dictionary(doc.phase_filters, [](const auto& groups) {
        return write_dictionary(groups, [](const basic_phase_filter& f) {
            json e = json::object();
            e["freq"] = whole_hz(f.frequency);
            e["phase"] = f.phase;
            return e;
        });
    });
    out = std::move(j);
}

// Holds the mutex for the whole read, so no other thread that locks it can switch the profile
// while names are being resolved. Members of doc are replaced one after another, so an exception
// part way leaves a mix of old and new; a caller that needs all or nothing reads into a separate
// object.
void from_json(const json& in, persisted_file& doc) {
    std::lock_guard lock(user_context::mutex);
    // Cleared first, so that a failed model lookup does not leave the previous document's profile
    // in force.
    user_context::profile = nullptr;

    // In the older layout one object holds both the metadata and the curves, and the curves sit in
    // a member of that same name inside it.
    const bool older = in.contains("original_measurements");
    const json& meta = older ? in.at("original_measurements") : in.at("measurement_metadata");

    const std::string model_name = meta.at("model_name").get<std::string>();
    target_profile const* model = target_profile_manager::LookupAnyByModel(model_name);
    if (model == nullptr) {
        throw std::invalid_argument("error: target profile lookup failed");
    }
    // Must come before the first name is resolved, which for older files is already in the curves
    // below. The profile stays set after this function returns.
    user_context::profile = model;

    audio_measurements_metadata metadata;
    // Taken from the model that was found, not from the text in the file.
    metadata.set_code_name(std::string(model->name()));
    frequency_range_t range;
    from_json(meta.at("mic_eq_range"), range);
    metadata.set_mic_eq_range(range);

    // Kept aside so that doc is not touched until the metadata has been read completely.
    persisted_file::measurements_t older_measurements;
    if (older) {
        older_measurements = read_measurements(meta.at("original_measurements"));
    }
    const auto date = time_from_json_ms(meta.at("measurement_date"));
    metadata.set_measurment_context_and_date(model->measurement_context_from_json(meta.at("measurement_context")),
                                             date);
    doc.measurement_metadata = std::move(metadata);

    doc.measurements = older ? std::move(older_measurements) : read_measurements(in.at("measurements"));

    // When delays are present the flag becomes a required member; when they are absent its stored
    // value is not looked at.
    if (const auto it = in.find("delays_ms"); it != in.end()) {
        doc.delays_ms = read_dictionary<speaker_profile const*, audio_measurements_metadata::speaker_delays>(
            *it, [](const json& d) { return read_dictionary<speaker const*, double>(d, read_double); });
        doc.measure_delays_ms = in.at("measure_delays_ms").get<bool>();
    } else {
        doc.delays_ms = {};
        doc.measure_delays_ms = false;
    }

    // Without this member the filters already in doc stay as they are.
    if (const auto it = in.find("phase_filters"); it != in.end()) {
        doc.phase_filters = read_dictionary<speaker_profile const*, dictionary<speaker_combination const*, basic_phase_filter>>(
            *it, [](const json& groups) {
                return read_dictionary<speaker_combination const*, basic_phase_filter>(groups, [](const json& e) {
                    basic_phase_filter f;
                    f.frequency = static_cast<double>(read_freq(e.at("freq")));
                    f.phase = e.at("phase").get<double>();
                    return f;
                });
            });
    }

    from_json(in.at("info"), doc.info);
    // Has to be read before the progress below, which may need to know the enabled profiles.
    doc.speaker_mapping = read_mapping(in.at("speaker_mapping"));
    doc.levels = read_dictionary<speaker_profile const*, levels_t>(in.at("levels"), read_levels);
    doc.target_customizations_map =
        read_dictionary<speaker_profile const*, customization_info>(in.at("target_customizations_map"), read_customization);

    if (const auto it = in.find("profile_progress"); it != in.end()) {
        doc.profile_progress = read_dictionary<speaker_profile const*, file_progress>(*it, [](const json& p) {
            file_progress stage{};
            from_json(p, stage);
            return stage;
        });
    }
    // Falls back to a single stage for the whole document when there is no progress per profile.
    // Enabled profiles all receive that stage and disabled ones get no entry: with A and B enabled
    // and C disabled, only A and B are added. If "progress" is missing too, the dictionary stays
    // empty.
    if (doc.profile_progress.empty()) {
        if (const auto it = in.find("progress"); it != in.end()) {
            file_progress stage{};
            from_json(*it, stage);
            for (const auto& [profile, enabled] : doc.speaker_mapping.profile_enables) {
                if (enabled) {
                    doc.profile_progress[profile] = stage;
                }
            }
        }
    }
}

}  // namespace qor
