// The export window's six switches: in their order, each bound to its own section flag.

#include <gtest/gtest.h>

#include <QObject>
#include <QThread>

#include <memory>

#include "ui/bindings/pdf_settings_model.h"
#include "ui/widgets/pdf_settings.h"
#include "ui/widgets/qpi_bool_type.h"

namespace {

using qor3_qml_cpp::QPIBoolType;

// Ties the label a row must carry to the field that row must drive. The member pointer lets one
// loop reach that field on any settings object, as in settings.*rows[i].flag.
struct switch_row {
    const char* label;
    bool qor::pdf_settings::*flag;
};

// The title page first although its flag is the second field.
const switch_row rows[] = {
    {"Show Title Page", &qor::pdf_settings::show_title_page},
    {"Show Graph(s)", &qor::pdf_settings::show_graphs},
    {"Show Speaker Profile Settings", &qor::pdf_settings::show_speaker_profile_settings},
    {"Show Speaker Enabled Settings", &qor::pdf_settings::show_speaker_enabled_settings},
    {"Show Level Settings", &qor::pdf_settings::show_level_settings},
    {"Show Target Settings", &qor::pdf_settings::show_target_settings},
};

// Reads the row object through the model's data(), under the first role after Qt::UserRole. The
// result is null if the role holds no QObject or one of another type.
QPIBoolType* row(QAbstractListModel& list, int i) {
    return qobject_cast<QPIBoolType*>(list.data(list.index(i), Qt::UserRole + 1).value<QObject*>());
}

TEST(pdf_settings_model, six_switches_in_order_with_empty_tool_tips_showing_the_flags) {
    qor::pdf_settings settings;
    // With equal flags a swapped binding would go unnoticed. Clearing one means that row 4 must
    // read false and the others true.
    settings.show_level_settings = false;
    QObject parent;
    auto list = qor3_qml_cpp::bind_pdf_settings(&parent, &settings);
    ASSERT_EQ(list->rowCount(), 6);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(rows[i].label);
        QPIBoolType* r = row(*list, i);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->get_label(), rows[i].label);
        EXPECT_EQ(r->get_tool_tip(), QString());
        EXPECT_EQ(static_cast<int>(r->get_type()), 2);
        EXPECT_EQ(r->value(), settings.*rows[i].flag);
    }
}

TEST(pdf_settings_model, the_list_lives_on_the_thread_of_its_parent) {
    qor::pdf_settings settings;
    QThread elsewhere;  // never started: nothing runs there while the test looks
    QObject parent;
    // Moved before binding, because the list and its rows are expected to take their thread from
    // the parent at that moment.
    parent.moveToThread(&elsewhere);
    auto list = qor3_qml_cpp::bind_pdf_settings(&parent, &settings);
    EXPECT_EQ(list->thread(), &elsewhere);
    EXPECT_EQ(row(*list, 0)->thread(), &elsewhere);
}

TEST(pdf_settings_model, each_switch_writes_exactly_its_own_flag) {
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(rows[i].label);
        qor::pdf_settings settings;
        // The settings are declared before the list, so they outlive the rows that write into
        // them.
        auto list = qor3_qml_cpp::bind_pdf_settings(nullptr, &settings);
        row(*list, i)->set_value(false);
        qor::pdf_settings expected;
        expected.*rows[i].flag = false;
        // Comparing whole objects catches a stray write to a second field as well as a missed one.
        // For i = 1 only show_graphs may be false.
        EXPECT_EQ(settings, expected);
        row(*list, i)->set_value(true);
        EXPECT_EQ(settings, qor::pdf_settings{});
    }
}

}  // namespace
