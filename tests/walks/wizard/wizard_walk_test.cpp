// The whole correction wizard in the real window (the driver is wizard_walk.cpp), from the very
// first launch to the reopened document, and what it leaves behind: the simulated subwoofer's
// state, the PDF report, the settings file and the saved document.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "walk_runner.h"

namespace {

using qor::test::expect_clean_end;
using qor::test::walk_result;
using qor::test::walk_runner;

// The escapes are UTF-8 bytes for two non-ASCII letters, so each later check of this name also
// checks that the encoding survived that step. A hex escape swallows every hex digit after it;
// here the n and the closing quote end them, but a letter a to f in that place would be absorbed.
const std::string profile_name = "Sal\xc3\xb3n \xc3\x9c";

// Reads in binary so the bytes arrive unchanged. A file that cannot be opened gives an empty
// string rather than an error, which the callers' checks then report as a failure.
std::string file_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Empty parts in the middle are kept but one after a final separator is dropped: "a,,b," by ','
// gives "a", "" and "b". Empty text gives no parts.
std::vector<std::string> split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, by)) parts.push_back(part);
    return parts;
}

// Compares whole entries, so "Bass Managed Measurement" in a list does not count as "Measurement",
// as a substring search would allow.
bool has(const std::string& list, const std::string& item) {
    for (const auto& entry : split(list, ',')) {
        if (entry == item) return true;
    }
    return false;
}

// The equalisers as the driver writes them: "name:gain;b0,b1,b2,a1,a2;..." by name.
std::map<std::string, std::vector<double>> equalisers(const std::string& fact) {
    std::map<std::string, std::vector<double>> out;
    // A space separates the equalisers, so this format only works for names without spaces.
    for (const auto& one : split(fact, ' ')) {
        // The last colon ends the name, so a name may itself contain colons. A piece without a
        // colon is skipped.
        const auto colon = one.rfind(':');
        if (colon == std::string::npos) continue;
        std::vector<double>& numbers = out[one.substr(0, colon)];
        for (const auto& section : split(one.substr(colon + 1), ';')) {
            // The gain and all sections go into one flat list: "C:-2.5;1,0,0,0,0" gives six
            // numbers under "C", the gain first. Text that is not a number makes stod throw, which
            // fails the test.
            for (const auto& number : split(section, ',')) numbers.push_back(std::stod(number));
        }
    }
    return out;
}

// Takes the count from the "Pages:" line of the tool's output. With no such line it returns -1,
// which fails the caller's minimum of 3.
int pdf_pages(const std::string& path) {
    const qor::test::child_result info = qor::test::run_child({QOR_PDFINFO, path});
    // The match holds iterators into info.output, so the child's result must stay alive in a named
    // variable while m is read.
    std::smatch m;
    return std::regex_search(info.output, m, std::regex("Pages:\\s+([0-9]+)")) ? std::stoi(m[1]) : -1;
}

std::string pdf_text(const std::string& path) {
    // The final "-" sends the text to standard output, where run_child collects it, instead of to
    // a file.
    return qor::test::run_child({QOR_PDFTOTEXT, "-layout", path, "-"}).output;
}

TEST(wizard_walk, the_whole_wizard_from_the_first_launch_to_the_reopened_document) {
    walk_runner runner;
    const auto started = std::chrono::steady_clock::now();
    // The walk runs once and everything below examines its recorded facts. Most checks are EXPECT,
    // so one long run can report several failures.
    const walk_result r = runner.run("the_whole_wizard");
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started).count();
    std::printf("the walk ran %lld s\n", static_cast<long long>(seconds));
    RecordProperty("walk_seconds", static_cast<int>(seconds));
    expect_clean_end(r);
    EXPECT_FALSE(r.has("missing_row")) << r["missing_row"];

    // 1: the first launch.
    EXPECT_EQ(r["language_rows"], "7");
    for (const char* code : {"en", "zh", "es", "de", "fr", "it", "jv"}) {
        EXPECT_NE(r["language_list"].find(std::string(code) + "="), std::string::npos) << code;
    }
    qor::test::expect_facts(r, {
        {"main_window_at_language", "0"},
        {"language_window_after_choice", "0"},
        {"mode_title", "Welcome to QOR Talvane"},
        {"mode_professional_text", "Professional"},
        {"wizard_mode_after_choice", "0"},
        {"launch_start_text", "Launch QOR"},
    });

    // 2: connected, configured and measured.
    qor::test::expect_facts(r, {
        {"connecting_message", "Connection Complete"},
        {"positions_chosen", "5"},
        {"complete_status", "Measurements Complete"},
        {"complete_status_shown", "1"},
    });
    EXPECT_EQ(r["in_countdown"], "1") << "the machine was too slow to reach the review during the countdown";

    // 3: the measurement review, the settings steps, the calculation and the upload.
    qor::test::expect_facts(r, {
        {"measurement_review_cards", "5"},
        {"header_to_settings", "Advanced QOR Settings"},
        {"profiles_header", "Speaker Profiles"},
        {"profiles_renamed_title", profile_name},
        {"selection_header", "Select Speaker(s)"},
        {"levels_header", "Set Speaker Levels"},
    });
    EXPECT_TRUE(r.has("level_before"));
    EXPECT_NE(r["level_after"].find(": "), std::string::npos) << r["level_after"];
    EXPECT_EQ(r["targets_header"], "Adjust Targets");
    // This only looks for the digit 3 somewhere in the text; the exact wording, "Room Gain: 3 dB",
    // is checked in the report further down.
    EXPECT_NE(r["room_gain_after"].find("3"), std::string::npos) << r["room_gain_after"];
    qor::test::expect_facts(r, {
        {"calculate_text", "Please wait while calculating"},
        {"calculate_text_shown", "1"},
        {"review_header", "Review QOR Results"},
        {"offer_title", "An Upload is Available"},
        {"offer_primary", "Upload Now"},
        {"profile_document_name", profile_name},
        {"complete_title", "Upload complete."},
        {"complete_title_text", "QOR corrections uploaded to " + r["device_name"]},
        {"state_PRGS1", "1"},
        {"review_phase_button_visible", "0"},
        {"review_phase_item_shown", "0"},
        {"review_phase_text_shown", "0"},
    });
    // The whole value must match: a 1 and then 16 upper-case hex digits, 17 characters in all.
    EXPECT_TRUE(std::regex_match(r["state_PRGF1"], std::regex("1[0-9A-F]{16}"))) << r["state_PRGF1"];
    EXPECT_EQ(r["state_PRGF1"], r["sent_PRGF1"]);

    // 4: saved, reported and viewed.
    EXPECT_EQ(r["saved_exists"], "1");
    EXPECT_EQ(r["export_button_text"], "Create a PDF of QOR Talvane Results");
    const std::vector<std::string> switches = split(r["pdf_switches"], ',');
    EXPECT_EQ(switches.size(), 6u) << r["pdf_switches"];
    // The size check above does not stop the test, so an empty list is replaced by an empty string
    // before the first entry is read.
    EXPECT_EQ(switches.empty() ? std::string() : switches[0], "Show Title Page=1");
    // The length is tested first because size() - 2 would wrap round on a shorter string. It also
    // rejects a bare "=1" with no switch name.
    for (const auto& s : switches) EXPECT_TRUE(s.size() > 2 && s.substr(s.size() - 2) == "=1") << s;
    EXPECT_EQ(r["viewer_button_text"], "Curve Viewer");
    EXPECT_EQ(r["viewer_profile"], profile_name);
    for (const char* curve : {"Measurement", "Bass Managed Measurement", "Target", "Result"}) {
        EXPECT_TRUE(has(r["viewer_default_series"], curve)) << curve << " in " << r["viewer_default_series"];
        EXPECT_TRUE(has(r["viewer_default_legend"], curve)) << curve << " in " << r["viewer_default_legend"];
        EXPECT_TRUE(has(r["viewer_adjustment_series"], curve)) << curve;
        EXPECT_TRUE(has(r["viewer_no_adjustment_series"], curve)) << curve;
    }
    // The EQ curve belongs to the adjustment view alone, where it brings the secondary axis with
    // it; the default and no-adjustment views must have neither.
    EXPECT_FALSE(has(r["viewer_default_series"], "EQ Curve"));
    EXPECT_FALSE(has(r["viewer_default_legend"], "EQ Curve"));
    EXPECT_EQ(r["viewer_default_secondary"], "0");
    EXPECT_TRUE(has(r["viewer_adjustment_series"], "EQ Curve")) << r["viewer_adjustment_series"];
    EXPECT_TRUE(has(r["viewer_adjustment_legend"], "EQ Curve")) << r["viewer_adjustment_legend"];
    EXPECT_EQ(r["viewer_adjustment_secondary"], "1");
    EXPECT_EQ(r["viewer_adjustment_eq_on_secondary"], "1");
    EXPECT_FALSE(has(r["viewer_no_adjustment_series"], "EQ Curve"));
    EXPECT_FALSE(has(r["viewer_no_adjustment_legend"], "EQ Curve"));
    EXPECT_EQ(r["viewer_no_adjustment_secondary"], "0");

    // 5: closed and opened again.
    EXPECT_EQ(r["closing_title"], "Closing File");
    EXPECT_EQ(split(r["recent_files"], '|').front(), "Demo Room") << r["recent_files"];
    EXPECT_EQ(r["opening_text_shown"], "1");
    EXPECT_TRUE(r.has("opening_shown_ms"));
    // stoi throws on empty text, which would end the test here and lose the remaining checks.
    if (r.has("opening_shown_ms")) {
        EXPECT_GE(std::stoi(r["opening_shown_ms"]), 2000);
    }
    EXPECT_EQ(r["prompt_after_reopening"], "0");
    EXPECT_EQ(r["reopened_profile_name"], profile_name);

    // What the walk leaves behind. The simulator's state holds the upload's end.
    const nlohmann::json state = nlohmann::json::parse(file_text(runner.log_folder() / "selcourt_sub_demo.json"), nullptr, false);
    // The parse is told not to throw, so a missing or broken file gives a discarded value that is
    // not an object. The guard below is needed because value() throws on anything else.
    EXPECT_TRUE(state.is_object());
    if (state.is_object()) {
        EXPECT_EQ(state.value("PRGS1", std::string()), "1");
        EXPECT_EQ(state.value("PRGF1", std::string()), r["sent_PRGF1"]);
    }

    // The report: every section chosen, each with its pages.
    const std::string pdf = (runner.home() / "Documents" / "Demo Room.pdf").string();
    EXPECT_EQ(file_text(pdf).substr(0, 4), "%PDF");
    const int pages = pdf_pages(pdf);
    EXPECT_GE(pages, 3);
    RecordProperty("pdf_pages", pages);
    const std::string text = pdf_text(pdf);
    for (const std::string& expected :
         {std::string("Speaker Profile Settings"), std::string("List of Speakers Enabled"), std::string("Level Settings"),
          std::string("Target Settings"), std::string("Room Gain: 3 dB"), profile_name}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    }

    // The first launch's choices are kept: the professional mode, and no first launch again.
    const nlohmann::json settings =
        nlohmann::json::parse(file_text(runner.config_folder() / "app_settings.json"), nullptr, false);
    EXPECT_TRUE(settings.is_object());
    if (settings.is_object()) {
        // Each default is the opposite of what is expected, or outside it, so a missing key fails
        // instead of passing unnoticed.
        EXPECT_EQ(settings.value("is_professional_app_mode", -1), 1);
        EXPECT_EQ(settings.value("is_first_time_launch", true), false);
        EXPECT_EQ(settings.value("is_demo_mode", false), true);
    }

    // The reopened document validated (the wizard went on to the review) and gives the equalisers
    // that were uploaded.
    const auto uploaded = equalisers(r["uploaded_eq"]);
    const auto reopened = equalisers(r["reopened_eq"]);
    // Two empty maps would agree with each other, so the comparison needs at least one uploaded
    // equaliser.
    ASSERT_FALSE(uploaded.empty());
    // Equal sizes, together with every uploaded name being found below, prove that both sets of
    // names are the same.
    ASSERT_EQ(uploaded.size(), reopened.size());
    for (const auto& [name, numbers] : uploaded) {
        ASSERT_TRUE(reopened.count(name)) << name;
        const auto& theirs = reopened.at(name);
        // Must stop the test on a mismatch, since the loop indexes both lists by the same i.
        ASSERT_EQ(numbers.size(), theirs.size()) << name;
        // The numbers have been through text, hence a tolerance instead of equality. In a failure
        // message i = 0 is the gain, 1 to 5 the first section and 6 the b0 of the second.
        for (std::size_t i = 0; i < numbers.size(); ++i) EXPECT_NEAR(numbers[i], theirs[i], 1e-9) << name << " " << i;
    }
}

}  // namespace
