#include "ui/qml_types/product_pages.h"

#include <string>

namespace qor3_qml_cpp {

namespace {

struct product_page {
    qor::Brand brand;
    const char* model;
    const char* path;
};

// The web sites' hosts are settings of the build (QOR_WEB_HOST_* in the CMake cache).
std::string host_of(qor::Brand brand) {
    switch (brand) {
        case qor::Brand::SELCOURT:
            return QOR_WEB_HOST_SELCOURT;
        case qor::Brand::HOLMUND:
            return QOR_WEB_HOST_HOLMUND;
        default:
            return QOR_WEB_HOST_VERRIN;
    }
}

const product_page rows[] = {
#include "ui/qml_types/product_pages.inc"
};

}  // namespace

const std::map<std::string, std::string, std::less<>>& product_pages() {
    static const std::map<std::string, std::string, std::less<>> table = [] {
        std::map<std::string, std::string, std::less<>> t;
        for (const auto& row : rows) {
            // emplace keeps the first row of a name that is listed twice.
            t.emplace(row.model, "https://" + host_of(row.brand) + row.path);
        }
        return t;
    }();
    return table;
}

std::string brand_home_page(qor::Brand brand) { return "https://" + host_of(brand) + "/"; }

}  // namespace qor3_qml_cpp
