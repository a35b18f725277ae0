/*
 * Carries a changed speaker mapping through a document's per-profile tables. The new mapping is
 * completed with its missing enables and stored, and the document is then compared against the
 * mapping it replaced: stale remapped data is dropped, progress is reset where needed and put in
 * device order. The comparison needs both mappings, so the old one is copied before the new one is
 * stored.
 */
#include "file_management/file_mapping_change.h"

#include <algorithm>
#include <vector>

#include "calc/mapper.h"
#include "file_management/file_progress_rules.h"
#include "file_management/file_working_copy.h"

namespace qor {
namespace document_detail {
namespace {

template <class V>
dictionary<speaker_profile const*, V> without(const dictionary<speaker_profile const*, V>& table,
                                              const std::vector<speaker_profile const*>& dropped) {
    dictionary<speaker_profile const*, V> kept;
    for (const auto& entry : table) {
        if (std::find(dropped.begin(), dropped.end(), entry.first) == dropped.end()) kept.insert(entry);
    }
    return kept;
}

}  // namespace

void apply_mapping_change(file& doc, const speaker_mapping& old, const target_capabilities& order) {
    const speaker_mapping& now = doc.speaker_mapping;
    std::vector<speaker_profile const*> enabled;
    for (const auto& [profile, on] : now.profile_enables) {
        if (on) enabled.push_back(profile);
    }
    auto is_enabled = [&enabled](speaker_profile const* p) {
        return std::find(enabled.begin(), enabled.end(), p) != enabled.end();
    };
    // A profile absent from either mapping's sources counts as changed, so its progress and
    // remapped data go.
    auto keeps_source = [&old, &now](speaker_profile const* p) {
        auto before = old.source_measurements.find(p);
        auto after = now.source_measurements.find(p);
        return before != old.source_measurements.end() && after != now.source_measurements.end() &&
               before->second == after->second;
    };
    auto dropped_from = [&](const auto& table) {
        std::vector<speaker_profile const*> dropped;
        for (const auto& entry : table) {
            if (!is_enabled(entry.first) || !keeps_source(entry.first)) dropped.push_back(entry.first);
        }
        return dropped;
    };

    // Dropping comes before the loop over the enabled profiles: a profile whose source changed is
    // then no longer found in the progress, and so is put at customizing_enables there.
    doc.profile_progress = without(doc.profile_progress, dropped_from(doc.profile_progress));
    // A profile whose source changed must go through its enables again; the enabled ones get there
    // below, and a disabled profile must not come back into the progress.
    doc.remapped_measurements = without(doc.remapped_measurements, dropped_from(doc.remapped_measurements));
    doc.remapped_delays = without(doc.remapped_delays, dropped_from(doc.remapped_delays));

    for (auto* profile : enabled) {
        auto before = old.profile_enables.find(profile);
        const bool same_enable = before != old.profile_enables.end() && before->second;
        auto progress = doc.profile_progress.find(profile);
        // Strictly above customizing_mappings: an already enabled profile at customizing_enables
        // (3) or customizing_targets (5) stays where it is, while one at measuring (1) or without
        // an entry is set to 3.
        const bool past_mappings =
            progress != doc.profile_progress.end() && progress->second > file_progress::customizing_mappings;
        if (!(same_enable && past_mappings)) {
            doc.profile_progress.insert_or_assign(profile, file_progress::customizing_enables);
        }
    }

    doc.profile_progress = in_device_order(doc.profile_progress, order);
    // A null current profile is replaced too. The first enabled profile follows the order of
    // profile_enables, not the device order just given to the progress.
    if (!is_enabled(doc.current_profile)) doc.current_profile = enabled.empty() ? nullptr : enabled.front();
}

void take_mapping(file& doc, const calculations::calculator_base_args& args, speaker_mapping mapping) {
    // Must be a copy, as the next line overwrites the member it is later compared with.
    const speaker_mapping old = doc.speaker_mapping;
    doc.speaker_mapping = calculations::mapper(args).fill_missing_enables(mapping, args.context, doc.measurements);
    apply_mapping_change(doc, old, doc.capabilities != nullptr ? *doc.capabilities : args.capabilities);
}

}  // namespace document_detail

void file::accept_and_update_mappings(calculator_args args, qor::speaker_mapping&& mapping) {
    document_detail::transact(*this, [&](file& next) {
        document_detail::take_mapping(next, args, std::move(mapping));
        return false;
    });
}

}  // namespace qor
