#pragma once
// Reading a written PDF back with poppler's tools, as a user's viewer would see it.

#include <QString>

#include <string>

#include "ui/widgets/pdf_controller.h"

namespace qor::test {

// "Pages:" of pdfinfo; -1 when the file is no PDF.
int pdf_page_count(const std::string& path);
// The text of every page, as pdftotext lays it out.
std::string pdf_text_of(const std::string& path);
// Without any white space: texts compared "spacing aside".
std::string squeezed(const std::string& text);
// One PNG per page at 96 dots per inch, "<folder>/<name>-<page>.png"; false when pdftoppm fails.
bool pdf_to_pngs(const std::string& path, const std::string& folder, const std::string& name);

// The items through the page flow into a PDF set up as the report's.
void write_items(const std::string& path, qor3_qml_cpp::pdf_controller::items_t const& items);
// The paintable size of the report's pages, in page pixels.
QSize report_page_size();

}  // namespace qor::test
