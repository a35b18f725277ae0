// Running the stages without new input: one profile up to the stage a screen shows, or every
// profile that is far enough on to the end.

#include <vector>

#include "file_management/file.h"
#include "file_management/file_mapping_change.h"
#include "file_management/file_stages.h"
#include "file_management/file_working_copy.h"

namespace qor {

void file::perform_all_calculations_to(calculator_args args, speaker_profile const* profile, file_progress wanted) {
    document_detail::transact(*this, [&](file& next) {
        auto progress = [&next, profile] { return next.profile_progress.at(profile); };
        file_progress c = progress();
        if (c > wanted) return false;
        if (c == file_progress::customizing_enables || !next.levels.contains(profile)) {
            document_detail::level_stage(next, args, profile);
            c = progress();
            if (c > wanted) return false;
        }
        if (c == file_progress::customizing_levels || !next.target_customizations_map.contains(profile)) {
            document_detail::target_stage(next, args, profile);
            c = progress();
            if (c > wanted) return false;
        }
        if (c == file_progress::customizing_targets || c == file_progress::calculate ||
            !next.equalization_results.contains(profile)) {
            document_detail::optimize_stage(next, args, profile);
        }
        return false;
    });
}

void file::perform_all_calculations(calculator_args args) {
    document_detail::transact(*this, [&](file& next) {
        document_detail::take_mapping(next, args, next.speaker_mapping);
        const progress_map stages = next.profile_progress;
        // The levels and targets profile by profile; then every profile's fits at once, so the
        // pool has all of them to spread over its workers.
        std::vector<speaker_profile const*> to_optimize;
        for (const auto& [profile, at] : stages) {
            file_progress c = at;
            if (c == file_progress::customizing_enables) {
                document_detail::level_stage(next, args, profile);
                c = next.profile_progress.at(profile);
            }
            if (c == file_progress::customizing_levels) {
                document_detail::target_stage(next, args, profile);
                c = next.profile_progress.at(profile);
            }
            if (c == file_progress::customizing_targets || c == file_progress::calculate) to_optimize.push_back(profile);
        }
        if (!to_optimize.empty()) document_detail::optimize_stages(next, args, to_optimize);
        return false;
    });
}

}  // namespace qor
