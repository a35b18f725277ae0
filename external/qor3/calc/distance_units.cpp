/*
 * Maps a distance unit to a string literal, so the returned view needs no owner.
 */
#include "calc/distance_units.h"

namespace qor {

std::string_view to_string(distance_units units) {
    switch (units) {
        case distance_units::Imperial:
            return "Imperial";
        case distance_units::Metric:
            return "Metric";
    }
    return {};
}

}  // namespace qor
