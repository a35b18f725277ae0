// Save As by a typed name and File → Open in the real window (the driver is save_open_walk.cpp).

#include <gtest/gtest.h>

#include <string>

#include "walk_runner.h"

namespace {

TEST(save_open_walk, a_name_typed_without_extension_is_saved_as_a_document_that_file_open_lists_and_opens) {
    qor::test::walk_runner runner;
    const qor::test::walk_result r = runner.run("save_and_open");
    qor::test::expect_clean_end(r);

    // The recent list: a name longer than the row has the row, cut short, and its date is left
    // out (what is left of the row is inside it).
    EXPECT_EQ(r["long_date_shown"], "0");
    EXPECT_EQ(r["long_date_inside"], "1");
    EXPECT_EQ(r["long_name_truncated"], "1");
    ASSERT_FALSE(r["long_date"].empty());
    EXPECT_EQ(r["long_date"].front(), '(');
    EXPECT_EQ(r["long_date"].back(), ')');

    EXPECT_EQ(r["save_default_suffix"], "qor3");
    const std::string saved = r["saved_path"];
    EXPECT_TRUE(saved.ends_with("/Documents/Demo Room.qor3")) << saved;
    EXPECT_EQ(r["saved_exists"], "1");
    EXPECT_EQ(r["typed_exists"], "0");

    // File → Open's dialog, filtered to documents, lists it among the others and opens it.
    EXPECT_EQ(r["open_enabled"], "1");
    EXPECT_NE(r["open_listed"].find("Demo Room.qor3"), std::string::npos) << r["open_listed"];
    EXPECT_NE(r["open_listed"].find("Living room.qor3"), std::string::npos) << r["open_listed"];
    EXPECT_FALSE(r["save_question_title"].empty());
    EXPECT_EQ(r["openings"], "2");
    EXPECT_TRUE(r["first_path"].ends_with("/Documents/Living room.qor3")) << r["first_path"];
    EXPECT_EQ(r["reopened_path"], saved);
    EXPECT_EQ(r["reopened_serial"], "SN-CALCULATED");
}

TEST(save_open_walk, the_discovery_list_writes_each_brand_once) {
    qor::test::walk_runner runner;
    const qor::test::walk_result r = runner.run("device_names");
    qor::test::expect_clean_end(r);
    const std::string lines = r["device_models"];
    EXPECT_NE(lines.find("Selcourt "), std::string::npos) << lines;
    for (const char* brand : {"Selcourt", "Holmund", "Verrin"}) {
        EXPECT_EQ(lines.find(std::string(brand) + " " + brand), std::string::npos) << lines;
    }
}

}  // namespace
