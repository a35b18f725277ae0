/*
 * Derives the wizard's position from the per-profile progress map. The extremes and the next
 * profile to work on come from plain scans of the map, while the other functions return new maps,
 * either rebuilt from a measurement plan or sorted by the device's profile list. Entry order
 * matters throughout, because the first entry wins when several share the lowest stage.
 */
#include "file_management/file_progress_rules.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace qor {
namespace {

template <class Better>
file_progress extreme_progress(const persisted_file::progress_map& progress, Better better) {
    // No entries means nothing has been started, so both the minimum and the maximum report the
    // first stage.
    if (progress.empty()) return file_progress::customizing_context;
    file_progress found = progress.begin()->second;
    for (const auto& [profile, value] : progress) {
        if (better(value, found)) found = value;
    }
    return found;
}

}  // namespace

file_progress file::get_max_progress() const {
    return extreme_progress(profile_progress, [](file_progress a, file_progress b) { return a > b; });
}

file_progress file::get_min_progress() const {
    return extreme_progress(profile_progress, [](file_progress a, file_progress b) { return a < b; });
}

namespace document_detail {

speaker_profile const* lowest_progress_profile(const persisted_file::progress_map& progress) {
    speaker_profile const* found = nullptr;
    file_progress lowest{};
    for (const auto& [profile, value] : progress) {
        // The strict comparison keeps the earliest of equals: with A at 4, B at 3 and C at 3 the
        // result is B.
        if (found == nullptr || value < lowest) {
            found = profile;
            lowest = value;
        }
    }
    return found;
}

void set_current_profile(file& doc) { doc.current_profile = lowest_progress_profile(doc.profile_progress); }

persisted_file::progress_map progress_from_plan(const file& doc, const audio_measurements_metadata& metadata) {
    const auto* context = metadata.get_measurement_context();
    const std::vector<measurement_info> plan =
        context ? context->get_measurement_plan() : std::vector<measurement_info>{};
    persisted_file::progress_map rebuilt;
    // First pass: earlier progress is carried over in the order in which the plan first names the
    // profiles. Without a context the plan is empty, and so is the result.
    for (const auto& step : plan) {
        auto old = doc.profile_progress.find(step.profile);
        if (old != doc.profile_progress.end() && !rebuilt.contains(step.profile)) {
            rebuilt.insert({step.profile, old->second});
        }
    }
    for (const auto& step : plan) {
        bool missing = true;
        if (auto profile = doc.measurements.find(step.profile); profile != doc.measurements.end()) {
            if (auto spkr = profile->second.find(step.speaker); spkr != profile->second.end()) {
                missing = !spkr->second.contains(step.position);
            }
        }
        if (!missing && doc.measure_delays_ms) {
            auto delays = doc.delays_ms.find(step.profile);
            missing = delays == doc.delays_ms.end() || !delays->second.contains(step.speaker);
        }
        // One missing step is enough: a profile carried over at customizing_targets drops to
        // measuring if a single planned position has no curve. A profile without earlier progress
        // gets its entry here, and none if nothing is missing.
        if (missing) rebuilt.insert_or_assign(step.profile, file_progress::measuring);
    }
    return rebuilt;
}

persisted_file::progress_map in_device_order(const persisted_file::progress_map& progress,
                                             const target_capabilities& capabilities) {
    const auto& order = capabilities.profiles;
    // A profile the device does not list gets the list's length as its rank and so sorts last.
    // With the list P, Q, the entries X, Q, P become P, Q, X.
    auto rank = [&order](speaker_profile const* profile) {
        return static_cast<std::size_t>(std::find(order.begin(), order.end(), profile) - order.begin());
    };
    std::vector<std::pair<speaker_profile const*, file_progress>> entries(progress.begin(), progress.end());
    std::stable_sort(entries.begin(), entries.end(),
                     [&rank](const auto& a, const auto& b) { return rank(a.first) < rank(b.first); });
    persisted_file::progress_map sorted;
    for (auto& entry : entries) sorted.insert(std::move(entry));
    return sorted;
}

}  // namespace document_detail
}  // namespace qor
