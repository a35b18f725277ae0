/*
 * Checks how application settings travel between memory and app_settings.json in a temporary
 * folder. Constructing a controller in an empty folder writes the defaults, a setter writes the
 * full set of keys, and reads go back to the file. The file is therefore the state that
 * controllers share, and the tests also write it directly to feed a controller missing keys, odd
 * types or text that isn't JSON.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "file_management/app_settings.h"
#include "support/temp_folder.h"

using nlohmann::json;
using qor::app_settings_controller;
using qor::application_settings;
using qor::test::read_file;
using qor::test::write_file;

namespace {

class app_settings_test : public qor::test::temp_folder_test {
protected:
    std::filesystem::path file() const { return tmp / "app_settings.json"; }
    json on_disk() const { return json::parse(read_file(file())); }
    // Each value differs from its default, so a read that fell back to defaults can't pass for one
    // that used the file.
    static json full() {
        return json::parse(R"({"beta_update":true,"grid_zoom":120,"is_demo_mode":true,"is_first_time_launch":false,)"
                           R"("is_opted_in_for_analytics":true,"is_professional_app_mode":1,"language_code":3,)"
                           R"("last_used_export_pdf_file_path":"/p","last_used_file_path":"/f","version":"1.2.3"})");
    }
};

}  // namespace

TEST_F(app_settings_test, no_file_creates_defaults_and_reports_first_launch) {
    app_settings_controller c(tmp.str());
    // Compared as text, so the compact form and the sorted key order of nlohmann's objects are
    // fixed along with the values.
    EXPECT_EQ(read_file(file()),
              R"({"beta_update":false,"grid_zoom":100,"is_demo_mode":false,"is_first_time_launch":true,)"
              R"("is_opted_in_for_analytics":false,"is_professional_app_mode":0,"language_code":0,)"
              R"("last_used_export_pdf_file_path":"","last_used_file_path":"","version":"0.0.0"})");
    EXPECT_TRUE(c.is_first_time_launch());
    EXPECT_TRUE(c.is_wizard_mode());
}

TEST_F(app_settings_test, reading_table) {
    struct row {
        const char* what;
        std::function<void(json&)> edit;
        std::function<void(const application_settings&)> check;
    };
    const application_settings defaults;
    // A missing optional key or an out-of-range language falls back alone, while a missing version
    // or is_demo_mode, a wrong type or a non-object turns the whole result into defaults. Numbers
    // convert loosely: 4.9 becomes 4 (french), true becomes 1 and 1e300 stops at the largest
    // 32-bit int. A bool doesn't accept a number.
    const std::vector<row> rows = {
        {"missing optional keys", [](json& j) { for (auto k : {"grid_zoom", "language_code", "beta_update", "last_used_file_path", "last_used_export_pdf_file_path"}) j.erase(k); },
         [](const application_settings& s) {
             EXPECT_EQ(s.grid_zoom, 100);
             EXPECT_EQ(s.language_code, qor::language::english);
             EXPECT_FALSE(s.beta_update);
             EXPECT_EQ(s.last_used_file_path, "");
             // Still the value from the file: just the erased keys have fallen back.
             EXPECT_TRUE(s.is_demo_mode);
         }},
        {"missing version", [](json& j) { j.erase("version"); }, [&](const application_settings& s) { EXPECT_EQ(s, defaults); }},
        {"missing is_demo_mode", [](json& j) { j.erase("is_demo_mode"); }, [&](const application_settings& s) { EXPECT_EQ(s, defaults); }},
        {"language 7", [](json& j) { j["language_code"] = 7; }, [](const application_settings& s) { EXPECT_EQ(s.language_code, qor::language::english); }},
        {"language -1", [](json& j) { j["language_code"] = -1; }, [](const application_settings& s) { EXPECT_EQ(s.language_code, qor::language::english); }},
        {"language 4.9", [](json& j) { j["language_code"] = 4.9; }, [](const application_settings& s) { EXPECT_EQ(s.language_code, qor::language::french); }},
        {"mode 2 kept", [](json& j) { j["is_professional_app_mode"] = 2; }, [](const application_settings& s) { EXPECT_EQ(static_cast<int>(s.app_mode_value), 2); }},
        {"zoom true", [](json& j) { j["grid_zoom"] = true; }, [](const application_settings& s) { EXPECT_EQ(s.grid_zoom, 1); }},
        {"zoom 1e300 saturates", [](json& j) { j["grid_zoom"] = 1e300; }, [](const application_settings& s) { EXPECT_EQ(s.grid_zoom, 2147483647); }},
        {"demo as number", [](json& j) { j["is_demo_mode"] = 1; }, [&](const application_settings& s) { EXPECT_EQ(s, defaults); }},
        {"language as text", [](json& j) { j["language_code"] = "de"; }, [&](const application_settings& s) { EXPECT_EQ(s, defaults); }},
        {"not an object", [](json& j) { j = json::array({1}); }, [&](const application_settings& s) { EXPECT_EQ(s, defaults); }},
        {"unknown keys ignored", [](json& j) { j["extra"] = 5; }, [](const application_settings& s) { EXPECT_EQ(s.grid_zoom, 120); }},
    };
    app_settings_controller c(tmp.str());
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // A fresh copy for each row, so edits don't add up. The controller is shared, so it has to
        // read the file anew each time.
        json j = full();
        r.edit(j);
        write_file(file(), j.dump());
        r.check(c.read_application_settings());
    }
    write_file(file(), "{not json");
    EXPECT_EQ(c.read_application_settings(), defaults);
    // 9 is outside the accepted languages and gives the string for english, in line with the
    // table's fallback.
    EXPECT_EQ(app_settings_controller::get_language_code_string(static_cast<qor::language>(9)), "en");
}

TEST_F(app_settings_test, each_setter_writes_all_keys_keeping_the_others) {
    // Written before the controller exists, so the constructor has to leave an existing file's
    // values alone.
    write_file(file(), full().dump());
    app_settings_controller c(tmp.str());
    c.set_grid_zoom(130);
    json expected = full();
    expected["grid_zoom"] = 130;
    EXPECT_EQ(on_disk(), expected);
    c.set_language_code(qor::language::japanese);
    c.set_app_mode(qor::app_mode::wizard);
    c.set_first_time_launch(true);
    c.set_last_used_file_path("/docs/room.qor3");
    c.set_last_used_export_pdf_file_path("/docs/room.pdf");
    expected["language_code"] = 6;
    expected["is_professional_app_mode"] = 0;
    expected["is_first_time_launch"] = true;
    expected["last_used_file_path"] = "/docs/room.qor3";
    expected["last_used_export_pdf_file_path"] = "/docs/room.pdf";
    EXPECT_EQ(on_disk(), expected);
    EXPECT_EQ(c.get_language_code_string(), "jv");
}

TEST_F(app_settings_test, damaged_file_plus_one_setter_gives_defaults_plus_that_value) {
    app_settings_controller c(tmp.str());
    // Damaged after construction, so the setter meets a file it can't parse and must still leave a
    // complete, readable one.
    write_file(file(), "garbage");
    c.set_grid_zoom(75);
    application_settings expected;
    expected.grid_zoom = 75;
    EXPECT_EQ(c.read_application_settings(), expected);
}

TEST_F(app_settings_test, two_controllers_see_each_others_writes_and_reads_discard_unsaved_edits) {
    app_settings_controller a(tmp.str());
    app_settings_controller b(tmp.str());
    a.set_last_used_file_path("/x");
    // b was built before this write, so a value remembered from its construction would be empty
    // here.
    EXPECT_EQ(b.get_last_used_file_path(), "/x");
    // The returned settings can be edited in place, but get_grid_zoom reads the file again and the
    // 500 is lost.
    b.read_application_settings().grid_zoom = 500;  // not written
    EXPECT_EQ(b.get_grid_zoom(), 100);
}

TEST_F(app_settings_test, invalid_utf8_path_fails_the_write_and_keeps_the_previous_file) {
    app_settings_controller c(tmp.str());
    c.set_last_used_file_path("/good");
    const std::string before = read_file(file());
    // The bytes 0xff and 0xfe never occur in UTF-8, and nlohmann's dump throws on them by default.
    // The length of 6 is four characters plus these two. The old file must survive the failed
    // write, and the next getter brings /good back from it.
    c.set_last_used_file_path(std::string("/bad\xff\xfe", 6));
    EXPECT_EQ(read_file(file()), before);
    EXPECT_EQ(c.get_last_used_file_path(), "/good");
}
