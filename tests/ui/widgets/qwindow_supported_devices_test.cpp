// The supported-devices window's model: which rows a brand gives, and how the list tells a view.

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "procedures/qor_lib.h"
#include "support/fakes/test_dispatcher.h"
#include "support/temp_folder.h"
#include "ui/qml_types/qt_vector.h"
#include "ui/widgets/qwindow_supported_devices.h"

namespace {

using qor3_qml_cpp::BRAND_WRAPPER;
using qor3_qml_cpp::qt_supported_device_information;
using qor3_qml_cpp::qwindow_supported_devices;
using BRAND = BRAND_WRAPPER::BRAND;

// The three entries give lists of two, zero and three names, so a row count alone tells the brands
// apart, and HOLMUND reaches the path for a brand that is known but has no models.
const qwindow_supported_devices::brand_map small_map{
    {qor::Brand::SELCOURT, {"Selcourt C8", "Selcourt C10"}},
    {qor::Brand::HOLMUND, {}},
    {qor::Brand::VERRIN, {"Verrin A1", "Verrin A2", "Verrin A3"}},
};

// Reads the row object through the model's data() under role Qt::UserRole + 1, where it is held as
// a pointer inside a QVariant. The index must be below rowCount(): value() yields null when the
// variant holds no such pointer, and the callers mostly dereference the result at once.
qt_supported_device_information* row(const qwindow_supported_devices& w, int i) {
    auto* model = w.get_devices();
    return model->data(model->index(i), Qt::UserRole + 1).value<qt_supported_device_information*>();
}

// Collects the names in row order, so a comparison with an expected list checks the order as well
// as the content.
QStringList names_of(const qwindow_supported_devices& w) {
    QStringList names;
    for (int i = 0; i < w.get_devices()->rowCount(); ++i) {
        names << row(w, i)->get_model_name();
    }
    return names;
}

TEST(qwindow_supported_devices_test, a_new_window_is_closed_with_no_rows) {
    QObject owner;
    auto* w = new qwindow_supported_devices(&owner, small_map);
    EXPECT_FALSE(w->is_shown());
    EXPECT_EQ(w->get_devices()->rowCount(), 0);
    EXPECT_EQ(w->get_devices()->parent(), w);
    // A QPointer turns null when its object is destroyed, which lets the list be checked after the
    // window is deleted. Deleting the window by hand also takes it out of its owner's children, so
    // the owner does not delete it a second time.
    QPointer<QAbstractListModel> devices = w->get_devices();
    delete w;
    EXPECT_TRUE(devices.isNull()) << "the list goes with the window";
}

TEST(qwindow_supported_devices_test, each_brand_value_lists_its_models_in_order) {
    struct brand_case {
        BRAND brand;
        QStringList names;
        QString brand_name;
    };
    const brand_case cases[] = {
        {BRAND::SELCOURT, {"Selcourt C8", "Selcourt C10"}, "Selcourt"},
        {BRAND::VERRIN, {"Verrin A1", "Verrin A2", "Verrin A3"}, "Verrin"},
        // ALL and values the enum does not name show Verrin's models.
        {BRAND::ALL, {"Verrin A1", "Verrin A2", "Verrin A3"}, "Verrin"},
        {static_cast<BRAND>(7), {"Verrin A1", "Verrin A2", "Verrin A3"}, "Verrin"},
        // An empty entry, and a brand the map does not know.
        {BRAND::HOLMUND, {}, ""},
    };
    for (const auto& c : cases) {
        qwindow_supported_devices w(nullptr, small_map);
        QSignalSpy changed(&w, &qwindow_supported_devices::devices_changed);
        w.select_brand(c.brand);
        EXPECT_EQ(names_of(w), c.names) << static_cast<int>(c.brand);
        // One signal per selection, not one per row: VERRIN's three rows and HOLMUND's zero rows
        // both give a count of 1.
        EXPECT_EQ(changed.count(), 1);
        // With no rows this loop does not run, so the brand_name of the HOLMUND case is not
        // compared with anything.
        for (int i = 0; i < w.get_devices()->rowCount(); ++i) {
            EXPECT_EQ(row(w, i)->get_brand_name(), c.brand_name);
            EXPECT_EQ(row(w, i)->parent(), w.get_devices());
        }
    }
    // This map has no SELCOURT key at all, unlike the empty HOLMUND entry above. The selection
    // must still succeed, leave no rows and send its one signal.
    qwindow_supported_devices missing(nullptr, {{qor::Brand::VERRIN, {"Verrin A1"}}});
    QSignalSpy changed(&missing, &qwindow_supported_devices::devices_changed);
    missing.select_brand(BRAND::SELCOURT);
    EXPECT_EQ(missing.get_devices()->rowCount(), 0);
    EXPECT_EQ(changed.count(), 1);
}

TEST(qwindow_supported_devices_test, selecting_again_removes_all_rows_at_once_then_adds_each_row) {
    qwindow_supported_devices w(nullptr, small_map);
    w.select_brand(BRAND::VERRIN);
    // Rows 0 and 2 are the ends of the three old rows. They are watched through QPointer because
    // the second selection releases them.
    QPointer<qt_supported_device_information> first = row(w, 0);
    QPointer<qt_supported_device_information> last = row(w, 2);
    QSignalSpy removed(w.get_devices(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(w.get_devices(), &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&w, &qwindow_supported_devices::devices_changed);
    w.select_brand(BRAND::VERRIN);
    // An ASSERT, since removed[0] below is only valid when a signal was recorded. The signal's
    // arguments are parent, first and last, so [1] and [2] are the ends of the range: rows 0 to 2
    // leave together.
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed[0][1].toInt(), 0);
    EXPECT_EQ(removed[0][2].toInt(), 2);
    ASSERT_EQ(inserted.count(), 3);
    // Each insertion covers a single row whose first and last index are both i, so the rows are
    // announced as 0, then 1, then 2.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(inserted[i][1].toInt(), i);
        EXPECT_EQ(inserted[i][2].toInt(), i);
    }
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(names_of(w), (QStringList{"Verrin A1", "Verrin A2", "Verrin A3"}));
    // A view may still read the removed rows until the event loop comes round again.
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first->get_model_name(), "Verrin A1");
    // Delivers the pending deferred deletions for all receivers at once, without running an event
    // loop. Up to this call the old rows are still alive; after it both pointers must be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(last.isNull());
    // The current row 0 is a new object, which the deletion of the old rows must leave in place.
    EXPECT_NE(row(w, 0), nullptr);

    // Switching to a brand without models empties the list in one removal.
    removed.clear();
    inserted.clear();
    w.select_brand(BRAND::HOLMUND);
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed[0][2].toInt(), 2);
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(w.get_devices()->rowCount(), 0);
    // Nothing to remove: no removal is announced.
    removed.clear();
    w.select_brand(BRAND::HOLMUND);
    EXPECT_EQ(removed.count(), 0);
}

TEST(qwindow_supported_devices_test, shown_notifies_on_every_write) {
    qwindow_supported_devices w(nullptr, small_map);
    QSignalSpy shown(&w, &qwindow_supported_devices::shown_changed);
    // The sequence starts by writing the false that is already held and writes true twice in a
    // row. Four writes must give four signals, so a setter that returns early on an equal value
    // would fail here.
    for (const bool value : {false, true, true, false}) {
        w.set_shown(value);
        EXPECT_EQ(w.is_shown(), value);
    }
    EXPECT_EQ(shown.count(), 4);
    // setProperty returns true only for a property the class declares, so this also checks that
    // "shown" can be written by name, and that such a write notifies as the setter does.
    EXPECT_TRUE(w.setProperty("shown", true));
    EXPECT_TRUE(w.is_shown());
    EXPECT_EQ(shown.count(), 5);
}

TEST(qwindow_supported_devices_test, excluded_names_are_skipped_and_no_registry_model_is_one) {
    // Checked with ASSERT because the next line indexes element 1.
    ASSERT_EQ(qwindow_supported_devices::excluded_models().size(), 3u);
    const std::string excluded(qwindow_supported_devices::excluded_models()[1]);
    // A longer name that contains the excluded one must be skipped too, so comparing for equality
    // would not be enough.
    const std::string special = excluded + " Rev B";
    qwindow_supported_devices w(nullptr, {{qor::Brand::VERRIN, {"Verrin A1", special, "Verrin A2", excluded}}});
    w.select_brand(BRAND::VERRIN);
    EXPECT_EQ(names_of(w), (QStringList{"Verrin A1", "Verrin A2"}));

    // Over the core library's own list every model is shown (its order is the bytes').
    static qor::test::temp_folder logs;
    qor::qor_lib::logging_early_initialize(logs.str());
    qor::test::test_dispatcher dispatcher;
    auto lib = qor::qor_lib::initialize(qor::AppType::all_models, &dispatcher, "", logs.str());
    const auto brands = lib->get_device_names_by_brand();
    ASSERT_FALSE(lib->get_brands().empty());
    qwindow_supported_devices real(nullptr, brands);
    for (const auto brand : lib->get_brands()) {
        // The cast relies on both brand enums using the same numbers. If they drifted apart, the
        // window would list another brand's models and the comparison below would fail.
        real.select_brand(static_cast<BRAND>(brand));
        QStringList expected;
        for (const auto name : brands.at(brand)) {
            expected << QString::fromLatin1(name.data(), static_cast<int>(name.size()));
        }
        // Without this check a brand with no models would pass unnoticed, as an empty list equals
        // an empty list.
        EXPECT_FALSE(expected.isEmpty()) << static_cast<int>(brand);
        QStringList shown = names_of(real);
        // The window orders names by the value of their numbers and the library by bytes, so both
        // sides are sorted the same way first. The comparison is then about which names are
        // present, not their order.
        shown.sort();
        expected.sort();
        EXPECT_EQ(shown, expected) << static_cast<int>(brand);
        for (int i = 0; i < real.get_devices()->rowCount(); ++i) {
            EXPECT_TRUE(row(real, i)->get_website().isValid());
        }
    }
}

TEST(qwindow_supported_devices_test, numbers_in_model_names_sort_by_their_value) {
    struct case_t {
        std::vector<std::string_view> given;
        QStringList shown;
    };
    // Comparing bytes would put C10 before C8, because '1' is less than '8'; by value 8 comes
    // before 10. The letters before the number are compared first, so C15 precedes N8 although 15
    // is greater than 8.
    const case_t cases[] = {
        {{"Selcourt C10", "Selcourt C12", "Selcourt C15", "Selcourt C8"},
         {"Selcourt C8", "Selcourt C10", "Selcourt C12", "Selcourt C15"}},
        {{"Selcourt N18", "Selcourt C15", "Selcourt N8", "Selcourt C8"},
         {"Selcourt C8", "Selcourt C15", "Selcourt N8", "Selcourt N18"}},
        // A number, then the text after it; a shorter name first; leading zeros count for nothing.
        {{"Verrin GN4 Compact", "Verrin GN10", "Verrin GN4", "Verrin GN2"},
         {"Verrin GN2", "Verrin GN4", "Verrin GN4 Compact", "Verrin GN10"}},
        {{"Verrin 010", "Verrin 9", "Verrin 100"}, {"Verrin 9", "Verrin 010", "Verrin 100"}},
    };
    for (const case_t& c : cases) {
        qwindow_supported_devices w(nullptr, {{qor::Brand::SELCOURT, c.given}, {qor::Brand::VERRIN, c.given}});
        // The names starting with Verrin are selected through SELCOURT as well: the map's key
        // decides which rows appear, not the text of the name.
        w.select_brand(BRAND::SELCOURT);
        EXPECT_EQ(names_of(w), c.shown);
    }
}

}  // namespace
