// The whole correction wizard in the real window on the simulated processor (the driver is
// receiver_walk.cpp): the device list with the three receivers, the connection without a
// passcode or firmware offer, the configuration of the reported layout in imperial units, five
// positions measured, the settings steps, the review with its upload and phase-adjust offers,
// the upload the processor keeps, and the document saved and opened again.

#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "walk_runner.h"

namespace {

using qor::test::expect_clean_end;
using qor::test::walk_result;
using qor::test::walk_runner;

// The numbers of an equaliser listing, in order.
std::vector<double> numbers_of(std::string text) {
    // Separators turn into spaces so that the stream below splits on them: "80:-1.5;" becomes "80
    // -1.5 " and gives 80 and -1.5. The text is taken by value, so the caller's string keeps its
    // separators.
    for (char& c : text) {
        if (c == ';' || c == ',' || c == ':' || c == '/') c = ' ';
    }
    std::vector<double> out;
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        try {
            std::size_t used = 0;
            // stod stops at the first character it can't use and reports how far it came. "3dB"
            // would give 3 with one of three characters used, so the size check drops it; a word
            // with no number at its start throws and is skipped in the catch.
            const double v = std::stod(word, &used);
            if (used == word.size()) out.push_back(v);
        } catch (const std::exception&) {
        }
    }
    return out;
}

TEST(receiver_walk, the_whole_wizard_on_the_simulated_processor) {
    walk_runner runner;
    const walk_result r = runner.run("the_whole_wizard_on_the_processor");
    expect_clean_end(r);

    for (const char* name : {"Demo_Receiver", "Demo_Processor", "Demo_Compact"}) {
        EXPECT_NE(r["listed_devices"].find(name), std::string::npos) << r["listed_devices"];
    }
    // The messages come as a sequence, so a passing one can be searched for and the final one
    // checked by its place at the end.
    const auto messages = r.values("connecting_message");
    EXPECT_NE(std::find(messages.begin(), messages.end(), "Querying configuration..."), messages.end())
        << ::testing::PrintToString(messages);
    // An assertion that ends the test, because back() on an empty vector is undefined.
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), "Connection Complete");
    qor::test::expect_facts(r, {
        {"connected_prompt", "0"},
        {"connected_passcode", "0"},
        {"configuration_cards", "Profile Wide Settings|Measurement A|Measurement B|Measurement C|Measurement D"},
        {"units_before", "Metric"},
        {"positions_chosen", "5"},
        {"calculate_text_shown", "1"},
        {"offer_title", "An Upload is Available"},
        {"offer_primary", "Upload Now"},
        {"phase_adjust_visible", "1"},
        {"complete_title", "Upload complete."},
        {"state_Z1QORVAL", "1"},
        {"state_PRGF0", "1"},
    });
    qor::test::expect_facts(r, {
        {"measurement_review_header", "Measurement Review"},
        {"selection_header", "Select Speaker(s)"},
        {"selection_card_list", "Profile1:Fronts|Center|Surrounds|Heights 1|Heights 2|Subwoofer 1|Subwoofer 2"},
        {"levels_header", "Set Speaker Levels"},
        {"targets_header", "Adjust Targets"},
        {"complete_title_text", "QOR corrections uploaded to Demo_Processor"},
    });
    // rfind with position 0 can match only at the very start, so this is a prefix test: 0 on a
    // match, npos otherwise. What follows the prefix is left open.
    EXPECT_EQ(r["levels_card_list"].rfind("Profile Wide Settings:1:Level|Units,Front Left:2:Front Left|Distance", 0), 0u)
        << r["levels_card_list"];
    EXPECT_EQ(r["review_card_list"], r["reopened_card_list"]);
    for (const char* card : {"Height 1 Left", "Height 2 Right", "Subwoofer 2"}) {
        EXPECT_NE(r["review_card_list"].find(card), std::string::npos) << r["review_card_list"];
    }
    for (const char* row : {"Units", "Height 1", "Height 2", "Height 3"}) {
        EXPECT_NE(r["profile_wide_rows"].find(row), std::string::npos) << r["profile_wide_rows"];
    }
    EXPECT_NE(r["phase_adjust_text"].find("Automatic Phase Adjust"), std::string::npos) << r["phase_adjust_text"];
    EXPECT_NE(r["distance_before"].find(" m"), std::string::npos) << r["distance_before"];
    EXPECT_NE(r["distance_imperial"].find('\''), std::string::npos) << r["distance_imperial"];
    EXPECT_NE(r["sent_PRGF0"].rfind("00020004", 0), std::string::npos) << r["sent_PRGF0"];

    EXPECT_NE(r["saved_path"].find("Receiver Room.qor3"), std::string::npos) << r["saved_path"];
    EXPECT_NE(r["recent_files"].find("Receiver Room"), std::string::npos) << r["recent_files"];
    // The listings are compared as numbers, so a different spelling of the same value, such as 1.0
    // and 1.00, still counts as equal.
    const auto uploaded = numbers_of(r["uploaded_eq"]);
    const auto reopened = numbers_of(r["reopened_eq"]);
    // The lower bound keeps two empty listings from passing as equal, and the equal sizes let the
    // loop index both with one counter.
    ASSERT_GT(uploaded.size(), 1000u);
    ASSERT_EQ(reopened.size(), uploaded.size());
    for (std::size_t i = 0; i < uploaded.size(); ++i) ASSERT_NEAR(reopened[i], uploaded[i], 1e-9) << i;
}

}  // namespace
