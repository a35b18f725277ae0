// The settings rows in a real window: one row of every kind, each on its own core value, driven
// with QTest and grabbed to PNG for the developer to look at. Runs under Xvfb on the xcb
// platform, because the colour overlays need an OpenGL context.

#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/basic_property.h"
#include "support/windows/window_kit.h"
#include "ui/qml_types/qml_enums.h"
#include "ui/qml_types/qt_vector.h"
#include "ui/shell/qml_type_registration.h"
#include "ui/widgets/qpi_bool_type.h"
#include "ui/widgets/qpi_slider.h"
#include "ui/widgets/qpi_static_text.h"
#include "ui/widgets/qpi_string_list.h"
#include "ui/widgets/qpi_textbox.h"

using namespace qor3_qml_cpp;
using qor::stored_basic_property;
using qor::value_descriptor_t;

// Qt Test runs the private slots in the order they are declared, between initTestCase and
// cleanupTestCase, and all of them share one window and one set of core values. A test therefore
// has to put back what a later one reads: the last slot, for one, expects demo_ to be false when
// it starts.
class settings_rows_window_test : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void every_kind_of_row_shows_its_value();
    void each_typed_character_writes_the_text_once();
    void key_i_opens_the_tool_tip_of_a_focused_switch();
    void the_drop_down_writes_its_index();
    void a_click_toggles_a_pill_and_a_disabled_pill_is_required();
    void a_click_on_a_switch_row_toggles_it();

private:
    // Null when there is no such row or the row has no item of that name. The tests use the latter
    // to show that an item is absent.
    QQuickItem* row_item(int row, const char* name) const;
    void shoot(const QString& name, QQuickItem* what = nullptr);
    void click(QQuickItem* what);
    void type(const QString& text);

    // The core values, one per row.
    stored_basic_property<QString> heading_{QString("Speakers")};
    stored_basic_property<QString> device_label_{QString("Device")};
    // The literal is split because a hex escape takes in every hex digit that follows: unsplit,
    // the "c" of "che" would become part of \xBC.
    stored_basic_property<std::string> device_{std::string("K\xC3\xBC" "che Receiver")};
    stored_basic_property<QString> demo_label_{QString("Demo Mode")};
    stored_basic_property<bool> demo_{false};
    stored_basic_property<QString> front_label_{QString("Front Left")};
    stored_basic_property<bool> front_{false};
    stored_basic_property<QString> sub_label_{QString("Subwoofer")};
    stored_basic_property<bool> sub_{false};
    stored_basic_property<QString> name_label_{QString("Name")};
    // Starts empty, which is what lets the text field show its placeholder.
    stored_basic_property<std::string> name_{std::string()};
    stored_basic_property<QString> gain_label_{QString("Gain")};
    stored_basic_property<double> gain_{3.0};
    stored_basic_property<value_descriptor_t<double>> gain_range_{value_descriptor_t<double>{-12, 12, 0.5}};
    stored_basic_property<QString> mode_label_{QString("Mode")};
    stored_basic_property<int> mode_{1};
    stored_basic_property<std::vector<QString>> modes_{std::vector<QString>{"Low", "Mid", "High"}};
    stored_basic_property<QString> units_label_{QString("Units")};
    stored_basic_property<int> units_{0};
    stored_basic_property<std::vector<QString>> unit_names_{std::vector<QString>{"Imperial", "Metric"}};
    // An index past the end of its list, as a stored value outside the choices leaves it.
    stored_basic_property<QString> stale_label_{QString("Stale")};
    stored_basic_property<int> stale_{2};
    int stale_writes_ = 0;

    // Declared after the values it refers to and before the engine that shows it. Members are
    // destroyed in reverse order, so the engine goes first, then the rows, then the values.
    std::unique_ptr<qt_vector<QPropertyInterfaceBase>> rows_;
    std::unique_ptr<QQmlApplicationEngine> engine_;
    // Not owned: the window is a root object of the engine and is gone once the engine is reset.
    QQuickWindow* window_ = nullptr;
    QString shots_;
};

// The order is fixed by QML: types must be registered and the rows set in the context before
// load(), because the document looks both up while it is being created.
void settings_rows_window_test::initTestCase() {
    declareQML_enums();
    register_back_end_types();
    shots_ = QStringLiteral(QOR_UI_SHOTS_DIR);
    QVERIFY(QDir().mkpath(shots_));

    rows_ = std::make_unique<qt_vector<QPropertyInterfaceBase>>();
    // The order of these calls gives the row numbers that row_item() takes: 0 is the heading, 2
    // the demo switch, 5 the text box, 8 the units and 9 the stale list. Inserting a row in the
    // middle shifts the numbers used in the tests.
    rows_->push_back(std::make_unique<QPIStaticText>(heading_));
    rows_->push_back(std::make_unique<QPIStaticTextWithValue>(device_label_, device_));
    rows_->push_back(std::make_unique<QPIBoolType>(demo_label_, demo_, "Connect to demonstration devices."));
    // The last argument is the tool tip text. It is empty here, and the first test expects this
    // row to have no info item, unlike the demo row above.
    rows_->push_back(std::make_unique<QPIPillType>(front_label_, front_, ""));
    auto required = std::make_unique<QPIPillType>(sub_label_, sub_, "");
    // Done before the move, after which `required` is null. A disabled pill is the one shown as
    // "(required)".
    required->set_enabled(false);
    rows_->push_back(std::move(required));
    rows_->push_back(std::make_unique<QPITextbox>(name_label_, name_, value_descriptor_t<unsigned long>{0, 12, 1}));
    rows_->push_back(std::make_unique<QPISlider>(gain_label_, gain_, gain_range_, QPISlider::default_format_value));
    rows_->push_back(std::make_unique<QPIStringListSlider>(mode_label_, mode_, modes_));
    rows_->push_back(std::make_unique<QPIStringListSelector>(units_label_, units_, unit_names_, "Distances in feet or metres."));
    // Registered before the row and its view exist, so a write made while either is being set up
    // is counted too.
    stale_.add_monitor([this](int) { ++stale_writes_; });
    rows_->push_back(std::make_unique<QPIStringListSelector>(stale_label_, stale_, unit_names_, ""));

    engine_ = std::make_unique<QQmlApplicationEngine>();
    engine_->rootContext()->setContextProperty("settings_rows", rows_.get());
    QList<QQmlError> errors;
    connect(engine_.get(), &QQmlApplicationEngine::warnings, this,
            [&errors](const QList<QQmlError>& w) { errors += w; });
    engine_->load(QUrl("qrc:/settings_rows/RowsWindow.qml"));
    QVERIFY(!engine_->rootObjects().isEmpty());
    window_ = qobject_cast<QQuickWindow*>(engine_->rootObjects().first());
    QVERIFY(window_);
    QVERIFY(QTest::qWaitForWindowExposed(window_));
    // Keeps the event loop running for a moment, so warnings that come after the first frame are
    // also in the list when it is checked.
    QTest::qWait(300);
    for (const auto& e : errors) {
        // Printed before the comparison, which would only report how many there were.
        qWarning().noquote() << e.toString();
    }
    QCOMPARE(errors.size(), 0);
}

void settings_rows_window_test::cleanupTestCase() {
    // The views hold a plain pointer to the rows through the context property, so the engine has
    // to go before them.
    engine_.reset();
    rows_.reset();
}

using qor::test::find_item;

namespace {

// The row views in list order: the loaders of the grid hold them.
std::vector<QQuickItem*> row_views(QQuickItem* root) {
    std::vector<QQuickItem*> found;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* at) {
        // QML adds a generated suffix to the class name of a component, so only the beginning can
        // be compared.
        if (QString(at->metaObject()->className()).startsWith("DynamicRow")) {
            found.push_back(at);
            // Does not look inside a row that was found, so a row counts once even if it contains
            // an item with a similar class name.
            return;
        }
        for (QQuickItem* child : at->childItems()) {
            walk(child);
        }
    };
    walk(root);
    // The order of the child items need not be the order on screen, so the rows are sorted by
    // their height in the scene. This relies on one row per line; rows at the same height would
    // come out in no fixed order.
    std::sort(found.begin(), found.end(), [](QQuickItem* a, QQuickItem* b) {
        return a->mapToScene({0, 0}).y() < b->mapToScene({0, 0}).y();
    });
    return found;
}

}  // namespace

QQuickItem* settings_rows_window_test::row_item(int row, const char* name) const {
    // Walks the item tree anew on each call, so it keeps no pointers to views that may have been
    // replaced since.
    const auto views = row_views(window_->contentItem());
    if (row >= static_cast<int>(views.size())) {
        return nullptr;
    }
    return find_item(views[static_cast<std::size_t>(row)], name);
}

void settings_rows_window_test::shoot(const QString& name, QQuickItem* what) {
    QTest::qWait(100);
    const QImage image =
        what ? qor::test::grab_picture(window_, qor::test::scene_area(what), 10) : qor::test::grab_picture(window_);
    // A failed check leaves only this helper: the test is marked as failed, but its remaining
    // steps still run.
    QVERIFY2(qor::test::save_picture(image, shots_, name), qPrintable(name));
}

void settings_rows_window_test::click(QQuickItem* what) {
    // Clicks the middle of the item. The event needs window coordinates, so the point is mapped
    // from the item to the scene; an item 40 by 20 is hit at its own (20, 10).
    QTest::mouseClick(window_, Qt::LeftButton, Qt::NoModifier,
                      what->mapToScene({what->width() / 2, what->height() / 2}).toPoint());
}

void settings_rows_window_test::type(const QString& text) {
    for (const QChar c : text) {
        // One key press and release per character. Text outside Latin-1 cannot be sent this way,
        // since toLatin1() gives 0 for it.
        QTest::keyClick(window_, c.toLatin1());
    }
}

void settings_rows_window_test::every_kind_of_row_shows_its_value() {
    QCOMPARE(static_cast<int>(row_views(window_->contentItem()).size()), 10);
    // Past the end: nothing shown, and the view writes no index of its own.
    QCOMPARE(row_item(9, "row_drop_down")->property("displayText").toString(), QString());
    QCOMPARE(stale_writes_, 0);
    // Together with the count above, this shows that the view did not correct the index: the list
    // has entries 0 and 1, and the stored 2 stays.
    QCOMPARE(stale_.get(), 2);
    QCOMPARE(row_item(0, "row_label")->property("text").toString(), QStringLiteral("Speakers"));
    QCOMPARE(row_item(1, "row_text_field")->property("text").toString(), QString::fromUtf8("K\xC3\xBC" "che Receiver"));
    QCOMPARE(row_item(1, "row_text_field")->property("readOnly").toBool(), true);
    QCOMPARE(row_item(2, "row_info")->isVisible(), true);
    QCOMPARE(row_item(3, "row_info"), nullptr);
    QCOMPARE(row_item(5, "row_text_field")->property("placeholderText").toString(), QStringLiteral("Enter a value"));
    // The 12 of the descriptor given to the text box arrives as the limit on its length.
    QCOMPARE(row_item(5, "row_text_field")->property("maximumLength").toInt(), 12);
    QCOMPARE(row_item(6, "row_label")->property("text").toString(), QStringLiteral("Gain: 3"));
    QCOMPARE(row_item(7, "row_label")->property("text").toString(), QStringLiteral("Mode: Mid"));
    QCOMPARE(row_item(8, "row_drop_down")->property("displayText").toString(), QStringLiteral("Imperial"));
    QTest::mouseMove(window_, QPoint(690, 5));
    shoot("every_kind_of_row");

    // The views follow the core.
    gain_.set(-4.5);
    // Compared without waiting, so the label has to follow the core value within the call to
    // set().
    QCOMPARE(row_item(6, "row_label")->property("text").toString(), QStringLiteral("Gain: -4.5"));
    gain_.set(3.0);
}

void settings_rows_window_test::each_typed_character_writes_the_text_once() {
    int writes = 0;
    std::vector<std::string> seen;
    name_.add_monitor([&](std::string text) {
        ++writes;
        seen.push_back(text);
    });
    QQuickItem* field = row_item(5, "row_text_field");
    click(field);
    // Focus must have arrived before any key is sent, or the first characters would go elsewhere.
    QTRY_VERIFY(field->hasActiveFocus());
    type("Den");
    QCOMPARE(writes, 3);
    QCOMPARE(seen, (std::vector<std::string>{"D", "De", "Den"}));
    QCOMPARE(field->property("text").toString(), QStringLiteral("Den"));
    // No echo: the cursor stays where the typing left it.
    QCOMPARE(field->property("cursorPosition").toInt(), 3);
    QTest::keyClick(window_, Qt::Key_Home);
    type("My ");
    QCOMPARE(name_.get(), "My Den");
    // This is the telling check: the text is now six characters long, so a cursor moved to the end
    // by text written back would be at 6. After "Den" alone, the end and the right place were both
    // 3.
    QCOMPARE(field->property("cursorPosition").toInt(), 3);
    // Three writes for "Den" and three for "My ", the space included.
    QCOMPARE(writes, 6);
    shoot("text_box_typed", field->parentItem());
}

void settings_rows_window_test::key_i_opens_the_tool_tip_of_a_focused_switch() {
    QQuickItem* toggle = row_item(2, "row_switch");
    QQuickItem* info = row_item(2, "row_info");
    QObject* tip = info->findChild<QObject*>("info_popup");
    QVERIFY(tip);
    toggle->forceActiveFocus();
    QTRY_VERIFY(toggle->hasActiveFocus());
    QTest::keyClick(window_, Qt::Key_I);
    // Waited for, because a popup counts as opened only when its opening transition is over;
    // closing is polled below for the same reason.
    QTRY_COMPARE(tip->property("opened").toBool(), true);
    QCOMPARE(demo_.get(), false);  // I only opens the tool tip
    shoot("switch_tool_tip");
    QTest::keyClick(window_, Qt::Key_Left);
    QTRY_COMPARE(tip->property("visible").toBool(), false);

    QTest::keyClick(window_, Qt::Key_Space);
    QCOMPARE(demo_.get(), true);
    // The second press returns the switch to off, the state the last test starts from.
    QTest::keyClick(window_, Qt::Key_Space);
    QCOMPARE(demo_.get(), false);
}

void settings_rows_window_test::the_drop_down_writes_its_index() {
    int writes = 0;
    units_.add_monitor([&](int) { ++writes; });
    QQuickItem* box = row_item(8, "row_drop_down");
    QObject* popup = box->property("popup").value<QObject*>();
    click(box);
    QTRY_COMPARE(popup->property("opened").toBool(), true);
    shoot("drop_down_open");
    // The second entry of the open list.
    auto* list = qobject_cast<QQuickItem*>(popup->property("contentItem").value<QObject*>());
    QVERIFY(list);
    // Two entries share the height of the list, so three quarters down is the middle of the
    // second: in a list 80 high, y is 60 and the entry spans 40 to 80.
    QTest::mouseClick(window_, Qt::LeftButton, Qt::NoModifier,
                      list->mapToScene({list->width() / 2, list->height() * 0.75}).toPoint());
    QTRY_COMPARE(popup->property("visible").toBool(), false);
    QCOMPARE(units_.get(), 1);
    QCOMPARE(writes, 1);
    QCOMPARE(box->property("displayText").toString(), QStringLiteral("Metric"));

    units_.set(0);  // the core moves the box back, without a write of its own
    QCOMPARE(box->property("currentIndex").toInt(), 0);
    // One write from the click and one from the set() above. If the box answered the core's change
    // with a write of its own, this would be 3.
    QCOMPARE(writes, 2);
}

void settings_rows_window_test::a_click_toggles_a_pill_and_a_disabled_pill_is_required() {
    QQuickItem* pill = row_item(3, "row_pill");
    click(pill);
    QCOMPARE(front_.get(), true);
    QTest::mouseMove(window_, QPoint(690, 5));
    shoot("pill_on", pill);
    click(pill);
    QCOMPARE(front_.get(), false);

    QQuickItem* required = row_item(4, "row_pill");
    QCOMPARE(row_item(4, "row_label")->property("text").toString(), QStringLiteral("Subwoofer (required)"));
    click(required);
    // The click on the disabled pill must not reach the core value.
    QCOMPARE(sub_.get(), false);
    shoot("pill_required", required);
}

void settings_rows_window_test::a_click_on_a_switch_row_toggles_it() {
    QQuickItem* label = row_item(2, "row_label");
    // Clicks the label and not the switch, so it is the row as a whole that has to react. The
    // second click puts the value back.
    click(label);
    QCOMPARE(demo_.get(), true);
    click(label);
    QCOMPARE(demo_.get(), false);
}

// The class with Q_OBJECT lives in this .cpp, so its generated moc code has to be included at the
// end; without it the test would not link.
QTEST_MAIN(settings_rows_window_test)

#include "settings_rows_window_test.moc"
