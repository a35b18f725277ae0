/*
 * Moves a profile from its speaker enables to finished equalization in three stages, each reading
 * tables the one before it wrote. Levelling remaps the source curves and sets levels, targeting
 * balances the curves and completes the customization, and optimizing fits the equalizers and
 * derives the resulting curves. The stages store their results in the document and then set the
 * profile's progress. The public operations wrap one stage each in a transaction, and they must be
 * called in that order for a new profile.
 */
#include "file_management/file_stages.h"

#include "calc/auto_detect.h"
#include "calc/bass_management.h"
#include "calc/level_calculators.h"
#include "calc/normalize_delays.h"
#include "calc/optimize.h"
#include "calc/remap_all.h"
#include "file_management/file_working_copy.h"

namespace qor {
namespace document_detail {

// Needs the profile's source and enables in the mapping, and combined curves under the source
// profile, which may differ from the profile itself. Measured delays are needed only when the
// document measures them.
void level_stage(file& doc, const calculations::calculator_base_args& args, speaker_profile const* profile) {
    using namespace calculations;
    speaker_profile const* source = doc.speaker_mapping.source_measurements.at(profile);
    const group_enables& enables = doc.speaker_mapping.spkr_enables.at(profile);
    doc.remapped_measurements.insert_or_assign(
        profile, remap_all(args)(doc.combined_measurements.at(source), profile, enables));
    speaker_curves& remapped = doc.remapped_measurements.at(profile);
    if (doc.measure_delays_ms) {
        doc.remapped_delays.insert_or_assign(profile, remap_all(args)(doc.delays_ms.at(source), profile, enables));
    }
    // Levels already held are handed to the calculator to be completed; new ones are computed only
    // when the profile has none.
    if (auto known = doc.levels.find(profile); known != doc.levels.end()) {
        known->second = fill_missing_levels(args)(known->second, remapped, profile);
    } else {
        doc.levels.insert_or_assign(profile, levels(args)(remapped, profile));
    }
    // Takes the remapped delays of all profiles, so the whole table is replaced and not just this
    // profile's entry.
    doc.normalized_delays = normalize_delays(args)(doc.distance_units, doc.speaker_mapping.source_measurements,
                                                   doc.remapped_delays);
    // Also lowers the stage: running this on a profile at done (7) puts it back to
    // customizing_levels (4), and the later stages have to run again.
    doc.profile_progress.insert_or_assign(profile, file_progress::customizing_levels);
}

void target_stage(file& doc, const calculations::calculator_base_args& args, speaker_profile const* profile) {
    using namespace calculations;
    const levels_t& lv = doc.levels.at(profile);
    doc.balanced_measurements.insert_or_assign(profile,
                                               balance_all(args)(doc.remapped_measurements.at(profile), lv, profile));
    auto known = doc.target_customizations_map.find(profile);
    // Null tells the calculator that there is no earlier customization to complete. The pointer
    // refers into the table, so the result is built separately and stored only afterwards.
    const customization_info* previous = known == doc.target_customizations_map.end() ? nullptr : &known->second;
    customization_info completed =
        fill_missing_customizations(args)(previous, doc.balanced_measurements.at(profile), lv, profile);
    doc.target_customizations_map.insert_or_assign(profile, std::move(completed));
    doc.profile_progress.insert_or_assign(profile, file_progress::customizing_targets);
}

void optimize_stage(file& doc, const calculations::calculator_base_args& args, speaker_profile const* profile) {
    optimize_stages(doc, args, {profile});
}

// The profiles must already have balanced curves, a customization and levels. The work is split in
// two loops so that all fits are collected before the single call that computes them.
void optimize_stages(file& doc, const calculations::calculator_base_args& args,
                     const std::vector<speaker_profile const*>& profiles) {
    using namespace calculations;
    std::vector<optimize::profile_fits> fits;
    for (speaker_profile const* profile : profiles) {
        const speaker_curves& balanced = doc.balanced_measurements.at(profile);
        const customization_info& customization = doc.target_customizations_map.at(profile);
        const levels_t& lv = doc.levels.at(profile);
        doc.bass_managed_measurements.insert_or_assign(profile,
                                                       make_bass_managed(args)(balanced, customization, lv, profile));
        doc.targets.insert_or_assign(profile, make_targets(args)(balanced, customization, lv, profile));
        // The fit points into the document's tables instead of copying. The balanced curves,
        // levels and customizations must therefore not be changed until the fits are computed;
        // this loop writes only to the bass-managed curves and the targets.
        fits.push_back({&balanced, doc.measurement_metadata.get_mic_eq_range(), &lv, &customization, profile});
    }
    std::vector<equalization_result> results = optimize(args)(fits);
    for (std::size_t i = 0; i < profiles.size(); ++i) {
        speaker_profile const* profile = profiles[i];
        // Results are matched to profiles by position, so fits[i], results[i] and profiles[i]
        // belong together.
        equalization_result& result = results[i];
        doc.channel_equalizations.insert_or_assign(profile, optimize_all(args)(result, profile));
        doc.equalizer_curves.insert_or_assign(profile, equalizer(args)(result));
        doc.equalized_measurements.insert_or_assign(profile,
                                                    equalizer(args)(doc.bass_managed_measurements.at(profile), result));
        // Moved last, since the three calculations above still read the result.
        doc.equalization_results.insert_or_assign(profile, std::move(result));
        doc.profile_progress.insert_or_assign(profile, file_progress::done);
    }
}

}  // namespace document_detail

void file::auto_level(calculator_args args, speaker_profile const* profile) {
    document_detail::transact(*this, [&](file& next) {
        document_detail::level_stage(next, args, profile);
        return false;
    });
}

void file::auto_target(calculator_args args, speaker_profile const* profile) {
    document_detail::transact(*this, [&](file& next) {
        document_detail::target_stage(next, args, profile);
        return false;
    });
}

void file::auto_optimize(calculator_args args, speaker_profile const* profile) {
    document_detail::transact(*this, [&](file& next) {
        document_detail::optimize_stage(next, args, profile);
        return false;
    });
}

}  // namespace qor
