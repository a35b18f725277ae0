#pragma once
// The blocks of a PDF report, in the order the page flow places them top-down: each knows its
// width and height in page pixels (96 per inch) before it is painted, so the flow can decide
// whether it fits on the page. Titles, texts and pictures paint on the caller's thread; a graph
// is a chart view, a GUI object, and is painted and destroyed on the GUI thread.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QSvgRenderer>
#include <QtCharts/QChartView>

#include <memory>

class QPainter;

namespace qor3_qml_cpp {

enum NEW_PAGE_MODES : int {
    // At the running position; a new page first when the item does not fit.
    NEW_PAGE_IF_FULL = 0,
    // At the running position, never on a new page.
    NO_NEW_PAGE = 1,
    // Stacked upwards from the bottom of the page; the running position stays.
    PAGE_BOTTOM = 2,
};

class pdf_item {
public:
    pdf_item(qreal x, qreal width, qreal height, bool suppress_new_page = false,
             NEW_PAGE_MODES mode = NEW_PAGE_IF_FULL);
    virtual ~pdf_item() = default;
    pdf_item(const pdf_item&) = delete;
    pdf_item& operator=(const pdf_item&) = delete;

    // Draws the item with its top at page coordinate y.
    virtual void paint(QPainter& painter, int y) = 0;

    QRectF rect;
    // Only the page break: running out of room on it starts the next page at the top without
    // opening one, so a break never leaves an empty page behind.
    bool suppress_new_page;
    NEW_PAGE_MODES new_page_mode;
};

class pdf_title : public pdf_item {
public:
    pdf_title(QString const& text, int width, bool grey, bool centred, int point_size, NEW_PAGE_MODES mode);
    void paint(QPainter& painter, int y) override;

    QString text;
    QFont font;
    QColor color;
    bool centred;
};

class pdf_text : public pdf_item {
public:
    pdf_text(QString const& text, int width);
    void paint(QPainter& painter, int y) override;

    QString text;
    QFont font;
};

class pdf_svg : public pdf_item {
public:
    pdf_svg(QString const& path, int page_width);
    void paint(QPainter& painter, int y) override;

    std::unique_ptr<QSvgRenderer> renderer;
    QString path;
};

// A picture that cannot be read takes no room and draws nothing.
class pdf_img : public pdf_item {
public:
    pdf_img(QString const& path, int page_width, int target_width);
    void paint(QPainter& painter, int y) override;

    QImage image;
};

// Two thirds as high as wide. The view (may be empty) is painted once and destroyed with it.
class pdf_graph : public pdf_item {
public:
    pdf_graph(int width, std::unique_ptr<QtCharts::QChartView> view);
    // A view never painted is destroyed on the GUI thread as well.
    ~pdf_graph() override;
    void paint(QPainter& painter, int y) override;

    std::unique_ptr<QtCharts::QChartView> view;
};

class pdf_new_line : public pdf_item {
public:
    pdf_new_line();
    void paint(QPainter&, int) override {}
};

// As high as the page: the next item with any height starts on a new page.
class pdf_page_break : public pdf_item {
public:
    explicit pdf_page_break(int page_height);
    void paint(QPainter&, int) override {}
};

// The report's typeface at a point size, measured and painted at the report's 96 dots per inch.
QFont report_font(int point_size);
// The height of the text wrapped to the width, as the report's device measures it.
qreal wrapped_text_height(QFont const& font, QString const& text, int width);

}  // namespace qor3_qml_cpp
