// The Preferences window of the real application, one scenario per process under its own X
// server, in fresh HOME and XDG folders: what the rows show, what an edit writes when the
// window closes, and what the next start makes of it.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "file_management/app_settings.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// What one run of the driver left behind. The exit code starts at -1, so a result that was never
// filled cannot pass for a success.
struct facts_of_run {
    int exit_code = -1;
    std::string output;
    std::map<std::string, std::string> facts;

    // Looks up without inserting, and a missing fact comes back as readable text: a failed
    // comparison then prints "<no fact rows>" and not an empty string.
    std::string operator[](const std::string& name) const {
        auto it = facts.find(name);
        return it == facts.end() ? "<no fact " + name + ">" : it->second;
    }
};

// Each test gets its own fixture and so its own home_, while several runs within one test share
// it. That is how a second run meets the settings the first one wrote.
class preferences_test : public ::testing::Test {
protected:
    // Has to agree with the XDG_CONFIG_HOME that run() passes, or the tests would prepare and read
    // a different file from the application's.
    fs::path config() const { return home_.path() / "config" / "QOR Talvane"; }
    fs::path settings_file() const { return config() / "app_settings.json"; }

    facts_of_run run(const std::string& scenario) {
        const fs::path runtime = home_.path() / "runtime";
        // The runtime folder must be open to its owner alone, as the XDG rules ask;
        // create_directories leaves the permissions to the umask, hence the chmod after it.
        fs::create_directories(runtime);
        ::chmod(runtime.c_str(), 0700);
        const std::string shots = std::string(QOR_BUILD_DIR) + "/ui-shots/preferences/" + scenario;
        const std::string h = home_.str();
        // env sets the variables and then starts the X server wrapper, which starts the driver
        // with the scenario and the screenshot folder as its arguments. The order of the list
        // therefore matters.
        const qor::test::child_result r = qor::test::run_child(
            {"/usr/bin/env", "HOME=" + h, "XDG_CONFIG_HOME=" + h + "/config", "XDG_DATA_HOME=" + h + "/data",
             "XDG_CACHE_HOME=" + h + "/cache", "XDG_RUNTIME_DIR=" + runtime.string(),
             // A Qt Quick window leaves LeakSanitizer reports from libdbus, ICU and Mesa behind.
             "ASAN_OPTIONS=detect_leaks=0", "QT_QPA_PLATFORM=xcb", QOR_XVFB_RUN, "-a", "-s",
             "-screen 0 1280x1024x24", QOR_PREFERENCES_DRIVER, scenario, shots});
        facts_of_run result{r.exit_code, r.output, {}};
        std::istringstream lines(r.output);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("FACT ", 0) == 0) {
                // Splits at the first '=', so a value may itself contain one. "FACT rows=5" has it
                // at 9, which gives the name "rows" (4 characters from 5) and the value "5". A
                // repeated name keeps its last value.
                const auto eq = line.find('=');
                result.facts[line.substr(5, eq - 5)] = line.substr(eq + 1);
            }
        }
        // These checks do not stop the run: the facts are returned even after a failure, and the
        // test's own expectations are reported too.
        EXPECT_EQ(result.exit_code, 0) << result.output;
        EXPECT_EQ(result["status"], "0") << result.output;
        // The undefined behaviour sanitizer prints this text and by default carries on, so the
        // exit code alone could miss it.
        EXPECT_EQ(result.output.find("runtime error:"), std::string::npos) << result.output;
        EXPECT_EQ(result.facts.count("timeout"), 0u) << result.output;
        return result;
    }

    // A user past the first launch, with the stored fields the test names.
    void write_settings(const nlohmann::json& fields) {
        fs::create_directories(config());
        {
            // The controller lives in its own block, so it is gone before the file is read back
            // and edited below; it cannot write over the edit.
            qor::app_settings_controller settings(config().string());
            settings.set_first_time_launch(false);
        }
        auto j = nlohmann::json::parse(qor::test::read_file(settings_file()));
        // Only the named fields are replaced and the rest stay as the controller wrote them. With
        // {} the loop does nothing.
        for (const auto& [key, value] : fields.items()) {
            j[key] = value;
        }
        qor::test::write_file(settings_file(), j.dump());
    }

    nlohmann::json stored() const { return nlohmann::json::parse(qor::test::read_file(settings_file())); }

    qor::test::temp_folder home_;
};

TEST_F(preferences_test, demo_mode_switched_on_is_written_and_reaches_the_library_at_the_next_start) {
    write_settings({{"is_professional_app_mode", 1}, {"language_code", 0}});
    const facts_of_run first = run("demo_mode_on");
    // The library was given the value stored at the start, 0, although the switch and the memory
    // read 1 later in the same run.
    EXPECT_EQ(first["demo_handed_to_library"], "0");
    EXPECT_EQ(first["rows"], "5");
    EXPECT_EQ(first["label_0"], "QOR Mode");
    EXPECT_EQ(first["label_1"], "Demo Mode");
    EXPECT_EQ(first["label_2"], "Languages");
    EXPECT_EQ(first["label_3"], "Analytics");
    EXPECT_EQ(first["label_4"], "Beta Update");
    EXPECT_EQ(first["mode_shown"], "Professional Mode");
    EXPECT_EQ(first["language_shown"], "English");
    EXPECT_EQ(first["demo_in_memory"], "1");
    EXPECT_EQ(first["demo_switch_on"], "1");
    EXPECT_EQ(first["written_demo"], "1");
    // Read from the disk after the process has ended, independently of the driver's own
    // written_demo.
    EXPECT_EQ(stored().at("is_demo_mode"), true);

    // Same home folder, so this start reads the file checked just above.
    const facts_of_run second = run("next_start");
    EXPECT_EQ(second["demo_handed_to_library"], "1");
}

TEST_F(preferences_test, language_6_shows_japanese_in_its_own_catalogue) {
    write_settings({{"language_code", 6}});
    const facts_of_run r = run("demo_mode_on");
    EXPECT_EQ(r["language_index"], "6");
    EXPECT_EQ(r["language_shown"], "日本語");
    EXPECT_EQ(r["label_2"], "言語");
    // No mode is named in the settings above, so this is the default mode in its translated form.
    EXPECT_EQ(r["mode_shown"], "オートモード");
}

// The settings reader takes a language outside 0 to 6 as English, so the window never meets one;
// the rows' own rule for such a value (nothing selected) is checked on the model itself.
TEST_F(preferences_test, a_stored_language_outside_the_list_reads_as_english) {
    write_settings({{"language_code", 9}});
    const facts_of_run r = run("demo_mode_on");
    EXPECT_EQ(r["language_index"], "0");
    EXPECT_EQ(r["language_shown"], "English");
    EXPECT_EQ(r["mode_shown"], "Auto Mode");
    // The file held 9 before the run; the 0 shows that the corrected value was written back, not
    // just displayed.
    EXPECT_EQ(stored().at("language_code"), 0);
}

TEST_F(preferences_test, the_pop_up_shows_every_kind_of_row) {
    write_settings({});
    const facts_of_run r = run("every_kind_of_row");
    EXPECT_EQ(r["kinds_rows"], "9");
    EXPECT_EQ(r["slider_label"], "Gain: 3");
    EXPECT_EQ(r["list_slider_label"], "Mode: Mid");
    // The literal is split because a hex escape takes in every hex digit that follows: unsplit,
    // the "c" of "che" would become part of \xBC.
    EXPECT_EQ(r["read_only_value"], "K\xC3\xBC" "che Receiver");
    EXPECT_EQ(r["read_only"], "1");
    // Three writes for a value of three letters, with the cursor behind the last one: writing the
    // value back has not moved it.
    EXPECT_EQ(r["name_writes"], "3");
    EXPECT_EQ(r["name_value"], "Den");
    EXPECT_EQ(r["name_cursor"], "3");
    EXPECT_EQ(r["switch_tool_tip_open"], "1");
    EXPECT_EQ(r["demo_after_i"], "0");
    EXPECT_EQ(r["units_index"], "1");
    EXPECT_EQ(r["units_writes"], "1");
    EXPECT_EQ(r["units_shown"], "Metric");
    EXPECT_EQ(r["pill_after_click"], "1");
    EXPECT_EQ(r["required_label"], "Subwoofer (required)");
    EXPECT_EQ(r["required_after_click"], "0");
}

}  // namespace
