#pragma once
// The sections a PDF report is to hold: one switch each, passed by value to the export.

namespace qor {

struct pdf_settings {
    bool show_graphs = true;
    bool show_title_page = true;
    bool show_speaker_profile_settings = true;
    bool show_level_settings = true;
    bool show_speaker_enabled_settings = true;
    bool show_target_settings = true;

    bool operator==(const pdf_settings&) const = default;
};

}  // namespace qor
