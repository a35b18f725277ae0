#include "calc/measurement_context.h"

namespace qor {

bool measurement_context::is_front_combination(speaker_profile const*, speaker_combination const*) const {
    return true;
}

distance_units measurement_context::get_distance_units() const { return distance_units::Metric; }

measurement_context::distance_norm measurement_context::get_distance_norm(speaker_profile const*) const {
    return {speaker::none(), distance_units::Metric, 0.0};
}

}  // namespace qor
