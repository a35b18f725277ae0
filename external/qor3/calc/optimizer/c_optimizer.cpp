/*
 * Fits a cascade of biquad sections and one overall gain to the correction that turns a measured
 * curve into the target. Optimize prepares a faded, gain-limited grid, grows the cascade section
 * by section, then repeats quasi-Newton and Levenberg-Marquardt runs until they settle or reach
 * the iteration cap. The work happens in params_, and best_ keeps the set to return to. The grid
 * holds the gain and residual of its latest evaluation only, so changed parameters need a new one.
 * The target and the section count must be set before Optimize.
 */
#include "calc/optimizer/c_optimizer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "calc/optimizer/fit_hall.h"
#include "calc/optimizer/fit_side_thread.h"
#include "calc/optimizer/fit_team.h"
#include "dsp/dsp_constants.h"
#include "logging/local_logger.h"

namespace qor {

namespace {
[[maybe_unused]] qor::mini_pals::logging::LocalLogger LOG_OPTIMIZER("OPTIMIZER");

constexpr double SQRT2 = 1.4142135623730951;
constexpr double GAIN_LIMIT = 1.9;
constexpr double LOWER_GAIN_LIMIT = 1.34350288425444;
constexpr double Q_MAX = 16.0;
constexpr double LOWER_Q_MAX = 12.8;
constexpr double GROWTH_TOLERANCE = 1e-6;
constexpr double CYCLE_TOLERANCE = 1e-10;
constexpr std::size_t CYCLE_QN_ITERATIONS = 5;
constexpr std::size_t REGROWTH_QN_ITERATIONS = 50;
constexpr double CONVERGED_RELATIVE_CHANGE = 1e-8;
constexpr std::size_t ITERATION_CAP = 2500;
// Threads on one fit's passes beyond these gain too little: the fit's serial steps set its pace.
constexpr std::size_t MAX_TEAM_PARTS = 6;

// A fit in its fan-out's hall: other threads may join its team from the hall until it leaves.
class in_hall {
public:
    // Without a team there is nothing to join, so the hall is dropped and the destructor does
    // nothing either.
    in_hall(fit_hall* hall, optimizer_detail::fit_team* team, std::size_t cost)
        : hall_(team == nullptr ? nullptr : hall), team_(team) {
        if (hall_ != nullptr) hall_->enter(team_, cost);
    }
    ~in_hall() {
        if (hall_ == nullptr) return;
        // Leaving comes first, so that no thread is let in from the hall while the team closes.
        hall_->leave(team_);
        team_->close();
    }
    in_hall(const in_hall&) = delete;
    in_hall& operator=(const in_hall&) = delete;

private:
    fit_hall* hall_;
    optimizer_detail::fit_team* team_;
};
}  // namespace

COptimizer::COptimizer(double fs) : fs_(fs), iteration_cap_(ITERATION_CAP) {}

// The ahead_ buffers are declared after side_, so default member destruction would free them
// before the side thread is gone.
COptimizer::~COptimizer() {
    // A dropped step may still be finishing into this object's storage.
    side_.reset();
}

void COptimizer::set_helpers(std::size_t helpers) {
    if (helpers == helpers_) return;
    helpers_ = helpers;
    build_threads();
}

void COptimizer::set_hall(fit_hall* hall, std::size_t cost) {
    // Stored even when the hall is unchanged, because the next Optimize enters the hall with this
    // cost.
    hall_cost_ = cost;
    if (hall == hall_) return;
    hall_ = hall;
    build_threads();
}

// One helper becomes the side thread, the rest go to the team, and a hall adds guest places until
// caller, team helpers and guests make MAX_TEAM_PARTS. Three helpers with a hall give 1 side
// thread, 2 team helpers and 3 guests; eight give 7 team helpers and no guests.
void COptimizer::build_threads() {
    if (side_ != nullptr) side_->wait();
    // The grid keeps a plain pointer to the team, so it is cleared before the team is destroyed.
    grid_.set_team(nullptr);
    team_.reset();
    side_.reset();
    if (helpers_ > 0) side_ = std::make_unique<optimizer_detail::fit_side_thread>();
    const std::size_t team_helpers = helpers_ > 1 ? helpers_ - 1 : 0;
    const std::size_t guests =
        hall_ == nullptr ? 0 : MAX_TEAM_PARTS - 1 - std::min(team_helpers, MAX_TEAM_PARTS - 1);
    if (team_helpers + guests > 0) {
        team_ = std::make_unique<optimizer_detail::fit_team>(team_helpers, guests);
        grid_.set_team(team_.get());
    }
}

std::size_t COptimizer::helpers() const {
    return (side_ != nullptr && side_->running() ? 1 : 0) + (team_ == nullptr ? 0 : team_->helpers());
}

std::size_t COptimizer::guests_joined() const { return team_ == nullptr ? 0 : team_->guests_let_in(); }

void COptimizer::SetNumBiquads(std::size_t n) {
    n_ = n;
    best_.resize(4 * n, 0.0);
    b0_.assign(n, 1.0);
    b1_.assign(n, 0.0);
    b2_.assign(n, 0.0);
    a0_.assign(n, 1.0);
    a1_.assign(n, 0.0);
    a2_.assign(n, 0.0);
}

// Reads the coefficient arrays, not best_. a0 is not carried over, so the sections must be scaled
// to a0 = 1, as SetNumBiquads and set_eq leave them.
channel_equalization_t COptimizer::get_eq() const {
    channel_equalization_t eq;
    eq.gain = G_;
    eq.biquads.resize(n_);
    for (std::size_t i = 0; i < n_; ++i) eq.biquads[i] = biquad{b0_[i], b1_[i], b2_[i], a1_[i], a2_[i]};
    return eq;
}

void COptimizer::set_eq(const channel_equalization_t& eq) {
    SetNumBiquads(eq.biquads.size());
    for (std::size_t i = 0; i < n_; ++i) {
        const biquad& s = eq.biquads[i];
        b0_[i] = s.b0;
        b1_[i] = s.b1;
        b2_[i] = s.b2;
        a0_[i] = 1.0;
        a1_[i] = s.a1;
        a2_[i] = s.a2;
    }
    G_ = eq.gain;
}

// Works on target over measurement as a linear magnitude, where 1 means no change. Frequencies
// must ascend, since the loops stop at the first point past an edge.
void COptimizer::prepare_grid(CCurve& measured, double f_lo, double f_hi, const ExtraOptimizeData& extra) {
    working_ = target_;
    working_.Div(&measured);
    working_.ToPolar();
    const std::vector<double>& x = working_.x();
    std::vector<double>& mag = working_.a();
    std::vector<double>& ph = working_.b();
    const std::size_t n = x.size();

    const double half = fs_ / 2.0;
    const double f_top = std::min(half, f_hi);
    i_hi_ = working_.index().GetClosestIndex(f_top);
    i_lo_ = working_.index().GetClosestIndex(f_lo / SQRT2);
    const double f_low_edge = f_lo / SQRT2;
    const double f_a = extra.narrow_low_fade ? f_lo : f_lo * SQRT2;
    // The higher the band reaches, the closer to its top the upper fade starts: a top of 5000 Hz
    // is divided by sqrt 2, giving 3536 Hz, and 20000 Hz by sqrt 1.5, giving about 16330 Hz.
    const double t_f = f_top > 5000.0 ? std::sqrt(2.0 - (f_top - 5000.0) / 30000.0) : SQRT2;

    // Below the band: hold a level, then cross-fade into the need.
    const double l_lo = extra.keep_low_end_level && n > 0 ? std::min(1.0, mag[i_lo_]) : 1.0;
    // With f_lo at 100 Hz the level is held below 70.7 Hz, and the raised cosine reaches the full
    // need at 141.4 Hz, or at 100 Hz with the narrow fade.
    for (std::size_t i = 0; i < n && x[i] < f_a; ++i) {
        if (x[i] < f_low_edge) {
            mag[i] = l_lo;
        } else {
            const double v = (1.0 - std::cos(PI * (x[i] - f_low_edge) / (f_a - f_low_edge))) / 2.0;
            mag[i] = (1.0 - v) * l_lo + v * mag[i];
        }
        ph[i] = 0.0;
    }

    // Above the band: cross-fade into a held level.
    const double f_s = f_top / t_f;
    double l_hi = 1.0;
    std::size_t top_extra = 0;
    const double mag_top = n > 0 ? mag[i_hi_] : 1.0;
    if (extra.keep_high_end_level && mag_top < 1.0) {
        l_hi = mag_top;
    } else if (f_top >= 5000.0) {
        // Moves from 1 at 5000 Hz to the full top level at 20000 Hz on a logarithmic scale: a band
        // ending at 10000 Hz with a level of 1.5 there holds 1.25.
        l_hi = 1.0 + (mag_top - 1.0) * std::log(f_top / 5000.0) / std::log(4.0);
        top_extra = 2;
    }
    const double f_e = std::min({half, 20000.0, f_top * SQRT2});
    for (std::size_t i = 0; i < n; ++i) {
        if (x[i] < f_s) continue;
        if (x[i] < f_e) {
            const double v = (1.0 + std::cos(PI * (x[i] - f_s) / (f_e - f_s))) / 2.0;
            mag[i] = (1.0 - v) * l_hi + v * mag[i];
        } else {
            mag[i] = l_hi;
        }
        ph[i] = 0.0;
    }

    std::size_t nb = 0;
    while (nb < n && x[nb] <= half) ++nb;
    if (nb >= 2 && mag[nb - 1] > mag[nb - 2]) ++top_extra;
    const std::size_t bottom_extra = nb >= 2 && mag[1] < mag[0] ? 1 : 0;
    const std::size_t m = nb + bottom_extra + top_extra;

    working_.LimitGainTo(extra.lower_gain_limit ? LOWER_GAIN_LIMIT : GAIN_LIMIT);

    grid_.resize(m);
    const std::vector<double>& limited = working_.a();
    for (std::size_t i = 0; i < nb; ++i) grid_.set_point(i + bottom_extra, TWO_PI * x[i] / fs_, limited[i]);
    if (bottom_extra != 0) {
        // Levels 1.2 and 1.0 at the two lowest points make the first 1.1, and the added point at
        // half its frequency gets 0.55.
        const double t1 = (grid_.T[1] + grid_.T[2]) / 2.0;
        grid_.T[1] = t1;
        grid_.set_point(0, grid_.w[1] / 2.0, t1 / 2.0);
    }
    // Each added point repeats the last level at the geometric mean of the previous frequency and
    // pi, so it nears Nyquist without passing it: pi/4 is followed by pi/2.
    for (std::size_t p = nb + bottom_extra; p < m; ++p) grid_.set_point(p, std::sqrt(PI * grid_.w[p - 1]), grid_.T[p - 1]);
}

void COptimizer::size_storage() {
    // A dropped step of the last fit may still be finishing into the storage about to be sized.
    if (side_ != nullptr) side_->wait();
    const std::size_t np = 4 * n_;
    // Zero parameters make numerator and denominator both 1, so a section not yet placed is
    // pass-through.
    params_.assign(np, 0.0);
    best_.assign(np, 0.0);
    normal_.assign(np * np, 0.0);
    damped_.assign(np * (np + 1), 0.0);
    rhs_.assign(np, 0.0);
    qr_c_.assign(np, 0.0);
    qr_d_.assign(np, 0.0);
    lm_trial_.assign(np, 0.0);
    ahead_damped_.assign(np * (np + 1), 0.0);
    ahead_c_.assign(np, 0.0);
    ahead_d_.assign(np, 0.0);
    ahead_trial_.assign(np, 0.0);
    hinv_.assign(np * np, 0.0);
    qn_trial_.assign(np, 0.0);
    grad_.assign(np, 0.0);
    grad_prev_.assign(np, 0.0);
    hdg_.assign(np, 0.0);
    xi_.assign(np, 0.0);
    ls_grad_.assign(np, 0.0);
    acc_.assign(2 * np, 0.0);
}

std::pair<double, double> COptimizer::Optimize(CCurve& measured, double f_lo, double f_hi,
                                               const ExtraOptimizeData& extra) {
    if (n_ == 0) throw std::runtime_error("Optimize needs at least one biquad section (none were set)");
    const in_hall hall(hall_, team_.get(), hall_cost_);

    prepare_grid(measured, f_lo, f_hi, extra);
    size_storage();
    // With no sections the model is 1 at every point, so this is the squared error of the best
    // gain alone.
    const double e_gain_only = grid_.evaluate(params_.data(), 0);
    q_max_ = extra.lower_q_limit ? LOWER_Q_MAX : Q_MAX;
    iterations_ = 0;
    best_from_cycle_ = false;

    // Growth: one section at a time where the residual needs it most.
    double e = e_gain_only;
    for (std::size_t k = 1; k <= n_; ++k) {
        grid_.evaluate(params_.data(), k - 1);
        place_section(k - 1);
        e = grid_.evaluate(params_.data(), k);
        lm_run(k, GROWTH_TOLERANCE, e);
        reflect_rows(k);
        e = grid_.evaluate(params_.data(), k);
    }
    // The grown set is the fallback, kept as the result unless a settled cycle beats it.
    best_ = params_;

    // Refinement cycles.
    double e_start = e;
    for (;;) {
        double e_q = e;
        const std::size_t it_q = qn_run(n_, CYCLE_QN_ITERATIONS, CYCLE_TOLERANCE, e_q);
        double e_lm = e_q;
        const std::size_t it_lm = lm_run(n_, CYCLE_TOLERANCE, e_lm);
        bool settled = true;
        if (reflect_rows(n_)) settled = false;
        if (limit_pole_q(n_)) settled = false;
        const double e_f = grid_.evaluate(params_.data(), n_);
        e = e_f;
        std::size_t c = prune(n_);
        iterations_ += it_q + it_lm;

        // A set replaces the best one only after a cycle in which nothing was pruned and neither
        // reflection nor the Q limit reported a change.
        if (c == n_) {
            if (settled) {
                if (e_f < e_start) {
                    best_ = params_;
                    e_start = e_f;
                    best_from_cycle_ = true;
                }
                // Measures what the cycle gained after its quasi-Newton run: going from 1.0000001
                // to 1 is 1e-7 and continues, while 1e-8 or less, or a loss, ends the fit.
                if ((e_q - e_f) / e_f <= CONVERGED_RELATIVE_CHANGE) break;
            }
        } else {
            // Refits the c sections kept, then places a new one in row c, until all n_ are back.
            // The last one placed is first refined by the next cycle.
            while (c < n_) {
                double ec = grid_.evaluate(params_.data(), c);
                if (c > 0) {
                    iterations_ += qn_run(c, REGROWTH_QN_ITERATIONS, GROWTH_TOLERANCE, ec);
                    iterations_ += lm_run(c, GROWTH_TOLERANCE, ec);
                    reflect_rows(c);
                    limit_pole_q(c);
                }
                grid_.evaluate(params_.data(), c);
                place_section(c);
                e = grid_.evaluate(params_.data(), c + 1);
                ++c;
            }
        }
        // Tested once per cycle, so at least one cycle runs and the count can pass the cap.
        // Iterations of the growth phase are not counted.
        if (iterations_ >= iteration_cap_) break;
    }

    // The grid still holds the gain of the last working set, so the best set is evaluated again
    // before G_ is read.
    const double e_final = grid_.evaluate(best_.data(), n_);
    G_ = grid_.gain();
    working_.ToDbPolar();
    return {e_gain_only, e_final};
}

}  // namespace qor
