#pragma once
// What the curve viewer shows: one speaker of one profile of the open document, and which of its
// curves. The viewer's rows write these fields directly.

#include <vector>

#include "foundation/speaker_model.h"

namespace qor {
struct file;
}

namespace qor3_qml_cpp {

struct curve_viewer_settings {
    qor::speaker_profile const* profile = nullptr;
    qor::speaker const* speaker = nullptr;
    std::vector<qor::speaker_profile const*> profiles;
    std::vector<qor::speaker const*> speakers;
    bool show_all_positions = false;
    bool show_combined = false;
    bool show_levelled = true;
    bool show_bass_managed = true;
    bool show_target = true;
    bool show_corrected = true;
    bool show_adjustment = false;
    qor::file* document = nullptr;
};

}  // namespace qor3_qml_cpp
