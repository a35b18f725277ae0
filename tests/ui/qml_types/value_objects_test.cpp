/*
 * Checks the small objects that present core values to QML: recent files, microphones, versions,
 * languages, serial numbers and menu items. Each test builds its objects from literal data and
 * reads them back through their getters or, as QML would, by property name. The tests share no
 * state and can run in any order. The recent-file object reads its entry in place, so the entry
 * has to outlive it.
 */
#include <QDateTime>

#include <gtest/gtest.h>

#include <chrono>

#include "ui/widgets/qmenu_item.h"
#include "ui/qml_types/qt_language_entry.h"
#include "ui/qml_types/qt_microphone_handle.h"
#include "ui/qml_types/qt_recent_file_entry.h"
#include "ui/qml_types/qt_serial_number.h"
#include "ui/qml_types/qt_version_t.h"

#include <QSignalSpy>

namespace {

using namespace std::chrono_literals;
using namespace qor3_qml_cpp;

// The core counts microseconds, Qt milliseconds. Cutting toward zero makes -1999 us into -1 ms,
// where rounding down would give -2, so times before the epoch are the rows that tell the two
// apart.
TEST(value_objects_test, recent_entry_time_is_truncated_toward_zero_to_milliseconds) {
    struct row {
        std::chrono::microseconds since_epoch;
        qint64 ms;
    };
    for (const row r : {row{1999us, 1}, row{-1999us, -1}, row{0us, 0}, row{1000us, 1}, row{-1000us, -1},
                        row{1'700'000'000'123'999us, 1'700'000'000'123}}) {
        qor::recent_file_entry entry{"room", "/docs/room.qor3", qor::microsecond_time(r.since_epoch), {}};
        qt_recent_file_entry shown(entry);
        EXPECT_EQ(shown.date_time().toMSecsSinceEpoch(), r.ms) << r.since_epoch.count();
        // The local time spec affects only how the moment is displayed; the milliseconds compared
        // above do not depend on the time zone.
        EXPECT_EQ(shown.date_time().timeSpec(), Qt::LocalTime);
    }
}

TEST(value_objects_test, recent_entry_reads_its_entry_on_every_access) {
    qor::recent_file_entry entry{"r\xC3\xA9sum\xC3\xA9", "/docs/a.qor3", qor::microsecond_time(0us),
                                 {"Den", "Receiver 4", "Verrin", "SN1"}};
    qt_recent_file_entry shown(entry);
    EXPECT_EQ(shown.file_name(), QString::fromUtf8("r\xC3\xA9sum\xC3\xA9"));
    // Changed after the object was built: a copy taken in the constructor would still show the old
    // path.
    entry.file_path = "/docs/b.qor3";
    EXPECT_EQ(shown.property("file_path").toString(), "/docs/b.qor3");
    ASSERT_NE(shown.get_info(), nullptr);
    EXPECT_EQ(shown.get_info()->model_name(), "Receiver 4");
    EXPECT_EQ(shown.get_info()->parent(), nullptr) << "a member, not a child";
}

// Kind 3 gives the demo texts whatever the model and brand are. With kind 0 the model picks the
// name and the brand picks the maker, each on its own, and an unknown number gives an empty text.
// So model 7 with brand 1 has a maker but neither a name nor a picture.
TEST(value_objects_test, microphone_name_maker_and_picture_by_classification) {
    struct row {
        qor::microphone_info info;
        const char* name;
        const char* manufacturer;
        const char* image;
    };
    const row rows[] = {
        {{3, 0, 2}, "Demo", "Verrin", "microphone_default.png"},
        {{3, 7, 9}, "Demo", "Verrin", "microphone_default.png"},
        {{0, 0, 0}, "Type A", "Verrin", "microphone_type_a.png"},
        {{0, 1, 1}, "Type B", "Holmund", "microphone_type_b.png"},
        {{0, 2, 2}, "Type C", "Selcourt", "microphone_type_c.png"},
        {{0, 3, 0}, "Type B", "Verrin", "microphone_default.png"},
        {{0, 7, 1}, "", "Holmund", ""},
        {{0, -1, 3}, "", "", ""},
        {{0, 1, -1}, "Type B", "", "microphone_type_b.png"},
    };
    for (const auto& r : rows) {
        qt_microphone_handle mic(r.info);
        const auto where = testing::Message() << "kind " << r.info.kind << " model " << r.info.model << " brand "
                                              << r.info.brand;
        EXPECT_EQ(mic.get_name(), r.name) << where;
        EXPECT_EQ(mic.get_manufacturer(), r.manufacturer) << where;
        EXPECT_EQ(mic.get_image_src(), r.image) << where;
        EXPECT_FALSE(mic.get_needs_serial_number()) << where;
    }
}

TEST(value_objects_test, version_text_is_three_plain_decimals) {
    EXPECT_EQ(qt_version_t(1, 11, 2).as_string(), "1.11.2");
    EXPECT_EQ(qt_version_t(0, 0, 0).as_string(), "0.0.0");
    const qt_version_t from_core(qor::version_t{2, 0, 10});
    EXPECT_EQ(from_core.property("as_string").toString(), "2.0.10");
    EXPECT_EQ(from_core.property("build").toULongLong(), 10u);
    // The largest 64-bit value has to come out digit for digit, which a detour through int or
    // double would not manage.
    EXPECT_EQ(qt_version_t(18446744073709551615ull, 0, 1).as_string(), "18446744073709551615.0.1");
}

TEST(value_objects_test, small_rows_keep_their_texts) {
    QObject owner;
    // Owned by the parent given last, so it needs no delete.
    auto* language = new qt_language_entry("Deutsch", "language_de.png", "de", &owner);
    EXPECT_EQ(language->property("label").toString(), "Deutsch");
    EXPECT_EQ(language->property("image_name").toString(), "language_de.png");
    EXPECT_EQ(language->property("language_code").toString(), "de");
    EXPECT_EQ(language->parent(), &owner);
    EXPECT_EQ(qt_serial_number("A123").property("name").toString(), "A123");
}

TEST(value_objects_test, a_menu_item_is_an_action_with_a_text) {
    QObject owner;
    qmenu_item item(&owner, "Open…");
    EXPECT_EQ(item.property("text").toString(), "Open…");
    QSignalSpy invoked(&item, &qaction::invoked);
    // Called by name, as QML does, which works only while the method is known to the meta-object
    // system. The signal arrives within the call, so no event loop is needed before counting.
    ASSERT_TRUE(QMetaObject::invokeMethod(&item, "invoke_action"));
    EXPECT_EQ(invoked.count(), 1);
}

}  // namespace
