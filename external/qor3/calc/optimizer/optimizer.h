#pragma once
// Fits a cascade of biquads and one gain to the correction a speaker needs (target / measured),
// orders and scales it for fixed-point DSPs, and re-expresses it at other sample rates.

#include <cstddef>
#include <memory>
#include <utility>

#include "calc/channel_equalization.h"
#include "dsp/curve.h"

namespace qor {

class COptimizer;

class Optimizer {
public:
    // Changes to the default fit; all false is the default behaviour.
    struct ExtraOptimizeData {
        // Below the band hold the needed level at the band's low index (when below 1) instead of 1.
        bool keep_low_end_level = false;
        // Above the band hold the needed level at the band's top (when below 1).
        bool keep_high_end_level = false;
        // The fade at the bottom of the band ends at f_lo instead of f_lo * sqrt 2.
        bool narrow_low_fade = false;
        // The largest quality factor is 12.8 instead of 16.
        bool lower_q_limit = false;
        // The boost limit of the correction is 1.9 / sqrt 2 instead of 1.9.
        bool lower_gain_limit = false;
    };

    explicit Optimizer(double fs);
    ~Optimizer();
    Optimizer(const Optimizer&) = delete;
    Optimizer& operator=(const Optimizer&) = delete;

    void SetFS(double fs);
    // Returns how many sections had to become pass-through because their resonance would lie at
    // or above the new Nyquist frequency (see COptimizer::ChangeFS).
    std::size_t ChangeFS(double fs);
    void SetNumBiquads(std::size_t n);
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
