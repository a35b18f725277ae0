/*
 * Walks a document's tables and copies them into nested JSON, with small helpers for one curve,
 * one equaliser and the tables per profile and speaker. Tables become arrays of name and value
 * pairs in iteration order, so a changed order of profiles or speakers shows up as a difference
 * too. The context and the capabilities go in as addresses: replacing one by an equal object
 * counts as a change. Because of these addresses a snapshot is only good for comparing within one
 * run and must not be stored as reference data.
 */
#pragma once
// Everything an open document holds, record and derived members, as one JSON value with exact
// numbers, so that two states of a document can be compared in one expectation.

#include <string>

#include <nlohmann/json.hpp>

#include "file_management/file.h"
#include "file_management/persisted_file.h"

namespace qor::test {

// By nlohmann's initialiser rules a list whose elements are all pairs starting with a string
// becomes a JSON object, so this is an object with named keys.
inline nlohmann::json curve_snapshot(const CCurve& curve) {
    return {{"text", curve.GetText()},
            {"format", static_cast<int>(curve.format())},
            {"x", curve.x()},
            {"a", curve.a()},
            {"b", curve.b()}};
}

inline nlohmann::json curves_snapshot(const file::profile_curves& table) {
    // Begun as an array so that an empty table gives [] and not null, and so that push_back adds
    // each braced pair as a two-element array.
    nlohmann::json j = nlohmann::json::array();
    for (const auto& [profile, speakers] : table) {
        nlohmann::json row = nlohmann::json::array();
        for (const auto& [spkr, curve] : speakers) row.push_back({std::string(spkr->name()), curve_snapshot(curve)});
        j.push_back({std::string(profile->name()), std::move(row)});
    }
    return j;
}

inline nlohmann::json values_snapshot(const file::profile_values& table) {
    nlohmann::json j = nlohmann::json::array();
    for (const auto& [profile, speakers] : table) {
        nlohmann::json row = nlohmann::json::array();
        for (const auto& [spkr, value] : speakers) row.push_back({std::string(spkr->name()), value});
        j.push_back({std::string(profile->name()), std::move(row)});
    }
    return j;
}

inline nlohmann::json equalization_snapshot(const channel_equalization_t& eq) {
    nlohmann::json sections = nlohmann::json::array();
    for (const auto& s : eq.biquads) sections.push_back({s.b0, s.b1, s.b2, s.a1, s.a2});
    return {{"gain", eq.gain}, {"biquads", std::move(sections)}};
}

inline nlohmann::json document_snapshot(const file& doc) {
    nlohmann::json j;
    // The cast selects the conversion of the persisted base. What only the open document has is
    // added by hand below, so a new derived member needs a line here to be compared.
    to_json(j["record"], static_cast<const persisted_file&>(doc));
    j["measure_delays_ms"] = doc.measure_delays_ms;
    j["distance_units"] = static_cast<int>(doc.distance_units);
    j["context"] = reinterpret_cast<std::uintptr_t>(doc.measurement_metadata.get_measurement_context());
    // A document without a current profile gets a word instead, since a null pointer has no name
    // to read.
    j["current_profile"] = doc.current_profile ? std::string(doc.current_profile->name()) : std::string("none");
    j["capabilities"] = reinterpret_cast<std::uintptr_t>(doc.capabilities);
    j["combined"] = curves_snapshot(doc.combined_measurements);
    j["remapped"] = curves_snapshot(doc.remapped_measurements);
    j["remapped_delays"] = values_snapshot(doc.remapped_delays);
    j["balanced"] = curves_snapshot(doc.balanced_measurements);
    j["bass_managed"] = curves_snapshot(doc.bass_managed_measurements);
    j["targets"] = curves_snapshot(doc.targets);
    j["normalized_delays"] = values_snapshot(doc.normalized_delays);
    j["equalizer_curves"] = curves_snapshot(doc.equalizer_curves);
    j["equalized"] = curves_snapshot(doc.equalized_measurements);
    nlohmann::json per_rate = nlohmann::json::array();
    for (const auto& [profile, speakers] : doc.channel_equalizations) {
        for (const auto& [spkr, rates] : speakers) {
            for (const auto& [rate, eq] : rates) {
                per_rate.push_back({std::string(profile->name()), std::string(spkr->name()), rate->hz(),
                                    equalization_snapshot(eq)});
            }
        }
    }
    j["channel_equalizations"] = std::move(per_rate);
    nlohmann::json results = nlohmann::json::array();
    for (const auto& [profile, result] : doc.equalization_results) {
        nlohmann::json eqs = nlohmann::json::array();
        for (const auto& [spkr, eq] : result.equalizations)
            eqs.push_back({std::string(spkr->name()), equalization_snapshot(eq)});
        nlohmann::json finals = nlohmann::json::array();
        for (const auto& [spkr, curve] : result.final_targets)
            finals.push_back({std::string(spkr->name()), curve_snapshot(curve)});
        results.push_back({std::string(profile->name()), std::move(eqs), std::move(finals), result.rms_error_initial,
                           result.rms_error_final});
    }
    j["equalization_results"] = std::move(results);
    return j;
}

}  // namespace qor::test
