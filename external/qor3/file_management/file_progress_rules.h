#pragma once
// The rules by which the document's per-profile progress moves: which profile the wizard works on
// next, the progress rebuilt from a measurement plan, and the device's order of the profiles.

#include "file_management/file.h"

namespace qor::document_detail {

// The profile of the first entry with the lowest progress; null without entries.
speaker_profile const* lowest_progress_profile(const persisted_file::progress_map& progress);
void set_current_profile(file& doc);

// Profiles the plan still names keep their progress (in plan order); a profile with a planned
// curve or (when delays are measured) a planned delay missing is at measuring.
persisted_file::progress_map progress_from_plan(const file& doc, const audio_measurements_metadata& metadata);

// Entries in the order of the device's profile list; profiles the list lacks follow, in their
// earlier order.
persisted_file::progress_map in_device_order(const persisted_file::progress_map& progress,
                                             const target_capabilities& capabilities);

}  // namespace qor::document_detail
