#pragma once
// One fit of a synthetic room, for tests that hold two ways of fitting to the same bits: the best
// parameters, the ordered cascade and the solver iterations.

#include <cstddef>
#include <vector>

#include "calc/optimizer/c_optimizer.h"
#include "support/rooms/synthetic_room.h"

namespace qor::test {

struct fitted {
    std::vector<double> parameters;
    std::vector<double> ordered;  // gain, then b0 b1 b2 a1 a2 per section
    std::size_t iterations = 0;
    std::size_t guests = 0;  // threads that joined the fit from its hall
};

// A room with resonances and dips over the whole band.
inline std::vector<peak> fitted_room_peaks() {
    return {{45.0, -9.0, 5.0}, {72.0, 4.5, 4.0}, {130.0, -7.0, 6.0},
            {260.0, 3.0, 3.0}, {900.0, -4.0, 2.0}, {6000.0, -3.0, 1.5}};
}

// The room fitted with this many sections on a grid of ppo points per octave, the fit shared with
// this many helpers and open to guests from hall.
inline fitted fit_room(std::size_t sections, double ppo, std::size_t helpers = 0, fit_hall* hall = nullptr) {
    const auto x = log_axis(5.0, 24000.0, ppo);
    CCurve measured = measured_room(x, fitted_room_peaks(), 48000.0, 25.0, 18000.0);
    COptimizer opt(48000.0);
    opt.set_helpers(helpers);
    opt.set_hall(hall, sections * x.size());
    opt.SetNumBiquads(sections);
    opt.SetTarget(flat_curve(x));
    opt.Optimize(measured, 40.0, 16000.0, {});
    fitted f;
    f.parameters = opt.best_parameters();
    f.iterations = opt.last_iteration_count();
    f.guests = opt.guests_joined();
    opt.OrderBiquads();
    const auto eq = opt.get_eq();
    f.ordered.push_back(eq.gain);
    for (const auto& s : eq.biquads) f.ordered.insert(f.ordered.end(), {s.b0, s.b1, s.b2, s.a1, s.a2});
    return f;
}

}  // namespace qor::test
