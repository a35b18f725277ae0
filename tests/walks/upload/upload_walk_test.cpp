// The end of the wizard in the real window, one scenario per process (the driver is
// upload_walk.cpp): measured, calculated, reviewed and uploaded to the simulated subwoofer; the
// upload over a connection that drops, retried and cancelled; the upload offer in wizard mode.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "walk_runner.h"

namespace {

using qor::test::expect_clean_end;
using qor::test::walk_result;
using qor::test::walk_runner;

// The log's lines that name one of the components, for a failure's message.
std::string lines_with(const std::string& log, const std::vector<std::string>& names) {
    // Cuts the log at each newline and keeps a line that holds at least one of the names. A last
    // line without a newline still counts: in "a\nb" the second search finds nothing, end becomes
    // 3, "b" is tested, and from = 4 ends the loop.
    std::string out;
    std::size_t from = 0;
    while (from < log.size()) {
        std::size_t end = log.find('\n', from);
        if (end == std::string::npos) end = log.size();
        const std::string line = log.substr(from, end - from);
        for (const auto& n : names) {
            if (line.find(n) != std::string::npos) {
                out += line + "\n";
                // A line that holds two of the names is copied once, not twice.
                break;
            }
        }
        from = end + 1;
    }
    return out;
}

// Holds what the three scenarios have in common on the way to the offer. The second and third
// buttons are left out because they depend on the mode: "Adjust Settings" and "Review" in the
// first scenario, "Review" and "<hidden>" in wizard mode.
void expect_review_and_offer(const walk_result& r) {
    qor::test::expect_facts(r, {
        {"review_header", "Review QOR Results"},
        {"review_heading", "Review Summary & Upload"},
        {"review_text", "Thank you for using Verrin Room Correction (QOR)."},
        {"review_continue", "Upload to Your Device"},
        {"review_cards", "1"},
        {"card_title", "Subwoofer"},
        {"card_series", "3"},
        {"review_legend", "Measurement,Target,EQ Curve"},
        {"offer_title", "An Upload is Available"},
        {"offer_primary", "Upload Now"},
    });
}

TEST(upload_walk, measured_calculated_reviewed_and_uploaded_to_the_simulated_subwoofer) {
    walk_runner runner;
    const walk_result r = runner.run("upload_the_correction");
    expect_clean_end(r);
    EXPECT_EQ(r["calculate_text"], "Please wait while calculating");
    EXPECT_EQ(r["calculate_indicator"], "1");
    expect_review_and_offer(r);
    EXPECT_EQ(r["offer_secondary"], "Adjust Settings");
    EXPECT_EQ(r["offer_tertiary"], "Review");
    // Just the quoted button label is required, so the rest of the message may be reworded freely.
    EXPECT_NE(r["offer_message"].find("\"Upload Now\""), std::string::npos) << r["offer_message"];

    const std::string device = r["device_name"];
    // The titles below are built from this name. With an empty one they could match a window that
    // shows no device at all, so the test stops here.
    ASSERT_FALSE(device.empty());
    EXPECT_EQ(r["uploading_title"], "QOR corrections are uploading to " + device);
    EXPECT_NE(r["uploading_progress_text"].find("% completed"), std::string::npos) << r["uploading_progress_text"];
    // The share rises to the whole.
    std::vector<double> shares;
    for (const auto& p : r.values("progress")) shares.push_back(std::stod(p));
    // Stops before front() and back() are read from an empty list, and asks for at least one
    // reading between the first and the last.
    ASSERT_GE(shares.size(), 3u);
    EXPECT_EQ(shares.front(), 0.0);
    EXPECT_EQ(shares.back(), 100.0);
    // Equal neighbours pass, since the same share may be read twice: 0, 40, 40, 100 is accepted,
    // while 0, 60, 40, 100 fails at index 2.
    for (std::size_t i = 1; i < shares.size(); ++i) EXPECT_GE(shares[i], shares[i - 1]) << i;
    for (const auto& shown : r.values("progress_shown")) {
        EXPECT_NE(shown.find("% completed"), std::string::npos) << shown;
    }

    qor::test::expect_facts(r, {
        {"complete_title", "Upload complete."},
        {"complete_message", "Upload completed."},
        {"complete_primary", "OK"},
        {"complete_secondary", "<hidden>"},
        {"complete_title_text", "QOR corrections uploaded to " + device},
    });
    EXPECT_NE(r["complete_progress_text"].find("QOR upload complete!"), std::string::npos);
    // Readable beside the prompt.
    EXPECT_EQ(r["complete_lines_clear"], "");
    // The cancelled upload further down is held to the same two values, so both endings must leave
    // the wizard in the same place.
    EXPECT_EQ(r["step_after_upload"], "14");
    EXPECT_EQ(r["prompt_after_upload"], "0");

    EXPECT_EQ(r["upload_name"], "QOR Talvane");
    EXPECT_EQ(r["state_PRGS1"], "1");
    // regex_match needs the whole string: a 1 followed by exactly sixteen upper-case hex digits.
    // The pattern alone would accept a value from another upload, so the next line ties it to the
    // one that was sent.
    EXPECT_TRUE(std::regex_match(r["state_PRGF1"], std::regex("1[0-9A-F]{16}"))) << r["state_PRGF1"];
    EXPECT_EQ(r["state_PRGF1"], r["sent_PRGF1"]);
}

TEST(upload_walk, a_dropped_connection_is_retried_to_the_end_or_cancelled_back_to_the_review) {
    walk_runner runner;
    const walk_result r = runner.run("upload_over_a_dropping_connection");
    expect_clean_end(r);
    expect_review_and_offer(r);
    const std::string power_cycle = "Please try again after power cycling your audio device (turn it off and on). ";
    // The prompt's message and the screen's error are held to one string, trailing space included,
    // so they can't drift apart.
    qor::test::expect_facts(r, {
        {"lost_title", "QOR lost its connection with your audio device."},
        {"lost_message", power_cycle},
        {"lost_primary", "Retry"},
        {"lost_secondary", "Cancel"},
        {"lost_screen_error", power_cycle},
        {"lost_drops", "2"},
    });

    // The retry has to finish the upload and also clear the error that the lost connection left on
    // the screen.
    EXPECT_EQ(r["retried_title"], "Upload complete.");
    EXPECT_EQ(r["retried_screen_error"], "");
    EXPECT_TRUE(std::regex_match(r["retried_PRGF1"], std::regex("1[0-9A-F]{16}"))) << r["retried_PRGF1"];
    EXPECT_EQ(r["retried_PRGF1"], r["retried_sent_PRGF1"]);

    // The second loss is answered with a cancel. Its title has to match the first loss, which
    // shows that the finished retry left nothing behind that changes the prompt.
    EXPECT_EQ(r["lost_again_title"], "QOR lost its connection with your audio device.");
    // The log is filtered for the failure message alone; a passing check doesn't evaluate what is
    // streamed after it.
    EXPECT_EQ(r["canceled_title"], "Upload canceled.") << lines_with(runner.log_text(), {"[UPLOAD]", "[qupload_screen]"});
    qor::test::expect_facts(r, {
        {"canceled_message", "Upload canceled."},
        {"canceled_screen_error", ""},
        {"step_after_cancel", "14"},
        {"prompt_after_cancel", "0"},
    });
}

TEST(upload_walk, in_wizard_mode_the_offer_has_no_adjust_settings) {
    walk_runner runner;
    const walk_result r = runner.run("the_offer_in_wizard_mode");
    expect_clean_end(r);
    expect_review_and_offer(r);
    // Without "Adjust Settings" the remaining button moves up one place: "Review" goes from third
    // to second, and the third is hidden.
    qor::test::expect_facts(r, {
        {"review_header_shown", "Review QOR Results"},
        {"offer_secondary", "Review"},
        {"offer_tertiary", "<hidden>"},
    });
}

}  // namespace
