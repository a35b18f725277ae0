#pragma once
// The Help menu's pages: two on the product's web site, two on the maker's; and the maker's page
// of microphone calibration files, for when the download by serial number fails. Both hosts are
// settings of the build (QOR_PRODUCT_WEB_HOST and QOR_MAKER_WEB_HOST in the CMake cache).

#include <QString>

namespace qor3_qml_cpp {

enum class help_page { website, product_support, send_feedback, social_media, calibration_download };

// The page's https address.
QString help_link(help_page page);

}  // namespace qor3_qml_cpp
