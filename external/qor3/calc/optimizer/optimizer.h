#pragma once
// Fits a cascade of biquads and one gain to the correction a speaker needs (target / measured),
// orders and scales it for fixed-point DSPs, and re-expresses it at other sample rates.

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
