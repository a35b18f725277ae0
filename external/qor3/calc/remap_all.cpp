/*
 * Builds tables for the used profiles by taking each one's source table and dropping the speakers
 * of disabled groups. The overloads that take a mapping go through remap, which finds the source
 * and then calls keep_enabled; the others filter the table they are given, with no source lookup.
 */
#include "calc/remap_all.h"

namespace qor::calculations {

namespace {

template <class V>
dictionary<speaker const*, V> keep_enabled(const dictionary<speaker const*, V>& table, const group_enables& enables) {
    dictionary<speaker const*, V> result;
    for (const auto& [spkr, value] : table) {
        // A speaker's group needs an entry in enables even when disabled, since at throws on a
        // missing key.
        if (enables.at(spkr->combination())) result.insert({spkr, value});
    }
    return result;
}

template <class V>
dictionary<speaker_profile const*, dictionary<speaker const*, V>> remap(
    const dictionary<speaker_profile const*, dictionary<speaker const*, V>>& table, const speaker_mapping& mapping,
    bool skip_missing_source) {
    dictionary<speaker_profile const*, dictionary<speaker const*, V>> result;
    for (const auto& [p, used] : mapping.profile_enables) {
        // Tested before the lookups, so an unused profile needs no entry in the other two maps.
        if (!used) continue;
        const group_enables& enables = mapping.spkr_enables.at(p);
        speaker_profile const* source = mapping.source_measurements.at(p);
        // Applies to delays; for curves the flag is false and a missing source throws at table.at.
        if (skip_missing_source && !table.contains(source)) continue;
        result.insert_or_assign(p, keep_enabled(table.at(source), enables));
    }
    return result;
}

}  // namespace

profile_curves remap_all::operator()(const profile_curves& curves, const speaker_mapping& mapping) const {
    return remap(curves, mapping, false);
}

speaker_curves remap_all::operator()(const speaker_curves& curves, speaker_profile const*,
                                     const group_enables& enables) const {
    return keep_enabled(curves, enables);
}

profile_values remap_all::operator()(const profile_values& delays, const speaker_mapping& mapping) const {
    return remap(delays, mapping, true);
}

speaker_values remap_all::operator()(const speaker_values& delays, speaker_profile const*,
                                     const group_enables& enables) const {
    return keep_enabled(delays, enables);
}

}  // namespace qor::calculations
