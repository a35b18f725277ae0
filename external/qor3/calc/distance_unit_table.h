#pragma once
// The distance units of a device model, through which delays are shown and entered as distances.
// Every operation looks a unit up by its id (first match); an unknown id never throws but gives
// an empty text or zeros.

#include <cstdint>
#include <string>
#include <vector>

namespace qor {

class distance_unit_table {
public:
    struct range_t {
        double minimum = 0.0;
        double maximum = 0.0;
        double step = 0.0;

        bool operator==(const range_t&) const = default;
    };

    struct steps_and_distance {
        std::int64_t steps = 0;
        double distance = 0.0;

        bool operator==(const steps_and_distance&) const = default;
    };

    void add_unit(std::int32_t id, std::string format, double minimum, double maximum, double step,
                  double units_per_ms, double divisor);

    // The display text: whole units and the rounded rest in sub-units, formatted with the unit's
    // format text ("{}' {}\"", "{}.{:02} m", "{}").
    std::string format(std::int32_t id, double value) const;

    // The delay in milliseconds that corresponds to a distance.
    double to_base(std::int32_t id, double value) const;
    range_t range(std::int32_t id) const;
    // The distance for a delay, quantised to the unit's step.
    double from_base(std::int32_t id, double milliseconds) const;
    // The delay in steps of the unit, and the distance of those steps within the unit's range.
    steps_and_distance delay_to_distance(std::int32_t id, double milliseconds) const;

    bool operator==(const distance_unit_table&) const = default;

    std::vector<std::int32_t> ids;
    std::vector<double> minimum;
    std::vector<double> maximum;
    std::vector<double> step;
    std::vector<double> units_per_ms;
    std::vector<std::string> formats;
    std::vector<double> divisor;

private:
    // The entry of the id, or -1.
    std::ptrdiff_t find(std::int32_t id) const;
};

}  // namespace qor
