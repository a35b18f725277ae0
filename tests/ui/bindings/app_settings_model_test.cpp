// The Preferences rows over a real settings record and its file.

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "file_management/app_settings.h"
#include "ui/bindings/app_settings_model.h"
#include "ui/bindings/binding_storage.h"
#include "ui/widgets/qpi_bool_type.h"
#include "ui/widgets/qpi_string_list.h"

namespace {

using namespace qor3_qml_cpp;
using PI_TYPE = PI_TYPE_WRAPPER::PI_TYPE;

// A null result means the row at that position is of another kind, so a changed row order fails
// here instead of being read as the wrong type. Positions follow the model: 0 is the mode and 2
// the language.
QPIStringListSelector* selector(qt_vector<QPropertyInterfaceBase>& model, std::size_t row) {
    return qobject_cast<QPIStringListSelector*>(model[row]);
}

// Meant for the on/off rows at 1 (demo), 3 (analytics) and 4 (beta update); on a selector row the
// cast gives null.
QPIBoolType* check(qt_vector<QPropertyInterfaceBase>& model, std::size_t row) {
    return qobject_cast<QPIBoolType*>(model[row]);
}

TEST(app_settings_model_test, five_rows_in_order_with_their_tool_tips) {
    qor::application_settings settings;
    auto model = bind_app_settings(nullptr, settings);
    // An assertion rather than an expectation, because the loop below indexes all five rows.
    ASSERT_EQ(model->size(), 5U);
    struct expected_row {
        const char* label;
        PI_TYPE type;
        const char* tool_tip;
    };
    const expected_row rows[] = {
        {"QOR Mode", PI_TYPE::STRING_LIST_SELECTOR,
         "Please choose a mode:\n\xC2\xB7 Auto Mode keeps QOR simple, freeing you from complex settings or "
         "adjustments.\n\xC2\xB7 Professional Mode gives you full control over QOR. You can set levels and crossover "
         "points, adjust low-pass frequencies, maximum and minimum correction frequencies, configure and name "
         "multiple measurement sets and speaker profiles, and much more."},
        {"Demo Mode", PI_TYPE::BOOL_TYPE,
         "Enable demo mode which allows connections to demonstration devices. The application must be restarted "
         "for this change to take effect."},
        {"Languages", PI_TYPE::STRING_LIST_SELECTOR,
         "Choose your desired language. The application must be restarted for language changes to take effect."},
        {"Analytics", PI_TYPE::BOOL_TYPE, "Enable analytics to improve future versions of QOR Talvane."},
        {"Beta Update", PI_TYPE::BOOL_TYPE,
         "Enable Beta Update to be notified of new beta versions of the application. Leave this setting off for "
         "notifications of more stable versions of the application."},
    };
    for (std::size_t k = 0; k < 5; ++k) {
        QPropertyInterfaceBase* row = (*model)[k];
        EXPECT_EQ(row->get_label().toStdString(), rows[k].label) << k;
        EXPECT_EQ(row->get_type(), rows[k].type) << k;
        EXPECT_EQ(row->get_tool_tip().toStdString(), rows[k].tool_tip) << k;
        // The model is the Qt parent of its rows, so they are deleted with it and a test must not
        // delete or outlive them.
        EXPECT_EQ(row->parent(), model.get()) << k;
    }
    EXPECT_EQ(selector(*model, 0)->values(), (QStringList{"Auto Mode", "Professional Mode"}));
    EXPECT_EQ(selector(*model, 2)->values(),
              (QStringList{"English", "Chinese", "Spanish", "German", "French", "Italian", "Japanese"}));
}

TEST(app_settings_model_test, stored_values_select_their_entries) {
    struct stored {
        qor::app_mode mode;
        int language;
        int mode_index;
        int language_index;  // 7: past the end, nothing selected
    };
    const stored cases[] = {
        {qor::app_mode::wizard, 0, 0, 0},
        {qor::app_mode::professional, 6, 1, 6},
        {qor::app_mode::professional, 3, 1, 3},
        {qor::app_mode::wizard, 7, 0, 7},
        {qor::app_mode::wizard, -1, 0, 7},
    };
    // The list has entries 0 to 6. Both 7 and -1 fall outside it and must give index 7, one past
    // the end, rather than quietly selecting English.
    for (const auto& c : cases) {
        qor::application_settings settings;
        settings.app_mode_value = c.mode;
        // The cast lets a case hold a number that matches no entry of the list, as a settings file
        // might.
        settings.language_code = static_cast<qor::language>(c.language);
        auto model = bind_app_settings(nullptr, settings);
        EXPECT_EQ(selector(*model, 0)->index(), c.mode_index) << c.language;
        EXPECT_EQ(selector(*model, 2)->index(), c.language_index) << c.language;
    }
    qor::application_settings settings;
    settings.app_mode_value = qor::app_mode::professional;
    settings.language_code = qor::language::japanese;
    auto model = bind_app_settings(nullptr, settings);
    // Looking the text up through the index ties the two together: a reordered list would pass a
    // bare index check yet show the wrong name.
    EXPECT_EQ(selector(*model, 0)->values()[selector(*model, 0)->index()], "Professional Mode");
    EXPECT_EQ(selector(*model, 2)->values()[selector(*model, 2)->index()], "Japanese");
}

TEST(app_settings_model_test, an_edit_changes_the_settings_in_memory_at_once) {
    // Declared before the model, so the record the rows write into is still there when the model
    // is destroyed.
    qor::application_settings settings;
    auto model = bind_app_settings(nullptr, settings);
    QSignalSpy language_index(selector(*model, 2), SIGNAL(index_changed()));
    // Counting from 0, entry 3 is German (English, Chinese, Spanish, German). One edit must write
    // the field and announce the index exactly once.
    selector(*model, 2)->set_index(3);
    EXPECT_EQ(settings.language_code, qor::language::german);
    EXPECT_EQ(language_index.count(), 1);
    selector(*model, 0)->set_index(1);
    EXPECT_EQ(settings.app_mode_value, qor::app_mode::professional);
    check(*model, 1)->set_value(true);
    EXPECT_TRUE(settings.is_demo_mode);
    check(*model, 3)->set_value(true);
    EXPECT_TRUE(settings.is_opted_in_for_analytics);
    check(*model, 4)->set_value(true);
    EXPECT_TRUE(settings.beta_update);
    // The double negation passes only while is_first_time_launch is still true, its value in a
    // fresh record.
    EXPECT_FALSE(settings.is_first_time_launch == false) << "nothing else is touched";
}

TEST(app_settings_model_test, a_changed_beta_update_is_written_when_submitted) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    qor::app_settings_controller controller(folder.path().toStdString());
    // The reference matters: the rows must edit the controller's own record, since that is what
    // write_app_settings() puts in the file. With a copy, the file would keep the old value.
    qor::application_settings& settings = controller.read_application_settings();
    auto model = bind_app_settings(nullptr, settings);
    check(*model, 4)->set_value(true);
    controller.write_app_settings();
    std::ifstream in(controller.settings_path());
    const auto written = nlohmann::json::parse(in);
    EXPECT_EQ(written.at("beta_update"), true);
    // The neighbouring flag keeps its default, which shows that the edit reached the beta row's
    // field alone.
    EXPECT_EQ(written.at("is_demo_mode"), false);
}

TEST(app_settings_model_test, an_identical_choice_list_keeps_the_names) {
    // The binding keeps a pointer to this variable, so it has to outlive the storage.
    qor::language field = qor::language::english;
    mapping_storage<qor::language> storage(
        [&field] { return qor::bind_helper::bind_selector(&field, {qor::language::english, qor::language::german}); },
        "Languages");
    int formats = 0;
    // The function is called once per choice whenever the names are rebuilt; the counter makes
    // those rebuilds visible.
    mapping_storage<qor::language>::names_from(storage.names, storage.binding, [&formats](qor::language l) {
        ++formats;
        return l == qor::language::german ? QString("German") : QString("English");
    });
    EXPECT_EQ(storage.names.get(), (std::vector<QString>{"English", "German"}));
    int notified = 0;
    // Added after the first fill, so the count covers later changes only.
    storage.names.add_monitor([&notified](std::vector<QString>) { ++notified; });
    // Notifies although the list is the same. The names are formatted again but come out equal, so
    // their own monitors stay silent.
    storage.binding.choices.set_and_notify({qor::language::english, qor::language::german});
    EXPECT_EQ(notified, 0);
    storage.binding.choices.set({qor::language::german});
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(storage.names.get(), (std::vector<QString>{"German"}));
    // Two calls for the first fill, two for the repeated list and one for the single German entry:
    // 2 + 2 + 1 = 5.
    EXPECT_EQ(formats, 5);
}

}  // namespace
