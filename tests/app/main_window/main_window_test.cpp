// The main window, one scenario per process: each runs the main-window driver (the real start-up,
// in-process, with the room stand-in installed) under its own X server, in fresh HOME and XDG
// folders, and checks what the driver saw of the window, its menus, loaders and prompts.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QUrl>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Starts the driver as a child process for a named scenario and checks the "FACT name=value" lines
// it prints. The test class builds the environment and the command, then parses the output into a
// result whose facts are looked up by name and compared as text. Scenario and fact names are plain
// strings shared with the driver, so a renamed one shows up only when the test runs. Each test
// makes sure of a normal end before it looks at single facts. Runs within one test share a home
// folder, which is how settings are seen to survive a restart.
struct run_result {
    // Stays -1 until a child has run, so an unfilled result does not pass for a success.
    int exit_code = -1;
    std::string output;
    // The last value of each name. A fact written twice keeps its earlier value only in the
    // multimap.
    std::map<std::string, std::string> facts;
    // Every value of a fact that was written more than once, in order.
    std::multimap<std::string, std::string> all;

    // A missing name yields a text that contains it, so the failed comparison says which fact was
    // never written. Nothing is added to the map.
    std::string operator[](const std::string& name) const {
        auto it = facts.find(name);
        return it == facts.end() ? "<no fact " + name + ">" : it->second;
    }
    bool has(const std::string& name) const { return facts.count(name) != 0; }
    std::vector<std::string> values(const std::string& name) const {
        std::vector<std::string> v;
        // Equal keys in a multimap keep the order in which they were inserted, so the values come
        // out as printed. An unknown name gives an empty list.
        for (auto [it, end] = all.equal_range(name); it != end; ++it) v.push_back(it->second);
        return v;
    }
    // A plain search through the whole output: part of a line is enough, and log lines count as
    // well as facts.
    bool logged(const std::string& line) const { return output.find(line) != std::string::npos; }
};

// GoogleTest builds a new object for each test, so each one starts with an empty home folder. Two
// calls of run() in one test use the same folder.
class main_window_test : public ::testing::Test {
protected:
    run_result run(const std::string& scenario) {
        const fs::path runtime = home_.path() / "runtime";
        // The runtime folder must be open to its user alone, hence the mode set after it is made;
        // Qt complains about wider permissions.
        fs::create_directories(runtime);
        ::chmod(runtime.c_str(), 0700);
        // Shots are kept by scenario and outside the temporary home, so they outlast the test.
        const std::string shots = std::string(QOR_UI_SHOTS_DIR) + "/" + scenario;
        const std::string h = home_.str();
        // Going through env sets the variables for the child alone and leaves the test process as
        // it is. With -a, xvfb-run picks a free display number, so several tests can run side by
        // side; -s passes the screen size on to the server.
        const qor::test::child_result r = qor::test::run_child(
            {"/usr/bin/env", "HOME=" + h, "XDG_CONFIG_HOME=" + h + "/config", "XDG_DATA_HOME=" + h + "/data",
             "XDG_CACHE_HOME=" + h + "/cache", "XDG_RUNTIME_DIR=" + runtime.string(),
             // A Qt Quick window leaves LeakSanitizer reports from libdbus, ICU and Mesa behind.
             "ASAN_OPTIONS=detect_leaks=0", "QT_QPA_PLATFORM=xcb", QOR_XVFB_RUN, "-a", "-s",
             "-screen 0 1280x1024x24", QOR_MAIN_WINDOW_DRIVER, scenario, shots});
        run_result result{r.exit_code, r.output, {}, {}};
        std::istringstream lines(r.output);
        for (std::string line; std::getline(lines, line);) {
            // With a start position of 0, rfind can match at the beginning of the line and nowhere
            // else, so it works as a "starts with".
            if (line.rfind("FACT ", 0) == 0) {
                // The first equals sign ends the name and later ones belong to the value: "FACT
                // pdf_switches_open=Show Title Page=1,..." gives the name pdf_switches_open and
                // the value "Show Title Page=1,...". The 5 is the length of "FACT ".
                const auto eq = line.find('=');
                result.facts[line.substr(5, eq - 5)] = line.substr(eq + 1);
                result.all.emplace(line.substr(5, eq - 5), line.substr(eq + 1));
            }
        }
        return result;
    }

    // Where the scenarios' fixture is expected under the child's HOME. The driver's log and path
    // facts are compared with this text, so both sides must agree on the folder and the name.
    std::string fixture_path() const { return (home_.path() / "Documents" / "fixture.qor3").string(); }

    qor::test::temp_folder home_;
};

// EXPECT instead of ASSERT, so one broken run reports each of its troubles, with the output for
// most of them, and the test goes on to its own facts.
void expect_clean_end(const run_result& r) {
    EXPECT_EQ(r.exit_code, 0) << r.output;
    // The status the driver wrote is checked apart from the exit code of the whole command, which
    // passes through env and xvfb-run.
    EXPECT_EQ(r["status"], "0") << r.output;
    EXPECT_FALSE(r.has("timeout")) << r.output;
    // A driver that could not find a menu action or an item to click says so in a fact. The
    // message then carries what was missing.
    EXPECT_FALSE(r.has("missing_action")) << r["missing_action"];
    EXPECT_FALSE(r.has("missing_click_target")) << r["missing_click_target"];
    // UndefinedBehaviorSanitizer prints this text and by default lets the program go on, so the
    // exit code alone would not show it.
    EXPECT_EQ(r.output.find("runtime error:"), std::string::npos) << r.output;
}

// Facts arrive as text, so the states and steps are compared as the digits the driver prints. If
// the numbering of the enums changes, these must follow.
constexpr const char* app_state_launch = "1";
constexpr const char* app_state_run_qor = "3";
constexpr const char* step_opening_file = "4";
constexpr const char* step_review = "14";

TEST_F(main_window_test, launch_view_fixture_from_the_recent_list_save_as_and_the_quit_question) {
    const run_result r = run("launch_and_fixture");
    expect_clean_end(r);
    EXPECT_EQ(r["title_launch"], "QOR Talvane");
    EXPECT_EQ(r["recent_rows"], "1");
    // Tools is offered at launch and gone at the review, where a document is open; compare the
    // menus further down.
    EXPECT_EQ(r["menus_LAUNCH"], "QOR,File,Tools,Help");
    EXPECT_EQ(r["open_LAUNCH"], "1");
    // With no document there is nothing to save. The same fact is 1 at the review.
    EXPECT_EQ(r["save_LAUNCH"], "0");
    EXPECT_EQ(r["tools_LAUNCH"], "1");
    EXPECT_EQ(r["background_LAUNCH"], "1");
    // The path given on the command line was only logged.
    EXPECT_EQ(r["window_loaded_state"], app_state_launch);

    // The open file's name, without its folder, follows the product name in the title.
    EXPECT_EQ(r["title_review"], "QOR Talvane (fixture.qor3)");
    EXPECT_EQ(r["review_view"], "qor/summary/Review.qml");
    EXPECT_EQ(r["review_heading"], "Review Summary & Upload");
    EXPECT_EQ(r["review_continue"], "1");
    EXPECT_EQ(r["review_offer"], "An Upload is Available");
    EXPECT_EQ(r["review_profiles"], "2");
    EXPECT_EQ(r["menus_REVIEW"], "QOR,File,Help");
    EXPECT_EQ(r["save_REVIEW"], "1");
    // The background belongs to the launch view and gives way to the review.
    EXPECT_EQ(r["background_REVIEW"], "0");

    EXPECT_EQ(r["show_save_as"], "1");
    EXPECT_EQ(r["save_as_title"], "Please choose a directory to save to");
    // Turning the dialog down must also take it away, or it could not be asked for again.
    EXPECT_EQ(r["dialog_after_reject"], "0");

    // The first close is held up by the question, so the window has to be still visible while the
    // answer is open.
    EXPECT_EQ(r["window_visible_after_close"], "1");
    EXPECT_EQ(r["quit_title"], "Closing Application");
    EXPECT_EQ(r["quit_message"], "Would you like to save your changes?");
    EXPECT_EQ(r["quit_primary"], "Yes");
    EXPECT_EQ(r["quit_secondary"], "No");
    EXPECT_EQ(r["quit_tertiary"], "Cancel");
}

TEST_F(main_window_test, an_auto_save_is_offered_at_start) {
    const run_result r = run("auto_save_offer");
    expect_clean_end(r);
    EXPECT_EQ(r["offer_title"], "Autosave exists");
    EXPECT_EQ(r["offer_message"], "Save or discard progress?");
    EXPECT_EQ(r["offer_primary"], "Save");
    EXPECT_EQ(r["offer_secondary"], "Discard");
    // This question has just two answers; the third button must be hidden, not merely without
    // text.
    EXPECT_EQ(r["offer_tertiary"], "<hidden>");
    // Discarding has to remove the auto-save itself, or it would be offered again at the next
    // start.
    EXPECT_EQ(r["auto_save_after_discard"], "0");
}

TEST_F(main_window_test, help_links_open_the_configured_hosts) {
    const run_result r = run("help_links");
    expect_clean_end(r);
    // Each link writes the same fact name, so the whole list is compared: order and number count,
    // and a link opened twice fails. The hosts are string literals set at build time and joined by
    // the preprocessor's neighbouring strings.
    EXPECT_EQ(r.values("opened_url"),
              (std::vector<std::string>{"https://" QOR_PRODUCT_WEB_HOST "/",
                                        "https://" QOR_MAKER_WEB_HOST "/support/index.php",
                                        "https://" QOR_PRODUCT_WEB_HOST "/feedback",
                                        "https://" QOR_MAKER_WEB_HOST "/support/social.php"}));
}

// ---- open-document requests ----------------------------------------------------------------

TEST_F(main_window_test, a_request_during_the_release_notes_opens_once_the_main_window_is_loaded) {
    const run_result r = run("open_during_release_notes");
    expect_clean_end(r);
    // The request is logged when it arrives, which shows that it was received even while nothing
    // could be opened yet.
    EXPECT_TRUE(r.logged("QFileOpenEvent \"" + fixture_path() + "\"")) << r.output;
    // Once loaded, the main window is already in the run state and at the opening step, with no
    // stop at the launch view in between.
    EXPECT_EQ(r["window_loaded_state"], app_state_run_qor);
    EXPECT_EQ(r["window_loaded_step"], step_opening_file);
    EXPECT_EQ(r["window_loaded_path"], fixture_path());
    // The opening step moves on by itself; the review shows that the document was really read.
    EXPECT_EQ(r["opened_step"], step_review);
    EXPECT_EQ(r["title_opened"], "QOR Talvane (fixture.qor3)");
}

TEST_F(main_window_test, a_request_on_the_launch_screen_opens_at_once) {
    const run_result r = run("open_on_launch");
    expect_clean_end(r);
    // Taken right after the request: the state, the step and the path have changed before the file
    // has been read. The review follows later.
    EXPECT_EQ(r["at_once_state"], app_state_run_qor);
    EXPECT_EQ(r["at_once_step"], step_opening_file);
    EXPECT_EQ(r["at_once_path"], fixture_path());
    EXPECT_EQ(r["opened_step"], step_review);
}

TEST_F(main_window_test, a_request_elsewhere_is_only_logged_and_not_opened_later) {
    const run_result r = run("open_elsewhere");
    expect_clean_end(r);
    EXPECT_TRUE(r.logged("QFileOpenEvent \"" + fixture_path() + "\"")) << r.output;
    // The state in which the request arrives, neither the launch view nor a run.
    EXPECT_EQ(r["elsewhere_state"], "8");
    EXPECT_EQ(r["elsewhere_path"], "");
    // Back at the launch view the path is still empty, so the earlier request was not kept
    // waiting.
    EXPECT_EQ(r["home_state"], app_state_launch);
    EXPECT_EQ(r["home_path"], "");
}

TEST_F(main_window_test, a_request_on_a_first_launch_is_never_opened) {
    const run_result r = run("open_on_first_launch");
    expect_clean_end(r);
    EXPECT_TRUE(r.logged("QFileOpenEvent")) << r.output;
    // The window ends up at the launch view with no path, unlike after the ordinary release notes,
    // where the request is carried over.
    EXPECT_EQ(r["first_launch_state"], app_state_launch);
    EXPECT_EQ(r["first_launch_path"], "");
}

// ---- every loader over its steps, with the menus and the background --------------------------

TEST_F(main_window_test, each_step_shows_its_view_and_the_menus_follow) {
    const run_result r = run("loader_table");
    expect_clean_end(r);
    // What is expected at one step. The step name is the enum key the driver puts into its fact
    // names, so it must match that key letter for letter.
    struct row {
        const char* step;
        const char* view;
        bool open;
        bool save;
        bool background;
    };
    // Three patterns: steps with a document allow open and save and have no background; looking
    // for a device allows open alone; steps that must not be disturbed allow neither. Here the
    // background is always the opposite of save. The driver takes its steps from the enum, so a
    // new step is checked only once it has a row.
    const row rows[] = {
        {"DISCOVERY", "shared/Discovery.qml", true, false, true},
        {"RECONNECTING_TO", "qor/ReconnectingTo.qml", true, false, true},
        {"CONNECTING", "shared/Connecting.qml", false, false, true},
        {"CALCULATING", "qor/customization/Calculate.qml", false, false, true},
        {"UPLOAD", "qor/Upload.qml", false, false, true},
        {"CONFIGURATION", "qor/Configuration.qml", true, true, false},
        {"MICROPHONE_SELECTION", "shared/MicrophoneSelection.qml", true, true, false},
        {"MEASUREMENT", "qor/measure/Measure.qml", true, true, false},
        {"MEASUREMENT_REVIEW", "qor/measure/MeasurementReview.qml", true, true, false},
        {"SPEAKER_PROFILES", "qor/customization/SpeakerProfile.qml", true, true, false},
        {"SPEAKER_ENABLES", "qor/customization/SpeakerEnables.qml", true, true, false},
        {"LEVELS", "qor/customization/Levels.qml", true, true, false},
        {"TARGETS", "qor/customization/Targets.qml", true, true, false},
        {"REVIEW", "qor/summary/Review.qml", true, true, false},
        {"PHASE_ADJUST", "qor/summary/PhaseAdjust.qml", true, true, false},
        {"OPENING_FILE", "qor/OpenFile.qml", false, false, true},
    };
    auto flag = [](bool b) { return std::string(b ? "1" : "0"); };
    for (const auto& w : rows) {
        // Names the step in each failure, which would otherwise point at the same line for sixteen
        // rows.
        SCOPED_TRACE(w.step);
        EXPECT_EQ(r[std::string("view_") + w.step], w.view);
        EXPECT_EQ(r[std::string("open_") + w.step], flag(w.open));
        EXPECT_EQ(r[std::string("save_") + w.step], flag(w.save));
        // Save As has no column of its own, since it must follow Save at each step.
        EXPECT_EQ(r[std::string("save_as_") + w.step], flag(w.save));
        // Close stays available even at the steps that block opening and saving, while Tools stays
        // off throughout a run.
        EXPECT_EQ(r[std::string("close_") + w.step], "1");
        EXPECT_EQ(r[std::string("tools_") + w.step], "0");
        EXPECT_EQ(r[std::string("menus_") + w.step], "QOR,File,Help");
        EXPECT_EQ(r[std::string("background_") + w.step], flag(w.background));
        // Hidden, the picture is let go; shown again, it is back.
        EXPECT_EQ(r[std::string("background_picture_") + w.step], flag(w.background));
    }
    // The driver asks for step 99, which the enum does not have. The loader must say so and hold
    // no view, instead of keeping the one before.
    EXPECT_TRUE(r.logged("Fatal Error: run_qor_loader empty source")) << r.output;
    EXPECT_EQ(r["view_unknown"], "<none>");

    // The tool modes begin with the same discovery view, so the view cannot tell them apart; for
    // three of them the logged state name does.
    EXPECT_EQ(r["view_firmware_update"], "shared/Discovery.qml");
    EXPECT_EQ(r["view_firmware_update_step"], "firmware_update/FirmwareUpdate.qml");
    EXPECT_TRUE(r.logged("FIRMWARE_UPDATE_STATE.DISCOVERY")) << r.output;
    EXPECT_TRUE(r.logged("FIRMWARE_UPDATE_STATE.FIRMWARE_UPDATE")) << r.output;
    EXPECT_EQ(r["background_FIRMWARE_UPDATE"], "1");
    // The update tool has the background while it looks for a device and drops it, picture
    // included, once the update step is shown.
    EXPECT_EQ(r["background_FIRMWARE_UPDATE_step"], "0");
    EXPECT_EQ(r["background_picture_FIRMWARE_UPDATE_step"], "0");
    EXPECT_EQ(r["open_FIRMWARE_UPDATE"], "0");
    EXPECT_EQ(r["view_pairing_tool"], "shared/Discovery.qml");
    EXPECT_TRUE(r.logged("PAIRING_TOOL_STATE.DISCOVERY")) << r.output;
    EXPECT_EQ(r["view_data_terminal"], "shared/Discovery.qml");
    EXPECT_TRUE(r.logged("DATA_TERMINAL_STATE.DISCOVERY")) << r.output;
    // The data terminal differs from the other tools checked here: it has no background even at
    // its discovery step.
    EXPECT_EQ(r["background_DATA_TERMINAL"], "0");
    EXPECT_EQ(r["close_DATA_TERMINAL"], "0");
    EXPECT_EQ(r["view_quick_measure"], "shared/Discovery.qml");
    EXPECT_EQ(r["view_reset_equalization"], "shared/Discovery.qml");
    EXPECT_EQ(r["background_RESET_EQUALIZATION"], "1");
    EXPECT_EQ(r["background_picture_RESET_EQUALIZATION"], "1");
    EXPECT_EQ(r["open_RESET_EQUALIZATION"], "0");
}

// ---- the settings cards of the stand-in steps, and the grid zoom ----------------------------

TEST_F(main_window_test, the_stand_in_steps_show_their_cards_and_the_grid_zoom_resizes_them) {
    const run_result r = run("settings_cards");
    expect_clean_end(r);
    // Two graph cards, each with the document's measured and target curves in their plot colours.
    EXPECT_EQ(r["levels_cards"], "2");
    // In the order in which the driver fills the list, since the facts are numbered by card.
    const char* headings[] = {"Front Left", "Center"};
    for (int i = 0; i < 2; ++i) {
        const std::string p = "levels_card_" + std::to_string(i);
        SCOPED_TRACE(p);
        EXPECT_EQ(r[p + "_heading"], headings[i]);
        // The driver has already taken off the two hidden series that hold the axes, so this
        // counts the curves alone.
        EXPECT_EQ(r[p + "_series"], "2");
        EXPECT_EQ(r[p + "_measurement_color"], "#ff2222");
        EXPECT_EQ(r[p + "_target_color"], "#111111");
        // Points and visibility are flags: the curve must have data and be shown. Its values are
        // not compared here.
        for (const char* curve : {"_measurement", "_target"}) {
            EXPECT_EQ(r[p + curve + "_points"], "1");
            EXPECT_EQ(r[p + curve + "_visible"], "1");
        }
    }
    // The room card: the fixture's 5.1 layout, the centre highlighted alone, position 1 marked.
    EXPECT_EQ(r["room_cards"], "1");
    EXPECT_EQ(r["room_card_heading"], "Speakers");
    EXPECT_EQ(r["room_card_menu_button"], "0");
    // The driver sorts these names. The fixture's one subwoofer appears as the left one, the place
    // it is given in the drawing.
    EXPECT_EQ(r["room_visible_speakers"], "center,front_left,front_right,subwoofer_left,surround_left,surround_right");
    EXPECT_EQ(r["room_active_speakers"], "center");
    // Active is the item's state and tinted its visible overlay, so the highlight is checked both
    // as logic and as picture.
    EXPECT_EQ(r["room_tinted_speakers"], "center");
    EXPECT_EQ(r["room_position_markers"], "1");

    // Each step of the zoom is 15 % of the 650-pixel cell, kept in the user's settings file:
    // "+" and "-" keys at the levels, the buttons at the speaker enables.
    struct zoom_row {
        const char* at;
        const char* zoom;
        const char* width;
        const char* cards;
    };
    // The steps are added, not multiplied: 100 + 15 - 15 is 100 again, where 115 % less 15 % of
    // itself would be 97.75. The widths follow from the cell: 650 * 1.15 = 747.5 and 650 * 0.85 =
    // 552.5.
    const zoom_row rows[] = {
        {"levels_start", "100", "650", "650,650"},  {"levels_plus", "115", "747.5", "747.5,747.5"},
        {"levels_minus", "100", "650", "650,650"},  {"room_start", "100", "650", "650"},
        {"room_minus", "85", "552.5", "552.5"},     {"room_plus", "100", "650", "650"},
    };
    for (const auto& w : rows) {
        SCOPED_TRACE(w.at);
        EXPECT_EQ(r[std::string("zoom_") + w.at], w.zoom);
        // The same number read back from the file, so a zoom that changed on screen but was not
        // saved fails here.
        EXPECT_EQ(r[std::string("stored_zoom_") + w.at], w.zoom);
        EXPECT_EQ(r[std::string("cell_width_") + w.at], w.width);
        // The cards must fill the cell exactly; two cards give two equal widths joined by a comma.
        EXPECT_EQ(r[std::string("card_widths_") + w.at], w.cards);
    }
}

// ---- the PDF export window ------------------------------------------------------------------

TEST_F(main_window_test, the_report_is_exported_through_the_window_and_its_folder_is_offered_again) {
    const run_result r = run("pdf_export");
    expect_clean_end(r);
    const std::string documents = (home_.path() / "Documents").string();
    // A name with a space, a dash and umlauts, so the folder has to survive the settings file, the
    // export and the opened address. u8path keeps it independent of the system's encoding.
    const std::string reports = (home_.path() / std::filesystem::u8path(u8"Berichte – Räume")).string();
    EXPECT_EQ(r["pdf_folder_at_start"], documents);
    EXPECT_EQ(r["pdf_document_model"], "Room Report 51");

    // One "label=value" per switch, compared as a whole, so the order of the switches is checked
    // too. The equals signs are why facts are split at the first one.
    const std::string all_on =
        "Show Title Page=1,Show Graph(s)=1,Show Speaker Profile Settings=1,Show Speaker Enabled Settings=1,"
        "Show Level Settings=1,Show Target Settings=1";
    // One moment of the two exports; the name in the first column is the ending of the facts taken
    // then.
    struct window_row {
        const char* at;
        const char* shown;
        const char* busy;
        const char* controls;  // buttons (model and view) and the list
        const char* busy_box;
    };
    // The controls are on exactly when no export is running, whether the window is shown or not,
    // and the busy box needs both a shown window and a running export. Closing the window in the
    // middle, at "closed_busy", leaves the export at work.
    const window_row rows[] = {
        {"open", "1", "0", "1", "0"},     {"busy", "1", "1", "0", "1"},    {"closed_busy", "0", "1", "0", "0"},
        {"finished", "0", "0", "1", "0"}, {"again", "1", "0", "1", "0"},   {"second_show", "1", "1", "0", "1"},
        {"second_finished", "0", "0", "1", "0"},
    };
    for (const auto& w : rows) {
        SCOPED_TRACE(w.at);
        const std::string at = w.at;
        EXPECT_EQ(r["pdf_shown_" + at], w.shown);
        EXPECT_EQ(r["pdf_busy_" + at], w.busy);
        EXPECT_EQ(r["pdf_export_enabled_" + at], w.controls);
        EXPECT_EQ(r["pdf_cancel_enabled_" + at], w.controls);
        // The popup's own items are looked at only while it is shown; the model's facts above are
        // checked in each row.
        if (std::string(w.shown) == "1") {
            EXPECT_EQ(r["pdf_popup_open_" + at], "1");
            EXPECT_EQ(r["pdf_list_enabled_" + at], w.controls);
            EXPECT_EQ(r["pdf_export_view_enabled_" + at], w.controls);
            EXPECT_EQ(r["pdf_cancel_view_enabled_" + at], w.controls);
            EXPECT_EQ(r["pdf_busy_box_" + at], w.busy_box);
        }
    }
    EXPECT_EQ(r["pdf_switches_open"], all_on);
    // The first export must leave the switches as they were.
    EXPECT_EQ(r["pdf_switches_finished"], all_on);
    // Switched off before the second export, and kept.
    EXPECT_EQ(r["pdf_switches_again"], "Show Title Page=1,Show Graph(s)=1,Show Speaker Profile Settings=1,"
                                       "Show Speaker Enabled Settings=1,Show Level Settings=0,Show Target Settings=1");
    EXPECT_EQ(r["pdf_title"], "Export to PDF");
    EXPECT_EQ(r["pdf_help_button"], "1");
    // Cancel has the focus at first, so a stray Enter does not start an export.
    EXPECT_EQ(r["pdf_cancel_focus"], "1");
    EXPECT_EQ(r["pdf_export_text"], "Create a PDF of QOR results");
    EXPECT_EQ(r["pdf_cancel_text"], "Cancel");
    EXPECT_EQ(r["pdf_help_title"], "Create a PDF of QOR Results Help");
    EXPECT_EQ(r["pdf_help_primary"], "OK");
    // Closing the help goes back to the export window and does not close that too.
    EXPECT_EQ(r["pdf_shown_after_help"], "1");

    // Closed while busy, the first report is still opened; the second show during the second
    // export prepared a worker of its own, and the earlier export's end closed the window.
    EXPECT_EQ(r.values("opened_url"), (std::vector<std::string>{
                                          QUrl::fromLocalFile(QString::fromStdString(reports + "/report.pdf"))
                                              .toString()
                                              .toStdString(),
                                          QUrl::fromLocalFile(QString::fromStdString(reports + "/second.pdf"))
                                              .toString()
                                              .toStdString()}));
    // Two workers live side by side while the second export runs; one is left after it, so the
    // finished export's worker is gone.
    EXPECT_EQ(r["pdf_workers_second_show"], "2");
    EXPECT_EQ(r["pdf_workers_second_finished"], "1");
    EXPECT_EQ(r["pdf_rendered_report.pdf"], "1");
    // A missing fact is no number: stoi throws, and GoogleTest reports that as a failure of this
    // test.
    EXPECT_GE(std::stoi(r["pdf_pages_report.pdf"]), 9);
    // The second without its level section.
    EXPECT_LE(std::stoi(r["pdf_pages_second.pdf"]), std::stoi(r["pdf_pages_report.pdf"]));
    EXPECT_EQ(r["pdf_folder_kept"], reports);

    // A second process over the same home folder, so the folder can only come from what the first
    // one stored.
    const run_result again = run("pdf_folder_again");
    expect_clean_end(again);
    EXPECT_EQ(again["pdf_folder_after_restart"], reports);
}

TEST_F(main_window_test, quitting_during_an_export_stops_it_and_ends_normally) {
    const run_result r = run("pdf_quit");
    expect_clean_end(r);
    EXPECT_EQ(r["pdf_busy_at_quit"], "1");
    // Had the export run to its end, the report would have been opened; the missing fact shows
    // that it did not.
    EXPECT_FALSE(r.has("opened_url")) << r["opened_url"];
    // Nor may a half-written report be left behind.
    EXPECT_EQ(r["pdf_quit_file"], "0");
}

// ---- the header bar and the curve viewer ----------------------------------------------------

TEST_F(main_window_test, the_header_is_the_plain_bar_in_auto_mode_and_the_step_bar_in_professional_mode) {
    const run_result r = run("header_bar");
    expect_clean_end(r);
    // The launch view: nothing to close and no help yet.
    EXPECT_EQ(r["launch_basic"], "1");
    EXPECT_EQ(r["launch_advanced"], "0");
    EXPECT_EQ(r["launch_logo_enabled"], "0");
    EXPECT_EQ(r["launch_help"], "0");
    // Auto mode at the review: the title and Help, which asks the review's screen.
    EXPECT_EQ(r["auto_review_basic"], "1");
    EXPECT_EQ(r["auto_review_advanced"], "0");
    EXPECT_EQ(r["auto_review_title"], "Review QOR Results");
    EXPECT_EQ(r["auto_review_logo_enabled"], "1");
    EXPECT_EQ(r["auto_review_help"], "1");
    // The header itself does not know the help text; it has to pass the request on to the screen
    // shown.
    EXPECT_EQ(r["auto_review_help_asks_screen"], "1");
    // Professional mode at the levels.
    EXPECT_EQ(r["levels_basic"], "0");
    EXPECT_EQ(r["levels_advanced"], "1");
    // Each entry is "label:state" in the order shown. Steps before and after the current one are
    // completed, as the document already holds results for them.
    EXPECT_EQ(r["levels_main"],
              "Configuration:completed,Measure:completed,Advanced QOR Settings:active,Summary & Upload:completed");
    EXPECT_EQ(r["levels_optional"], "1");
    // The measuring sub-steps belong to another main step, so their row is empty at the levels.
    EXPECT_EQ(r["levels_header_measure_row"], "");
    EXPECT_EQ(r["levels_header_customization_row"],
              "Profiles:completed,Selection:completed,Levels:active,Target:completed");
    EXPECT_EQ(r["levels_profiles_instruction"], "Select Profile to Adjust:");
    // The name as the user typed it.
    EXPECT_EQ(r["levels_profiles"], "Küche:active,Profile2:completed");
    EXPECT_EQ(r["levels_measurements"], "0");
    EXPECT_EQ(r["levels_help_asks_screen"], "1");
    // The second pill: the levels again, with that profile.
    EXPECT_EQ(r["second_step"], "12");
    EXPECT_EQ(r["second_view"], "qor/customization/Levels.qml");
    EXPECT_EQ(r["levels_second_profiles"], "Küche:completed,Profile2:active");
    // Compared with the earlier fact itself: changing the profile may move the active pill but not
    // the state of the sub-steps.
    EXPECT_EQ(r["levels_second_header_customization_row"], r["levels_header_customization_row"]);
}

TEST_F(main_window_test, the_optional_mark_shows_only_in_english) {
    const run_result r = run("header_german");
    expect_clean_end(r);
    // Checked first, because the missing mark below proves nothing unless the program really
    // started in German.
    EXPECT_EQ(r["locale"], "de_DE");
    EXPECT_EQ(r["german_review_advanced"], "1");
    // The counterpart of levels_optional, which is 1 in the English run.
    EXPECT_EQ(r["german_review_optional"], "0");
    EXPECT_EQ(r["german_review_main"],
              "Konfiguration:completed,Messen:completed,Erweiterte QOR-Einstellungen:completed,"
              "Übersicht & Upload:active");
    EXPECT_EQ(r["german_review_profiles_instruction"], "Profil zur Prüfung wählen:");
}

TEST_F(main_window_test, the_curve_viewer_shows_its_rows_chart_legend_and_help) {
    const run_result r = run("curve_viewer");
    expect_clean_end(r);
    // Nothing may be drawn while there is no chart to draw into; the next fact then expects a
    // single draw and not one for each setting.
    EXPECT_EQ(r["draws_before_view"], "0");
    // Drawn once, when the chart view attached.
    EXPECT_EQ(r["draws_after_attach"], "1");
    EXPECT_EQ(r["viewer_rows"], "9");
    EXPECT_EQ(r["viewer_row_labels"],
              "Profile|Speaker|Show All Positions (unaltered)|Show Combined (unaltered)|"
              "Show Combined (with level adjustment)|Show Combined (with bass management & level adjustment)|"
              "Show Target Curve|Show Corrected Curve|Show QOR Adjustment");
    // The defaults' four curves, then the correction switched on.
    EXPECT_EQ(r["viewer_legend"], "Measurement,Bass Managed Measurement,Target,Result,EQ Curve");
    EXPECT_EQ(r["viewer_target_points"], "1");
    EXPECT_EQ(r["viewer_eq_points"], "1");
    EXPECT_EQ(r["viewer_title"], "Curve Viewer");
    EXPECT_EQ(r["viewer_done"], "1");
    EXPECT_EQ(r["viewer_done_focus"], "1");
    // 85 % of the review view.
    EXPECT_EQ(r["viewer_share"], "0.85x0.85");
    // Here it is enough that the driver wrote the fact; its value is not compared.
    EXPECT_TRUE(r.has("viewer_panned_right"));
    EXPECT_EQ(r["viewer_help_title"], "Curve Viewer Help");
    EXPECT_EQ(r["viewer_help_message"],
              "The Measurement and Correction Curve Viewer allows you to review the measurement curves, target "
              "curves, and QOR correction curves for each speaker in your system. Here you can overlay all of these "
              "curves on one graph or view each individually to toggling curves on and off.");
    EXPECT_EQ(r["viewer_help_primary"], "OK");
    // Done must take the viewer's rows away, not just cover them.
    EXPECT_EQ(r["viewer_rows_after_done"], "0");
    EXPECT_EQ(r["viewer_profile_after_done"], "1");
}

}  // namespace
