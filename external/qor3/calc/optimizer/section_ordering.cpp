// Pairing zeros with poles, ordering the sections and distributing the gain so that a fixed-point
// DSP can run the cascade without overflowing between sections.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

#include "calc/optimizer/c_optimizer.h"
#include "calc/optimizer/section_math.h"
#include "dsp/dsp_constants.h"
#include "dsp/simd_vectors.h"

namespace qor {

namespace {

// Must stay a multiple of 8, the widest lane count: peak_of_products steps by whole vectors and
// has no loop for a remainder.
constexpr std::size_t GRID_POINTS = 1024;
constexpr std::size_t SEARCH_ITERATIONS = 100;
constexpr std::size_t RESTART_AFTER = 5;
constexpr double SECOND_PASS_GAIN = 2.0;
// Stands in for the division when a pole falls exactly on a grid point: the magnitude becomes 1e40
// times the numerator's, huge but finite, and 0 instead of NaN when the numerator is 0 too.
constexpr double ZERO_DENOMINATOR_FACTOR = 1e80;

// The real and imaginary parts of z^-1 and z^-2 on the unit circle; the sines are stored negated
// because z^-1 is e^-jw.
struct trig_point {
    double cw, c2w, msw, ms2w;
};

trig_point trig_at(double w) { return {std::cos(w), std::cos(2.0 * w), -std::sin(w), -std::sin(2.0 * w)}; }

// Compared and hashed as raw bytes, so a new field must leave no padding and must be set in every
// section. num_id and den_id travel with their halves through each swap and index the cost table.
struct section {
    double b0, b1, b2, a1, a2;  // a0 is 1
    double radius, angle;       // of the poles
    std::size_t num_id, den_id;  // where the numerator and the denominator came from
    trig_point at_pole;
};

double mag_at(double b0, double b1, double b2, double a1, double a2, const trig_point& t) {
    const double nre = b0 + b1 * t.cw + b2 * t.c2w;
    const double nim = b1 * t.msw + b2 * t.ms2w;
    const double dre = 1.0 + a1 * t.cw + a2 * t.c2w;
    const double dim = a1 * t.msw + a2 * t.ms2w;
    const double n2 = nre * nre + nim * nim;
    const double d2 = dre * dre + dim * dim;
    return std::sqrt(d2 == 0.0 ? n2 * ZERO_DENOMINATOR_FACTOR : n2 / d2);
}

double max_abs_b(const section& s) { return std::max({std::fabs(s.b0), std::fabs(s.b1), std::fabs(s.b2)}); }

// The grid's terms, one array each, for the loops over all its points.
struct trig_grid {
    // Same points and order as the orderer's grid_, split by term so that a vector load picks up
    // neighbouring points.
    std::vector<double> cw, c2w, msw, ms2w;
};

// mag_at for every grid point: each point on its own, so the loop runs a vector of points at a
// time with the same values.
[[gnu::always_inline]] inline void grid_mags(double b0, double b1, double b2, double a1, double a2, const trig_grid& g,
                                             double* __restrict out) {
    const double* __restrict c1 = g.cw.data();
    const double* __restrict c2 = g.c2w.data();
    const double* __restrict s1 = g.msw.data();
    const double* __restrict s2 = g.ms2w.data();
    // Has to keep the same formula as mag_at, zero denominator included, since the ordering
    // compares peaks taken from both.
    for (std::size_t p = 0; p < GRID_POINTS; ++p) {
        const double nre = b0 + b1 * c1[p] + b2 * c2[p];
        const double nim = b1 * s1[p] + b2 * s2[p];
        const double dre = 1.0 + a1 * c1[p] + a2 * c2[p];
        const double dim = a1 * s1[p] + a2 * s2[p];
        const double n2 = nre * nre + nim * nim;
        const double d2 = dre * dre + dim * dim;
        out[p] = std::sqrt(d2 == 0.0 ? n2 * ZERO_DENOMINATOR_FACTOR : n2 / d2);
    }
}

// The largest of 0 and the products a[p] b[p] (a NaN product leaves it as it is, as std::max
// does). Lanes keep their own maxima, joined at the end: the largest of a set of numbers, none of
// them a negative zero, is the same whatever the order it is found in.
template <std::size_t L>
[[gnu::always_inline]] inline double peak_of_products(const double* a, const double* b) {
    using V = simd::vec<L>;
    V acc = simd::splat<V>(0.0);
    for (std::size_t p = 0; p < GRID_POINTS; p += L) {
        const V v = simd::load<V>(a + p) * simd::load<V>(b + p);
        acc = acc < v ? v : acc;
    }
    double peak = 0.0;
    for (std::size_t l = 0; l < L; ++l) peak = std::max(peak, acc[l]);
    return peak;
}

// The always_inline body is compiled again inside each of these wrappers, under that wrapper's
// instruction set; the dispatchers below choose one at run time.
QOR_TARGET_AVX512 void grid_mags_avx512(double b0, double b1, double b2, double a1, double a2, const trig_grid& g,
                                        double* out) {
    grid_mags(b0, b1, b2, a1, a2, g, out);
}
QOR_TARGET_AVX2 void grid_mags_avx2(double b0, double b1, double b2, double a1, double a2, const trig_grid& g,
                                    double* out) {
    grid_mags(b0, b1, b2, a1, a2, g, out);
}
QOR_TARGET_BASELINE void grid_mags_baseline(double b0, double b1, double b2, double a1, double a2, const trig_grid& g,
                                            double* out) {
    grid_mags(b0, b1, b2, a1, a2, g, out);
}
QOR_TARGET_AVX512 double peak_of_products_avx512(const double* a, const double* b) { return peak_of_products<8>(a, b); }
QOR_TARGET_AVX2 double peak_of_products_avx2(const double* a, const double* b) { return peak_of_products<4>(a, b); }
QOR_TARGET_BASELINE double peak_of_products_baseline(const double* a, const double* b) {
    return peak_of_products<2>(a, b);
}

void section_grid_mags(double b0, double b1, double b2, double a1, double a2, const trig_grid& g, double* out) {
    switch (simd::machine_simd_level()) {
        case simd::level::avx512: return grid_mags_avx512(b0, b1, b2, a1, a2, g, out);
        case simd::level::avx2: return grid_mags_avx2(b0, b1, b2, a1, a2, g, out);
        case simd::level::baseline: break;
    }
    grid_mags_baseline(b0, b1, b2, a1, a2, g, out);
}

double grid_peak_of_products(const double* a, const double* b) {
    switch (simd::machine_simd_level()) {
        case simd::level::avx512: return peak_of_products_avx512(a, b);
        case simd::level::avx2: return peak_of_products_avx2(a, b);
        case simd::level::baseline: break;
    }
    return peak_of_products_baseline(a, b);
}

// Holds one cascade and its gain while looking for a better pairing of numerators with
// denominators. The constructor prepares the grid and the pairing costs, run() does the search,
// and sections() and gain() then belong together: neither is right without the other. The ids
// passed in must be 0 to n-1, each used once for numerators and once for denominators.
class orderer {
public:
    orderer(std::vector<section> sections, double gain, double fs) : sec_(std::move(sections)), gain_(gain) {
        const std::size_t n = sec_.size();
        grid_.resize(GRID_POINTS);
        double w = TWO_PI * 5.0 / fs;
        // Point 1 is 5 Hz and 1021 equal ratios lead to point 1022, at 5 * fs / 10 = fs / 2.
        // Points 0 and 1023 are set to exactly 0 and pi, free of the rounding the repeated product
        // gathers.
        const double step = std::pow(fs / 10.0, 1.0 / 1021.0);
        grid_[0] = trig_at(0.0);
        grid_[1] = trig_at(w);
        for (std::size_t i = 2; i < GRID_POINTS - 1; ++i) {
            w *= step;
            grid_[i] = trig_at(w);
        }
        grid_[GRID_POINTS - 1] = trig_at(PI);
        for (const trig_point& t : grid_) {
            terms_.cw.push_back(t.cw);
            terms_.c2w.push_back(t.c2w);
            terms_.msw.push_back(t.msw);
            terms_.ms2w.push_back(t.ms2w);
        }
        // Must come before the costs, which also sample each denominator at its own pole angle: a
        // sharp resonance can peak between two grid points.
        for (auto& s : sec_) s.at_pole = trig_at(s.angle);

        // Pairing costs depend on which numerator meets which denominator, never on the numerator's
        // scale, so they are computed once.
        cost_.assign(n * n, 0.0);
        for (std::size_t a = 0; a < n; ++a) {
            for (std::size_t b = 0; b < n; ++b) {
                const section& na = sec_[a];
                const section& db = sec_[b];
                double hi = mag_at(na.b0, na.b1, na.b2, db.a1, db.a2, db.at_pole);
                double lo = hi;
                for (const trig_point& t : grid_) {
                    const double m = mag_at(na.b0, na.b1, na.b2, db.a1, db.a2, t);
                    hi = std::max(hi, m);
                    lo = std::min(lo, m);
                }
                // Measures how uneven the pair's response is: 1 when flat, 2 when the largest
                // magnitude is four times the smallest. A scale on the numerator cancels in hi /
                // lo. The ids, not the positions, pick the entry, so it stays valid however the
                // sections are reordered.
                cost_[sec_[a].num_id * n + sec_[b].den_id] = std::sqrt(hi / lo);
            }
        }
        running_.resize(GRID_POINTS);
        // Row i holds the magnitudes of the section now at position i.
        mags_.resize(n * GRID_POINTS);
        trial_.resize(GRID_POINTS);
    }

    void run() {
        // Normalising moves whole sections and rescales numerators, which leaves every pairing as
        // it is, so this total also holds for the normalised cascade saved below.
        const double cost_start = total_cost();
        best_cost_ = cost_start;
        normalise_order_scale();
        save_best();
        search();
        restore_best();
        normalise_order_scale();
        // The gain left over after scaling decides whether a second search is worth its time.
        if (gain_ <= SECOND_PASS_GAIN) return;

        // A large gain left at the end: try again from the opposite order.
        const std::size_t n = sec_.size();
        // Sorts by falling pole radius, where OrderBiquads started from rising radius. Whole
        // sections move, so the pairing and its cost stay the same. The rows of mags_ are not
        // moved along; they are filled again before their next use.
        for (std::size_t j = 1; j < n; ++j)
            for (std::size_t i = 0; i < j; ++i)
                if (sec_[i].radius < sec_[j].radius) std::swap(sec_[i], sec_[j]);
        // best_cost_ is carried over from the first pass, so this search replaces the saved
        // cascade only with a cheaper pairing; otherwise restore_best brings back the first pass's
        // result.
        search();
        restore_best();
        normalise_order_scale();
    }

    const std::vector<section>& sections() const { return sec_; }
    double gain() const { return gain_; }

private:
    // Takes positions and turns them into ids: the cost of the numerator now at num_pos over the
    // denominator now at den_pos.
    double cost(std::size_t num_pos, std::size_t den_pos) const {
        return cost_[sec_[num_pos].num_id * sec_.size() + sec_[den_pos].den_id];
    }

    double total_cost() const {
        double total = 0.0;
        for (std::size_t i = 0; i < sec_.size(); ++i) total += cost(i, i);
        return total;
    }

    // Poles, radius, angle and at_pole stay behind. num_id has to move with the coefficients, or
    // cost() would look up the wrong pair. The two rows of mags_ are out of date until the next
    // normalisation.
    void swap_numerators(std::size_t a, std::size_t b) {
        std::swap(sec_[a].b0, sec_[b].b0);
        std::swap(sec_[a].b1, sec_[b].b1);
        std::swap(sec_[a].b2, sec_[b].b2);
        std::swap(sec_[a].num_id, sec_[b].num_id);
    }

    void section_mags(std::size_t i, double* out) const {
        const section& s = sec_[i];
        section_grid_mags(s.b0, s.b1, s.b2, s.a1, s.a2, terms_, out);
    }

    // The search comes back to the same cascade again and again (a restart restores the best one,
    // a round without a swap leaves it as it was), and normalising is a function of the sections
    // and the gain alone: each cascade met before is looked up, to the bit, not worked out again.
    void normalise_order_scale() {
        const std::size_t hash = state_hash();
        for (const memo_entry& m : memo_) {
            // The hash only rules entries out quickly; a match still needs the full comparison, so
            // two states with one hash cannot be confused.
            if (m.hash != hash || !same_state(m.in, m.gain_in)) continue;
            sec_ = m.out;
            gain_ = m.gain_out;
            return;
        }
        // Copies the input first, because work_out_order_scale changes sec_ and gain_ in place.
        memo_entry entry{hash, sec_, gain_, {}, 0.0};
        work_out_order_scale();
        entry.out = sec_;
        entry.gain_out = gain_;
        memo_.push_back(std::move(entry));
    }

    // One normalisation: the cascade and gain that went in, and what came out.
    struct memo_entry {
        std::size_t hash;
        std::vector<section> in;
        double gain_in;
        std::vector<section> out;
        double gain_out;
    };

    static_assert(sizeof(section) == 7 * sizeof(double) + 2 * sizeof(std::size_t) + sizeof(trig_point) &&
                      sizeof(trig_point) == 4 * sizeof(double),
                  "the sections are compared byte for byte: no padding");
    // Works on bits and not on values, so 0.0 and -0.0 count as different states; that costs a
    // recomputation but never a wrong result.
    std::size_t state_hash() const {
        const std::string_view bytes(reinterpret_cast<const char*>(sec_.data()), sec_.size() * sizeof(section));
        return std::hash<std::string_view>{}(bytes) ^ std::hash<std::string_view>{}(std::string_view(
                                                         reinterpret_cast<const char*>(&gain_), sizeof gain_));
    }
    bool same_state(const std::vector<section>& sections, double gain) const {
        return sections.size() == sec_.size() && std::memcmp(&gain, &gain_, sizeof gain) == 0 &&
               std::memcmp(sections.data(), sec_.data(), sec_.size() * sizeof(section)) == 0;
    }

    // Three stages that depend on each other's order: bring the numerators to a common size, order
    // the sections by their magnitudes, then spread the gain along that order. The product of all
    // sections and gain_ stays the same up to rounding.
    void work_out_order_scale() {
        const std::size_t n = sec_.size();
        if (n == 0) return;
        // Normalise: largest numerator coefficient 2, the factor into the gain.
        for (auto& s : sec_) {
            // Numerator (1, -1.6, 0.8) gives scale 0.8 and becomes (1.25, -2, 1), with the gain
            // multiplied by 0.8. At least one coefficient must be nonzero; OrderBiquads sets b0 to
            // 1.
            const double scale = max_abs_b(s) / 2.0;
            s.b0 /= scale;
            s.b1 /= scale;
            s.b2 /= scale;
            gain_ *= scale;
        }
        // Taken after the normalisation, so the peaks compared below are on one scale.
        for (std::size_t i = 0; i < n; ++i) section_mags(i, &mags_[i * GRID_POINTS]);

        // Order: start with the quietest section, then always add the one that keeps the running
        // response lowest.
        std::size_t first = 0;
        double first_level = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            const section& s = sec_[i];
            double peak = mag_at(s.b0, s.b1, s.b2, s.a1, s.a2, s.at_pole);
            const double* m = &mags_[i * GRID_POINTS];
            for (std::size_t p = 0; p < GRID_POINTS; ++p) peak = std::max(peak, m[p]);
            // Half the largest coefficient is 1 for every section at this point, so sections
            // peaking at or below 1 tie, and the strict comparison keeps the earliest of them.
            const double level = std::max(max_abs_b(s) / 2.0, peak);
            if (i == 0 || level < first_level) {
                first = i;
                first_level = level;
            }
        }
        exchange(0, first);
        std::fill(running_.begin(), running_.end(), 1.0);
        for (std::size_t i = 0; i + 1 < n; ++i) {
            const double* mi = &mags_[i * GRID_POINTS];
            // Brings in the section just fixed at position i, so running_ is the product of
            // sections 0 to i when the candidates for i + 1 are tried.
            for (std::size_t p = 0; p < GRID_POINTS; ++p) running_[p] *= mi[p];
            std::size_t pick = i + 1;
            double pick_level = 0.0;
            for (std::size_t j = i + 1; j < n; ++j) {
                const double* mj = &mags_[j * GRID_POINTS];
                const double peak = grid_peak_of_products(running_.data(), mj);
                const double level = std::max(max_abs_b(sec_[j]) / 2.0, peak);
                // The first candidate is taken unconditionally, since pick_level holds no real
                // level yet; later ones must be strictly lower.
                if (j == i + 1 || level < pick_level) {
                    pick = j;
                    pick_level = level;
                }
            }
            exchange(i + 1, pick);
        }

        // Scale: every partial product peaks at no more than 1; the gain takes what remains.
        double carry = gain_;
        // The ordering loop left the product of all sections but the last here; scaling starts
        // again from ones.
        std::fill(running_.begin(), running_.end(), 1.0);
        for (std::size_t i = 0; i < n; ++i) {
            section& s = sec_[i];
            // Computed afresh, not read from mags_: from the second section on, the numerator has
            // just taken in the carry.
            section_mags(i, trial_.data());
            double peak = 0.0;
            for (std::size_t p = 0; p < GRID_POINTS; ++p) {
                running_[p] *= trial_[p];
                peak = std::max(peak, running_[p]);
            }
            // Dividing by this bounds the coefficients as well as the response: no numerator
            // coefficient exceeds 2 in magnitude, and the running product stays within 1 on the
            // grid.
            const double l = std::max(max_abs_b(s) / 2.0, peak);
            for (double& r : running_) r /= l;
            s.b0 /= l;
            s.b1 /= l;
            s.b2 /= l;
            carry *= l;
            // With gain 1.5, a first section peaking at 2 is halved and passes 3 to the second. If
            // the running product then peaks at 6, the second is divided by 6 and 6 is left as the
            // gain: 6 * 1/2 * 3/6 = 1.5, as before. A single section passes nothing on, so its
            // carry goes straight to the gain.
            if (i + 1 < n) {
                section& next = sec_[i + 1];
                next.b0 *= carry;
                next.b1 *= carry;
                next.b2 *= carry;
                carry = 1.0;
            }
        }
        gain_ = carry;
    }

    // Moves the row of magnitudes along with its section, since the ordering loop reads both by
    // position. The early return also keeps swap_ranges from getting overlapping ranges.
    void exchange(std::size_t a, std::size_t b) {
        if (a == b) return;
        std::swap(sec_[a], sec_[b]);
        std::swap_ranges(mags_.begin() + static_cast<std::ptrdiff_t>(a * GRID_POINTS),
                         mags_.begin() + static_cast<std::ptrdiff_t>((a + 1) * GRID_POINTS),
                         mags_.begin() + static_cast<std::ptrdiff_t>(b * GRID_POINTS));
    }

    // Greedy search over which numerator sits on which denominator. Each round offers every
    // position a better numerator, then normalises, which may reorder the sections and so open up
    // other swaps in the next round. All rounds are run; the cheapest cascade met is kept in
    // best_.
    void search() {
        const std::size_t n = sec_.size();
        bool forward = true;
        std::size_t last_restart = 0;
        for (std::size_t it = 0; it < SEARCH_ITERATIONS; ++it) {
            for (std::size_t c = 0; c < n; ++c) {
                double best_value = cost(c, c);
                std::size_t accepted = c;
                bool any = false;
                // A forward round looks only at position c and those after it, a backward round
                // only at c and those before it.
                const std::size_t k_begin = forward ? c : 0;
                const std::size_t k_end = forward ? n : c + 1;
                for (std::size_t k = k_begin; k < k_end; ++k) {
                    const double d = cost(k, c);
                    // The candidate must suit denominator c better and also lower the product of
                    // the two costs. With cost(c, c) = 4, cost(k, k) = 2 and d = 3, cost(c, k) = 2
                    // passes (6 < 8) while 3 fails (9 > 8). k == c never passes, as d is then no
                    // lower than best_value.
                    if (d < best_value && cost(c, k) * d < best_value * cost(k, k)) {
                        best_value = d;
                        accepted = k;
                        any = true;
                    }
                }
                // Swapped only after the scan, so every candidate was judged against the same
                // arrangement.
                if (any) swap_numerators(c, accepted);
            }
            normalise_order_scale();
            const double total = total_cost();
            // Swaps are judged by products of costs but cascades by their sum, so a round can end
            // with a higher total; only a strictly lower one replaces the best.
            if (total < best_cost_) {
                best_cost_ = total;
                save_best();
            }
            // True at rounds 6, 12, 18 and so on: the search goes back to the best cascade and
            // scans in the other direction.
            if (it - last_restart > RESTART_AFTER) {
                forward = !forward;
                restore_best();
                last_restart = it;
            }
        }
    }

    // Sections and gain are saved as a pair, because scaling moves factors between them.
    void save_best() {
        best_ = sec_;
        best_gain_ = gain_;
    }
    void restore_best() {
        sec_ = best_;
        gain_ = best_gain_;
    }

    std::vector<section> sec_;
    std::vector<section> best_;
    double gain_;
    double best_gain_ = 0.0;
    double best_cost_ = 0.0;
    std::vector<trig_point> grid_;
    trig_grid terms_;
    // n by n, with the numerator's id choosing the row and the denominator's id the column.
    std::vector<double> cost_;
    std::vector<double> running_;
    std::vector<double> mags_;
    std::vector<double> trial_;
    // Gains an entry for each new cascade met and is never trimmed; it lasts as long as the
    // orderer.
    std::vector<memo_entry> memo_;
};

}  // namespace

// Turns the fitted parameters in best_ into the final cascade, with G_ as the starting gain. G_ is
// overwritten at the end while best_ is left alone, so a repeated call without a new gain would
// start from one that has already been redistributed.
void COptimizer::OrderBiquads() {
    std::vector<section> sections(n_);
    for (std::size_t i = 0; i < n_; ++i) {
        // Four values per section: b1, b2, a1, a2, with both leading coefficients taken as 1.
        const double* p = best_.data() + 4 * i;
        section& s = sections[i];
        s.b0 = 1.0;
        s.b1 = p[0];
        s.b2 = p[1];
        // Works on the zeros only and leaves b0 at 1; the poles are used as they come.
        optimizer_detail::reflect_inside(s.b0, s.b1, s.b2);
        s.a1 = p[2];
        s.a2 = p[3];
        if (optimizer_detail::is_complex_pair(s.a1, s.a2)) {
            s.radius = std::sqrt(s.a2);
            // For a complex pair a2 is the squared radius and a1 is -2 * radius * cos(angle): a1 =
            // -0.9 and a2 = 0.81 give radius 0.9 and angle pi / 3. The clamp keeps rounding from
            // pushing the cosine out of range for acos.
            s.angle = std::acos(std::clamp(s.a1 / (-2.0 * s.radius), -1.0, 1.0));
        } else {
            const double sq = std::sqrt(s.a1 * s.a1 - 4.0 * s.a2);
            const double r_plus = (-s.a1 + sq) / 2.0;
            const double r_minus = (-s.a1 - sq) / 2.0;
            // Of two real poles, the one further from 0 stands for the section; its sign places
            // the peak at 0 Hz or at the Nyquist frequency.
            const double larger = std::fabs(r_plus) >= std::fabs(r_minus) ? r_plus : r_minus;
            s.radius = std::fabs(larger);
            s.angle = larger >= 0.0 ? 0.0 : PI;
        }
        // Set before the sort below, so that each half keeps the id it started with.
        s.num_id = i;
        s.den_id = i;
    }
    // Pole pairs by increasing radius; the numerators stay where they are.
    for (std::size_t j = 1; j < n_; ++j) {
        for (std::size_t i = 0; i < j; ++i) {
            if (sections[i].radius > sections[j].radius) {
                // Everything that describes the poles moves together. at_pole is not among it,
                // because the orderer derives it from angle later.
                std::swap(sections[i].a1, sections[j].a1);
                std::swap(sections[i].a2, sections[j].a2);
                std::swap(sections[i].radius, sections[j].radius);
                std::swap(sections[i].angle, sections[j].angle);
                std::swap(sections[i].den_id, sections[j].den_id);
            }
        }
    }

    orderer o(std::move(sections), G_, fs_);
    o.run();
    const std::vector<section>& out = o.sections();
    for (std::size_t i = 0; i < n_; ++i) {
        b0_[i] = out[i].b0;
        b1_[i] = out[i].b1;
        b2_[i] = out[i].b2;
        a0_[i] = 1.0;
        a1_[i] = out[i].a1;
        a2_[i] = out[i].a2;
    }
    // Stored along with the coefficients above: the scaling moved factors between them, so the old
    // gain no longer fits.
    G_ = o.gain();
}

}  // namespace qor
