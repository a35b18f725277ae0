// The accept operations through which the wizard's steps hand the user's input to the document.

#include <stdexcept>
#include <vector>

#include "calc/auto_detect.h"
#include "calc/combine_all.h"
#include "calc/mapper.h"
#include "calc/normalize_delays.h"
#include "device/target_profile_manager.h"
#include "file_management/file.h"
#include "file_management/file_progress_rules.h"
#include "file_management/file_stages.h"
#include "file_management/file_working_copy.h"
#include "file_management/json/json_time.h"

namespace qor {
namespace {

// What the wizard lookups throw for a key that is absent.
[[noreturn]] void missing_key() {
    // The same exception type as a standard container's at(), so a caller can handle both kinds of
    // failed lookup in one place.
    throw std::out_of_range("container does not have an element with the specified key");
}

}  // namespace

void file::accept_and_update_device_info(device_information device) { info = std::move(device); }

void file::accept_initial_measurement_context(std::unique_ptr<measurement_context> context, std::string code_name) {
    target_profile const* model = target_profile_manager::LookupAnyByModel(code_name);
    // Read before the context is moved away in the next statement. Without a context the document
    // keeps the unit it has.
    const qor::distance_units units = context ? context->get_distance_units() : distance_units;
    // The model lookup above and this call both use `code_name`, which is why it is moved only
    // afterwards.
    measurement_metadata.set_measurment_context_and_date(std::move(context), microsecond_now());
    measurement_metadata.set_code_name(std::move(code_name));
    distance_units = units;
    if (model != nullptr) {
        capabilities = &model->capabilities();
        measure_delays_ms = capabilities->measure_delays;
    }
}

// Stores what was measured so far, replacing the profile's earlier curves and delays. Neither the
// progress nor the combined curves are touched, so the profile stays at its stage.
void file::profile_measurement_partial_complete(speaker_profile const* profile, audio_measurements_metadata&& metadata,
                                                speaker_position_curves&& curves, speaker_values&& delays) {
    document_detail::transact(*this, [&](file& next) {
        next.measurements.insert_or_assign(profile, std::move(curves));
        next.delays_ms.insert_or_assign(profile, std::move(delays));
        next.measurement_metadata = std::move(metadata);
        // In this file true is returned by the two operations that put in new measurement
        // metadata, false by the others that go through transact.
        return true;
    });
}

void file::profile_measurement_complete(calculator_args args, speaker_profile const* profile,
                                        audio_measurements_metadata&& metadata, speaker_position_curves&& curves,
                                        speaker_values&& delays) {
    document_detail::transact(*this, [&](file& next) {
        next.measurements.insert_or_assign(profile, std::move(curves));
        next.delays_ms.insert_or_assign(profile, std::move(delays));
        // Reads the curves back from the working copy, so they have to be stored first.
        next.combined_measurements.insert_or_assign(
            profile, calculations::combine_all(args)(next.measurements.at(profile), profile));
        next.profile_progress.at(profile) = file_progress::customizing_mappings;
        // The default mapping is made from the measurements of all profiles. With two profiles,
        // finishing the first leaves the lowest progress at measuring and skips this; finishing
        // the second runs it and replaces the whole mapping.
        if (next.get_min_progress() >= file_progress::customizing_mappings) {
            next.speaker_mapping = calculations::mapper(args).get_default_mappings(next.measurements);
        }
        // Has to follow the progress change, as the current profile is chosen by lowest progress.
        document_detail::set_current_profile(next);
        // Last, once nothing can fail any more: the argument's context object is the one kept.
        next.measurement_metadata = std::move(metadata);
        return true;
    });
}

void file::accept_remeasurements(speaker_profile const* profile, const remeasure_choice& choice) {
    // Every check before the first change: a speaker without curves must leave all curves in place.
    const speaker_position_curves& measured = measurements.at(profile);
    if (!profile_progress.contains(profile)) missing_key();
    for (const auto& [spkr, positions] : choice) {
        // Only a speaker with at least one position set to true must have curves; one whose flags
        // are all false may be absent.
        bool marked = false;
        for (const auto& [position, again] : positions) marked = marked || again;
        if (marked && !measured.contains(spkr)) missing_key();
    }
    document_detail::transact(*this, [&](file& next) {
        speaker_position_curves& curves = next.measurements.at(profile);
        for (const auto& [spkr, positions] : choice) {
            auto found = curves.find(spkr);
            // Reached only for a speaker without a set flag, since the check above has thrown for
            // the others.
            if (found == curves.end()) continue;
            calculations::position_curves kept;
            for (auto& [position, curve] : found->second) {
                auto flag = positions.find(position);
                // A position that the choice does not name, or names with false, keeps its curve.
                // With A true, B false and C not named, B and C stay. The curves can be moved
                // because the map they come from is replaced right after the loop.
                if (flag == positions.end() || !flag->second) kept.insert({position, std::move(curve)});
            }
            found->second = std::move(kept);
        }
        // The profile goes back to measuring even when no flag was set.
        next.profile_progress.at(profile) = file_progress::measuring;
        document_detail::set_current_profile(next);
        return false;
    });
}

void file::accept_and_update_enables(calculator_args args, speaker_profile const* profile, group_enables&& enables) {
    document_detail::transact(*this, [&](file& next) {
        (void)next.profile_progress.at(profile);
        // The new enables go in before the level stage runs on the same working copy. If that
        // stage throws, the document is unchanged, but `enables` may already have been moved from.
        next.speaker_mapping.spkr_enables.insert_or_assign(profile, std::move(enables));
        document_detail::level_stage(next, args, profile);
        return false;
    });
}

void file::accept_and_update_levels(calculator_args args, speaker_profile const* profile, levels_t&& new_levels,
                                    speaker_curves&& balanced, qor::distance_units units) {
    document_detail::transact(*this, [&](file& next) {
        using namespace calculations;
        (void)next.profile_progress.at(profile);
        auto known = next.target_customizations_map.find(profile);
        const customization_info* previous = known == next.target_customizations_map.end() ? nullptr : &known->second;
        // Uses the new levels and balanced curves, so it must come before they are moved into the
        // working copy. `previous` points into the map that the next statement changes and is not
        // used after it.
        customization_info completed = fill_missing_customizations(args)(previous, balanced, new_levels, profile);
        next.target_customizations_map.insert_or_assign(profile, std::move(completed));
        next.levels.insert_or_assign(profile, std::move(new_levels));
        next.balanced_measurements.insert_or_assign(profile, std::move(balanced));
        next.distance_units = units;
        // Recomputed for the whole document and not just this profile, because the unit is shared
        // by all profiles.
        next.normalized_delays =
            normalize_delays(args)(units, next.speaker_mapping.source_measurements, next.remapped_delays);
        // Also takes a profile that was further along back to customizing_targets, as its later
        // results rest on the old levels.
        next.profile_progress.insert_or_assign(profile, file_progress::customizing_targets);
        return false;
    });
}

void file::accept_and_update_targets(calculator_args, speaker_profile const* profile, customization_info&& info) {
    (void)profile_progress.at(profile);
    (void)balanced_measurements.at(profile);
    (void)levels.at(profile);
    // The lookups above throw for a profile without progress, balanced curves or levels before any
    // working copy is made. Nothing is recalculated here; progress at calculate is a stage from
    // which auto_optimize can go on.
    document_detail::transact(*this, [&](file& next) {
        next.target_customizations_map.insert_or_assign(profile, std::move(info));
        next.profile_progress.insert_or_assign(profile, file_progress::calculate);
        return false;
    });
}

}  // namespace qor
