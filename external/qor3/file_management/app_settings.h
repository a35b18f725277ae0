#pragma once
// The user's preferences, kept in "app_settings.json" in the configuration folder. The file is the
// only truth: every getter reads it again, every setter reads it, changes one value and writes the
// whole file back (as a complete new file, so a crash never leaves it empty or partial).

#include <cstdint>
#include <string>
#include <string_view>

namespace qor {

enum class app_mode : std::int32_t { wizard = 0, professional = 1 };

enum class language : std::int32_t { english = 0, chinese, spanish, german, french, italian, japanese };

// "en", "zh", "es", "de", "fr", "it", "jv"; "en" for a value outside the table.
std::string language_code_string(language value);

struct application_settings {
    bool is_demo_mode = false;
    bool is_opted_in_for_analytics = false;
    bool is_first_time_launch = true;
    bool beta_update = false;
    app_mode app_mode_value = app_mode::wizard;
    std::string version = "0.0.0";
    language language_code = language::english;
    std::string last_used_file_path;
    std::string last_used_export_pdf_file_path;
    std::int32_t grid_zoom = 100;

    friend bool operator==(const application_settings&, const application_settings&) = default;
};

class app_settings_controller {
public:
    explicit app_settings_controller(std::string_view working_path);

    application_settings& read_application_settings();
    void write_app_settings();

    std::string get_language_code_string();
    static std::string get_language_code_string(language value) { return language_code_string(value); }
    void set_language_code(language value);
    bool is_wizard_mode();
    void set_app_mode(app_mode value);
    bool is_first_time_launch();
    void set_first_time_launch(bool value);
    bool is_beta_update();
    std::string get_last_used_file_path();
    void set_last_used_file_path(std::string_view path);
    std::string get_last_used_export_pdf_file_path();
    void set_last_used_export_pdf_file_path(std::string_view path);
    int get_grid_zoom();
    void set_grid_zoom(int zoom);

    const std::string& settings_path() const { return settings_path_; }

private:
    template <typename F>
    void change(F&& edit);

    application_settings current_;
    application_settings defaults_;
    std::string settings_path_;
};

}  // namespace qor
