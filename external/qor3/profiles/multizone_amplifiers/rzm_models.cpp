// The family's four models: a four-zone and an eight-zone chassis of each brand.

#include "profiles/multizone_amplifiers/rzm.h"

namespace qor {

std::vector<target_profile const*> const& rzm::models() {
    static const rzm verrin_4(Brand::VERRIN, "VMZ4", "Verrin MZ-4", 0);
    static const rzm verrin_8(Brand::VERRIN, "VMZ8", "Verrin MZ-8", 1);
    static const rzm selcourt_4(Brand::SELCOURT, "SMZ4", "Selcourt MZ-4", 0);
    static const rzm selcourt_8(Brand::SELCOURT, "SMZ8", "Selcourt MZ-8", 1);
    static const std::vector<target_profile const*> all{&verrin_4, &verrin_8, &selcourt_4, &selcourt_8};
    return all;
}

}  // namespace qor
