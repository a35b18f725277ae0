// Making a document read from a file usable again: its model's capabilities, its customisations
// held to what the device allows, and every derived member rebuilt as far as each profile got.

#include <algorithm>
#include <string>
#include <vector>

#include "calc/bass_management.h"
#include "calc/combine_all.h"
#include "calc/level_calculators.h"
#include "calc/mapper.h"
#include "calc/normalize_delays.h"
#include "calc/remap_all.h"
#include "device/target_profile_manager.h"
#include "file_management/customization_snapping.h"
#include "file_management/file.h"
#include "file_management/file_mapping_change.h"
#include "file_management/file_progress_rules.h"
#include "file_management/file_stages.h"
#include "file_management/file_working_copy.h"
#include "logging/outside_text.h"

namespace qor {
namespace {

// Thrown inside the working copy's transaction so that a damaged document is left as it was read.
struct missing_entry {
    // The text for the log, naming the profile and the entry it lacks.
    std::string what;
};

// What a profile at stage `c` needs the document to hold before it can be recalculated.
void require_entries(const file& doc, speaker_profile const* profile, file_progress c) {
    // Only builds the exception; the caller throws it. For levels the text reads: profile "<name>"
    // lacks its levels.
    auto lacks = [profile](const char* entry) {
        return missing_entry{"profile \"" + std::string(profile->name()) + "\" lacks its " + entry};
    };
    auto source = doc.speaker_mapping.source_measurements.find(profile);
    if (source == doc.speaker_mapping.source_measurements.end()) throw lacks("source measurements");
    // The requirements add up with the stage. A profile at customizing_levels (4) needs its
    // source, enables, measured curves, delays if they are measured, and levels, but no target
    // customization yet.
    if (c >= file_progress::customizing_enables) {
        if (!doc.speaker_mapping.spkr_enables.contains(profile)) throw lacks("speaker enables");
        if (!doc.combined_measurements.contains(source->second)) throw lacks("measured curves");
        if (doc.measure_delays_ms && !doc.delays_ms.contains(source->second)) throw lacks("measured delays");
    }
    if (c >= file_progress::customizing_levels && !doc.levels.contains(profile)) throw lacks("levels");
    if (c >= file_progress::customizing_targets && !doc.target_customizations_map.contains(profile)) {
        throw lacks("target customisation");
    }
}

}  // namespace

// Finds the model, then rebuilds the document in one transaction. The result is false for an
// unknown model, for a mapping that enables no profile and for a missing entry. A document without
// a context or with unfinished measurements still gives true, with its progress showing where the
// wizard has to resume.
bool file::validate(worker_threadpool& pool, qor::mini_pals::logging::LocalLogger const& logger) {
    target_profile const* model = target_profile_manager::LookupAnyByModel(measurement_metadata.get_code_name());
    if (model == nullptr) {
        QOR_LOG_ERROR(logger, "validate: unknown model \"{}\"",
                      mini_pals::logging::outside_text(measurement_metadata.get_code_name()));
        return false;
    }
    // Kept outside the lambda because the lambda's own return value goes to the transaction, not
    // to the caller.
    bool usable = true;
    auto recalculate = [&](file& next) {
        using namespace calculations;
        // Set first, because the calculator arguments, the completeness check and the profile
        // order below all use these capabilities.
        next.capabilities = &model->capabilities();
        const measurement_context* context = next.measurement_metadata.get_measurement_context();
        // Without a context there is no measurement to continue from, so the wizard starts over
        // with no progress and no current profile.
        if (context == nullptr) {
            next.profile_progress = {};
            next.current_profile = nullptr;
            return false;
        }
        const calculator_base_args args{pool, logger, *next.capabilities, *context};

        // Done before any recalculation, so that targets and fits are derived from the snapped
        // customizations and agree with what the document holds.
        for (auto& [profile, customization] : next.target_customizations_map) {
            snap_customization(customization, *context, profile);
        }

        const auto measured = next.measurement_metadata.get_measured_profiles();
        const auto complete = next.measurement_metadata.get_completed_profiles(next.capabilities, next.measurements,
                                                                               next.delays_ms, next.measure_delays_ms);
        bool incomplete = false;
        // The loop does not stop at the first gap: all incomplete profiles are put back to
        // measuring, and the complete ones still get their combined curves.
        for (auto* profile : measured) {
            if (std::find(complete.begin(), complete.end(), profile) == complete.end()) {
                next.profile_progress.insert_or_assign(profile, file_progress::measuring);
                incomplete = true;
            } else {
                next.combined_measurements.insert_or_assign(
                    profile, combine_all(args)(next.measurements.at(profile), profile));
            }
        }
        // One incomplete profile holds back the mapping and all later stages for the whole
        // document. The lowest stage then selects the profile to measure next.
        if (incomplete) {
            document_detail::set_current_profile(next);
            return false;
        }

        // Defaults are used only when the mapping has no enables at all; one that lists profiles
        // as disabled is kept as it is.
        if (next.speaker_mapping.profile_enables.empty()) {
            next.speaker_mapping = mapper(args).get_default_mappings(next.measurements);
        }
        // The mapping is passed as its own predecessor, so no source counts as changed. What
        // remains is tidying: disabled profiles and those without a source leave the progress, and
        // an enabled one at customizing_mappings (2) or lower is set to customizing_enables (3),
        // while one at 4 stays at 4.
        const qor::speaker_mapping same = next.speaker_mapping;
        document_detail::apply_mapping_change(next, same, *next.capabilities);
        // Each enabled profile has an entry by now, so an empty progress means that none is
        // enabled.
        if (next.profile_progress.empty()) {
            QOR_LOG_ERROR(logger, "validate: the speaker mapping enables no profile");
            usable = false;
            return false;
        }

        // A copy, because optimize_stage writes to the progress while the second loop runs over
        // the stages.
        const progress_map stages = next.profile_progress;
        // All profiles are checked before the first one is recalculated, so the lookups with at()
        // below find the entries they need.
        for (const auto& [profile, c] : stages) require_entries(next, profile, c);
        for (const auto& [profile, c] : stages) {
            speaker_profile const* source = next.speaker_mapping.source_measurements.at(profile);
            if (c >= file_progress::customizing_enables) {
                const group_enables& enables = next.speaker_mapping.spkr_enables.at(profile);
                next.remapped_measurements.insert_or_assign(
                    profile, remap_all(args)(next.combined_measurements.at(source), profile, enables));
                if (next.measure_delays_ms) {
                    next.remapped_delays.insert_or_assign(
                        profile, remap_all(args)(next.delays_ms.at(source), profile, enables));
                }
            }
            // The levels come from the document as they were read; only the curves and delays
            // derived from them are computed again.
            if (c >= file_progress::customizing_levels) {
                const levels_t& lv = next.levels.at(profile);
                next.balanced_measurements.insert_or_assign(
                    profile, balance_all(args)(next.remapped_measurements.at(profile), lv, profile));
                if (next.measure_delays_ms) {
                    next.normalized_delays.insert_or_assign(
                        profile,
                        normalize_delays(args)(next.remapped_delays.at(profile), next.distance_units, source));
                }
            }
            // Uses the balanced curves stored by the block above, which has run for this profile
            // because its stage is at least as high.
            if (c >= file_progress::customizing_targets) {
                const customization_info& customization = next.target_customizations_map.at(profile);
                const levels_t& lv = next.levels.at(profile);
                next.bass_managed_measurements.insert_or_assign(
                    profile,
                    make_bass_managed(args)(next.balanced_measurements.at(profile), customization, lv, profile));
                next.targets.insert_or_assign(
                    profile,
                    make_targets(args)(next.bass_managed_measurements.at(profile), customization, lv, profile));
            }
            // Only a finished profile has its fits computed again. One at calculate (6) has its
            // targets ready but waits for the user's next calculation.
            if (c == file_progress::done) document_detail::optimize_stage(next, args, profile);
        }
        document_detail::set_current_profile(next);
        return false;
    };
    // A profile's entry missing from a damaged file fails the whole document, as it was read.
    try {
        // Only a missing entry is turned into a false result here; other exceptions pass on to the
        // caller.
        document_detail::transact(*this, recalculate);
    } catch (const missing_entry& missing) {
        QOR_LOG_ERROR(logger, "validate: {}", mini_pals::logging::outside_text(missing.what));
        return false;
    }
    return usable;
}

}  // namespace qor
