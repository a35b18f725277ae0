#include "ui/shell/back_end.h"

#include <QDesktopServices>
#include <QUrl>

#include <utility>

namespace qor3_qml_cpp {

back_end::back_end(back_end_initializer::options options) : back_end_model_impl(std::move(options)) {}

back_end::~back_end() = default;

void back_end::open_website(QString url) { QDesktopServices::openUrl(QUrl(url, QUrl::TolerantMode)); }

}  // namespace qor3_qml_cpp
