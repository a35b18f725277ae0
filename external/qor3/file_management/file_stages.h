#pragma once
// The three calculation stages of one profile, working in place on a document (the public
// operations run them on a working copy).

#include <vector>

#include "file_management/file.h"

namespace qor::document_detail {

// customizing_enables -> customizing_levels.
void level_stage(file& doc, const calculations::calculator_base_args& args, speaker_profile const* profile);
// customizing_levels -> customizing_targets.
void target_stage(file& doc, const calculations::calculator_base_args& args, speaker_profile const* profile);
// customizing_targets or calculate -> done.
void optimize_stage(file& doc, const calculations::calculator_base_args& args, speaker_profile const* profile);
// The same for several profiles at once, their fits as one batch on the pool.
void optimize_stages(file& doc, const calculations::calculator_base_args& args,
                     const std::vector<speaker_profile const*>& profiles);

}  // namespace qor::document_detail
