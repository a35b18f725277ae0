// Opening saved documents from the launch screen's recent list in the real window (the driver
// is open_file_walk.cpp).

#include <gtest/gtest.h>

#include <string>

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

    EXPECT_EQ(r["opening_title"], "Opening File");
    EXPECT_EQ(r["opening_message"], "Please wait while opening the file");
    EXPECT_EQ(r["opening_device_loading"], "1");
    EXPECT_EQ(r["opening_device_model"], "ROOM-STAND-IN-1");
    EXPECT_EQ(r["opening_continue_enabled"], "0");
    EXPECT_EQ(r["opening_cancel_enabled"], "1");

    // Customised up to the targets, the document goes on at that step.
    EXPECT_EQ(r["next_step"], step_targets);
    EXPECT_EQ(r["next_view"], "qor/customization/Targets.qml");
    EXPECT_EQ(r["opened_serial"], "SN-CALCULATED");

    EXPECT_EQ(r["save_question_title"], "Opening a new file");
    EXPECT_EQ(r["corrupted_title"], "File Corrupted");
    const std::string message = r["corrupted_message"];
    const std::string head = "Unable to open the file. The file location is not found or the file is corrupt.\\n\\n";
    ASSERT_EQ(message.rfind(head, 0), 0u) << message;
    EXPECT_EQ(message.substr(head.size()), (runner.home() / "Documents" / "Cut short.qor3").string());
    EXPECT_EQ(r["corrupted_primary"], "OK");
    EXPECT_EQ(r["corrupted_view"], "qor/OpenFile.qml");
    EXPECT_EQ(r["back_at_launch"], "1");
}

}  // namespace
