#pragma once
// The correction document the application has open: the saved record together with everything
// the correction calculations derive from it. The wizard hands each finished step to one of the
// accept operations, which stores the user's input, recomputes at once what that input
// invalidates and moves the per-profile progress on or back; the stage operations bring a
// profile's calculations forward without new input; validate makes a document read from a file
// usable again.
//
// Every operation is all or nothing: it computes into a working copy and takes the result over
// only when nothing failed, so an exception leaves the document exactly as it was. The measurement
// context object stays where it is unless the operation replaces it (customisation rows may point
// into it).
//
// No lock: callers run one operation at a time and do not read the document while one runs. The
// calculations inside an operation wait for every worker-pool task they start. The document writes
// no log lines of its own.

#include <memory>
#include <string>

#include "calc/calc_tables.h"
#include "calc/calculator_base.h"
#include "calc/customization_info.h"
#include "calc/distance_units.h"
#include "calc/equalization_result.h"
#include "calc/levels.h"
#include "calc/measurement_context.h"
#include "calc/optimize.h"
#include "calc/speaker_mapping.h"
#include "calc/target_capabilities.h"
#include "file_management/audio_measurements_metadata.h"
#include "file_management/device_information.h"
#include "file_management/file_progress.h"
#include "file_management/persisted_file.h"
#include "foundation/dictionary.h"
#include "foundation/speaker_model.h"
#include "foundation/worker_threadpool.h"
#include "logging/local_logger.h"

namespace qor {

struct file : persisted_file {
    using calculator_args = calculations::calculator_base_args;
    using profile_curves = calculations::profile_curves;
    using profile_values = calculations::profile_values;
    using speaker_curves = calculations::speaker_curves;
    using speaker_values = calculations::speaker_values;
    using speaker_position_curves = calculations::speaker_position_curves;
    using group_enables = calculations::group_enables;
    using rate_equalizations = calculations::rate_equalizations;
    using channel_equalizations_map = calculations::channel_equalizations_map;
    // Per profile: the optimiser's result (its sections and error figures), not the equalisers.
    using equalization_results_map = dictionary<speaker_profile const*, equalization_result>;
    // Per speaker and position: whether that curve is to be measured again.
    using remeasure_choice = dictionary<speaker const*, dictionary<measurement_position const*, bool>>;

    // The record's members come first (persisted_file); the rest is derived and never saved.

    // The profile the wizard works on next: the first profile with the lowest progress.
    speaker_profile const* current_profile = nullptr;
    // Of the document's model; null until the model is known.
    target_capabilities const* capabilities = nullptr;
    // Per profile and speaker, the average over the measured positions.
    profile_curves combined_measurements;
    // Per profile, the combined curves of its source profile limited to its enabled groups.
    profile_curves remapped_measurements;
    profile_values remapped_delays;
    // Remapped curves with each speaker's level offset applied.
    profile_curves balanced_measurements;
    // Balanced curves with the crossover filters applied.
    profile_curves bass_managed_measurements;
    profile_curves targets;
    // Device distances per speaker, in distance_units.
    profile_values normalized_delays;
    channel_equalizations_map channel_equalizations;
    // The response of each speaker's optimised filters.
    profile_curves equalizer_curves;
    equalization_results_map equalization_results;
    // Bass-managed curves with the optimised filters applied.
    profile_curves equalized_measurements;

    // An empty document: no progress, no current profile, no capabilities.
    file() = default;
    // A document read from a file; validate() rebuilds what is derived.
    explicit file(persisted_file record) : persisted_file(std::move(record)) {}

    // A copy owns a clone of the measurement context.
    file(const file&) = default;
    file(file&&) noexcept = default;
    file& operator=(const file&) = default;
    file& operator=(file&&) noexcept = default;
    ~file() = default;

    // ---- progress -------------------------------------------------------------------------
    // The highest/lowest progress of any profile; customizing_context when there is none.
    file_progress get_max_progress() const;
    file_progress get_min_progress() const;

    // ---- accepting the user's input -------------------------------------------------------
    void accept_and_update_device_info(device_information device);
    // Takes the device's first context (dated now) and its model; an unknown model leaves the
    // capabilities and the delay flag as they were.
    void accept_initial_measurement_context(std::unique_ptr<measurement_context> context, std::string code_name);
    // A changed configuration: curves the plan no longer names are dropped, the progress is
    // rebuilt from the plan and what depends on it is recomputed as far as the lowest progress
    // allows. Without a current context the new one is simply taken.
    void accept_and_update_measurement_context(calculator_args args, std::unique_ptr<measurement_context> context);
    void accept_and_update_mappings(calculator_args args, qor::speaker_mapping&& mapping);
    // The measurement screen left the profile before it was finished.
    void profile_measurement_partial_complete(speaker_profile const* profile, audio_measurements_metadata&& metadata,
                                              speaker_position_curves&& curves, speaker_values&& delays);
    void profile_measurement_complete(calculator_args args, speaker_profile const* profile,
                                      audio_measurements_metadata&& metadata, speaker_position_curves&& curves,
                                      speaker_values&& delays);
    // Drops the chosen curves so that they are measured again. Every chosen speaker must have
    // curves (std::out_of_range otherwise, and nothing changes).
    void accept_remeasurements(speaker_profile const* profile, const remeasure_choice& choice);
    void accept_and_update_enables(calculator_args args, speaker_profile const* profile, group_enables&& enables);
    void accept_and_update_levels(calculator_args args, speaker_profile const* profile, levels_t&& new_levels,
                                  speaker_curves&& balanced, qor::distance_units units);
    void accept_and_update_targets(calculator_args args, speaker_profile const* profile, customization_info&& info);

    // ---- calculation stages ---------------------------------------------------------------
    // customizing_enables -> customizing_levels: remapped curves and delays, levels, distances.
    void auto_level(calculator_args args, speaker_profile const* profile);
    // customizing_levels -> customizing_targets: balanced curves, completed customisation.
    void auto_target(calculator_args args, speaker_profile const* profile);
    // customizing_targets or calculate -> done: the optimised equalisers and their curves.
    void auto_optimize(calculator_args args, speaker_profile const* profile);
    // Runs the profile's stages until its progress is beyond `wanted` (or it is done).
    void perform_all_calculations_to(calculator_args args, speaker_profile const* profile, file_progress wanted);
    // Completes the mapping, then brings every profile at customizing_enables or beyond to done.
    void perform_all_calculations(calculator_args args);
    // After opening: looks the model up, snaps the customisations to what the device allows and
    // rebuilds the derived members. False when the model is unknown or a profile lacks an entry
    // its stage needs (a damaged file; nothing changes either way), or no enabled profile is
    // left; the reason is logged through `logger`. A recalculation that fails on the entries'
    // contents still throws.
    bool validate(worker_threadpool& pool, qor::mini_pals::logging::LocalLogger const& logger);
};

}  // namespace qor
