#pragma once
// What a changed speaker mapping does to the document: disabled profiles leave the progress and
// their remapped data goes, a profile whose source measurement changed or that is newly enabled
// goes back to the speaker-group enables, and an unchanged profile keeps its stage.

#include "file_management/file.h"

namespace qor::document_detail {

// `doc.speaker_mapping` is the new mapping, `old` the one it replaced. The progress is left in
// the device's profile order (`order`); a current profile that is no longer enabled becomes the
// first enabled profile, or null when none is.
void apply_mapping_change(file& doc, const speaker_mapping& old, const target_capabilities& order);

// The enables completed from the measurements, then applied as a change against the mapping held
// before.
void take_mapping(file& doc, const calculations::calculator_base_args& args, speaker_mapping mapping);

}  // namespace qor::document_detail
