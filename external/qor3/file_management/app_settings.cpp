/*
 * Converts the settings to and from JSON text and keeps them in one file. A read passes through
 * json::parse and from_json into current_, and falls back to the defaults when the file cannot be
 * opened or understood. A setter goes through change, which reads, edits and then writes current_
 * by way of to_json and the atomic writer. Read and write failures caught here go to the log and
 * are not returned to the caller.
 */
#include "file_management/app_settings.h"

#include <cmath>
#include <limits>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "foundation/atomic_file_writer.h"
#include "file_management/json/json_text.h"
#include "foundation/file_open.h"
#include "logging/local_logger.h"

namespace qor {
namespace {

mini_pals::logging::LocalLogger APP_SETTINGS("APP_SETTINGS");

using json = nlohmann::json;

// A number truncated toward zero into 32 bits; values beyond the range saturate.
std::int32_t truncate_to_int32(const json& value) {
    double d = 0.0;
    // is_number_integer is also true for unsigned values, so these are excluded here and read as
    // uint64 below; otherwise a value above the int64 range would turn negative.
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        d = static_cast<double>(value.get<std::int64_t>());
    } else if (value.is_number_unsigned()) {
        d = static_cast<double>(value.get<std::uint64_t>());
    } else {
        d = std::trunc(value.get<double>());
    }
    if (std::isnan(d)) {
        return 0;
    }
    // Clamping has to come before the cast, since converting an out-of-range double to an integer
    // is undefined. Both limits are exact as doubles: 3000000000 becomes 2147483647, and -2.9,
    // already truncated, gives -2.
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(d < lo ? lo : (d > hi ? hi : d));
}

// A missing key throws out_of_range, which read_application_settings turns into a full set of
// defaults.
const json& required(const json& object, const char* key) { return object.at(key); }

bool boolean(const json& value) {
    return value.get<bool>();  // type_error for anything but true or false
}

std::int32_t number(const json& value) {
    if (!value.is_number()) {
        throw json::type_error::create(302, "type must be number, but is " + std::string(value.type_name()), &value);
    }
    return truncate_to_int32(value);
}

// Five keys are required and the other five optional. An absent optional key takes its fallback,
// but one that is present with the wrong type throws, and the whole file is then rejected.
application_settings from_json(const json& j) {
    if (!j.is_object()) {
        throw json::type_error::create(302, "settings must be an object", &j);
    }
    application_settings s;
    s.version.clear();
    s.is_demo_mode = boolean(required(j, "is_demo_mode"));
    s.is_opted_in_for_analytics = boolean(required(j, "is_opted_in_for_analytics"));
    s.is_first_time_launch = boolean(required(j, "is_first_time_launch"));
    s.app_mode_value = static_cast<app_mode>(number(required(j, "is_professional_app_mode")));
    s.version = required(j, "version").get<std::string>();

    s.language_code = language::english;
    if (auto it = j.find("language_code"); it != j.end()) {
        const auto code = number(*it);
        // Only 0 to 6 name an enumerator, so 7 or -1 becomes English instead of an undefined
        // language.
        s.language_code = code >= 0 && code <= 6 ? static_cast<language>(code) : language::english;
    }
    s.grid_zoom = 100;
    if (auto it = j.find("grid_zoom"); it != j.end()) {
        // A boolean is accepted as 1 or 0 and has to be handled first, because number() throws for
        // it.
        s.grid_zoom = it->is_boolean() ? (it->get<bool>() ? 1 : 0) : number(*it);
    }
    s.last_used_file_path.clear();
    if (auto it = j.find("last_used_file_path"); it != j.end()) {
        s.last_used_file_path = it->get<std::string>();
    }
    s.last_used_export_pdf_file_path.clear();
    if (auto it = j.find("last_used_export_pdf_file_path"); it != j.end()) {
        s.last_used_export_pdf_file_path = it->get<std::string>();
    }
    s.beta_update = false;
    if (auto it = j.find("beta_update"); it != j.end()) {
        s.beta_update = boolean(*it);
    }
    return s;
}

// The keys and the numeric form of the enums must stay in step with from_json; a required key
// renamed on one side only would make every saved file unreadable.
json to_json(const application_settings& s) {
    return json{
        {"beta_update", s.beta_update},
        {"grid_zoom", s.grid_zoom},
        {"is_demo_mode", s.is_demo_mode},
        {"is_first_time_launch", s.is_first_time_launch},
        {"is_opted_in_for_analytics", s.is_opted_in_for_analytics},
        {"is_professional_app_mode", static_cast<std::int32_t>(s.app_mode_value)},
        {"language_code", static_cast<std::int32_t>(s.language_code)},
        {"last_used_export_pdf_file_path", s.last_used_export_pdf_file_path},
        {"last_used_file_path", s.last_used_file_path},
        {"version", s.version},
    };
}

}  // namespace

std::string language_code_string(language value) {
    // The order follows the language enumerators. A new language needs an entry here and a higher
    // upper bound both below and in from_json.
    static constexpr const char* codes[] = {"en", "zh", "es", "de", "fr", "it", "jv"};
    const auto index = static_cast<std::int32_t>(value);
    return index >= 0 && index <= 6 ? codes[index] : "en";
}

app_settings_controller::app_settings_controller(std::string_view working_path)
    : settings_path_(fmt::format("{}/app_settings.json", working_path)) {
    QOR_LOG_INFO(APP_SETTINGS, "working path {}", settings_path_);
    // What a session killed while writing left behind.
    remove_stale_temporary_files(settings_path_);
    auto in = open_file_for_read(settings_path_);
    if (!in.is_open()) {
        // write_app_settings saves current_, so the defaults must be in place first. When the file
        // does open, nothing is parsed here and current_ waits for the first read.
        current_ = defaults_;
        write_app_settings();
    }
}

// The returned reference is to current_, which the next getter or setter overwrites. The string
// getters return copies and so are not affected.
application_settings& app_settings_controller::read_application_settings() {
    // The result is replaced only after from_json has finished, so a bad file yields complete
    // defaults and never a mixture with values read before the error.
    application_settings result = defaults_;
    auto in = open_file_for_read(settings_path_);
    if (!in.is_open()) {
        QOR_LOG_INFO(APP_SETTINGS, "read error: file does not exist {}", settings_path_);
    } else {
        try {
            result = from_json(json::parse(in));
        } catch (const std::exception&) {
            QOR_LOG_INFO(APP_SETTINGS, "read error: file data corrupted {}", settings_path_);
        }
    }
    current_ = std::move(result);
    return current_;
}

// Saves current_ as it stands, without reading the file first.
void app_settings_controller::write_app_settings() {
    std::string text;
    try {
        // The text is complete before the file is touched, so a failed conversion leaves the old
        // file in place.
        text = to_json_text(to_json(current_));
    } catch (const std::exception&) {
        QOR_LOG_INFO(APP_SETTINGS, "write error: file data corrupted {}", settings_path_);
        return;
    }
    std::string reason;
    if (!write_file_atomically(settings_path_, text, &reason)) {
        QOR_LOG_INFO(APP_SETTINGS, "write error: could not open file {}", settings_path_);
        QOR_LOG_ERROR(APP_SETTINGS, "{}", reason);
    }
}

template <typename F>
void app_settings_controller::change(F&& edit) {
    // Reading first keeps values that something else has written to the file since the last call.
    // If the read fails, the edit is applied to the defaults.
    read_application_settings();
    // Editing a copy means that an exception in edit leaves current_ as it was read.
    application_settings copy = current_;
    edit(copy);
    current_ = std::move(copy);
    write_app_settings();
}

std::string app_settings_controller::get_language_code_string() {
    return language_code_string(read_application_settings().language_code);
}
void app_settings_controller::set_language_code(language value) {
    change([value](application_settings& s) { s.language_code = value; });
}
bool app_settings_controller::is_wizard_mode() { return read_application_settings().app_mode_value == app_mode::wizard; }
void app_settings_controller::set_app_mode(app_mode value) {
    change([value](application_settings& s) { s.app_mode_value = value; });
}
bool app_settings_controller::is_first_time_launch() { return read_application_settings().is_first_time_launch; }
void app_settings_controller::set_first_time_launch(bool value) {
    change([value](application_settings& s) { s.is_first_time_launch = value; });
}
bool app_settings_controller::is_beta_update() { return read_application_settings().beta_update; }
std::string app_settings_controller::get_last_used_file_path() { return read_application_settings().last_used_file_path; }
void app_settings_controller::set_last_used_file_path(std::string_view path) {
    // The lambda runs before change returns, so holding the view is enough as long as the caller's
    // text lives through this call.
    change([path](application_settings& s) { s.last_used_file_path = std::string(path); });
}
std::string app_settings_controller::get_last_used_export_pdf_file_path() {
    return read_application_settings().last_used_export_pdf_file_path;
}
void app_settings_controller::set_last_used_export_pdf_file_path(std::string_view path) {
    change([path](application_settings& s) { s.last_used_export_pdf_file_path = std::string(path); });
}
int app_settings_controller::get_grid_zoom() { return read_application_settings().grid_zoom; }
void app_settings_controller::set_grid_zoom(int zoom) {
    change([zoom](application_settings& s) { s.grid_zoom = zoom; });
}

}  // namespace qor
