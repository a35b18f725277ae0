// The models' pictures as the application shows them, under Xvfb: one device widget per kind of
// device, over a real model of that kind, at the size of the connection screens and at the
// size of a list row. Each shows its model's own picture, and no two kinds look alike on the
// screen, not even in a row 40 pixels high.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QUrl>

#include <memory>
#include <vector>

#include "device/target_profile_manager.h"
#include "picture_difference.h"
#include "profiles/registry/all_families.h"
#include "profiles/registry/device_kind.h"
#include "support/windows/window_kit.h"
#include "ui/widgets/application_font.h"

using qor::profiles::device_kind;

// A model as the device widget reads it, with its kind for the label.
class kind_sample : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString model_name MEMBER model_name CONSTANT)
    Q_PROPERTY(QString kind_name MEMBER kind_name CONSTANT)
public:
    // Both properties are CONSTANT and have no change signal, so the values are complete from
    // construction on and QML would not notice a later change.
    kind_sample(QString model, QString kind) : model_name(std::move(model)), kind_name(std::move(kind)) {}
    QString model_name;
    QString kind_name;
};

// QTest runs the slots in the order of their declaration, and the second test relies on that: it
// compares cut-outs of screen_, which the first one grabs. The index of a sample in samples_ is
// also the number in its items' names, so samples_[2] is shown by large_2 and row_2.
class device_pictures_window_test : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void every_kind_shows_its_models_picture();
    void no_two_kinds_look_alike_on_the_screen();

private:
    QQuickItem* item(const QString& name) const;
    // Cuts one item out of the stored screen_, not out of the live window, so the comparisons of
    // all pairs work on the same frame.
    QImage grab_of(QQuickItem* shown) const;

    // Owns the objects that QML sees only as raw pointers, so they have to live as long as the
    // engine does.
    std::vector<std::unique_ptr<kind_sample>> samples_;
    std::unique_ptr<QQmlApplicationEngine> engine_;
    // Belongs to the engine as its root object and is valid only until cleanupTestCase() resets
    // engine_.
    QQuickWindow* window_ = nullptr;
    QImage screen_;
    QString shots_;
};

using qor::test::find_item;

namespace {

// The small row lines up under the large one. Large columns repeat every 132 + 4 = 136 pixels and
// small devices every 40 + 96 = 136, and the offset of 46 is (132 - 40) / 2, which centres each
// small device under its column. Nine columns take 9 * 132 + 8 * 4 = 1220 pixels, which with 20 on
// either side fills the width of 1260; changing one of these numbers means adjusting the others.
constexpr const char* gallery_qml = R"(
import QtQuick 2.15
import QtQuick.Window 2.15
import "qrc:/style"
import "qrc:/views/widgets"
import "qrc:/views/widgets/text"

Window {
    width: 1260
    height: 300
    visible: true
    color: Style.color.background
    Column {
        x: 20
        y: 20
        spacing: 16
        Row {
            spacing: 4
            Repeater {
                model: kind_samples
                Column {
                    spacing: 6
                    width: 132
                    Device {
                        objectName: "large_" + index
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 120
                        device: modelData
                    }
                    TextRegular { width: 132; text: modelData.kind_name; horizontalAlignment: Text.AlignHCenter }
                    TextRegular {
                        width: 132
                        text: modelData.model_name
                        horizontalAlignment: Text.AlignHCenter
                        color: Style.color.secondaryText
                    }
                }
            }
        }
        Row {
            spacing: 96
            x: 46
            Repeater {
                model: kind_samples
                Device { objectName: "row_" + index; width: 40; device: modelData }
            }
        }
    }
}
)";

}  // namespace

QQuickItem* device_pictures_window_test::item(const QString& name) const {
    return find_item(window_->contentItem(), name);
}

QImage device_pictures_window_test::grab_of(QQuickItem* shown) const {
    // Scene coordinates are used directly as pixels of the grab. toAlignedRect() rounds outwards,
    // so an area from 10.5 to 50.5 becomes 10 to 51 and no edge is cut off. RGB32 drops the alpha
    // channel, which leaves plain colours to compare.
    const QRectF area = shown->mapRectToScene(QRectF(0, 0, shown->width(), shown->height()));
    return screen_.copy(area.toAlignedRect()).convertToFormat(QImage::Format_RGB32);
}

void device_pictures_window_test::initTestCase() {
    shots_ = QStringLiteral(QOR_UI_SHOTS_DIR);
    QVERIFY(QDir().mkpath(shots_));
    QVERIFY(qor3_qml_cpp::load_application_fonts());
    // The families are installed before the loop below asks for the list of models.
    qor::profiles::install_all_families();
    // The first listed model of each kind, in the registry's order.
    for (const device_kind kind : qor::profiles::all_device_kinds) {
        for (const qor::target_profile* profile :
             qor::target_profile_manager::all_models()->get_all_supported_target_devices()) {
            const QString name = QString::fromStdString(std::string(profile->friendly_name()));
            // The first model that matches wins and ends the inner loop, so a kind gets at most
            // one sample. Names starting with "Dev: " are passed over, and a kind with no other
            // model gets none.
            if (qor::profiles::device_kind_of(*profile) == kind && !name.startsWith("Dev: ")) {
                samples_.push_back(std::make_unique<kind_sample>(
                    name, QString::fromStdString(std::string(qor::profiles::device_kind_name(kind))).replace('_', ' ')));
                break;
            }
        }
    }
    // Catches a kind for which the loop found no model.
    QCOMPARE(samples_.size(), qor::profiles::all_device_kinds.size());
    QList<QObject*> list;
    for (const auto& s : samples_) {
        list << s.get();
    }
    engine_ = std::make_unique<QQmlApplicationEngine>();
    QList<QQmlError> errors;
    connect(engine_.get(), &QQmlApplicationEngine::warnings, this,
            [&errors](const QList<QQmlError>& w) { errors += w; });
    engine_->rootContext()->setContextProperty("kind_samples", QVariant::fromValue(list));
    // The QML comes from memory; the URL serves as its base address and as its name in warnings.
    engine_->loadData(gallery_qml, QUrl("qrc:/device_kinds_gallery.qml"));
    QVERIFY(!engine_->rootObjects().isEmpty());
    window_ = qobject_cast<QQuickWindow*>(engine_->rootObjects().first());
    QVERIFY(window_);
    QVERIFY(QTest::qWaitForWindowExposed(window_));
    // Printed before the comparison, since a failing QCOMPARE leaves the function and would show
    // only the count.
    for (const auto& e : errors) {
        qWarning().noquote() << e.toString();
    }
    QCOMPARE(errors.size(), 0);
}

void device_pictures_window_test::cleanupTestCase() { engine_.reset(); }

void device_pictures_window_test::every_kind_shows_its_models_picture() {
    for (std::size_t i = 0; i < samples_.size(); ++i) {
        for (const char* size : {"large_", "row_"}) {
            QQuickItem* device = item(size + QString::number(i));
            QVERIFY(device);
            QQuickItem* image = find_item(device, "device_picture");
            QVERIFY(image);
            // Image.Ready: the model has a picture of its own.
            QTRY_COMPARE(image->property("status").toInt(), 1);
            // The file name is derived from the model name: lower case, with spaces turned into
            // underscores. A model called "Abc 12" would need device_abc_12.png.
            QCOMPARE(image->property("source").toUrl(),
                     QUrl("qrc:/imgs/devices/device_" + samples_[i]->model_name.toLower().replace(' ', '_') + ".png"));
        }
    }
    // Ready means that a picture is loaded, not that it is already on the screen, so a few frames
    // are allowed to pass before the grab.
    QTest::qWait(150);
    screen_ = qor::test::grab_picture(window_);
    QVERIFY(qor::test::save_picture(screen_, shots_, "device_kinds"));
}

void device_pictures_window_test::no_two_kinds_look_alike_on_the_screen() {
    // The image stays null if the previous test stopped before its grab or was not run at all.
    QVERIFY(!screen_.isNull());
    for (const char* size : {"large_", "row_"}) {
        for (std::size_t i = 0; i < samples_.size(); ++i) {
            // Starting at i + 1 compares each pair once and never a sample with itself; four kinds
            // would give 6 pairs per size.
            for (std::size_t j = i + 1; j < samples_.size(); ++j) {
                const double d = qor::test::picture_difference(grab_of(item(size + QString::number(i))),
                                            grab_of(item(size + QString::number(j))));
                // Of 1000 drawn pixels, more than 150 have to differ by over 48 in at least one
                // colour channel; exactly 150 fails. Two pictures with nothing drawn score 0 and
                // fail as well, so blank devices cannot pass as different.
                QVERIFY2(d > 0.15, qPrintable(QStringLiteral("%1%2 and %3: %4")
                                                 .arg(size, samples_[i]->kind_name, samples_[j]->kind_name)
                                                 .arg(d)));
            }
        }
    }
}

int main(int argc, char* argv[]) {
    // Replaces any platform set in the environment, and does so before the application object
    // loads its platform plugin.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    device_pictures_window_test test;
    return QTest::qExec(&test, argc, argv);
}

#include "device_pictures_window_test.moc"
