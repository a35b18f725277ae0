// A changed measurement configuration: what the new plan no longer names goes, and everything
// derived is recomputed as far as the lowest progress allows.

#include "calc/auto_detect.h"
#include "calc/bass_management.h"
#include "calc/combine_all.h"
#include "calc/level_calculators.h"
#include "calc/mapper.h"
#include "calc/normalize_delays.h"
#include "calc/remap_all.h"
#include "file_management/file.h"
#include "file_management/file_mapping_change.h"
#include "file_management/file_progress_rules.h"
#include "file_management/file_working_copy.h"
#include "file_management/json/json_time.h"

namespace qor {

void file::accept_and_update_measurement_context(calculator_args args, std::unique_ptr<measurement_context> context) {
    document_detail::transact(*this, [&](file& next) {
        using namespace calculations;
        const measurement_context* current = next.measurement_metadata.get_measurement_context();
        // An equal context changes no curve or derived table. The progress is still rebuilt,
        // because it also depends on which planned curves and delays the document holds now.
        if (current != nullptr && context != nullptr && context->equals(*current)) {
            next.profile_progress = document_detail::progress_from_plan(next, next.measurement_metadata);
            document_detail::set_current_profile(next);
            return false;
        }

        // The document takes ownership here and `current` is not used again; the pointer is
        // fetched anew below. A null context also gets this far, and the exception then ends the
        // operation before any measurement is discarded.
        next.measurement_metadata.set_measurment_context_and_date(std::move(context), microsecond_now());
        const measurement_context* taken = next.measurement_metadata.get_measurement_context();
        if (taken == nullptr) throw std::invalid_argument("accept_and_update_measurement_context: no context given");

        next.measurements = next.measurement_metadata.discard_unused_measurements(std::move(next.measurements));
        next.delays_ms = next.measurement_metadata.discard_unused_delays(std::move(next.delays_ms));
        next.distance_units = taken->get_distance_units();
        // A planned curve or delay that is missing puts its profile at measuring, which keeps the
        // minimum below all the stage checks that follow.
        next.profile_progress = document_detail::progress_from_plan(next, next.measurement_metadata);

        // The calculators must work with the context just taken, not with the one the caller's
        // arguments carry.
        const calculator_base_args with_new{args.pool, args.logger, args.capabilities, *taken};
        // The lowest profile decides for the whole document: with stages {calculate, measuring}
        // the minimum is 1, so nothing below is recomputed. An empty progress counts as
        // customizing_context and skips these blocks as well.
        if (next.get_min_progress() >= file_progress::customizing_mappings) {
            next.combined_measurements = combine_all(with_new)(next.measurements);
            document_detail::take_mapping(
                next, with_new,
                mapper(with_new).fill_missing_mappings(next.speaker_mapping, *taken, next.measurements));
        }
        // The minimum is asked for again because take_mapping can move it: a newly enabled profile
        // enters at customizing_enables (3), and this block is then skipped.
        if (next.get_min_progress() >= file_progress::customizing_levels) {
            next.remapped_measurements = remap_all(with_new)(next.combined_measurements, next.speaker_mapping);
            next.remapped_delays = remap_all(with_new)(next.delays_ms, next.speaker_mapping);
            next.levels = fill_missing_levels(with_new)(next.levels, next.remapped_measurements);
            next.balanced_measurements = balance_all(with_new)(next.remapped_measurements, next.levels);
            next.normalized_delays = normalize_delays(with_new)(
                next.distance_units, next.speaker_mapping.source_measurements, next.remapped_delays);
        }
        if (next.get_min_progress() >= file_progress::customizing_targets) {
            next.target_customizations_map = fill_missing_customizations(with_new)(
                next.target_customizations_map, next.balanced_measurements, next.levels);
            next.bass_managed_measurements = make_bass_managed(with_new)(
                next.balanced_measurements, next.target_customizations_map, next.levels);
            next.targets =
                make_targets(with_new)(next.balanced_measurements, next.target_customizations_map, next.levels);
        }
        // The equalization results are not recomputed here, so a profile at done (7) goes back to
        // calculate (6); lower stages are unchanged.
        for (auto& [profile, progress] : next.profile_progress) {
            if (progress > file_progress::calculate) progress = file_progress::calculate;
        }
        // Runs after the cap, which can create ties: {done, calculate} has become two entries at
        // calculate, and the first one wins.
        document_detail::set_current_profile(next);
        return true;
    });
}

}  // namespace qor
