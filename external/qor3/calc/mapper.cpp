/*
 * Builds speaker mappings in three steps that share make_group_enables. Defaults come first: a
 * measured profile is enabled and uses itself as source, an unmeasured one is disabled and borrows
 * the context's default source. Earlier choices are then laid over those defaults, and group
 * enables are rebuilt from whichever source each enabled profile ends up with. Nothing is kept
 * between calls; the mapping passed in is left alone and a new one returned.
 */
#include "calc/mapper.h"

#include <vector>

#include "foundation/filter_profile_name.h"

namespace qor::calculations {

namespace {
constexpr std::size_t DEFAULT_NAME_LENGTH = 8;

std::vector<speaker_profile const*> keys_of(const measurements_table& measurements) {
    std::vector<speaker_profile const*> keys;
    for (const auto& entry : measurements) keys.push_back(entry.first);
    return keys;
}
}  // namespace

// The result is built from the measured speakers, so an earlier entry for a group that has none
// now is dropped.
group_enables mapper::make_group_enables(const speaker_position_curves& measured, const group_enables& earlier) const {
    group_enables result;
    for (speaker_combination const* group : capabilities.combinations) {
        bool has = false;
        for (const auto& entry : measured) has = has || entry.first->combination() == group;
        if (!has) continue;
        auto old = earlier.find(group);
        // A group the user switched off stays off; one seen for the first time starts on.
        result.insert({group, old == earlier.end() ? true : old->second});
    }
    return result;
}

speaker_mapping mapper::get_default_mappings(const measurements_table& measurements) const {
    speaker_mapping result;
    for (speaker_profile const* b : context.get_profiles(keys_of(measurements))) {
        const std::string name = filter_profile_name(std::string(b->name()), DEFAULT_NAME_LENGTH);
        if (measurements.contains(b)) {
            result.profile_enables.insert_or_assign(b, true);
            result.source_measurements.insert_or_assign(b, b);
            result.profile_names.insert_or_assign(b, name);
            // An empty earlier table makes each measured group start enabled. The source entry
            // must already be set, because it is read back here.
            result.spkr_enables.insert_or_assign(
                b, make_group_enables(measurements.at(result.source_measurements.at(b)), {}));
        } else {
            result.profile_enables.insert_or_assign(b, false);
            // No group enables are stored for an unmeasured profile; fill_missing_enables adds
            // them from the source once the profile is enabled.
            result.source_measurements.insert_or_assign(b, context.get_default_source(b));
            result.profile_names.insert_or_assign(b, name);
        }
    }
    return result;
}

speaker_mapping mapper::fill_missing_mappings(const speaker_mapping& mapping, const measurement_context&,
                                              const measurements_table& measurements) const {
    // The fresh defaults decide which keys exist. The loops below only overwrite values already
    // there, so entries for profiles or groups that are gone do not return.
    speaker_mapping result = get_default_mappings(measurements);
    for (const auto& [profile, enables] : mapping.spkr_enables) {
        auto mine = result.spkr_enables.find(profile);
        if (mine == result.spkr_enables.end()) continue;
        for (const auto& [group, value] : enables) {
            auto slot = mine->second.find(group);
            if (slot != mine->second.end()) slot->second = value;
        }
    }
    for (const auto& [profile, value] : mapping.profile_enables) {
        auto slot = result.profile_enables.find(profile);
        if (slot != result.profile_enables.end()) slot->second = value;
    }
    for (const auto& [profile, value] : mapping.profile_names) {
        auto slot = result.profile_names.find(profile);
        if (slot != result.profile_names.end()) slot->second = value;
    }
    for (const auto& [profile, source] : mapping.source_measurements) {
        auto slot = result.source_measurements.find(profile);
        // A source without measurements is refused and the default source stays, since the group
        // enables are later read from the source's measurements.
        if (slot != result.source_measurements.end() && measurements.contains(source)) slot->second = source;
    }
    return result;
}

speaker_mapping mapper::fill_missing_enables(const speaker_mapping& mapping, const measurement_context& ctx,
                                             const measurements_table& measurements) const {
    speaker_mapping result = mapping;
    for (speaker_profile const* p : ctx.get_profiles(keys_of(measurements))) {
        // The mapping must already hold each profile of the context, so fill_missing_mappings
        // belongs before this. Disabled profiles keep their group enables untouched.
        if (!result.profile_enables.at(p)) continue;
        const group_enables old = result.spkr_enables[p];
        // Measurements come from the source, not from the profile itself, so a profile that
        // borrows gets the groups its source has. The source must be measured.
        result.spkr_enables[p] = make_group_enables(measurements.at(result.source_measurements.at(p)), old);
    }
    return result;
}

}  // namespace qor::calculations
