// The two local solvers of the fit. Both work in storage sized once per fit.

#include <algorithm>
#include <cmath>

#include "calc/optimizer/c_optimizer.h"
#include "calc/optimizer/fit_side_thread.h"
#include "calc/optimizer/fit_team.h"
#include "calc/optimizer/householder_qr.h"
#include "dsp/simd_vectors.h"

namespace qor {

namespace {
constexpr std::size_t LM_MAX_TRIALS = 50;
constexpr std::size_t LM_MIN_TRIALS_BEFORE_CONVERGED = 6;
constexpr double LM_START_LAMBDA = 0.001;
constexpr double LM_LAMBDA_FACTOR = 20.0;

constexpr double GOLD = 1.618034;
constexpr double GLIMIT = 100.0;
constexpr double TINY = 1e-20;
constexpr std::size_t BRENT_MAX_ITERATIONS = 100;
constexpr double BRENT_TOLERANCE = 1e-5;
constexpr double BRENT_ZEPS = 1e-15;

double sign_of(double magnitude, double sign) { return sign >= 0.0 ? std::fabs(magnitude) : -std::fabs(magnitude); }

}  // namespace

void COptimizer::fill_damped(std::size_t n, double lambda, double* damped) const {
    // The damped matrix, symmetric (so row-major), with the right-hand side as its last column.
    for (std::size_t r = 0; r < n; ++r) {
        double* row = damped + r * (n + 1);
        for (std::size_t col = 0; col < n; ++col) row[col] = normal_[r * n + col];
        row[r] *= 1.0 + lambda;
        row[n] = rhs_[r];
    }
}

void COptimizer::step_ahead::operator()() noexcept {
    self->fill_damped(n, lambda, self->ahead_damped_.data());
    self->side_->inputs_read();
    ok = optimizer_detail::householder_solve_augmented(self->ahead_damped_.data(), n, self->ahead_c_.data(),
                                                       self->ahead_d_.data(), self->ahead_trial_.data());
}

std::size_t COptimizer::lm_run(std::size_t k, double tol, double& error) {
    const std::size_t n = 4 * k;
    // The normal equations are always those of the last evaluation, which is of params_ whenever
    // they are built.
    double e_cur = grid_.evaluate(params_.data(), k);
    double lambda = LM_START_LAMBDA;
    std::size_t i = 0;

    // With a side thread, the solve that a rejected trial leads to (the same normal equations,
    // damped LM_LAMBDA_FACTOR times more) runs there while the trial is judged; an accepted trial
    // drops it once it has copied the normal equations, and the next ones may be built meanwhile.
    while (i < LM_MAX_TRIALS) {
        if (lambda + 1.0 == 1.0) lambda = 1e-12;
        grid_.normal_equations(params_.data(), k, normal_.data(), rhs_.data());
        bool reform = false;
        bool solved_ahead = false;  // the side thread has this lambda's step
        while (!reform) {
            const bool step_ready = solved_ahead;
            if (step_ready) {
                side_->wait();
                if (!ahead_.ok) return LM_MAX_TRIALS;
                for (std::size_t p = 0; p < n; ++p) lm_trial_[p] = ahead_trial_[p];
            }
            // The next damping's step starts on the side thread before this one's is solved here,
            // so that the two solves run at once.
            solved_ahead = false;
            if (side_ != nullptr) {
                const double rejected_lambda = lambda * LM_LAMBDA_FACTOR;
                // A damping that no longer changes is no step: the trials start over instead.
                if (!(rejected_lambda + 1.0 == rejected_lambda)) {
                    // A dropped step may still be finishing with these.
                    side_->wait();
                    ahead_.n = n;
                    ahead_.lambda = rejected_lambda;
                    side_->start(ahead_);
                    solved_ahead = true;
                }
            }
            if (!step_ready) {
                fill_damped(n, lambda, damped_.data());
                if (!optimizer_detail::householder_solve_augmented(damped_.data(), n, qr_c_.data(), qr_d_.data(),
                                                                    lm_trial_.data())) {
                    if (solved_ahead) side_->drop();
                    return LM_MAX_TRIALS;
                }
            }
            for (std::size_t p = 0; p < n; ++p) lm_trial_[p] += params_[p];
            // A trial is judged on its error alone; only an accepted one's normal equations are
            // worked out (from this evaluation, which is of the new parameters).
            const double e = grid_.evaluate(lm_trial_.data(), k);
            ++i;
            if (e < e_cur) {
                if (solved_ahead) side_->drop();
                for (std::size_t p = 0; p < n; ++p) params_[p] = lm_trial_[p];
                lambda /= LM_LAMBDA_FACTOR;
                if (i >= LM_MIN_TRIALS_BEFORE_CONVERGED &&
                    2.0 * std::fabs(e_cur - e) <= tol * (std::fabs(e_cur) + std::fabs(e) + 1e-12)) {
                    error = e;
                    return i;
                }
                e_cur = e;
                reform = true;
            } else {
                if (i >= LM_MAX_TRIALS) {
                    if (solved_ahead) side_->drop();
                    error = e_cur;
                    return i;
                }
                lambda *= LM_LAMBDA_FACTOR;
                if (lambda + 1.0 == lambda) {
                    e_cur = grid_.evaluate(params_.data(), k);
                    lambda = LM_START_LAMBDA;
                    reform = true;
                }
            }
        }
    }
    error = e_cur;
    return LM_MAX_TRIALS;
}

double COptimizer::line_value(std::size_t k, double t, double& derivative) {
    const std::size_t n = 4 * k;
    for (std::size_t p = 0; p < n; ++p) qn_trial_[p] = params_[p] + t * xi_[p];
    const double f = grid_.evaluate_with_gradient(qn_trial_.data(), k, ls_grad_.data(), acc_.data());
    double d = 0.0;
    for (std::size_t p = 0; p < n; ++p) d += ls_grad_[p] * xi_[p];
    derivative = d;
    return f;
}

// Minimises the error along xi from the current parameters: bracketing by golden-section
// expansion with parabolic extrapolation, then Brent's method with derivatives. Returns t_min and
// leaves its error in f0.
double COptimizer::line_minimise(std::size_t k, double f0) {
    double dummy = 0.0;
    // Bracket.
    double ax = 0.0, bx = 1.0;
    double fa = f0;
    double fb = line_value(k, bx, dummy);
    if (fb > fa) {
        std::swap(ax, bx);
        std::swap(fa, fb);
    }
    double cx = bx + GOLD * (bx - ax);
    double fc = line_value(k, cx, dummy);
    while (fb > fc) {
        const double r = (bx - ax) * (fb - fc);
        const double q = (bx - cx) * (fb - fa);
        double u = bx - ((bx - cx) * q - (bx - ax) * r) / (2.0 * sign_of(std::fmax(std::fabs(q - r), TINY), q - r));
        const double ulim = bx + GLIMIT * (cx - bx);
        double fu = 0.0;
        if ((bx - u) * (u - cx) > 0.0) {
            fu = line_value(k, u, dummy);
            if (fu < fc) {
                ax = bx;
                bx = u;
                fa = fb;
                fb = fu;
                break;
            } else if (fu > fb) {
                cx = u;
                fc = fu;
                break;
            }
            u = cx + GOLD * (cx - bx);
            fu = line_value(k, u, dummy);
        } else if ((cx - u) * (u - ulim) > 0.0) {
            fu = line_value(k, u, dummy);
            if (fu < fc) {
                bx = cx;
                cx = u;
                u = cx + GOLD * (cx - bx);
                fb = fc;
                fc = fu;
                fu = line_value(k, u, dummy);
            }
        } else if ((u - ulim) * (ulim - cx) >= 0.0) {
            u = ulim;
            fu = line_value(k, u, dummy);
        } else {
            u = cx + GOLD * (cx - bx);
            fu = line_value(k, u, dummy);
        }
        ax = bx;
        bx = cx;
        cx = u;
        fa = fb;
        fb = fc;
        fc = fu;
    }

    // Brent's method with first derivatives on [min(ax, cx), max(ax, cx)] starting at bx.
    double a = ax < cx ? ax : cx;
    double b = ax > cx ? ax : cx;
    double x = bx, w = bx, v = bx;
    double dx = 0.0;
    double fx = line_value(k, x, dx);
    double fw = fx, fv = fx, dw = dx, dv = dx;
    double d = 0.0, e = 0.0;
    double u = x, fu = fx;
    for (std::size_t iter = 0; iter < BRENT_MAX_ITERATIONS; ++iter) {
        const double xm = 0.5 * (a + b);
        const double tol1 = BRENT_TOLERANCE * std::fabs(x) + BRENT_ZEPS;
        const double tol2 = 2.0 * tol1;
        if (std::fabs(x - xm) <= tol2 - 0.5 * (b - a)) {
            f0 = fx;
            return x;
        }
        if (std::fabs(e) > tol1) {
            double d1 = 2.0 * (b - a);
            double d2 = d1;
            if (dw != dx) d1 = (w - x) * dx / (dx - dw);
            if (dv != dx) d2 = (v - x) * dx / (dx - dv);
            const double u1 = x + d1;
            const double u2 = x + d2;
            const bool ok1 = (a - u1) * (u1 - b) > 0.0 && dx * d1 <= 0.0;
            const bool ok2 = (a - u2) * (u2 - b) > 0.0 && dx * d2 <= 0.0;
            const double olde = e;
            e = d;
            if (ok1 || ok2) {
                if (ok1 && ok2)
                    d = std::fabs(d1) < std::fabs(d2) ? d1 : d2;
                else if (ok1)
                    d = d1;
                else
                    d = d2;
                if (std::fabs(d) <= std::fabs(0.5 * olde)) {
                    u = x + d;
                    if (u - a < tol2 || b - u < tol2) d = sign_of(tol1, xm - x);
                } else {
                    e = dx >= 0.0 ? a - x : b - x;
                    d = 0.5 * e;
                }
            } else {
                e = dx >= 0.0 ? a - x : b - x;
                d = 0.5 * e;
            }
        } else {
            e = dx >= 0.0 ? a - x : b - x;
            d = 0.5 * e;
        }
        double du = 0.0;
        if (std::fabs(d) >= tol1) {
            u = x + d;
            fu = line_value(k, u, du);
        } else {
            u = x + sign_of(tol1, d);
            fu = line_value(k, u, du);
            if (fu > fx) {
                f0 = fx;
                return x;
            }
        }
        if (fu <= fx) {
            if (u >= x)
                a = x;
            else
                b = x;
            v = w, fv = fw, dv = dw;
            w = x, fw = fx, dw = dx;
            x = u, fx = fu, dx = du;
        } else {
            if (u < x)
                a = u;
            else
                b = u;
            if (fu < fw || w == x) {
                v = w, fv = fw, dv = dw;
                w = u, fw = fu, dw = du;
            } else if (fu < fv || v == x || v == w) {
                v = u, fv = fu, dv = du;
            }
        }
    }
    // Out of iterations: the last point evaluated.
    f0 = fu;
    return u;
}

std::size_t COptimizer::qn_run(std::size_t k, std::size_t max_iterations, double tol, double& error) {
    const std::size_t n = 4 * k;
    double fp = grid_.evaluate_with_gradient(params_.data(), k, grad_.data(), acc_.data());
    for (std::size_t r = 0; r < n; ++r) {
        for (std::size_t c = 0; c < n; ++c) hinv_[r * n + c] = r == c ? 1.0 : 0.0;
        xi_[r] = -grad_[r];
    }
    std::size_t i = 0;
    for (;;) {
        double f = fp;
        const double t_min = line_minimise(k, f);
        for (std::size_t p = 0; p < n; ++p) {
            xi_[p] *= t_min;
            params_[p] += xi_[p];
        }
        ++i;
        if (2.0 * std::fabs(f - fp) <= tol * (std::fabs(f) + std::fabs(fp) + 1e-15)) {
            error = f;
            return i;
        }
        for (std::size_t p = 0; p < n; ++p) grad_prev_[p] = grad_[p];
        grid_.evaluate_with_gradient(params_.data(), k, grad_.data(), acc_.data());
        // BFGS update of the inverse Hessian estimate (no skip test).
        double fac = 0.0, fae = 0.0;
        for (std::size_t r = 0; r < n; ++r) {
            const double dg_r = grad_[r] - grad_prev_[r];
            grad_prev_[r] = dg_r;  // now holds dg
            fac += dg_r * xi_[r];
        }
        for (std::size_t r = 0; r < n; ++r) {
            double s = 0.0;
            for (std::size_t c = 0; c < n; ++c) s += hinv_[r * n + c] * grad_prev_[c];
            hdg_[r] = s;
            fae += grad_prev_[r] * s;
        }
        // An unchanged gradient leaves nothing to learn from; the update would divide by zero and
        // poison every later step.
        if (fac == 0.0 || fae == 0.0 || !std::isfinite(fac) || !std::isfinite(fae)) {
            error = f;
            return i;
        }
        for (std::size_t r = 0; r < n; ++r) {
            const double ur = xi_[r] / fac - hdg_[r] / fae;
            for (std::size_t c = 0; c < n; ++c) {
                const double uc = xi_[c] / fac - hdg_[c] / fae;
                hinv_[r * n + c] += xi_[r] * xi_[c] / fac - hdg_[r] * hdg_[c] / fae + fae * ur * uc;
            }
        }
        for (std::size_t r = 0; r < n; ++r) {
            double s = 0.0;
            for (std::size_t c = 0; c < n; ++c) s += hinv_[r * n + c] * grad_[c];
            xi_[r] = -s;
        }
        if (i >= max_iterations) {
            error = f;
            return i;
        }
        fp = f;
    }
}

}  // namespace qor
