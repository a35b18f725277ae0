#pragma once
// The three calculation stages of one profile, working in place on a document (the public
// operations run them on a working copy).

#include "file_management/file.h"

namespace qor::document_detail {

// customizing_enables -> customizing_levels.
void level_stage(file& doc, const calculations::calculator_base_args& args, speaker_profile const* profile);
// customizing_levels -> customizing_targets.
void target_stage(file& doc, const calculations::calculator_base_args& args, speaker_profile const* profile);
// customizing_targets or calculate -> done.
void optimize_stage(file& doc, const calculations::calculator_base_args& args, speaker_profile const* profile);

}  // namespace qor::document_detail
