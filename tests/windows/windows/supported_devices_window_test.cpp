// The supported-devices pop-up in the real main window over the real back-end, under Xvfb: the
// Help menu's flag opens it, a brand logo fills the list with that brand's models and their
// pictures, Return on a row opens the model's product page. What the application opens is
// recorded, no browser starts; the update check of the launch screen goes to a loopback server.

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>
#include <optional>
#include <set>

#include "support/back_end/back_end_fixture.h"
#include "device/target_profile_manager.h"
#include "picture_difference.h"
#include "procedures/qor_lib.h"
#include "profiles/registry/device_kind.h"
#include "support/fakes/loopback_http_server.h"
#include "support/windows/window_kit.h"
#include "ui/qml_types/qt_supported_device_information.h"
#include "ui/shell/back_end.h"
#include "ui/shell/download_controller.h"
#include "ui/shell/window_controller.h"
#include "ui/widgets/qwindow_supported_devices.h"

using qor3_qml_cpp::BRAND_WRAPPER;

// Takes the place of the desktop's handler for every scheme the application opens.
class opened_urls : public QObject {
    Q_OBJECT
public:
    // In the order of opening. A test that counts the entries clears the list first.
    QList<QUrl> urls;
public slots:
    // setUrlHandler finds this slot by its name "open", so a rename must be made there too.
    void open(const QUrl& url) { urls << url; }
};

// The tests share one window and one back-end, and Qt Test runs them in the order of declaration.
// They build on each other: the brand chosen by the second is still selected in the third and
// fourth, and the last starts from the closed pop-up the fourth leaves behind. Moving or running
// one alone changes what it finds.
class supported_devices_window_test : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void opens_with_no_brand_and_the_hint();
    void a_brand_logo_lists_its_models_with_their_pictures();
    void return_on_a_row_opens_its_product_page();
    void escape_closes_and_writing_shown_reopens_with_the_same_list();
    void each_row_shows_its_kind_of_device();

private:
    QQuickItem* item(const QString& name) const;
    QObject* popup() const;
    void shoot(const QString& name);

    // Declared ahead of the server, the back-end and the engine, so it is destroyed after them.
    qor::test::temp_folder home_;
    std::unique_ptr<qor::test::loopback_http_server> server_;
    std::unique_ptr<qor3_qml_cpp::back_end> back_;
    std::unique_ptr<QQmlApplicationEngine> engine_;
    QQuickWindow* window_ = nullptr;
    opened_urls opened_;
    QString shots_;
};

using qor::test::find_item;

namespace {

// The kind of device of the listed model of that name.
std::optional<qor::profiles::device_kind> kind_named(const QString& name) {
    // Goes through all listed models and compares the friendly name, the text a row shows,
    // exactly; the first match decides. A name no model carries gives an empty result, which the
    // caller reports as a failure.
    for (const qor::target_profile* profile : qor::target_profile_manager::all_models()->get_all_supported_target_devices()) {
        if (QString::fromStdString(std::string(profile->friendly_name())) == name) {
            return qor::profiles::device_kind_of(*profile);
        }
    }
    return std::nullopt;
}

}  // namespace

// The result can be null, as for a list row that has no item at the moment; callers that go
// through rows check for it.
QQuickItem* supported_devices_window_test::item(const QString& name) const {
    return find_item(window_->contentItem(), name);
}

QObject* supported_devices_window_test::popup() const {
    // Goes through the QObject children by object name and not through the content item's tree, as
    // a QML pop-up is an object but not itself an item.
    return window_->findChild<QObject*>("supported_devices_window");
}

void supported_devices_window_test::shoot(const QString& name) {
    // Leaves time for transitions to end, so the picture shows the settled state.
    QTest::qWait(150);
    QVERIFY2(qor::test::save_picture(qor::test::grab_picture(window_), shots_, name), qPrintable(name));
}

void supported_devices_window_test::initTestCase() {
    shots_ = QStringLiteral(QOR_UI_SHOTS_DIR);
    QVERIFY(QDir().mkpath(shots_));
    // Registered before the back-end and the windows exist, so an address of these schemes opened
    // during start-up is recorded as well.
    for (const char* scheme : {"http", "https", "file"}) {
        QDesktopServices::setUrlHandler(scheme, &opened_, "open");
    }
    qor::test::use_home(home_);
    server_ = std::make_unique<qor::test::loopback_http_server>();
    // The server's address is known only once it has been created, and it is set before the
    // back-end is built, so requests made from then on find it.
    qor3_qml_cpp::download_controller::set_server_base(QString::fromStdString(server_->base_address()));
    back_ = std::make_unique<qor3_qml_cpp::back_end>(qor::test::loopback_back_end_options());
    engine_ = std::make_unique<QQmlApplicationEngine>();
    QList<QQmlError> errors;
    connect(engine_.get(), &QQmlApplicationEngine::warnings, this,
            [&errors](const QList<QQmlError>& w) { errors += w; });
    back_->set_engine_reference(engine_.get());
    // The QML refers to the back-end by this name, so it must be set before the windows are
    // loaded; otherwise their bindings would evaluate without it.
    engine_->rootContext()->setContextProperty("back_end_singleton", back_.get());
    back_->load_application_windows();
    // The engine may hold several root windows; the main one is picked by its object name. If none
    // matches, window_ stays null and the check below stops the run.
    for (QObject* root : engine_->rootObjects()) {
        if (root->objectName() == "main_window") {
            window_ = qobject_cast<QQuickWindow*>(root);
        }
    }
    QVERIFY(window_);
    back_->set_current_ui_state(qor3_qml_cpp::APP_STATE_WRAPPER::APP_STATE::LAUNCH);
    QVERIFY(QTest::qWaitForWindowExposed(window_));
    // Printed before the count is compared, so that a failure comes with the messages that caused
    // it.
    for (const auto& e : errors) {
        qWarning().noquote() << e.toString();
    }
    QCOMPARE(errors.size(), 0);
}

void supported_devices_window_test::cleanupTestCase() {
    // The engine goes first because its QML objects use the back-end through a plain pointer in
    // the context. window_ is destroyed along with it.
    engine_.reset();
    back_.reset();
    // Ends the registrations while opened_, the receiver, still exists.
    for (const char* scheme : {"http", "https", "file"}) {
        QDesktopServices::unsetUrlHandler(scheme);
    }
}

void supported_devices_window_test::opens_with_no_brand_and_the_hint() {
    auto* model = back_->get_window_controller()->get_window_supported_devices();
    QVERIFY(!popup()->property("visible").toBool());
    // As the Help menu does.
    model->set_shown(true);
    // "opened" turns true only when the enter transition has finished, later than "visible", so
    // the checks that follow see the complete pop-up.
    QTRY_VERIFY(popup()->property("opened").toBool());
    // ALL is the selector's value while no brand has been chosen, which goes with the visible hint
    // and the unselected logos.
    QCOMPARE(popup()->property("brand_selector").toInt(), static_cast<int>(BRAND_WRAPPER::BRAND::ALL));
    QVERIFY(item("supported_devices_hint")->isVisible());
    QCOMPARE(item("supported_devices_hint")->property("text").toString(),
             QStringLiteral("Please select a brand from the list above."));
    for (const char* logo : {"brand_verrin", "brand_selcourt", "brand_holmund"}) {
        QCOMPARE(item(logo)->property("state").toString(), QStringLiteral("unselected"));
    }
    QVERIFY(item("brand_verrin")->hasActiveFocus());
    shoot("supported_devices_opened");
}

void supported_devices_window_test::a_brand_logo_lists_its_models_with_their_pictures() {
    QQuickItem* logo = item("brand_holmund");
    // The click takes window coordinates, so the logo's centre is mapped from its own coordinates
    // to the scene.
    QTest::mouseClick(window_, Qt::LeftButton, Qt::NoModifier,
                      logo->mapToScene(QPointF(logo->width() / 2, logo->height() / 2)).toPoint());
    // The click is delivered before mouseClick returns, so the selection is compared at once; only
    // the hint is waited for.
    QCOMPARE(popup()->property("brand_selector").toInt(), static_cast<int>(BRAND_WRAPPER::BRAND::HOLMUND));
    QCOMPARE(logo->property("state").toString(), QStringLiteral("selected"));
    QTRY_VERIFY(!item("supported_devices_hint")->isVisible());

    const auto names = back_->qor_lib()->get_device_names_by_brand().at(qor::Brand::HOLMUND);
    QVERIFY(!names.empty());
    auto* list = item("supported_devices_list");
    QCOMPARE(list->property("count").toInt(), static_cast<int>(names.size()));
    // Numbers in the names by their value: the registry lists "M10" before "M8".
    QStringList expected;
    // The length is passed along, so the conversion does not depend on a terminating zero.
    for (const auto n : names) expected << QString::fromLatin1(n.data(), static_cast<int>(n.size()));
    // Makes sure the registry's order really differs from the expected one; if it did not, the
    // comparison below would no longer show that the list sorts by number.
    QVERIFY(expected.indexOf("Holmund M8") > expected.indexOf("Holmund M10"));
    // Moves one name: "M8" is taken out and put in at the index of "M10", which shifts "M10" one
    // place down. The other names keep the registry's order.
    expected.removeAll("Holmund M8");
    expected.insert(expected.indexOf("Holmund M10"), "Holmund M8");
    // The rows the list shows (those in view) carry the model's name and picture.
    int seen = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        QQuickItem* name = item(QStringLiteral("supported_device_model_%1").arg(i));
        // The list creates items only for rows in or near its view; a row without one is passed
        // over and not counted in seen.
        if (!name) {
            continue;
        }
        ++seen;
        QCOMPARE(name->property("text").toString(), expected.at(static_cast<int>(i)));
        QQuickItem* picture = item(QStringLiteral("supported_device_picture_%1").arg(i));
        QVERIFY(picture);
        QQuickItem* image = find_item(picture, "device_picture");
        QVERIFY(image);
        // Image.Ready: the model's own picture exists in the resources.
        QTRY_COMPARE(image->property("status").toInt(), 1);
        // For example, "Holmund M8" must have a source ending in "device_holmund_m8.png".
        QVERIFY(image->property("source").toUrl().toString().endsWith(
            "device_" + name->property("text").toString().toLower().replace(' ', '_') + ".png"));
    }
    // Without this the loop could pass with no row checked at all.
    QVERIFY(seen >= 4);
    // Takes the pointer off the logo, so that no hover effect gets into the picture.
    QTest::mouseMove(window_, QPoint(5, 5));
    shoot("supported_devices_holmund");
}

void supported_devices_window_test::return_on_a_row_opens_its_product_page() {
    // Tab leaves the logo row for the list, whose first row takes the focus.
    QTest::keyClick(window_, Qt::Key_Tab);
    auto* list = item("supported_devices_list");
    QTRY_VERIFY(list->hasActiveFocus());
    // Moves from the first row to the second, which is why the opened address is compared with the
    // model's index 1 below.
    QTest::keyClick(window_, Qt::Key_Down);
    // Drops whatever was recorded earlier, so the count of one belongs to the Return key alone.
    opened_.urls.clear();
    QTest::keyClick(window_, Qt::Key_Return);
    QCOMPARE(opened_.urls.size(), 1);
    auto* model = back_->get_window_controller()->get_window_supported_devices()->get_devices();
    // Qt::UserRole + 1 is the role under which the model hands out the row's object.
    auto* second = model->data(model->index(1), Qt::UserRole + 1).value<qor3_qml_cpp::qt_supported_device_information*>();
    QCOMPARE(opened_.urls.front(), second->get_website());
    QVERIFY(opened_.urls.front().scheme() == "https");
    shoot("supported_devices_row_focused");
    // A click opens a row's page too.
    QQuickItem* row = item("supported_device_0");
    // The point (200, 30) is in the row's own coordinates and is mapped to the window for the
    // click.
    QTest::mouseClick(window_, Qt::LeftButton, Qt::NoModifier, row->mapToScene(QPointF(200, 30)).toPoint());
    // Two, because the address opened by Return is still in the list.
    QCOMPARE(opened_.urls.size(), 2);
}

void supported_devices_window_test::escape_closes_and_writing_shown_reopens_with_the_same_list() {
    auto* model = back_->get_window_controller()->get_window_supported_devices();
    QTest::keyClick(window_, Qt::Key_Escape);
    QTRY_VERIFY(!popup()->property("visible").toBool());
    // Closing by key must also reach the model: its shown state goes back to false without anyone
    // calling set_shown(false).
    QCOMPARE(model->is_shown(), false);
    model->set_shown(true);
    QTRY_VERIFY(popup()->property("opened").toBool());
    // HOLMUND was chosen two tests earlier; closing and reopening must not reset it to ALL.
    QCOMPARE(popup()->property("brand_selector").toInt(), static_cast<int>(BRAND_WRAPPER::BRAND::HOLMUND));
    QVERIFY(item("supported_devices_list")->property("count").toInt() > 0);
    // The close button is the second way out and must update the model just as Escape does.
    QQuickItem* close = item("supported_devices_close");
    QTest::mouseClick(window_, Qt::LeftButton, Qt::NoModifier,
                      close->mapToScene(QPointF(close->width() / 2, close->height() / 2)).toPoint());
    QTRY_VERIFY(!popup()->property("visible").toBool());
    QCOMPARE(model->is_shown(), false);
}

void supported_devices_window_test::each_row_shows_its_kind_of_device() {
    auto* model = back_->get_window_controller()->get_window_supported_devices();
    model->set_shown(true);
    QTRY_VERIFY(popup()->property("opened").toBool());
    QQuickItem* logo = item("brand_verrin");
    QTest::mouseClick(window_, Qt::LeftButton, Qt::NoModifier,
                      logo->mapToScene(QPointF(logo->width() / 2, logo->height() / 2)).toPoint());
    QTRY_COMPARE(popup()->property("brand_selector").toInt(), static_cast<int>(BRAND_WRAPPER::BRAND::VERRIN));
    // The pictures wholly in view, once the list has settled on this brand, with their models' kinds.
    QStringList brand_models;
    // Kept in a variable because the loop below runs over a list inside it; calling at() on a
    // temporary there would leave the loop with a destroyed container.
    const auto by_brand = back_->qor_lib()->get_device_names_by_brand();
    for (const auto n : by_brand.at(qor::Brand::VERRIN)) {
        brand_models << QString::fromLatin1(n.data(), static_cast<int>(n.size()));
    }
    QQuickItem* list = item("supported_devices_list");
    // The list's rectangle in the scene, against which each picture's rectangle is tested.
    const QRectF in_view = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
    auto rows_in_view = [&] {
        std::vector<int> rows;
        for (int i = 0; i < list->property("count").toInt(); ++i) {
            QQuickItem* name = item(QStringLiteral("supported_device_model_%1").arg(i));
            QQuickItem* picture = item(QStringLiteral("supported_device_picture_%1").arg(i));
            // While the list changes over from the previous brand, an item may still carry an old
            // name. Such rows are left out, as are pictures cut by the list's edge, which could
            // not be compared fairly.
            if (name && picture && brand_models.contains(name->property("text").toString()) &&
                in_view.contains(picture->mapRectToScene(QRectF(0, 0, picture->width(), picture->height())))) {
                rows.push_back(i);
            }
        }
        return rows;
    };
    QTRY_VERIFY(rows_in_view().size() >= 4);
    std::vector<QQuickItem*> images;
    std::vector<qor::profiles::device_kind> kinds;
    for (const int i : rows_in_view()) {
        QQuickItem* image = find_item(item(QStringLiteral("supported_device_picture_%1").arg(i)), "device_picture");
        QTRY_COMPARE(image->property("status").toInt(), 1);
        const QString name = item(QStringLiteral("supported_device_model_%1").arg(i))->property("text").toString();
        const auto kind = kind_named(name);
        QVERIFY2(kind.has_value(), qPrintable(name));
        // images and kinds grow together, so the same index in both refers to the same row.
        images.push_back(image);
        kinds.push_back(*kind);
    }
    // This brand's list starts with an update module, two stereo amplifiers and a processor.
    const std::set<qor::profiles::device_kind> shown(kinds.begin(), kinds.end());
    // Together with the next check this makes both branches of the comparison run: at least three
    // kinds give pairs that differ, and fewer kinds than rows mean at least one kind occurs twice.
    // Four rows of kinds A, B, B, C make six pairs, one alike and five different.
    QVERIFY(shown.size() >= 3);
    QVERIFY(shown.size() < kinds.size());
    // A set counts a value as 0 or 1, so this asks for at least one receiver in view, not exactly
    // one.
    QVERIFY(shown.count(qor::profiles::device_kind::receiver) == 1);
    QTest::mouseMove(window_, QPoint(5, 5));
    QTest::qWait(150);
    // One picture serves all comparisons, so differences between two grabs cannot play a part.
    const QImage screen = qor::test::grab_picture(window_);
    QVERIFY(qor::test::save_picture(screen, shots_, "supported_devices_verrin"));
    auto grab = [&](QQuickItem* image) {
        // toAlignedRect rounds outwards, so a left edge at 10.4 starts at pixel 10 and no part of
        // the picture is lost. The common format gives both sides of a comparison the same pixel
        // layout.
        const QRectF area = image->mapRectToScene(QRectF(0, 0, image->width(), image->height()));
        return screen.copy(area.toAlignedRect()).convertToFormat(QImage::Format_RGB32);
    };
    // Rows of one kind look alike; rows of different kinds tell apart at a glance.
    for (std::size_t i = 0; i < images.size(); ++i) {
        // Starting after i takes each pair once and never compares a row with itself.
        for (std::size_t j = i + 1; j < images.size(); ++j) {
            const double d = qor::test::picture_difference(grab(images[i]), grab(images[j]));
            // The two limits leave a gap: a difference between 0.02 and 0.15 fails whether the
            // kinds are equal or not.
            if (kinds[i] == kinds[j]) {
                QVERIFY2(d < 0.02, qPrintable(QStringLiteral("rows %1 and %2: %3").arg(i).arg(j).arg(d)));
            } else {
                QVERIFY2(d > 0.15, qPrintable(QStringLiteral("rows %1 and %2: %3").arg(i).arg(j).arg(d)));
            }
        }
    }
}

int main(int argc, char* argv[]) {
    // The platform is read when QApplication is constructed, so the variable is set beforehand.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    supported_devices_window_test test;
    return QTest::qExec(&test, argc, argv);
}

#include "supported_devices_window_test.moc"
