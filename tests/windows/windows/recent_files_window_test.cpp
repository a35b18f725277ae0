// The launch screen's recent list in a real window under Xvfb: the file name has the room, the
// date takes what is left or is left out.

#include <QDateTime>
#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QVariantMap>

#include <memory>
#include <vector>

#include "support/windows/window_kit.h"

// Loads a QML window once, gives it one recent-file entry per data row, and checks which texts are
// cut short and where the date stands. initTestCase sets engine_, window_ and shots_, which the
// data-driven test then uses; Qt Test runs it first and skips the rest if it fails. Each data row
// replaces the window's entries, waits for the new name to show, saves a picture and compares the
// items' properties with the expected flags.
class recent_files_window_test : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void the_name_has_the_room_and_the_date_what_is_left_data();
    void the_name_has_the_room_and_the_date_what_is_left();

private:
    QList<QQuickItem*> named(const QString& name) const;

    std::unique_ptr<QQmlApplicationEngine> engine_;
    // Belongs to engine_ as its root object, so it is not deleted here and must not be used after
    // the engine is gone.
    QQuickWindow* window_ = nullptr;
    QString shots_;
};

namespace {

QVariantMap entry(const QString& name) {
    return {{"file_name", name},
            {"file_path", "/home/user/Documents/" + name},
            {"date_time", QDateTime(QDate(2026, 12, 24), QTime(18, 30, 5))}};
}

}  // namespace

// Searches again on each call, so the result holds the items present at that moment. window_ must
// already be set.
QList<QQuickItem*> recent_files_window_test::named(const QString& name) const {
    const std::vector<QQuickItem*> found = qor::test::find_items(window_->contentItem(), name);
    return QList<QQuickItem*>(found.begin(), found.end());
}

void recent_files_window_test::initTestCase() {
    shots_ = QStringLiteral(QOR_UI_SHOTS_DIR);
    QVERIFY(QDir().mkpath(shots_));
    engine_ = std::make_unique<QQmlApplicationEngine>();
    engine_->load(QUrl(QStringLiteral("qrc:/recent_files_test/RecentFiles.qml")));
    QCOMPARE(engine_->rootObjects().size(), 1);
    window_ = qobject_cast<QQuickWindow*>(engine_->rootObjects().front());
    QVERIFY(window_);
    QVERIFY(QTest::qWaitForWindowExposed(window_));
}

void recent_files_window_test::the_name_has_the_room_and_the_date_what_is_left_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("name_whole");
    QTest::addColumn<bool>("date_shown");
    QTest::addColumn<bool>("date_whole");
    QTest::newRow("both fit") << "Living room.qor3" << true << true << true;
    // The row is 500 wide: this name fills it but for a few characters of the date.
    QTest::newRow("the name fills the row") << "demo receiver, front room with the new sofa, second try.qor3"
                                            << true << true << false;
    // Here the date is expected to be hidden, so date_whole is never compared for this row.
    QTest::newRow("the name alone is too long")
        << "The long listening room on the second floor behind the library, with the new speakers.qor3"
        << false << false << false;
}

void recent_files_window_test::the_name_has_the_room_and_the_date_what_is_left() {
    QFETCH(QString, name);
    QFETCH(bool, name_whole);
    QFETCH(bool, date_shown);
    QFETCH(bool, date_whole);
    window_->setProperty("entries", QVariantList{entry(name)});
    QTRY_COMPARE(named("recent_file_name").size(), 1);
    QQuickItem* file_name = named("recent_file_name").front();
    QQuickItem* date = named("recent_file_date").front();
    // From the second data row on, the count of one may already hold for the previous entry;
    // waiting for the text ties the checks below to this row's name.
    QTRY_COMPARE(file_name->property("text").toString(), name);
    QTest::qWait(50);
    // Makes a file name of the data row's tag: "both fit" is saved as "recent_both_fit".
    const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_');
    QVERIFY(qor::test::save_picture(qor::test::grab_picture(window_), shots_, "recent_" + tag));

    QCOMPARE(file_name->property("truncated").toBool(), !name_whole);
    QCOMPARE(date->isVisible(), date_shown);
    if (date_shown) {
        QCOMPARE(date->property("truncated").toBool(), !date_whole);
        // Beside the name, and left of the remove button.
        QQuickItem* remove = named("recent_file_remove").front();
        // The items may have different parents, so their edges are compared in scene coordinates.
        const QRectF r = date->mapRectToScene(QRectF(0, 0, date->width(), date->height()));
        QVERIFY(r.left() >= file_name->mapRectToScene(QRectF(0, 0, file_name->width(), 1)).right());
        QVERIFY2(r.right() <= remove->mapToScene(QPointF(0, 0)).x(), qPrintable(QString::number(r.right())));
    }
}

int main(int argc, char* argv[]) {
    // Has to come before the application object, which chooses its platform plugin as it is
    // constructed.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    recent_files_window_test test;
    return QTest::qExec(&test, argc, argv);
}

#include "recent_files_window_test.moc"
