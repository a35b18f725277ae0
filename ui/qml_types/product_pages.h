#pragma once
// Where each supported model is presented on its brand's web site, and the brands' home pages.

#include <map>
#include <string>
#include <string_view>

#include "device/brand.h"

namespace qor3_qml_cpp {

// Model display name to product-page address; built once, read-only afterwards.
const std::map<std::string, std::string, std::less<>>& product_pages();

// Selcourt and Holmund have their own; every other value gives the Verrin home page.
std::string brand_home_page(qor::Brand brand);

}  // namespace qor3_qml_cpp
