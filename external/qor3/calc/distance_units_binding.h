#pragma once
// The row through which the user picks the distance unit of a device's speaker distances.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "calc/distance_units.h"
#include "foundation/type_erased_binding.h"

namespace qor {

// A selector over the bound unit offering Imperial (0) and Metric (1), labelled in that order.
inline std::unique_ptr<basic_ranged_type_erased_binding<distance_units>> make_distance_units_binding(
    std::string name, distance_units* units, std::string imperial_label = "Imperial",
    std::string metric_label = "Metric") {
    return std::make_unique<basic_ranged_type_erased_binding<distance_units>>(
        std::move(name), units, std::vector<distance_units>{distance_units::Imperial, distance_units::Metric},
        std::vector<std::string>{std::move(imperial_label), std::move(metric_label)}, true);
}

}  // namespace qor
