/*
 * Parses the address that help_link gives for each of five help pages and checks scheme, host,
 * path and the absence of a query against a table.
 */
#include <QUrl>

#include <gtest/gtest.h>

#include "ui/bindings/help_links.h"

namespace {

using qor3_qml_cpp::help_link;
using qor3_qml_cpp::help_page;

TEST(help_links_test, each_page_lies_on_its_site_under_https) {
    struct row {
        help_page page;
        const char* host;
        const char* path;
    };
    const row rows[] = {
        {help_page::website, QOR_PRODUCT_WEB_HOST, "/"},
        {help_page::product_support, QOR_MAKER_WEB_HOST, "/support/index.php"},
        {help_page::send_feedback, QOR_PRODUCT_WEB_HOST, "/feedback"},
        {help_page::social_media, QOR_MAKER_WEB_HOST, "/support/social.php"},
        {help_page::calibration_download, QOR_MAKER_WEB_HOST, "/support/calibration.php"},
    };
    for (const auto& r : rows) {
        const QUrl url(help_link(r.page));
        SCOPED_TRACE(url.toString().toStdString());
        // Ends the whole test at the first address that doesn't parse, since its parts would mean
        // nothing; the trace above puts the address into the failure message.
        ASSERT_TRUE(url.isValid());
        EXPECT_EQ(url.scheme(), "https");
        EXPECT_EQ(url.host(), r.host);
        EXPECT_EQ(url.path(), r.path);
        EXPECT_TRUE(url.query().isEmpty());
    }
}

}  // namespace
