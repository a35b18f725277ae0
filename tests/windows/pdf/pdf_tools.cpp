/*
 * Runs poppler's command-line tools on a written PDF and returns its page count, its text or
 * pictures of its pages; it also writes bare item lists to a PDF. Writing and measuring share the
 * controller's page set-up, so positions computed from the size match the painted pages. A file
 * must be finished before it is read.
 */
#include "pdf_tools.h"

#include <QDir>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/child_process.h"

namespace qor::test {

int pdf_page_count(const std::string& path) {
    const child_result r = run_child({QOR_PDFINFO, path});
    std::istringstream lines(r.output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("Pages:", 0) == 0) {
            // Skips the six characters of "Pages:"; stoi ignores the blanks that follow.
            return std::stoi(line.substr(6));
        }
    }
    return -1;
}

std::string pdf_text_of(const std::string& path) {
    const std::string out = path + ".txt";
    run_child({QOR_PDFTOTEXT, "-enc", "UTF-8", path, out});
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string squeezed(const std::string& text) {
    std::string s;
    std::copy_if(text.begin(), text.end(), std::back_inserter(s),
                 [](char c) { return !std::isspace(static_cast<unsigned char>(c)); });
    return s;
}

bool pdf_to_pngs(const std::string& path, const std::string& folder, const std::string& name) {
    std::filesystem::create_directories(folder);
    return run_child({QOR_PDFTOPPM, "-png", "-r", "96", path, folder + "/" + name}).exit_code == 0;
}

void write_items(const std::string& path, qor3_qml_cpp::pdf_controller::items_t const& items) {
    QPdfWriter writer(QString::fromStdString(path));
    qor3_qml_cpp::pdf_controller::set_up_pages(writer);
    QPainter painter(&writer);
    qor3_qml_cpp::pdf_controller::paint_items(writer, painter, items, writer.height());
    painter.end();
}

QSize report_page_size() {
    QPdfWriter writer(QDir::tempPath() + QStringLiteral("/unused.pdf"));
    // Only the set-up writer knows the size; nothing is painted here.
    qor3_qml_cpp::pdf_controller::set_up_pages(writer);
    return {writer.width(), writer.height()};
}

}  // namespace qor::test
