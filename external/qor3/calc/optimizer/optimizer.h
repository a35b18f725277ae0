#pragma once
// Fits a cascade of biquads and one gain to the correction a speaker needs (target / measured),
// orders and scales it for fixed-point DSPs, and re-expresses it at other sample rates.
//
// The fit's threads, and where they meet:
// - hall (fit_hall.h): one per fan-out of fits. A fit's team is in it while the fit runs; a task
//   whose own fit is done calls help() and joins, as a guest, the team with most work per thread.
// - team (fit_team.h): a fit's helper threads and guest seats. Each pass of the grid (the
//   gradient's sections, the normal equations' tile rows) is cut into fixed shares for the caller,
//   the helpers and the guests admit() let in between passes; close() sends the guests away.
// - side thread (fit_side_thread.h): solves ahead the damped step a rejected trial would ask for.
// - hand-over (handover.h): team and side thread hand out work by generation; whoever takes it
//   first runs it, so the caller never waits on a thread that is asleep or without a core.
// - tiles (normal_tiles.h): the J^T J kernel a share runs on its own rows, summing in point order,
//   so the numbers are the same however many threads did the work.
// set_helpers(h) gives each fit the side thread and h - 1 team helpers; set_hall() its hall.

#include <cstddef>
#include <memory>
#include <utility>

#include "calc/channel_equalization.h"
#include "calc/optimizer/extra_optimize_data.h"
#include "dsp/curve.h"

namespace qor {

class COptimizer;
class fit_hall;

class Optimizer {
public:
    using ExtraOptimizeData = qor::ExtraOptimizeData;

    explicit Optimizer(double fs);
    ~Optimizer();
    Optimizer(const Optimizer&) = delete;
    Optimizer& operator=(const Optimizer&) = delete;

    void SetFS(double fs);
    // Returns how many sections had to become pass-through because their resonance would lie at
    // or above the new Nyquist frequency (see COptimizer::ChangeFS).
    std::size_t ChangeFS(double fs);
    void SetNumBiquads(std::size_t n);
    // Threads besides the caller's that share each fit (see COptimizer::set_helpers).
    void set_helpers(std::size_t helpers);
    // The hall of the fan-out this fit is one of (see COptimizer::set_hall).
    void set_hall(fit_hall* hall, std::size_t cost);
    void SetTarget(const CCurve& target);
    // Fits and orders; returns {gain-only error, final error}.
    std::pair<double, double> Optimize(CCurve& measured, double f_lo, double f_hi, const ExtraOptimizeData& extra);
    channel_equalization_t get_eq() const;
    void set_eq(channel_equalization_t eq);
    CCurve get_equalizing_curve();
    CCurve get_final_target_curve() const;

    COptimizer& impl() { return *impl_; }
    const COptimizer& impl() const { return *impl_; }

private:
    std::unique_ptr<COptimizer> impl_;
};

}  // namespace qor
