// The application's start-up, one scenario per process: each runs the start-up driver (the real
// start-up function, in-process) under its own X server, in fresh HOME and XDG folders, and
// checks what the driver saw of the windows, the settings file and the exit.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "file_management/app_settings.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

struct run_result {
    int exit_code = -1;
    std::string output;
    std::map<std::string, std::string> facts;

    std::string operator[](const std::string& name) const {
        auto it = facts.find(name);
        return it == facts.end() ? "<no fact " + name + ">" : it->second;
    }
    bool has(const std::string& name) const { return facts.count(name) != 0; }
};

class start_up_test : public ::testing::Test {
protected:
    fs::path config() const { return home_.path() / "config" / "QOR Talvane"; }
    fs::path settings_file() const { return config() / "app_settings.json"; }

    run_result run(const std::string& scenario, const std::string& driver = QOR_STARTUP_DRIVER) {
        const fs::path runtime = home_.path() / "runtime";
        fs::create_directories(runtime);
        ::chmod(runtime.c_str(), 0700);
        const std::string shots = std::string(QOR_UI_SHOTS_DIR) + "/" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/" +
                                  std::to_string(++runs_) + "_" + scenario;
        const std::string h = home_.str();
        const qor::test::child_result r = qor::test::run_child(
            {"/usr/bin/env", "HOME=" + h, "XDG_CONFIG_HOME=" + h + "/config", "XDG_DATA_HOME=" + h + "/data",
             "XDG_CACHE_HOME=" + h + "/cache", "XDG_RUNTIME_DIR=" + runtime.string(),
             // A Qt Quick window leaves LeakSanitizer reports from libdbus, ICU and Mesa behind.
             "ASAN_OPTIONS=detect_leaks=0", "QT_QPA_PLATFORM=xcb", QOR_XVFB_RUN, "-a", "-s",
             "-screen 0 1280x1024x24", driver, scenario, shots});
        run_result result{r.exit_code, r.output, {}};
        std::istringstream lines(r.output);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("FACT ", 0) == 0) {
                const auto eq = line.find('=');
                result.facts[line.substr(5, eq - 5)] = line.substr(eq + 1);
            }
        }
        return result;
    }

    // A settings file as a user who has been through the first launch has it.
    void write_settings(int language_code) {
        fs::create_directories(config());
        {
            qor::app_settings_controller settings(config().string());
            settings.set_first_time_launch(false);
        }
        auto j = nlohmann::json::parse(qor::test::read_file(settings_file()));
        j["language_code"] = language_code;
        qor::test::write_file(settings_file(), j.dump());
    }

    qor::test::temp_folder home_;
    int runs_ = 0;
};

// The licence list as the window shows it: an empty line, then the lines beginning with "-"
// among lines 5 to 81 of the file.
std::string shown_license_text(const fs::path& file) {
    std::ifstream in(file);
    std::string shown = "\\n";
    std::string line;
    for (int i = 0; i < 82 && std::getline(in, line); ++i) {
        if (i >= 5 && line.rfind('-', 0) == 0) {
            shown += line + "\\n";
        }
    }
    return shown;
}

void expect_clean_end(const run_result& r) {
    EXPECT_EQ(r.exit_code, 0) << r.output;
    EXPECT_EQ(r["status"], "0");
    EXPECT_EQ(r["back_end_threads_left"], "0") << r.output;
    EXPECT_FALSE(r.has("timeout")) << r.output;
    EXPECT_EQ(r.output.find("runtime error:"), std::string::npos) << r.output;
}

TEST_F(start_up_test, first_launch_in_german_through_auto_mode) {
    const run_result r = run("first_launch_german");
    expect_clean_end(r);
    EXPECT_NE(r.output.find("First time launch"), std::string::npos);
    EXPECT_EQ(r["release_notes_exist"], "0");
    EXPECT_EQ(r["start_settings_exists"], "1") << "the defaults are written before any window";
    EXPECT_EQ(r["start_first_time_launch"], "1");
    EXPECT_EQ(r["languages_listed"], "1");
    // German is stored at once and its catalogue serves the windows that follow.
    EXPECT_EQ(r["chosen_language_code"], "3");
    EXPECT_EQ(r["chosen_first_time_launch"], "1");
    EXPECT_EQ(r["language_window_visible"], "0");
    EXPECT_EQ(r["main_window_visible"], "0");
    EXPECT_EQ(r["mode_back_end_state"], "0") << "APP_MODE_SELECTION first";
    EXPECT_EQ(r["mode_title"], "Willkommen bei QOR Talvane");
    EXPECT_EQ(r["mode_wizard"], "Automatikmodus");
    EXPECT_NE(r.output.find("Success: custom language loaded \"de\""), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Success: qt languages loaded \"de\""), std::string::npos) << r.output;
    // Auto Mode (the wizard, mode 0) ends the first launch.
    EXPECT_EQ(r["mode_chosen_first_time_launch"], "0");
    EXPECT_EQ(r["mode_chosen_app_mode"], "0");
    EXPECT_EQ(r["main_title"], "QOR Talvane");
    EXPECT_EQ(r["mode_window_visible"], "0");
    EXPECT_EQ(r["main_back_end_state"], "1");

    // And the next start is a normal one.
    const run_result next = run("normal_start");
    EXPECT_EQ(next.exit_code, 0) << next.output;
    EXPECT_EQ(next["main_window_exists"], "0");
}

TEST_F(start_up_test, first_launch_in_english_through_professional_mode_shows_the_launch_screen) {
    const run_result r = run("first_launch_professional");
    expect_clean_end(r);
    EXPECT_EQ(r["language_rows"], "en,zh,es,de,fr,it,jv");
    EXPECT_EQ(r["language_flags_ready"], "1");
    EXPECT_EQ(r["chosen_language_code"], "0");
    EXPECT_EQ(r["chosen_first_time_launch"], "1");
    EXPECT_EQ(r["mode_wizard_text"], "Wizard");
    EXPECT_EQ(r["mode_professional_text"], "Professional");
    EXPECT_EQ(r["mode_logo_above_title"], "1");
    EXPECT_EQ(r["mode_wizard_focus"], "1");
    // Professional is mode 1, and the first launch is over.
    EXPECT_EQ(r["mode_chosen_app_mode"], "1");
    EXPECT_EQ(r["mode_chosen_first_time_launch"], "0");
    EXPECT_EQ(r["mode_window_visible"], "0");
    EXPECT_EQ(r["main_back_end_state"], "1") << "LAUNCH";
    EXPECT_NE(r.output.find("on_app_mode_selected, is wizard: false"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("on_language_selected \"en\""), std::string::npos) << r.output;
}

TEST_F(start_up_test, closing_the_language_window_ends_without_a_back_end) {
    for (int start = 0; start < 2; ++start) {
        const run_result r = run("close_language_window");
        expect_clean_end(r);
        EXPECT_EQ(r["language_window_shown"], "1");
        EXPECT_EQ(r["release_notes_exist"], "0");
        EXPECT_FALSE(r.has("back_end_made"));
        EXPECT_EQ(r.output.find("Initializing version"), std::string::npos) << "the core library was brought up";
    }
}

TEST_F(start_up_test, quitting_before_the_mode_makes_the_next_start_a_first_launch) {
    const run_result r = run("quit_after_language");
    expect_clean_end(r);
    EXPECT_EQ(r["back_end_made"], "1");
    EXPECT_EQ(r["chosen_language_code"], "4");

    const run_result next = run("close_language_window");
    expect_clean_end(next);
    EXPECT_EQ(next["language_window_shown"], "1");
    EXPECT_EQ(next["start_first_time_launch"], "1");
    EXPECT_EQ(next["start_language_code"], "4") << "the language chosen stays stored";
}

TEST_F(start_up_test, a_corrupt_settings_file_makes_a_first_launch) {
    fs::create_directories(config());
    qor::test::write_file(settings_file(), "{\"is_first_time_launch\": fal");
    const run_result r = run("close_language_window");
    expect_clean_end(r);
    EXPECT_EQ(r["language_window_shown"], "1");
    EXPECT_EQ(r["release_notes_exist"], "0");
}

TEST_F(start_up_test, normal_start_release_notes_then_main_window_and_its_pop_ups) {
    // Out of the table: the English catalogue.
    write_settings(42);
    const run_result r = run("normal_start");
    expect_clean_end(r);
    EXPECT_EQ(r.output.find("First time launch"), std::string::npos);
    // The release notes come first, alone and untranslated.
    EXPECT_EQ(r["main_window_exists"], "0");
    EXPECT_EQ(r["release_notes_title"], "QOR Talvane - release notes");
    EXPECT_EQ(r["background_ready"], "1");
    EXPECT_EQ(r["panel_colour"], "#a0edeef1");
    EXPECT_EQ(r["close_focused"], "1");
    EXPECT_EQ(r["close_text"], "Close");
    const std::string notes = r["release_notes"];
    EXPECT_EQ(notes.rfind("Version 1.11.2:\\n- ", 0), 0u) << notes;
    int blocks = 0;
    for (auto at = notes.find("Version "); at != std::string::npos; at = notes.find("Version ", at + 1)) {
        ++blocks;
    }
    EXPECT_EQ(blocks, 21);
    EXPECT_NE(notes.find("\\n\\nVersion 1.0.0.8849:\\n- "), std::string::npos);
    EXPECT_EQ(r["scrolled"], "1");
    // Then the main window, in English; the closed release notes are gone, with their picture.
    EXPECT_EQ(r["release_notes_exist"], "0");
    EXPECT_EQ(r["main_title"], "QOR Talvane");
    EXPECT_EQ(r["main_background"], "1");
    EXPECT_EQ(r["main_back_end_state"], "1");
    EXPECT_NE(r.output.find("Success: custom language loaded \"en\""), std::string::npos);
    // About, opened by its flag, again after Escape although the flag stayed true.
    const std::string about = r["about_text"];
    EXPECT_NE(about.find("Version: 1.11.2<br>"), std::string::npos) << about;
    EXPECT_NE(about.find("Library Version: " + r["library_version"] + "<br>"), std::string::npos) << about;
    EXPECT_EQ(r["license_link"], "Licensing Information");
    EXPECT_EQ(r["about_flag_after_escape"], "1");
    EXPECT_EQ(r["about_reopened"], "1");
    // The licence window above About, which stays when it closes.
    EXPECT_EQ(r["about_open_under_license"], "1");
    EXPECT_EQ(r["license_above_about"], "1");
    EXPECT_EQ(r["license_text"], shown_license_text(fs::path(QOR_BUILD_DIR) / "license" / "third_party_licenses.txt"));
    EXPECT_GT(r["license_text"].size(), 100u);
    // The hint names the file the text comes from, as it lies beside bin/.
    EXPECT_NE(r["license_hint"].find("'license/third_party_licenses.txt'"), std::string::npos) << r["license_hint"];
    EXPECT_EQ(r["about_after_license"], "1");
    EXPECT_EQ(r["preferences_status"], "The application must be restarted for changes to take effect.");
    EXPECT_EQ(r["settings_written_on_close"], "1");
}

TEST_F(start_up_test, without_a_licence_file_the_licence_text_is_a_line_break) {
    write_settings(0);
    // A copy of the driver in a bin folder with nothing beside it.
    const fs::path bin = home_.path() / "elsewhere" / "bin";
    fs::create_directories(bin);
    const fs::path copy = bin / "startup_driver";
    fs::copy_file(QOR_STARTUP_DRIVER, copy);
    const run_result r = run("license_only", copy.string());
    expect_clean_end(r);
    EXPECT_EQ(r["license_text"], "\\n");
    EXPECT_NE(r.output.find("Error: unable to read license info: "), std::string::npos);
}

TEST_F(start_up_test, a_language_view_that_does_not_load_is_fatal_without_an_event_loop) {
    const run_result r = run("language_view_missing");
    EXPECT_EQ(r.exit_code, 255) << r.output;
    EXPECT_EQ(r["status"], "-1");
    EXPECT_NE(r.output.find("Fatal error"), std::string::npos);
    EXPECT_FALSE(r.has("event_loop_ran"));
    EXPECT_FALSE(r.has("back_end_made"));
}

}  // namespace
