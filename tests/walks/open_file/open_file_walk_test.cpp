// Opening saved documents from the launch screen's recent list in the real window (the driver
// is open_file_walk.cpp).

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "walk_runner.h"

namespace {

using qor::test::expect_clean_end;
using qor::test::walk_result;
using qor::test::walk_runner;

// The wizard's step numbers as the back-end reports them.
constexpr const char* step_targets = "13";

TEST(open_file_walk, a_listed_document_opens_through_the_opening_view_and_a_cut_one_is_reported) {
    walk_runner runner;
    const walk_result r = runner.run("open_both");
    expect_clean_end(r);
    EXPECT_EQ(r["recent_rows"], "2");

    qor::test::expect_facts(r, {
        {"opening_title", "Opening File"},
        {"opening_message", "Please wait while opening the file"},
        {"opening_device_loading", "1"},
        {"opening_device_model", "ROOM-STAND-IN-1"},
        {"opening_continue_enabled", "0"},
        {"opening_cancel_enabled", "1"},
    });

    // Customised up to the targets, the document goes on at that step.
    qor::test::expect_facts(r, {
        {"next_step", step_targets},
        {"next_view", "qor/customization/Targets.qml"},
        {"opened_serial", "SN-CALCULATED"},
    });

    EXPECT_EQ(r["save_question_title"], "Opening a new file");
    EXPECT_EQ(r["corrupted_title"], "File Corrupted");
    const std::string message = r["corrupted_message"];
    const std::string head = "Unable to open the file. The file location is not found or the file is corrupt.\\n\\n";
    ASSERT_EQ(message.rfind(head, 0), 0u) << message;
    EXPECT_EQ(message.substr(head.size()), (runner.home() / "Documents" / "Cut short.qor3").string());
    qor::test::expect_facts(r, {
        {"corrupted_primary", "OK"},
        {"corrupted_view", "qor/OpenFile.qml"},
        {"back_at_launch", "1"},
    });
}

// A comma-separated fact as its items.
std::vector<std::string> items(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, ',');) out.push_back(item);
    return out;
}

std::vector<std::string> sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// The steps of those entered that are one of `steps`, in order.
std::vector<std::string> entered_of(const walk_result& r, std::initializer_list<std::string_view> steps) {
    std::vector<std::string> out;
    for (const std::string& entry : items(r["entered_steps"])) {
        const std::string_view step = std::string_view(entry).substr(0, entry.find(':'));
        if (std::find(steps.begin(), steps.end(), step) != steps.end()) out.push_back(entry);
    }
    return out;
}

TEST(open_file_walk, a_two_profile_document_is_walked_from_the_list_through_each_profile_up_to_the_calculation) {
    walk_runner runner;
    const walk_result r = runner.run("two_profiles");
    expect_clean_end(r);
    EXPECT_FALSE(r.has("missing_row")) << r["missing_row"];

    qor::test::expect_facts(r, {
        {"opening_title", "Opening File"},
        {"opening_message", "Please wait while opening the file"},
        {"opening_continue_enabled", "0"},
        {"opening_cancel_enabled", "1"},
    });
    // Shown for at least its minimum time, however quick the opening.
    EXPECT_GE(std::stoi(r["opening_ms"]), 2000);
    EXPECT_EQ(r["opened_prompt"], "<none>");

    // Opening accepts the mapping the document holds: both profiles go on at their selection,
    // with no device connected.
    qor::test::expect_facts(r, {
        {"opened_step", "selection"},
        {"opened_header", "Select Speaker(s)"},
        {"opened_connected", "0"},
        {"header_to_profiles", "Profiles"},
    });

    qor::test::expect_facts(r, {
        {"profiles_header", "Speaker Profiles"},
        {"profiles_connected", "0"},
        {"profiles_cards", "Profile1,Profile2"},
        {"profile_b_title", "Profile2"},
        {"profile_b_rows", "Enable=1|Measurements=1|Rename: =1"},
    });
    EXPECT_NE(r["profile_b_plotted"], "0");
    // Switched off: its chart empty, its other rows disabled; on again: plotted as before.
    qor::test::expect_facts(r, {
        {"profile_b_off_series", "0"},
        {"profile_b_off_plotted", "0"},
        {"profile_b_off_rows", "Enable=1|Measurements=0|Rename: =0"},
        {"profile_b_on_rows", "Enable=1|Measurements=1|Rename: =1"},
        {"profile_b_on_plotted", r["profile_b_plotted"]},
        // Profile A is always on and keeps its chart.
        {"profile_a_rows", "Enable=0|Measurements=1|Rename: =1"},
    });
    EXPECT_NE(r["profile_a_plotted"], "0");

    EXPECT_EQ(r["selection_header"], "Select Speaker(s)");
    EXPECT_EQ(r["selection_cards"], "Profile1,Profile2");
    // Only the Fronts are a reference group: the first switchable group is the next one.
    EXPECT_EQ(r["selection_rows"].substr(0, 9), "Fronts=0|") << r["selection_rows"];
    EXPECT_EQ(r["selection_group"], "Center");
    const std::vector<std::string> before = items(r["selection_before"]);
    const std::vector<std::string> group = items(r["selection_group_speakers"]);
    ASSERT_FALSE(group.empty());
    // Off and on at once ends shown: the room as it was.
    EXPECT_EQ(r["selection_off_on_value"], "1");
    EXPECT_EQ(sorted(items(r["selection_off_on"])), sorted(before)) << r["selection_off_on"];
    // Off hides the group's speakers and only those.
    std::vector<std::string> without_group;
    for (const std::string& id : before) {
        if (std::find(group.begin(), group.end(), id) == group.end()) without_group.push_back(id);
    }
    EXPECT_LT(without_group.size(), before.size());
    EXPECT_EQ(sorted(items(r["selection_off"])), sorted(without_group)) << r["selection_off"];
    // Never a speaker twice in the room, at any change.
    EXPECT_EQ(r["selection_most_times_shown"], "1");

    // Each profile's levels, then each profile's targets, every one once, in the device's order.
    const std::vector<std::string> per_profile{"levels:Profile1", "levels:Profile2", "targets:Profile1",
                                               "targets:Profile2"};
    EXPECT_EQ(entered_of(r, {"levels", "targets"}), per_profile) << r["entered_steps"];
    qor::test::expect_facts(r, {
        {"visit1_step", "levels:Profile1"},
        {"visit2_step", "levels:Profile2"},
        {"visit3_step", "targets:Profile1"},
        {"visit4_step", "targets:Profile2"},
        {"visit1_header", "Set Speaker Levels"},
        {"visit4_header", "Adjust Targets"},
    });
    // The Center switched off in the first profile only.
    EXPECT_EQ(r["visit1_cards"].find("Center"), std::string::npos) << r["visit1_cards"];
    EXPECT_NE(r["visit2_cards"].find("Center"), std::string::npos) << r["visit2_cards"];
    // Then the calculation, once, and the review.
    const std::vector<std::string> after{"calculating:Profile1", "review:Profile1"};
    EXPECT_EQ(entered_of(r, {"calculating", "review"}), after) << r["entered_steps"];
    EXPECT_EQ(r["after_targets"], "qor/customization/Calculate.qml");
    EXPECT_EQ(r["calculate_text"], "Please wait while calculating");
}

}  // namespace
