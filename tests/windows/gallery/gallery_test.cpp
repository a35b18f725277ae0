// The widget set in a real window: the gallery view over native models, driven with QTest and
// grabbed to PNG for the developer to look at. Runs under Xvfb on the xcb platform, because
// the colour overlays need an OpenGL context.

#include <QDir>
#include <QApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <chrono>
#include <memory>

#include "gallery_rows.h"
#include "support/windows/window_kit.h"
#include "ui/qml_types/qml_enums.h"
#include "ui/widgets/qmenu_item.h"
#include "ui/widgets/application_font.h"
#include "ui/shell/qml_type_registration.h"
#include "ui/widgets/qbutton.h"
#include "ui/widgets/qprompt.h"
#include "ui/widgets/qtimed_button.h"

using namespace std::chrono_literals;
using qor3_qml_cpp::qaction;
using qor3_qml_cpp::qbutton;
using qor3_qml_cpp::qprompt;
using qor3_qml_cpp::qtimed_button;

// QTest runs the private slots in declaration order, between initTestCase and cleanupTestCase, and
// they all share one engine, one window and the models below. A slot that changes a model
// therefore has to put back whatever a later slot relies on. The slot ending in `_data` is not a
// test; it supplies the rows for the test of the same name.
class gallery_test : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void text_weights_use_the_application_font();
    void primary_button_shows_its_model();
    void space_on_a_disabled_primary_button_does_nothing();
    void toggle_switch_flips_its_row_only_while_enabled();
    void drop_down_wheel_selects_without_opening();
    void drop_down_pop_up_scrolls_beyond_400_pixels();
    void slider_plus_at_the_last_text_does_nothing();
    void pill_selector_states();
    void info_tool_tip();
    void loading_indicator_and_device();
    void svg_image_renders_at_the_shown_size();
    void popup_list_keys_choose_an_entry();
    void small_buttons_invoke_by_click_and_key();
    void window_popup_closes_by_its_button();
    void prompt_with_three_buttons();
    void an_indicator_turns_only_while_it_is_itself_shown();
    void a_long_button_label_takes_two_lines();
    void escape_presses_the_prompts_cancel_button_and_nothing_else();
    void return_presses_the_primary_button_of_every_new_prompt_data();
    void return_presses_the_primary_button_of_every_new_prompt();

private:
    QQuickItem* item(const char* name) const;
    QObject* object(const char* name) const;
    // Grabs the window and keeps the part around `what` (grown by `margin`), or the whole window.
    void shoot(const QString& name, QQuickItem* what = nullptr, int margin = 10, QRectF extra = {});
    void wheel(QQuickItem* over, int delta);

    // Owns the loaded window and holds bindings to the models declared below it. Members are
    // destroyed in reverse order of declaration, so without the reset in cleanupTestCase the
    // models would be gone before the engine.
    std::unique_ptr<QQmlApplicationEngine> engine_;
    // Borrowed from the engine as its first root object, so it is valid from initTestCase until
    // engine_ is reset.
    QQuickWindow* window_ = nullptr;
    QString shots_;

    qbutton continue_button_{nullptr, "Continue"};
    qbutton disabled_button_{nullptr, "Continue"};
    qbutton loading_button_{nullptr, "Continue"};
    // The five seconds are the start of the countdown, which the label shows as "Continue (5)".
    qtimed_button counting_button_{nullptr, "Continue", 5s};
    qprompt prompt_;
    qor::test::switch_row switch_on_{true, true};
    qor::test::switch_row switch_off_{false, true};
    qor::test::switch_row switch_disabled_{true, false};
    // Created without entries; initTestCase adds thirty of them before the view loads. Index 3 is
    // then "40 Hz", the position the wheel test starts from.
    qor::test::selector_row long_selector_{{}, 3};
    qor::test::selector_row short_selector_{{"Small", "Medium", "Large"}, 0};
    // Three positions, 0 to 2. initTestCase puts it on the last one, so that a click on plus has
    // nowhere to go.
    qor::test::slider_row list_slider_{7, 0, 2, 1};
    // Moves in halves between -12 and 12. From the starting value 3, one click on plus gives 3.5.
    qor::test::slider_row value_slider_{5, -12, 12, 0.5};
    qor::test::named_device demo_device_{"Demo Receiver"};
    // The three items are handed to the view in this order, and the key test depends on "Save as…"
    // being the second.
    qor3_qml_cpp::qmenu_item open_item_{nullptr, "Open…"};
    qor3_qml_cpp::qmenu_item save_item_{nullptr, "Save as…"};
    qor3_qml_cpp::qmenu_item export_item_{nullptr, "Export the report as PDF"};
};

// Brings the models into their starting state first and loads the QML afterwards, so the first
// evaluation of each binding already sees the final values. A failure here makes QTest skip the
// tests, which use window_ without checking it.
void gallery_test::initTestCase() {
    // Both registrations come before the load, because the engine resolves type names while it
    // loads the QML.
    qor3_qml_cpp::declareQML_enums();
    qor3_qml_cpp::register_back_end_types();

    shots_ = QStringLiteral(QOR_UI_SHOTS_DIR);
    QVERIFY(QDir().mkpath(shots_));

    // The entry at index n reads (n + 1) * 10 Hz, so index 7 is "80 Hz". `values` is a CONSTANT
    // property, which is why it is filled before anything binds to it. Thirty entries also make
    // the list taller than the 400 pixels its pop-up may take.
    for (int i = 1; i <= 30; ++i) {
        long_selector_.values << QStringLiteral("%1 Hz").arg(i * 10);
    }
    disabled_button_.set_enabled(false);
    loading_button_.set_loading(true);
    counting_button_.reset_text();
    // These direct assignments emit no signal. That is enough here because nothing is bound to the
    // rows yet.
    list_slider_.index = 2;
    value_slider_.value = 3;

    engine_ = std::make_unique<QQmlApplicationEngine>();
    QQmlContext* c = engine_->rootContext();
    // A context property does not take ownership of its object, so the models remain members of
    // this test and have to outlive the engine.
    c->setContextProperty("continue_button", &continue_button_);
    c->setContextProperty("disabled_button", &disabled_button_);
    c->setContextProperty("loading_button", &loading_button_);
    c->setContextProperty("counting_button", &counting_button_);
    c->setContextProperty("gallery_prompt", &prompt_);
    c->setContextProperty("switch_on", &switch_on_);
    c->setContextProperty("switch_off", &switch_off_);
    c->setContextProperty("switch_disabled", &switch_disabled_);
    c->setContextProperty("long_selector", &long_selector_);
    c->setContextProperty("short_selector", &short_selector_);
    c->setContextProperty("list_slider", &list_slider_);
    c->setContextProperty("value_slider", &value_slider_);
    c->setContextProperty("demo_device", &demo_device_);
    c->setContextProperty("menu_items", QVariant::fromValue(QList<QObject*>{&open_item_, &save_item_, &export_item_}));
    QList<QQmlError> errors;
    connect(engine_.get(), &QQmlApplicationEngine::warnings, this,
            [&errors](const QList<QQmlError>& w) { errors += w; });
    engine_->load(QUrl("qrc:/gallery/Gallery.qml"));
    // load() has no return value; a failed load shows up as an empty list of root objects, and
    // first() below must not be called on that.
    QVERIFY(!engine_->rootObjects().isEmpty());
    window_ = qobject_cast<QQuickWindow*>(engine_->rootObjects().first());
    QVERIFY(window_);
    QVERIFY(QTest::qWaitForWindowExposed(window_));
    // Keeps the event loop running, so that warnings raised after load() has returned are counted
    // as well.
    QTest::qWait(300);
    // A model without a picture of its own shows nothing, by design.
    int unexpected = 0;
    // Prints all unexpected warnings before the count is compared, so one run lists them together
    // instead of stopping at the first. The tolerated one comes from demo_device_, whose picture
    // does not exist.
    for (const auto& e : errors) {
        if (!e.toString().contains("Cannot open: qrc:/imgs/devices/device_demo_receiver.png")) {
            qWarning().noquote() << e.toString();
            ++unexpected;
        }
    }
    QCOMPARE(unexpected, 0);
    shoot("gallery");
}

void gallery_test::cleanupTestCase() {
    // The engine goes first, while the models its bindings read are still there. The countdown is
    // stopped here because primary_button_shows_its_model starts it and leaves it running.
    engine_.reset();
    counting_button_.stop_countdown();
}

using qor::test::find_item;

// Searches from the window's content item downwards, so it finds visual items and depends on
// window_ being set.
QQuickItem* gallery_test::item(const char* name) const { return find_item(window_->contentItem(), name); }

// Searches the QObject tree instead of the visual one, because a Qt Quick popup is a plain QObject
// and not an item.
QObject* gallery_test::object(const char* name) const { return engine_->rootObjects().first()->findChild<QObject*>(name); }

// A failing QVERIFY2 returns from this helper alone: the test is marked as failed, but the caller
// carries on after the call.
void gallery_test::shoot(const QString& name, QQuickItem* what, int margin, QRectF extra) {
    // Lets the event loop deliver pending changes and paint them before the window is grabbed.
    QTest::qWait(100);
    QImage image = qor::test::grab_picture(window_);
    if (what) {
        // `area` and `extra` are both in scene coordinates. Their union lets one picture hold a
        // control together with a pop-up drawn outside its bounds.
        const QRectF area = qor::test::scene_area(what);
        image = qor::test::grab_picture(window_, extra.isNull() ? area : area.united(extra), margin);
    }
    QVERIFY2(qor::test::save_picture(image, shots_, name), qPrintable(name));
}

// Sends a wheel event to the window at the centre of `over`, so the item has to be uncovered at
// that point. A delta of 120 is one notch of a usual wheel, and a negative one turns it towards
// the user. sendEvent delivers before it returns, so callers can compare results straight away.
void gallery_test::wheel(QQuickItem* over, int delta) {
    const QPointF local(over->width() / 2, over->height() / 2);
    const QPointF scene = over->mapToScene(local);
    QWheelEvent event(scene, window_->mapToGlobal(scene.toPoint()), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(window_, &event);
}

void gallery_test::text_weights_use_the_application_font() {
    QVERIFY(qor3_qml_cpp::load_application_fonts());
    // The family is compared for all four texts, which shows that no weight falls back to another
    // font.
    for (const char* name : {"text_light", "text_regular", "text_bold", "text_heavy"}) {
        QQuickItem* text = item(name);
        QVERIFY2(text, name);
        QTRY_COMPARE(text->property("font").value<QFont>().family(),
                     QString::fromLatin1(qor3_qml_cpp::application_font_family));
    }
    // The outer two must lie strictly beyond Normal and Bold. This reads the weight the font
    // property asks for, not the glyphs that were drawn; the picture is there for those.
    QVERIFY(item("text_light")->property("font").value<QFont>().weight() < QFont::Normal);
    QVERIFY(item("text_heavy")->property("font").value<QFont>().weight() > QFont::Bold);
    shoot("text_weights", item("text_weights"));
}

void gallery_test::primary_button_shows_its_model() {
    // A mouse area's own enabled flag, which also gates the keys.
    QCOMPARE(item("button_enabled")->property("enabled").toBool(), true);
    QCOMPARE(item("button_disabled")->property("enabled").toBool(), false);
    QQuickItem* loading = item("button_loading");
    // While loading, the busy ring takes the place of the label: exactly one of the two may be
    // visible.
    QCOMPARE(loading->findChild<QQuickItem*>("label")->isVisible(), false);
    QCOMPARE(loading->findChild<QQuickItem*>("busy")->isVisible(), true);
    QQuickItem* counting = item("button_counting");
    QCOMPARE(counting->findChild<QQuickItem*>("label")->property("text").toString(), QStringLiteral("Continue"));
    // The remaining seconds have to be in the label as soon as the countdown starts. The
    // comparison follows at once, before the first second can pass and turn the 5 into a 4.
    counting_button_.start_countdown();
    QCOMPARE(counting->findChild<QQuickItem*>("label")->property("text").toString(), QStringLiteral("Continue (5)"));
    shoot("primary_button_counting", counting);
    QCOMPARE(item("button_enabled")->width(), 140.0);
    QCOMPARE(item("button_enabled")->height(), 40.0);
    shoot("primary_button_enabled", item("button_enabled"));
    shoot("primary_button_disabled", item("button_disabled"));
    shoot("primary_button_loading", item("button_loading"));

    // The view follows the model.
    continue_button_.set_text("Start measuring now");
    QCOMPARE(item("button_enabled")->findChild<QQuickItem*>("label")->property("text").toString(),
             QStringLiteral("Start measuring now"));
    continue_button_.set_visible(false);
    QCOMPARE(item("button_enabled")->isVisible(), false);
    // reset() has to make the button visible again, and later tests need that because they focus
    // and click this same button.
    continue_button_.reset();
    QCOMPARE(item("button_enabled")->isVisible(), true);
}

void gallery_test::space_on_a_disabled_primary_button_does_nothing() {
    // The spies count how often each model is told to act. The enabled count goes 1, 2, stays at 2
    // while the button is disabled, reaches 3 with the last click and stays there while it is
    // hidden; the disabled count stays 0.
    QSignalSpy enabled_fired(&continue_button_, &qaction::invoked);
    QSignalSpy disabled_fired(&disabled_button_, &qaction::invoked);
    QQuickItem* enabled = item("button_enabled");
    QQuickItem* disabled = item("button_disabled");

    // Key events go to the item with the active focus, so without this line the key clicks would
    // miss the button.
    enabled->forceActiveFocus();
    QTest::keyClick(window_, Qt::Key_Space);
    QCOMPARE(enabled_fired.count(), 1);
    QTest::keyClick(window_, Qt::Key_Return);
    QCOMPARE(enabled_fired.count(), 2);

    // Disabled while it has the focus: neither keys nor clicks reach the model.
    continue_button_.set_enabled(false);
    // Return and Enter are different keys in Qt, the second being the one on the number pad, so
    // both are tried.
    for (auto key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        QTest::keyClick(window_, key);
    }
    // The point is in the button's own coordinates and has to be mapped to the scene for the
    // window. At 20, 20 it lies well inside a button of 140 by 40.
    QTest::mouseClick(window_, Qt::LeftButton, Qt::NoModifier, enabled->mapToScene({20, 20}).toPoint());
    QCOMPARE(enabled_fired.count(), 2);
    continue_button_.set_enabled(true);

    disabled->forceActiveFocus();
    QTest::keyClick(window_, Qt::Key_Space);
    QTest::mouseClick(window_, Qt::LeftButton, Qt::NoModifier, disabled->mapToScene({20, 20}).toPoint());
    QCOMPARE(disabled_fired.count(), 0);

    // A click at the same offset does count on the enabled button, so the zero above is not the
    // result of a click that missed.
    QTest::mouseClick(window_, Qt::LeftButton, Qt::NoModifier, enabled->mapToScene({20, 20}).toPoint());
    QCOMPARE(enabled_fired.count(), 3);

    // Hidden while it has the focus: it keeps its scope's focus, but no key reaches the model.
    enabled->forceActiveFocus();
    continue_button_.set_visible(false);
    for (auto key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        QTest::keyClick(window_, key);
    }
    QCOMPARE(enabled_fired.count(), 3);
    // Shown again for the later tests that use this button.
    continue_button_.set_visible(true);
}

void gallery_test::toggle_switch_flips_its_row_only_while_enabled() {
    shoot("toggle_switch_on_off_disabled", item("switches"));
    QQuickItem* off = item("switch_off");
    // The click turns the row on and Space turns it off again, so both ways of switching are
    // covered and the row ends as it began.
    QTest::mouseClick(window_, Qt::LeftButton, Qt::NoModifier, off->mapToScene({30, 20}).toPoint());
    QCOMPARE(switch_off_.value, true);
    off->forceActiveFocus();
    QTest::keyClick(window_, Qt::Key_Space);
    QCOMPARE(switch_off_.value, false);

    QQuickItem* disabled = item("switch_disabled");
    // isEnabled() reads the item's own state, which is also false when a parent is disabled. The
    // primary buttons are checked through their `enabled` property instead.
    QCOMPARE(disabled->isEnabled(), false);
    QTest::mouseClick(window_, Qt::LeftButton, Qt::NoModifier, disabled->mapToScene({30, 20}).toPoint());
    disabled->forceActiveFocus();
    QTest::keyClick(window_, Qt::Key_Space);
    // The disabled row starts as true, so a click or key that got through would have left it
    // false.
    QCOMPARE(switch_disabled_.value, true);
    // Hover away so the screenshot shows the resting look.
    QTest::mouseMove(window_, QPoint(1100, 850));
}

void gallery_test::drop_down_wheel_selects_without_opening() {
    QQuickItem* box = item("drop_down_long");
    QObject* popup = box->property("popup").value<QObject*>();
    QVERIFY(popup);
    QCOMPARE(box->property("currentIndex").toInt(), 3);

    // One notch down moves from 3 to 4, and two notches up then lead to 2. Both the box and the
    // row are compared after the first step, since the choice has to be written back to the model.
    wheel(box, -120);
    QCOMPARE(box->property("currentIndex").toInt(), 4);
    QCOMPARE(long_selector_.index, 4);
    wheel(box, 120);
    wheel(box, 120);
    QCOMPARE(long_selector_.index, 2);
    QCOMPARE(popup->property("visible").toBool(), false);

    // A change on the row moves the box.
    long_selector_.index = 7;
    // The assignment above raises no signal of its own. Without this line the box would stay at
    // index 2, "30 Hz".
    emit long_selector_.index_changed();
    QCOMPARE(box->property("currentIndex").toInt(), 7);
    QCOMPARE(box->property("displayText").toString(), QStringLiteral("80 Hz"));
}

void gallery_test::drop_down_pop_up_scrolls_beyond_400_pixels() {
    QQuickItem* box = item("drop_down_long");
    QObject* popup = box->property("popup").value<QObject*>();
    QMetaObject::invokeMethod(popup, "open");
    // `opened` becomes true once the opening transition has ended, so sizes are read from a
    // settled pop-up. On closing, `visible` stays true until the closing transition is over, which
    // is why the end is awaited through that property.
    QTRY_COMPARE(popup->property("opened").toBool(), true);
    QCOMPARE(popup->property("height").toReal(), 400.0);
    auto* list = qobject_cast<QQuickItem*>(popup->property("contentItem").value<QObject*>());
    QVERIFY(list);
    auto* bar = list->findChild<QQuickItem*>("drop_down_scroll_bar");
    QVERIFY(bar);
    QCOMPARE(bar->isVisible(), true);
    QCOMPARE(bar->width(), 13.0);
    // The content is taller than the pop-up, so 400 is a limit on the height and the remainder is
    // reached by scrolling.
    QVERIFY(list->property("contentHeight").toReal() > 400.0);
    auto* popup_item = popup->property("background").value<QQuickItem*>();
    // The pop-up extends beyond the box, so its background is mapped to the scene and added to the
    // grabbed area.
    shoot("drop_down_open", box, 10, popup_item->mapRectToScene(QRectF(0, 0, popup_item->width(), popup_item->height())));
    QMetaObject::invokeMethod(popup, "close");
    QTRY_COMPARE(popup->property("visible").toBool(), false);

    QQuickItem* small = item("drop_down_short");
    QObject* small_popup = small->property("popup").value<QObject*>();
    QMetaObject::invokeMethod(small_popup, "open");
    QTRY_COMPARE(small_popup->property("opened").toBool(), true);
    auto* small_list = qobject_cast<QQuickItem*>(small_popup->property("contentItem").value<QObject*>());
    // Three entries stay below the limit, so here the height follows the content plus 2 pixels.
    QCOMPARE(small_popup->property("height").toReal(), small_list->property("contentHeight").toReal() + 2);
    QCOMPARE(small_list->findChild<QQuickItem*>("drop_down_scroll_bar")->property("policy").toInt(), 0);
    QMetaObject::invokeMethod(small_popup, "close");
    // Waits until the pop-up is gone, so that it does not take the clicks of the next test.
    QTRY_COMPARE(small_popup->property("visible").toBool(), false);
}

void gallery_test::slider_plus_at_the_last_text_does_nothing() {
    QQuickItem* row = item("list_slider");
    QVERIFY(row);
    QQuickItem* slider = row->findChild<QQuickItem*>("slider");
    QQuickItem* plus = row->findChild<QQuickItem*>("slider_plus");
    QQuickItem* minus = row->findChild<QQuickItem*>("slider_minus");
    QCOMPARE(slider->property("value").toReal(), 2.0);
    // The property emits when a write changes the index, so the count stays 0 as long as the row
    // remains at 2.
    QSignalSpy writes(&list_slider_, &qor::test::slider_row::index_changed);
    shoot("slider", row);

    QTest::mouseClick(window_, Qt::LeftButton, Qt::NoModifier, plus->mapToScene({15, 15}).toPoint());
    QCOMPARE(list_slider_.index, 2);
    QCOMPARE(slider->property("value").toReal(), 2.0);
    QCOMPARE(writes.count(), 0);
    // Minus shows that the buttons do work at this end of the range: 2 goes down to 1.
    QTest::mouseClick(window_, Qt::LeftButton, Qt::NoModifier, minus->mapToScene({15, 15}).toPoint());
    QCOMPARE(list_slider_.index, 1);

    // The value slider writes `value`, not `index`.
    QQuickItem* value_row = item("value_slider");
    QTest::mouseClick(window_, Qt::LeftButton, Qt::NoModifier,
                      value_row->findChild<QQuickItem*>("slider_plus")->mapToScene({15, 15}).toPoint());
    // One step of 0.5 from 3 gives 3.5, while `index` keeps its initial 0.
    QCOMPARE(value_slider_.value, 3.5);
    QCOMPARE(value_slider_.index, 0);
    // The opposite direction, from the row to the view, tried with the lowest value of the range.
    // As the field is assigned directly, the signal has to be emitted by hand.
    value_slider_.value = -12;
    emit value_slider_.value_changed();
    QCOMPARE(value_row->findChild<QQuickItem*>("slider")->property("value").toReal(), -12.0);
}

void gallery_test::pill_selector_states() {
    // Moves the pointer off the pills, so none of them is drawn in its hover look.
    QTest::mouseMove(window_, QPoint(1100, 850));
    shoot("pill_selector_states", item("pills"));
    QObject* root = engine_->rootObjects().first();
    for (const char* name : {"pill_active", "pill_unavailable", "pill_completed"}) {
        QQuickItem* pill = item(name);
        QTest::mouseClick(window_, Qt::LeftButton, Qt::NoModifier, pill->mapToScene({20, 20}).toPoint());
    }
    // Of the three clicks one gets through, and the second counter shows that it was not the one
    // on the active pill. Both counters live in the gallery's root object.
    QCOMPARE(root->property("pill_clicks").toInt(), 1);
    QCOMPARE(root->property("pill_active_clicks").toInt(), 0);
}

void gallery_test::info_tool_tip() {
    QQuickItem* info = item("info");
    QCOMPARE(info->isVisible(), true);
    QCOMPARE(info->property("has_tool_tip").toBool(), true);
    // An info mark without a text has nothing to show and hides itself.
    QCOMPARE(item("info_empty")->isVisible(), false);
    // Opened by calling the item's own method, so the test does not depend on pointer movement or
    // a hover delay.
    QMetaObject::invokeMethod(info, "open");
    QObject* tip = info->findChild<QObject*>("info_popup");
    QVERIFY(tip);
    QTRY_COMPARE(tip->property("opened").toBool(), true);
    QCOMPARE(tip->property("width").toReal(), 340.0);
    auto* background = tip->property("background").value<QQuickItem*>();
    shoot("info_open", item("info_row"), 10, background->mapRectToScene(QRectF(0, 0, background->width(), background->height())));
    QMetaObject::invokeMethod(info, "close");
    QTRY_COMPARE(tip->property("visible").toBool(), false);
}

void gallery_test::loading_indicator_and_device() {
    shoot("loading_indicator", item("loading_backdrop"));
    QCOMPARE(item("device_default")->findChild<QQuickItem*>("device_picture")->property("source").toUrl(),
             QUrl("qrc:/imgs/devices/device_default.png"));
    // The file name comes from the model name in lower case with an underscore for the space:
    // "Demo Receiver" gives device_demo_receiver.png. That file does not exist, so for this device
    // only the address is compared, and the status is checked on the default picture alone.
    QCOMPARE(item("device_named")->findChild<QQuickItem*>("device_picture")->property("source").toUrl(),
             QUrl("qrc:/imgs/devices/device_demo_receiver.png"));
    QCOMPARE(item("device_default")->findChild<QQuickItem*>("device_picture")->property("status").toInt(), 1);
    shoot("device", item("device_default"), 10,
          item("device_named")->mapRectToScene(QRectF(0, 0, item("device_named")->width(), item("device_named")->height())));
}

void gallery_test::svg_image_renders_at_the_shown_size() {
    QQuickItem* kept = item("svg_kept");
    QQuickItem* stretched = item("svg_stretched");
    // `sourceSize` decides at how many pixels an SVG is rasterised. It has to follow the size of
    // the item, or the picture would be scaled afterwards and look blurred. The stretched one
    // therefore needs 200 by 100, not a square.
    QTRY_COMPARE(kept->property("sourceSize").toSize(), QSize(100, 100));
    QTRY_COMPARE(stretched->property("sourceSize").toSize(), QSize(200, 100));
    QTRY_COMPARE(kept->property("paintedWidth").toReal(), 100.0);
    shoot("svg_image", kept, 10, stretched->mapRectToScene(QRectF(0, 0, 200, 100)));
}

void gallery_test::popup_list_keys_choose_an_entry() {
    QQuickItem* list = item("popup_list");
    QVERIFY(list);
    QObject* menu = list->findChild<QObject*>("popup_list_menu");
    QVERIFY(menu);
    QSignalSpy opened(&open_item_, &qaction::invoked);
    QSignalSpy saved(&save_item_, &qaction::invoked);
    // The first opening is dismissed with Escape, so the second one also shows that the list can
    // be opened again after a cancelled choice.
    QMetaObject::invokeMethod(list, "open");
    QTRY_COMPARE(menu->property("opened").toBool(), true);
    QTest::keyClick(window_, Qt::Key_Escape);
    QTRY_COMPARE(menu->property("visible").toBool(), false);
    QMetaObject::invokeMethod(list, "open");
    QTRY_COMPARE(menu->property("opened").toBool(), true);
    // One Down followed by Return has to choose the second entry, "Save as…", which means that a
    // newly opened list starts on its first entry.
    QTest::keyClick(window_, Qt::Key_Down);
    auto* background = menu->property("background").value<QQuickItem*>();
    shoot("popup_list_open", background);
    QTest::keyClick(window_, Qt::Key_Return);
    QCOMPARE(saved.count(), 1);
    QCOMPARE(opened.count(), 0);
    QTRY_COMPARE(menu->property("visible").toBool(), false);

    QMetaObject::invokeMethod(list, "open");
    QTRY_COMPARE(menu->property("opened").toBool(), true);
    QTest::keyClick(window_, Qt::Key_Escape);
    QTRY_COMPARE(menu->property("visible").toBool(), false);
    // The sum still holds the one choice made above, so neither Escape invoked an entry.
    QCOMPARE(opened.count() + saved.count(), 1);
}

void gallery_test::small_buttons_invoke_by_click_and_key() {
    QTest::mouseMove(window_, QPoint(1100, 850));
    shoot("small_buttons", item("small_buttons"));
    QObject* root = engine_->rootObjects().first();
    for (const char* name : {"caret", "zoom_in", "image_selected", "image_text", "link"}) {
        QQuickItem* button = item(name);
        QVERIFY2(button, name);
        // These buttons differ in size, so the click goes to the centre of each instead of a fixed
        // offset.
        QTest::mouseClick(window_, Qt::LeftButton, Qt::NoModifier,
                          button->mapToScene({button->width() / 2, button->height() / 2}).toPoint());
    }
    item("caret")->forceActiveFocus();
    QTest::keyClick(window_, Qt::Key_Return);
    // The root object records the calls in order: five clicks, then the Return on the caret. The
    // button named image_selected reports itself as "image". A missing, doubled or misordered call
    // changes the list.
    QCOMPARE(root->property("invoked").toStringList(),
             (QStringList{"caret", "zoom_in", "image", "image_text", "link", "caret"}));
    // The width follows the content: the second child item plus 20 pixels. This picks the child by
    // position, so it depends on the order of the children in the QML.
    QCOMPARE(item("image_text")->width(), item("image_text")->childItems().at(1)->width() + 20);
}

void gallery_test::window_popup_closes_by_its_button() {
    QObject* popup = object("window_popup");
    QVERIFY(popup);
    QMetaObject::invokeMethod(popup, "open");
    QTRY_COMPARE(popup->property("opened").toBool(), true);
    // Looked up while the popup is open, because the content of an open popup is part of the
    // window's item tree, where item() searches.
    QQuickItem* close = item("window_popup_close");
    QVERIFY(close);
    QCOMPARE(close->findChild<QQuickItem*>("label")->property("text").toString(), QStringLiteral("Close"));
    shoot("window_popup", popup->property("background").value<QQuickItem*>());
    QTest::mouseClick(window_, Qt::LeftButton, Qt::NoModifier, close->mapToScene({20, 20}).toPoint());
    QTRY_COMPARE(popup->property("visible").toBool(), false);
}

void gallery_test::prompt_with_three_buttons() {
    QObject* view = object("prompt");
    QVERIFY(view);
    QCOMPARE(view->property("visible").toBool(), false);
    int yes = 0;
    // This prompt is replaced by the next call before anyone answers it. The title compared below
    // has to be the one from the second call.
    prompt_.display_async("Replace", "first", "OK", [] {});
    prompt_.display_async("Unsaved changes", "Would you like to save your changes before closing the document?",
                          "Yes", [&yes] { ++yes; }, "No", [] {}, "Cancel", [] {});
    QTRY_COMPARE(view->property("opened").toBool(), true);
    auto* box = view->property("contentItem").value<QQuickItem*>();
    QVERIFY(box);
    QCOMPARE(box->width(), 400.0);
    QCOMPARE(box->findChild<QQuickItem*>("prompt_title")->property("text").toString(), QStringLiteral("Unsaved changes"));
    QQuickItem* primary = box->findChild<QQuickItem*>("prompt_primary");
    QCOMPARE(primary->findChild<QQuickItem*>("label")->property("text").toString(), QStringLiteral("Yes"));
    QCOMPARE(box->findChild<QQuickItem*>("prompt_tertiary")->isVisible(), true);
    // The primary button takes the focus when the prompt opens, so Return would answer it without
    // a click first.
    QVERIFY(primary->hasActiveFocus());
    shoot("prompt_three_buttons");

    QTest::mouseClick(window_, Qt::LeftButton, Qt::NoModifier, primary->mapToScene({20, 20}).toPoint());
    QCOMPARE(yes, 1);
    QTRY_COMPARE(view->property("visible").toBool(), false);

    // The same view is used for the shorter prompt, so `box` and `primary` stay usable, and the
    // two buttons left over from the previous prompt have to be hidden.
    prompt_.display_async_ok_prompt("Help", "One button only.");
    QTRY_COMPARE(view->property("opened").toBool(), true);
    QCOMPARE(box->findChild<QQuickItem*>("prompt_tertiary")->isVisible(), false);
    QCOMPARE(box->findChild<QQuickItem*>("prompt_secondary")->isVisible(), false);
    QCOMPARE(primary->findChild<QQuickItem*>("label")->property("text").toString(), QStringLiteral("OK"));
    // Closes the prompt from the model's side, with no button pressed.
    prompt_.discard();
    QTRY_COMPARE(view->property("visible").toBool(), false);
}

namespace {

// The animation that turns a busy ring.
QObject* turning_of(QQuickItem* ring) {
    // Looks at the direct children and compares the class by name, because the animator's C++
    // class is not part of Qt's public headers. Returns null for a ring without one, so callers
    // check that first.
    for (QObject* child : ring->children()) {
        if (child->inherits("QQuickRotationAnimator")) return child;
    }
    return nullptr;
}

}  // namespace

void gallery_test::an_indicator_turns_only_while_it_is_itself_shown() {
    // A button that is not loading holds a hidden ring inside a shown button.
    QQuickItem* hidden = item("button_enabled")->findChild<QQuickItem*>("busy");
    QQuickItem* shown = item("button_loading")->findChild<QQuickItem*>("busy");
    QVERIFY(hidden && shown);
    QVERIFY(item("button_enabled")->isVisible());
    QCOMPARE(hidden->isVisible(), false);
    QVERIFY(turning_of(hidden) && turning_of(shown));
    QCOMPARE(turning_of(hidden)->property("running").toBool(), false);
    QCOMPARE(turning_of(shown)->property("running").toBool(), true);
    // A turning ring has the window draw frame after frame.
    QSignalSpy frames(window_, &QQuickWindow::frameSwapped);
    QTRY_VERIFY(frames.count() >= 3);

    // The animation has to stop and start together with the loading state, with no waiting in
    // between. Loading ends switched on, as the other tests expect it.
    loading_button_.set_loading(false);
    QCOMPARE(turning_of(shown)->property("running").toBool(), false);
    loading_button_.set_loading(true);
    QCOMPARE(turning_of(shown)->property("running").toBool(), true);
}

void gallery_test::a_long_button_label_takes_two_lines() {
    // As wide as the launch screen's buttons.
    QQuickItem* button = item("button_enabled");
    // The changed width is put back to 140 at the end, the width primary_button_shows_its_model
    // compares against.
    button->setWidth(260);
    QQuickItem* label = button->findChild<QQuickItem*>("label");
    // Each case gives the number of lines its text needs at a width of 260. The last one has no
    // spaces, so it has to break between characters.
    const struct {
        const char* text;
        int lines;
    } cases[] = {
        {"Continue", 1},
        {"QOR-Einstellungen von einem Gerät entfernen", 2},
        {"今すぐアップロードして補正をデバイスに送信します", 2},
    };
    for (const auto& c : cases) {
        continue_button_.set_text(QString::fromUtf8(c.text));
        QCOMPARE(label->property("text").toString(), QString::fromUtf8(c.text));
        // Rules out a label that reaches the right line count by cutting the text off with an
        // ellipsis.
        QVERIFY2(!label->property("truncated").toBool(), c.text);
        QCOMPARE(label->property("lineCount").toInt(), c.lines);
        // Both lines inside the button.
        QVERIFY(label->y() >= 0);
        QVERIFY(label->y() + label->height() <= item("button_enabled")->height());
    }
    // Taken after the loop, so the picture shows the last of the cases.
    shoot("primary_button_two_lines", button);
    continue_button_.reset();
    button->setWidth(140);
}

void gallery_test::escape_presses_the_prompts_cancel_button_and_nothing_else() {
    QObject* view = object("prompt");
    QVERIFY(view);
    int yes = 0;
    int cancelled = 0;
    prompt_.display_async("Unsaved changes", "Save?", "Yes", [&yes] { ++yes; }, "No", [] {}, "Cancel",
                          [&cancelled] { ++cancelled; });
    // Named after the prompt has been displayed, because a new prompt does not take over the
    // Escape button of the one before it; the second part of this test checks that.
    prompt_.set_escape_button(qprompt::escape_button::tertiary);
    QTRY_COMPARE(view->property("opened").toBool(), true);
    // Activation is granted by the window system some time later, so the test waits for it before
    // sending keys.
    window_->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(window_));
    QTest::keyClick(window_, Qt::Key_Escape);
    QCOMPARE(cancelled, 1);
    QCOMPARE(yes, 0);
    // The model is inactive as soon as the key has been handled, while the view may still be
    // closing and is therefore polled.
    QCOMPARE(prompt_.get_active(), false);
    QTRY_COMPARE(view->property("visible").toBool(), false);

    // Without a Cancel or Close button Escape is ignored, also after a prompt that had one.
    prompt_.display_async("Replace", "first", "Retry", [&yes] { ++yes; }, "Cancel", [&cancelled] { ++cancelled; });
    prompt_.set_escape_button(qprompt::escape_button::secondary);
    // This OK has an action of its own, so Escape must not press it. The help text further down
    // passes no action, and there Escape does close the prompt.
    prompt_.display_async_ok_prompt("Help", "One button only.", [&yes] { ++yes; });
    QTRY_COMPARE(view->property("opened").toBool(), true);
    QTest::keyClick(window_, Qt::Key_Escape);
    QCOMPARE(prompt_.get_active(), true);
    QCOMPARE(view->property("visible").toBool(), true);
    // The single press left from the first part: `cancelled` is 1 and `yes` is 0, so Escape ran
    // nothing here.
    QCOMPARE(yes + cancelled, 1);
    prompt_.discard();
    QTRY_COMPARE(view->property("visible").toBool(), false);

    // A help text's OK only closes it: it is the prompt's Close button.
    prompt_.display_async_ok_prompt("Review Help", "Review displays the correction.");
    QTRY_COMPARE(view->property("opened").toBool(), true);
    QTest::keyClick(window_, Qt::Key_Escape);
    QCOMPARE(prompt_.get_active(), false);
    QTRY_COMPARE(view->property("visible").toBool(), false);
}

void gallery_test::return_presses_the_primary_button_of_every_new_prompt_data() {
    // How many Shift+Tabs the earlier prompt's focus was moved by (1: its second button, 2: its
    // third), how many buttons the next prompt has, and whether it comes after the earlier one
    // was answered or replaces it while it is still shown.
    QTest::addColumn<int>("moved");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<bool>("in_place");
    // Gives 2 * 3 * 2 = 12 rows. One of them is named "moved to button 2, then 1 button(s), in
    // place".
    for (int moved : {1, 2}) {
        for (int buttons : {1, 2, 3}) {
            for (bool in_place : {false, true}) {
                QTest::addRow("moved to button %d, then %d button(s)%s", moved + 1, buttons,
                              in_place ? ", in place" : "")
                    << moved << buttons << in_place;
            }
        }
    }
}

void gallery_test::return_presses_the_primary_button_of_every_new_prompt() {
    QFETCH(int, moved);
    QFETCH(int, buttons);
    QFETCH(bool, in_place);
    QObject* view = object("prompt");
    QVERIFY(view);
    auto* box = view->property("contentItem").value<QQuickItem*>();
    QVERIFY(box);
    window_->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(window_));
    // In the order of the button numbers, so `names[moved]` is the button the focus should be on
    // and `names[i]` belongs to the counter with the same index.
    const char* names[] = {"prompt_primary", "prompt_secondary", "prompt_tertiary"};

    // The earlier prompt: Return there presses the button the focus was moved to.
    int earlier[3] = {0, 0, 0};
    prompt_.display_async("Remove QOR Settings", "Remove them?", "Remove", [&earlier] { ++earlier[0]; }, "Cancel",
                          [&earlier] { ++earlier[1]; }, "Help", [&earlier] { ++earlier[2]; });
    QTRY_COMPARE(view->property("opened").toBool(), true);
    QTRY_VERIFY(box->findChild<QQuickItem*>("prompt_primary")->hasActiveFocus());
    // Backtab with Shift is how Qt reports Shift+Tab. One press leads from the primary button to
    // the second and another to the third, so after `moved` presses the focus is on
    // `names[moved]`.
    for (int i = 0; i < moved; ++i) QTest::keyClick(window_, Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY2(box->findChild<QQuickItem*>(names[moved])->hasActiveFocus(), names[moved]);
    // Either the earlier prompt is answered and has closed before the next one comes, or it is
    // left open and the next one replaces it with the focus still on the moved button.
    if (!in_place) {
        QTest::keyClick(window_, Qt::Key_Return);
        QCOMPARE(earlier[moved], 1);
        QCOMPARE(earlier[0] + earlier[1] + earlier[2], 1);
        QTRY_COMPARE(view->property("visible").toBool(), false);
    }

    int next[3] = {0, 0, 0};
    const QString texts[3] = {buttons >= 1 ? "OK" : "", buttons >= 2 ? "No" : "", buttons >= 3 ? "Cancel" : ""};
    prompt_.display_async("Unsaved changes", "Save?", texts[0], [&next] { ++next[0]; }, texts[1],
                          [&next] { ++next[1]; }, texts[2], [&next] { ++next[2]; });
    QTRY_COMPARE(view->property("opened").toBool(), true);
    // With `buttons` at 2, for example, OK and No have to be visible and the third button hidden.
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(box->findChild<QQuickItem*>(names[i])->isVisible(), i < buttons);
    }
    // The point of the test: the focus has to be back on the primary button, even when the button
    // that held it is now hidden. Otherwise Return would go to another button or to none.
    QTRY_VERIFY(box->findChild<QQuickItem*>("prompt_primary")->hasActiveFocus());
    // One picture for the whole table, since each further row would save under the same name.
    if (moved == 2 && buttons == 1 && !in_place) shoot("prompt_focus_after_a_moved_one", box);
    QTest::keyClick(window_, Qt::Key_Return);
    QCOMPARE(next[0], 1);
    QCOMPARE(next[1] + next[2], 0);
    // A prompt replaced in place was not answered, so none of its actions may have run. Otherwise
    // the one press from before is still the only one.
    QCOMPARE(earlier[0] + earlier[1] + earlier[2], in_place ? 0 : 1);
    QCOMPARE(prompt_.get_active(), false);
    QTRY_COMPARE(view->property("visible").toBool(), false);
}

int main(int argc, char* argv[]) {
    // The colour overlays need OpenGL, which the offscreen platform does not give.
    qputenv("QT_QPA_PLATFORM", "xcb");
    // QTest's key helpers take the application object for a widgets one when widgets are linked.
    QApplication app(argc, argv);
    // Created after the application object and therefore destroyed before it, so no model outlives
    // the application.
    gallery_test test;
    // qExec returns 0 when all tests pass and another value when some fail, which becomes the exit
    // status of the program.
    return QTest::qExec(&test, argc, argv);
}

#include "gallery_test.moc"
