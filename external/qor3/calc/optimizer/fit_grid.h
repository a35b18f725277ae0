#pragma once
// The frequency points a cascade is fitted on and the evaluation of the fit's error, gradient and
// normal equations over them. The trigonometric terms are computed once per point when the grid is
// built; every evaluation works a block of points at a time and section by section within a block,
// so that the compiler can work on several points at once. With a team of threads, the gradient's
// sums are shared out by sections and the normal equations by rows of the matrix, so that each
// thread works out the derivatives it sums itself. Every value is formed with the same operations
// in the same order as point by point, and every sum over the points adds them in point order, so
// the results do not depend on the blocking, the team or the instruction set the machine offers.

#include <cstddef>
#include <vector>

namespace qor::optimizer_detail {

class fit_team;

class fit_grid {
public:
    // Sizes every per-point array for m points (no allocation happens later for the same m).
    void resize(std::size_t m);
    std::size_t size() const { return w.size(); }

    // The threads that share the gradient and the normal equations; none: the calling thread
    // alone. The results are the same either way.
    void set_team(fit_team* team) { team_ = team; }

    // Sets point i to angular frequency wi (radians per sample) and needed magnitude t.
    void set_point(std::size_t i, double wi, double t);

    // Error of the cascade whose k sections are rows of params ([z1, z2, p1, p2], monic), with the
    // least-squares gain. Stores the model magnitude R, the residual G*R - T and G.
    double evaluate(const double* params, std::size_t k);

    // As evaluate, and the gradient (4k values) with G held fixed. acc must hold 8k doubles of
    // scratch.
    double evaluate_with_gradient(const double* params, std::size_t k, double* gradient, double* acc);

    // The normal equations of the last evaluation (params and k must be those of the last call
    // of evaluate or evaluate_with_gradient): with J the Jacobian of G R (G held), the full
    // symmetric J^T J (4k x 4k) into normal and J^T (T - G R) into rhs. The Jacobian is never
    // stored whole: a block of its rows at a time is worked out and summed in, and with a team
    // each thread takes a run of the matrix's rows.
    void normal_equations(const double* params, std::size_t k, double* normal, double* rhs);

    double gain() const { return gain_; }

    std::vector<double> w;     // angular frequency, radians per sample
    std::vector<double> cw;    // cos w (these four padded by TERM_PADDING)
    std::vector<double> c2w;   // cos 2w
    std::vector<double> msw;   // -sin w
    std::vector<double> ms2w;  // -sin 2w
    std::vector<double> T;     // needed linear magnitude
    std::vector<double> R;     // model magnitude without gain
    std::vector<double> res;   // G*R - T

    // Points per block of the evaluation (a whole number of the widest vectors).
    static constexpr std::size_t BLOCK = 32;
    // Doubles past the last point in each term array (the widest vector).
    static constexpr std::size_t TERM_PADDING = 8;

private:
    // Model magnitudes of points [j0, j0 + count) into R; when logd is given, also the four
    // logarithmic derivatives of each section, row (j - j0) of 4k values for each point.
    void model_block(std::size_t j0, std::size_t count, const double* params, std::size_t k, double* logd);
    // Every block's model magnitudes.
    void model(const double* params, std::size_t k);
    // R^2 and T R of points [j0, j1) into rr_ and tr_, and added to the sums in point order.
    void weigh_points(std::size_t j0, std::size_t j1, double& sum_rt, double& sum_rr);
    double finish_gain(double sum_rt, double sum_rr);

    double gain_ = 0.0;
    fit_team* team_ = nullptr;
    std::vector<double> ratio_;     // one block's running product over the sections
    std::vector<double> logd_;      // one block's logarithmic derivatives (gradient alone)
    std::vector<double> rr_, tr_;   // R^2 and T R per point (gradient only)
    std::vector<double> part_rows_;  // a block of Jacobian rows for each part of the normal equations
    std::vector<std::size_t> part_bounds_;  // the parts' tile rows
};

}  // namespace qor::optimizer_detail
