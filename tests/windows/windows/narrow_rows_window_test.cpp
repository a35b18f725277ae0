// Settings rows as narrow as the grid's smallest zoom makes them, in a real window under Xvfb:
// the targets' crossover label, in English and in two of its longest translations, shows whole
// inside its row, in two lines (three at the smallest font).

#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/basic_property.h"
#include "support/windows/window_kit.h"
#include "ui/qml_types/qml_enums.h"
#include "ui/qml_types/qt_vector.h"
#include "ui/shell/qml_type_registration.h"
#include "ui/widgets/qpi_slider.h"
#include "ui/widgets/qpi_string_list.h"

using namespace qor3_qml_cpp;
using qor::stored_basic_property;
using qor::value_descriptor_t;

// The setup builds two rows per label and loads them into one window; the test then measures the
// text items that QML laid out. The rows are created from the properties below, which are
// therefore declared first and destroyed last.
class narrow_rows_window_test : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void every_label_shows_whole_inside_its_row();

private:
    // Each label on a drop-down row and on a slider row, as the targets show them.
    std::vector<std::unique_ptr<stored_basic_property<QString>>> labels_;
    // This property and the choices are shared by the three drop-down rows, as the value and the
    // range are by the three slider rows. Only the label differs between rows of one type.
    stored_basic_property<int> index_{0};
    stored_basic_property<std::vector<QString>> choices_{std::vector<QString>{"80 Hz", "100 Hz"}};
    stored_basic_property<double> value_{80.0};
    stored_basic_property<value_descriptor_t<double>> range_{value_descriptor_t<double>{40, 200, 10}};

    std::unique_ptr<qt_vector<QPropertyInterfaceBase>> rows_;
    std::unique_ptr<QQmlApplicationEngine> engine_;
    QQuickWindow* window_ = nullptr;
};

namespace {

// Each label contains a line break and so takes two lines before any wrapping. A limit of two
// lines therefore means that neither half may wrap. The French accents are written as UTF-8 bytes,
// which is why the text is read with fromUtf8.
const char* const crossover_labels[] = {
    "Subwoofer Crossover Frequency\n(or Low-Frequency Extension)",
    "Fr\xC3\xA9quence de coupure du caisson\n(ou extension des basses fr\xC3\xA9quences)",
    "Frequenza di crossover del subwoofer\n(o estensione alle basse frequenze)",
};

}  // namespace

void narrow_rows_window_test::initTestCase() {
    declareQML_enums();
    register_back_end_types();
    rows_ = std::make_unique<qt_vector<QPropertyInterfaceBase>>();
    for (const char* text : crossover_labels) {
        // Held by unique_ptr so that a label stays at its address when the vector grows; the rows
        // are built from references to these objects.
        labels_.push_back(std::make_unique<stored_basic_property<QString>>(QString::fromUtf8(text)));
        rows_->push_back(std::make_unique<QPIStringListSelector>(*labels_.back(), index_, choices_, ""));
        // The formatter cuts off decimals, so 80.0 is shown as "80 Hz".
        rows_->push_back(std::make_unique<QPISlider>(*labels_.back(), value_, range_,
                                                     [](double v) { return std::to_string(static_cast<int>(v)) + " Hz"; }));
    }
    engine_ = std::make_unique<QQmlApplicationEngine>();
    engine_->rootContext()->setContextProperty("narrow_rows", rows_.get());
    QList<QQmlError> errors;
    connect(engine_.get(), &QQmlApplicationEngine::warnings, this,
            [&errors](const QList<QQmlError>& w) { errors += w; });
    engine_->load(QUrl(QStringLiteral("qrc:/narrow_rows_test/NarrowRows.qml")));
    QVERIFY(!engine_->rootObjects().isEmpty());
    window_ = qobject_cast<QQuickWindow*>(engine_->rootObjects().first());
    QVERIFY(window_);
    QVERIFY(QTest::qWaitForWindowExposed(window_));
    for (const auto& e : errors) qWarning().noquote() << e.toString();
    QCOMPARE(errors.size(), 0);
}

void narrow_rows_window_test::cleanupTestCase() {
    // The engine goes first because its context holds a raw pointer to rows_.
    engine_.reset();
    rows_.reset();
}

void narrow_rows_window_test::every_label_shows_whole_inside_its_row() {
    std::vector<QQuickItem*> labels;
    // The search is repeated at each poll, since the rows may not exist yet: three labels on two
    // rows each make six items. The inner parentheses keep the comma expression together as a
    // single macro argument.
    QTRY_VERIFY((labels = qor::test::find_items(window_->contentItem(), "row_label"), labels.size() == 6));
    QTest::qWait(100);
    const QString shots = QStringLiteral(QOR_UI_SHOTS_DIR);
    QVERIFY(QDir().mkpath(shots));
    QVERIFY(qor::test::save_picture(qor::test::grab_picture(window_), shots, "narrow_rows"));
    for (QQuickItem* label : labels) {
        const QString text = label->property("text").toString();
        // Text reports truncated when it had to elide, so a label cannot pass by losing its end.
        QVERIFY2(!label->property("truncated").toBool(), qPrintable(text));
        // A third line only at the smallest font.
        const int size = label->property("font").value<QFont>().pixelSize();
        // At 11 pixels or more a label may take two lines, at 10 it may take three. The check of
        // the size further down rules out anything smaller.
        QVERIFY2(label->property("lineCount").toInt() <= (size <= 10 ? 3 : 2), qPrintable(text));
        // Inside its row, and still readable.
        QQuickItem* row = label->parentItem();
        // Uses the painted height, because text can extend beyond the height of its item. Without
        // scaling, a label at y = 4 with 30 painted pixels ends at 34 and needs a row at least
        // that high.
        const QRectF r = label->mapRectToItem(row, QRectF(0, 0, label->width(), label->property("paintedHeight").toReal()));
        QVERIFY2(r.top() >= 0 && r.bottom() <= row->height(), qPrintable(text));
        // pixelSize() is -1 for a font set in points, so such a label fails here too.
        QVERIFY2(size >= 10, qPrintable(text));
    }
}

int main(int argc, char* argv[]) {
    // Set before QGuiApplication is constructed, which picks its platform at that point.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    narrow_rows_window_test test;
    return QTest::qExec(&test, argc, argv);
}

#include "narrow_rows_window_test.moc"
