// The page flow over synthetic items: where each item lands and how many pages the PDF has.

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QSvgRenderer>

#include <memory>
#include <string>
#include <vector>

#include "pdf_tools.h"
#include "support/temp_folder.h"
#include "ui/widgets/pdf_controller.h"
#include "ui/widgets/pdf_item.h"

namespace {

using namespace qor3_qml_cpp;
using items_t = pdf_controller::items_t;

// Paints nothing; remembers where the flow put it.
class probe : public pdf_item {
public:
    probe(qreal height, NEW_PAGE_MODES mode = NEW_PAGE_IF_FULL) : pdf_item(0, 10, height, false, mode) {}
    void paint(QPainter&, int y) override { painted_at.push_back(y); }
    std::vector<int> painted_at;
};

struct flow_case {
    const char* name;
    // Heights of the items in order: a positive number a probe of that height (a fraction of a
    // pixel is dropped), 0 the page break, -h a probe stacked at the page bottom.
    std::vector<double> heights;
    int pages;
    // Where each probe was painted, in the order of the list (breaks left out).
    std::vector<int> at;
};

class page_flow_test : public qor::test::temp_folder_test {};

TEST_F(page_flow_test, items_land_on_the_pages_the_flow_gives_them) {
    const int page = qor::test::report_page_size().height();
    ASSERT_GT(page, 1000);  // 267 mm at 96 dots per inch
    const flow_case cases[] = {
        {"all fit on the first page", {100, 200, 300.7}, 1, {0, 100, 300}},
        {"a break after a part-filled page", {100, 0, 50}, 2, {0, 0}},
        {"two breaks change the page once", {100, 0, 0, 50}, 2, {0, 0}},
        {"a break first leaves page one empty", {0, 50}, 2, {0}},
        {"an item that exactly fills the rest stays", {100, page - 100.0}, 1, {0, 100}},
        {"one pixel more opens a page", {100, page - 99.0}, 2, {0, 0}},
        {"breaks in a row, and after later items", {100, 0, 0, 0, 50, 0, 60}, 3, {0, 0, 0}},
        {"a zero-height item after a break stays on its page", {100, 0, 0.5}, 1, {0, page}},
        {"an item taller than a page starts a new one", {page + 10.0}, 2, {0}},
        {"the bottom stack ends at the page bottom", {100, -40, 50, -20}, 1, {0, page - 40, 100, page - 60}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        items_t items;
        std::vector<std::shared_ptr<probe>> probes;
        auto page_break = std::make_shared<pdf_page_break>(page);
        for (double h : c.heights) {
            if (h == 0) {
                items.push_back(page_break);
                continue;
            }
            auto p = std::make_shared<probe>(h < 0 ? -h : h, h < 0 ? PAGE_BOTTOM : NEW_PAGE_IF_FULL);
            probes.push_back(p);
            items.push_back(p);
        }
        const std::string path = (tmp / "flow.pdf").string();
        qor::test::write_items(path, items);
        EXPECT_EQ(qor::test::pdf_page_count(path), c.pages);
        std::vector<int> at;
        for (const auto& p : probes) {
            ASSERT_EQ(p->painted_at.size(), 1u);
            at.push_back(p->painted_at.front());
        }
        EXPECT_EQ(at, c.at);
    }
}

TEST_F(page_flow_test, a_stopped_flow_paints_no_further_item) {
    const int page = qor::test::report_page_size().height();
    auto first = std::make_shared<probe>(10);
    auto second = std::make_shared<probe>(10);
    const std::string path = (tmp / "stopped.pdf").string();
    QPdfWriter writer(QString::fromStdString(path));
    pdf_controller::set_up_pages(writer);
    QPainter painter(&writer);
    std::atomic<bool> stop{true};
    EXPECT_FALSE(pdf_controller::paint_items(writer, painter, {first, second}, page, &stop));
    painter.end();
    EXPECT_TRUE(first->painted_at.empty());
    EXPECT_TRUE(second->painted_at.empty());
}

TEST(pdf_items, a_title_that_wraps_grows_by_a_line_per_extra_line) {
    const int width = qor::test::report_page_size().width();
    auto height = [width](const QString& text) {
        return pdf_title(text, width, false, false, 18, NEW_PAGE_IF_FULL).rect.height();
    };
    const QString word = QStringLiteral("Loudspeaker ");
    const qreal one = height(word);
    const qreal line = height(QStringLiteral("Loudspeaker\nLoudspeaker")) - one;
    ASSERT_GE(line, 24);  // 18 points at 96 dots per inch: 24 pixels, and the leading
    EXPECT_EQ(height(QStringLiteral("A\nB\nC")) - one, 2 * line);
    // Too long for one line: it wraps, each extra line adding one line's height.
    const qreal extra = (height(word.repeated(30)) - one) / line;
    EXPECT_GE(extra, 2.0);
    EXPECT_DOUBLE_EQ(extra, std::round(extra));
    EXPECT_EQ(pdf_title(word, width, false, false, 18, NEW_PAGE_IF_FULL).rect.width(), width);
    // A text paragraph measures the same way, with 5 pixels below in place of 8.
    const pdf_text text(word, width);
    EXPECT_EQ(text.rect.height() - 5, wrapped_text_height(report_font(12), word, width));
}

TEST(pdf_items, pictures_are_centred_and_a_missing_one_takes_no_room) {
    const int width = qor::test::report_page_size().width();
    const pdf_img picture(QStringLiteral(":/imgs/devices/device_room_report_51.png"), width, 500);
    EXPECT_EQ(picture.rect.width(), 500);
    EXPECT_EQ(picture.rect.height(), 500);  // a square picture
    EXPECT_DOUBLE_EQ(picture.rect.x(), (width - 500) * 0.5);
    const pdf_img missing(QStringLiteral(":/imgs/devices/device_abc_12.png"), width, 500);
    EXPECT_EQ(missing.rect.height(), 0);
    EXPECT_EQ(missing.rect.width(), 0);
    // The logo at its natural size, centred.
    const pdf_svg logo(QStringLiteral(":/imgs/logo.svg"), width);
    const QSize natural = QSvgRenderer(QStringLiteral(":/imgs/logo.svg")).defaultSize();
    ASSERT_FALSE(natural.isEmpty());
    EXPECT_EQ(logo.rect.size(), QSizeF(natural));
    EXPECT_DOUBLE_EQ(logo.rect.x(), (width - natural.width()) * 0.5);
    const pdf_graph graph(width, nullptr);
    EXPECT_DOUBLE_EQ(graph.rect.height(), width * 2.0 / 3.0);
}

}  // namespace
