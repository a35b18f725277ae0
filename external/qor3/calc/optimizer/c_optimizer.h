#pragma once
// The optimiser's implementation: the fit (placement, Levenberg-Marquardt, quasi-Newton, root
// reflection, pole-Q limit, pruning) and the work on a finished cascade (ordering and scaling,
// rate change, display curve). One object serves one thread at a time.

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "calc/channel_equalization.h"
#include "calc/optimizer/fit_grid.h"
#include "calc/optimizer/extra_optimize_data.h"
#include "dsp/curve.h"

namespace qor {

class fit_hall;

namespace optimizer_detail {
class fit_side_thread;
class fit_team;
}

class COptimizer {
public:
    using ExtraOptimizeData = qor::ExtraOptimizeData;

    explicit COptimizer(double fs);
    ~COptimizer();
    COptimizer(const COptimizer&) = delete;
    COptimizer& operator=(const COptimizer&) = delete;

    // Threads besides the caller's that share each fit (0: the caller alone, the default): one
    // works out ahead the step a rejected trial leads to, the others share the evaluations. The
    // fit's results are the same with any number; more only pay where cores would otherwise idle.
    void set_helpers(std::size_t helpers);
    std::size_t helpers() const;
    // The hall of the fan-out this fit is one of (nullptr: none, the default): while the fit runs,
    // threads whose own fits are done may join it there (see fit_hall). cost weighs its work
    // against the others'.
    void set_hall(fit_hall* hall, std::size_t cost);

    // The solver iterations after which the refinement cycles stop (2500 by default); a probe of
    // the fit's cost per iteration takes fewer.
    void set_iteration_cap(std::size_t cap) { iteration_cap_ = cap; }

    void SetFS(double fs) { fs_ = fs; }
    double GetFS() const { return fs_; }
    // Re-expresses the coefficient arrays and G at rate fs and makes it the design rate. A section
    // whose complex pole or zero pair lies at or above the new Nyquist frequency cannot be mapped
    // and becomes pass-through, its DC value carried on, so the cascade's DC value (gain included)
    // is kept. Returns how many sections became pass-through that way.
    std::size_t ChangeFS(double fs);
    void SetNumBiquads(std::size_t n);
    std::size_t GetNumBiquads() const { return n_; }
    void SetTarget(const CCurve& target) { target_ = target; }

    // The fit without the ordering step. Throws std::runtime_error when no sections were set.
    std::pair<double, double> Optimize(CCurve& measured, double f_lo, double f_hi, const ExtraOptimizeData& extra);
    void OrderBiquads();
    void MakeEqualizerCurveWithGain(CCurve& out) const;

    channel_equalization_t get_eq() const;
    void set_eq(const channel_equalization_t& eq);
    const CCurve& final_target_curve() const { return working_; }

    // Read-outs for tests and diagnostics.
    double gain() const { return G_; }
    // The best parameter set, N rows of [z1, z2, p1, p2].
    const std::vector<double>& best_parameters() const { return best_; }
    // Threads that joined this optimiser's fits from their hall, for tests and diagnostics.
    std::size_t guests_joined() const;
    // Solver iterations counted by the refinement cycles of the last fit.
    std::size_t last_iteration_count() const { return iterations_; }
    // The quality-factor ceiling of the last fit (16, or 12.8 with the lower limit).
    double last_q_max() const { return q_max_; }
    // Whether the best set of the last fit came from a settled refinement cycle rather than from
    // the growth phase.
    bool best_from_settled_cycle() const { return best_from_cycle_; }

    // Every section the placement step makes, for diagnostics; nothing is recorded unless a log
    // is given.
    struct placed_section {
        std::size_t row;
        double w0;      // radians per sample
        double f_hz;    // frequency of the working curve's point at the same position
        double q_lim;   // Qmax / D at that frequency
        double zero_q;
        double pole_q;
        double gain;    // the factor f the section aims for at its centre
    };
    void set_placement_log(std::vector<placed_section>* log) { placement_log_ = log; }

private:
    // ---- the fit ----
    void build_threads();
    void prepare_grid(CCurve& measured, double f_lo, double f_hi, const ExtraOptimizeData& extra);
    void size_storage();
    void place_section(std::size_t row);
    bool reflect_rows(std::size_t count);
    bool limit_pole_q(std::size_t count);
    std::size_t prune(std::size_t count);
    std::size_t lm_run(std::size_t k, double tol, double& error);
    // The normal equations damped by lambda, with the right-hand side as the last column (n rows
    // of n + 1).
    void fill_damped(std::size_t n, double lambda, double* damped) const;
    std::size_t qn_run(std::size_t k, std::size_t max_iterations, double tol, double& error);
    double line_minimise(std::size_t k, double f0);
    double line_value(std::size_t k, double t, double& derivative);

    double fs_;
    std::size_t n_ = 0;
    CCurve target_;
    CCurve working_;
    optimizer_detail::fit_grid grid_;
    std::unique_ptr<optimizer_detail::fit_team> team_;
    std::unique_ptr<optimizer_detail::fit_side_thread> side_;
    std::size_t helpers_ = 0;
    std::size_t iteration_cap_;
    fit_hall* hall_ = nullptr;
    std::size_t hall_cost_ = 0;
    std::size_t i_lo_ = 0;
    std::size_t i_hi_ = 0;
    double q_max_ = 16.0;
    std::size_t iterations_ = 0;
    bool best_from_cycle_ = false;
    std::vector<placed_section>* placement_log_ = nullptr;

    std::vector<double> params_;  // working set, N x 4
    std::vector<double> best_;    // best set, N x 4
    double G_ = 1.0;
    std::vector<double> b0_, b1_, b2_, a0_, a1_, a2_;

    // Levenberg-Marquardt storage.
    std::vector<double> normal_, damped_, rhs_, qr_c_, qr_d_, lm_trial_;
    // The side thread's solve of the step a rejected trial leads to, into storage of its own: a
    // dropped one may still be finishing while the fit goes on.
    struct step_ahead {
        COptimizer* self = nullptr;
        std::size_t n = 0;
        double lambda = 0.0;
        bool ok = false;
        void operator()() noexcept;
    };
    step_ahead ahead_{this};
    std::vector<double> ahead_damped_, ahead_c_, ahead_d_, ahead_trial_;
    // Quasi-Newton storage.
    std::vector<double> hinv_, qn_trial_, grad_, grad_prev_, hdg_, xi_, ls_grad_;
    // Scratch of the one-pass gradient.
    std::vector<double> acc_;
};

}  // namespace qor
