/*
 * Sizes and draws the report's blocks. Constructors settle an item's width and height before
 * painting starts, and paint then puts it at the y the page flow passes in. Texts are measured on
 * a tiny image set to the report's resolution, so the height reserved for them matches the height
 * they are painted with. Work on chart views goes through on_gui_thread, for painting as well as
 * for destruction.
 */
#include "ui/widgets/pdf_item.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QPainter>
#include <QThread>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>

#include <utility>

#include "ui/qml_types/context.h"
#include "ui/widgets/application_font.h"

namespace qor3_qml_cpp {

namespace {

constexpr int report_dpi = 96;

// A paint device at the writer's resolution: texts are measured as they will be painted,
// whatever the screen's resolution, on any thread.
QPaintDevice const& measuring_device() {
    // One image per thread, made on first use. A single pixel is enough because only its
    // resolution is read: 96 / 0.0254 is 3779.5, rounded to 3780 dots per metre.
    thread_local const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dots_per_metre = qRound(report_dpi / 0.0254);
        image.setDotsPerMeterX(dots_per_metre);
        image.setDotsPerMeterY(dots_per_metre);
        return image;
    }();
    return device;
}

// Chart views are GUI objects: whatever touches one runs on the GUI thread, waiting for it.
void on_gui_thread(std::function<void()>&& f) {
    // Without a main-thread context, f runs in place only if the caller is already on the GUI
    // thread; otherwise it is not run at all.
    if (context::main_thread) {
        context::main_thread->run_sync(std::move(f));
    } else if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread()) {
        f();
    }
}

}  // namespace

QFont report_font(int point_size) {
    QFont font(QString::fromLatin1(application_font_family), point_size);
    // Contextual alternates (an "@" before digits) have no character of their own, so the PDF's
    // text layer would lose them: a reader searching or copying the report must find every text.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

qreal wrapped_text_height(QFont const& font, QString const& text, int width) {
    const QFontMetrics metrics(font, const_cast<QPaintDevice*>(&measuring_device()));
    // The rectangle fixes only the width. Its height of one line is no limit, since the bounding
    // rectangle grows downwards with the wrapped lines.
    return metrics.boundingRect(QRect(0, 0, width, metrics.height()), Qt::TextWordWrap, text).height();
}

pdf_item::pdf_item(qreal x, qreal width, qreal height, bool suppress, NEW_PAGE_MODES mode)
    : rect(x, 0, width, height), suppress_new_page(suppress), new_page_mode(mode) {}

// ---- titles and texts ----------------------------------------------------------------------

namespace {
QFont bold(QFont font) {
    font.setWeight(75);
    return font;
}
}  // namespace

pdf_title::pdf_title(QString const& t, int width, bool grey, bool centre, int point_size, NEW_PAGE_MODES mode)
    : pdf_item(0, width, 0, false, mode),
      text(t),
      font(bold(report_font(point_size))),
      color(grey ? QColor(127, 127, 127) : QColor(Qt::black)),
      centred(centre) {
    // The base starts with height 0 because the font exists only now; the extra 8 pixels are space
    // around the text.
    rect.setHeight(wrapped_text_height(font, text, width) + 8);
}

void pdf_title::paint(QPainter& painter, int y) {
    painter.setFont(font);
    painter.setPen(color);
    // Moves the stored rect itself, so a second paint would add its y to the first one.
    rect.translate(0, y);
    painter.drawText(rect, centred ? Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap
                                   : Qt::AlignLeft | Qt::TextWordWrap,
                     text);
}

pdf_text::pdf_text(QString const& t, int width) : pdf_item(0, width, 0), text(t), font(report_font(12)) {
    rect.setHeight(wrapped_text_height(font, text, width) + 5);
}

void pdf_text::paint(QPainter& painter, int y) {
    painter.setFont(font);
    painter.setPen(QColor(Qt::black));
    painter.drawText(QRectF(rect.x(), y, rect.width(), rect.height()), Qt::TextWordWrap, text);
}

// ---- pictures ------------------------------------------------------------------------------

pdf_svg::pdf_svg(QString const& p, int page_width)
    : pdf_item(0, 0, 0), renderer(std::make_unique<QSvgRenderer>(p)), path(p) {
    const QSize size = renderer->defaultSize();
    // Centred at its natural size: a drawing 200 wide on a page 680 wide starts at x = 240.
    rect = QRectF((page_width - size.width()) * 0.5, 0, size.width(), size.height());
}

void pdf_svg::paint(QPainter& painter, int y) {
    renderer->render(&painter, QRectF(rect.x(), y, rect.width(), rect.height()));
}

pdf_img::pdf_img(QString const& path, int page_width, int target_width) : pdf_item(0, 0, 0) {
    const QImage original(path);
    if (!original.isNull()) {
        // The height follows the width: 1000 x 600 scaled to 500 becomes 500 x 300.
        image = original.scaledToWidth(target_width, Qt::FastTransformation);
    }
    rect = QRectF((page_width - image.width()) * 0.5, 0, image.width(), image.height());
}

void pdf_img::paint(QPainter& painter, int y) {
    if (image.isNull()) {
        return;
    }
    rect.translate(0, y);
    painter.drawImage(rect, image);
}

// ---- graphs --------------------------------------------------------------------------------

pdf_graph::pdf_graph(int width, std::unique_ptr<QtCharts::QChartView> v)
    : pdf_item(0, width, width * 2.0 / 3.0), view(std::move(v)) {}

pdf_graph::~pdf_graph() {
    if (view) {
        // The view travels as a raw pointer because std::function needs a copyable callable, which
        // a captured unique_ptr would prevent.
        on_gui_thread([v = view.release()] { delete v; });
    }
}

void pdf_graph::paint(QPainter& painter, int y) {
    if (!view) {
        return;
    }
    const QRectF target(rect.x(), y, rect.width(), rect.height());
    on_gui_thread([this, &painter, target] {
        const qreal w = target.width();
        const qreal h = target.height();
        QtCharts::QChart* chart = view->chart();
        // Chart, scene and target get the same size, so the scene is drawn at scale 1 in page
        // pixels.
        chart->resize(w, h);
        chart->setGeometry(0, 0, w, h);
        view->scene()->setSceneRect(0, 0, w, h);
        view->setContentsMargins(0, 0, 0, 0);
        // The chart lays itself out on a posted event; the report cannot wait for one.
        if (QGraphicsLayout* layout = chart->layout()) {
            layout->activate();
        }
        view->scene()->render(&painter, target, view->scene()->sceneRect(), Qt::KeepAspectRatio);
        // Released inside the callback so that the view dies on the GUI thread; the destructor
        // then finds nothing left to do.
        view.reset();
    });
}

pdf_new_line::pdf_new_line() : pdf_item(0, 0, 10) {}

pdf_page_break::pdf_page_break(int page_height) : pdf_item(0, 0, page_height, true) {}

}  // namespace qor3_qml_cpp
