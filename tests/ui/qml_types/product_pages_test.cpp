/*
 * Checks a table of web pages keyed by model name, and the QObject that looks up a device's page
 * in it. One test compares the registry's supported models with the table in both directions; the
 * others build the object for a listed model, for an unlisted one and as a copy. Qt's message
 * handler is process-wide, so the tests that watch for warnings clear the shared list, install a
 * collecting handler, run the code and restore the previous handler before comparing.
 */
#include <QVariant>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "procedures/qor_lib.h"
#include "support/temp_folder.h"
#include "support/fakes/test_dispatcher.h"
#include "ui/qml_types/product_pages.h"
#include "ui/qml_types/qt_supported_device_information.h"

namespace {

using qor::Brand;
using qor3_qml_cpp::brand_home_page;
using qor3_qml_cpp::product_pages;
using qor3_qml_cpp::qt_supported_device_information;

// The handler is a plain function pointer and cannot carry state, so the texts live in a static
// list that keeps its content between tests until it is cleared.
std::vector<QString>& debug_lines() {
    static std::vector<QString> lines;
    return lines;
}

void collect(QtMsgType, const QMessageLogContext&, const QString& text) { debug_lines().push_back(text); }

QString website_of(Brand brand, QString model) {
    qt_supported_device_information info(nullptr, brand, model);
    return info.get_website().toString();
}

TEST(product_pages_test, every_supported_model_has_a_page_on_its_brands_site) {
    // Static, so the folder is removed at program exit, after lib and the dispatcher have gone.
    // The dispatcher is declared before lib, which is given its address, so that lib is destroyed
    // first.
    static qor::test::temp_folder logs;
    qor::qor_lib::logging_early_initialize(logs.str());
    qor::test::test_dispatcher dispatcher;
    auto lib = qor::qor_lib::initialize(qor::AppType::all_models, &dispatcher, "", logs.str());
    std::size_t names = 0;
    std::string missing;
    for (const auto& [brand, models] : lib->get_device_names_by_brand()) {
        std::string home = brand_home_page(brand);
        // Takes off the last character, expected to be the closing slash; the prefix check below
        // adds a slash back, and the size check asks for at least one character after it.
        home.pop_back();
        for (const auto model : models) {
            ++names;
            const auto found = product_pages().find(model);
            if (found == product_pages().end()) {
                missing += std::to_string(static_cast<int>(brand)) + " \"" + std::string(model) + "\"\n";
                continue;
            }
            EXPECT_EQ(found->second.rfind(home + "/", 0), 0u) << model << ": " << found->second;
            EXPECT_GT(found->second.size(), home.size() + 1) << model << " needs its own page";
        }
    }
    EXPECT_EQ(missing, "") << "models without a product page";
    // With no name missing, equal sizes rule out extra rows. A name listed under two brands would
    // count twice here and break the equality.
    EXPECT_EQ(product_pages().size(), names) << "a row for a model that is not supported";
}

TEST(product_pages_test, a_listed_model_gets_its_page_without_a_warning) {
    ASSERT_FALSE(product_pages().empty());
    const auto& [model, page] = *product_pages().begin();
    debug_lines().clear();
    const auto previous = qInstallMessageHandler(collect);
    const QString got = website_of(Brand::ALL, QString::fromStdString(model));
    qInstallMessageHandler(previous);
    EXPECT_EQ(got.toStdString(), page);
    EXPECT_TRUE(debug_lines().empty());
}

TEST(product_pages_test, a_missing_model_falls_back_to_the_brand_home_page_with_one_warning) {
    struct row {
        std::uint32_t brand;
        std::string home;
        const char* brand_name;
    };
    const row rows[] = {
        {0, brand_home_page(Brand::VERRIN), "All"},      {1, brand_home_page(Brand::SELCOURT), "Selcourt"},
        {2, brand_home_page(Brand::HOLMUND), "Holmund"}, {3, brand_home_page(Brand::VERRIN), "Verrin"},
        {4, brand_home_page(Brand::VERRIN), "unknown"},  {0xFFFFFFFFu, brand_home_page(Brand::VERRIN), "unknown"},
    };
    EXPECT_NE(brand_home_page(Brand::SELCOURT), brand_home_page(Brand::HOLMUND));
    EXPECT_NE(brand_home_page(Brand::SELCOURT), brand_home_page(Brand::VERRIN));
    for (const auto& r : rows) {
        QString model = "No Such Model";
        debug_lines().clear();
        const auto previous = qInstallMessageHandler(collect);
        // Just the constructor runs under the collecting handler, so the one expected warning has
        // to come from it and not from the getters below.
        qt_supported_device_information info(nullptr, static_cast<Brand>(r.brand), model);
        qInstallMessageHandler(previous);
        EXPECT_EQ(info.get_website().toString().toStdString(), r.home) << r.brand;
        EXPECT_EQ(info.get_brand_name(), r.brand_name) << r.brand;
        EXPECT_EQ(info.get_model_name(), "No Such Model");
        EXPECT_EQ(debug_lines(),
                  std::vector<QString>{"Warning: Using brand website. Website not found for model: \"No Such Model\""})
            << r.brand;
    }
}

TEST(product_pages_test, a_copy_has_no_parent_and_the_same_texts) {
    ASSERT_FALSE(product_pages().empty());
    QObject owner;
    QString model = QString::fromStdString(product_pages().begin()->first);
    // The owner is declared first so that this object is destroyed before it and leaves its child
    // list; in the reverse order the owner would delete an object on the stack.
    qt_supported_device_information original(&owner, Brand::HOLMUND, model);
    qt_supported_device_information copy(original);
    EXPECT_EQ(copy.parent(), nullptr);
    EXPECT_EQ(copy.get_website(), original.get_website());
    EXPECT_EQ(copy.property("model_name").toString(), model);
    EXPECT_EQ(copy.property("brand_name").toString(), "Holmund");
}

}  // namespace
