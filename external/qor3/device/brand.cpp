/*
 * Maps a Brand to a string literal, so the returned view stays valid for the whole run of the
 * program.
 */
#include "device/brand.h"

namespace qor {

std::string_view brand_name_of(Brand brand) {
    switch (brand) {
        case Brand::ALL:
            return "All";
        case Brand::SELCOURT:
            return "Selcourt";
        case Brand::HOLMUND:
            return "Holmund";
        case Brand::VERRIN:
            return "Verrin";
    }
    return "unknown";
}

}  // namespace qor
