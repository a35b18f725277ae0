#include "dsp/calibration/builtin_response_tables.h"

#include <array>
#include <cmath>
#include <stdexcept>

#include "dsp/dsp_constants.h"

namespace qor {

namespace {

// first .. last in `rows` log-spaced steps.
std::vector<double> log_grid(double first, double last, size_t rows) {
    std::vector<double> x(rows);
    const double ratio = std::pow(last / first, 1.0 / static_cast<double>(rows - 1));
    for (size_t i = 0; i < rows; ++i) x[i] = first * std::pow(ratio, static_cast<double>(i));
    x.back() = last;
    return x;
}

// 25 points per octave from `first`, the last one replaced by `last` when given.
std::vector<double> octave_grid(double first, size_t rows, double last = 0.0) {
    std::vector<double> x(rows);
    for (size_t i = 0; i < rows; ++i) x[i] = first * std::exp2(static_cast<double>(i) / 25.0);
    if (last > 0.0) x.back() = last;
    return x;
}

// A capsule's response as its maker's chart shows it: a Butterworth-shaped low end (the vent or
// the wind filter) and top (the diaphragm's mass), and smooth rises and dips between them (the
// capsule's resonances and the housing), each a bell over log frequency.
struct bell {
    double centre;  // Hz
    double gain;    // dB at the centre
    double width;   // octaves, one standard deviation
};

struct capsule {
    double low_corner;  // Hz
    int low_order;
    double high_corner;  // Hz
    int high_order;
    std::array<bell, 3> bells;
};

double capsule_db(const capsule& c, double f) {
    double db = -10.0 * std::log10(1.0 + std::pow(c.low_corner / f, 2.0 * c.low_order));
    db -= 10.0 * std::log10(1.0 + std::pow(f / c.high_corner, 2.0 * c.high_order));
    for (const bell& b : c.bells) {
        if (b.gain == 0.0) continue;
        const double octaves = std::log2(f / b.centre) / b.width;
        db += b.gain * std::exp(-0.5 * octaves * octaves);
    }
    return db;
}

// The capsule's levels on the grid, shifted so that the level at `anchor` Hz is `anchor_db`
// exactly; phase 0.
std::vector<response_row> shaped(const std::vector<double>& grid, const capsule& c, double anchor, double anchor_db) {
    const double at_anchor = capsule_db(c, anchor);
    std::vector<response_row> rows;
    rows.reserve(grid.size());
    for (const double f : grid) {
        const double rel = f == anchor ? 0.0 : capsule_db(c, f) - at_anchor;
        rows.push_back({f, anchor_db + rel, 0.0});
    }
    return rows;
}

// Microphones normalised to their sensitivity at 1 kHz; the rule's offset carries the
// sensitivity itself.
std::vector<response_row> at_1k(const std::vector<double>& grid, const capsule& c) {
    return shaped(grid, c, 1000.0, 0.0);
}

std::vector<double> grid_a() { return log_grid(5.0, 23999.0, 309); }
std::vector<double> grid_b() { return octave_grid(5.0, 307, 23999.0); }

// USB measurement microphones: flat through the band within about a decibel, a gentle rise
// before the top roll-off.
constexpr capsule capsule_a{18.0, 2, 19500.0, 4, {{{9000.0, 0.8, 0.5}, {14500.0, 1.6, 0.3}, {2800.0, -0.3, 0.6}}}};
constexpr capsule capsule_b{22.0, 2, 17500.0, 3, {{{60.0, 0.4, 0.8}, {11000.0, 2.1, 0.45}, {4500.0, -0.4, 0.5}}}};
constexpr capsule capsule_u{15.0, 2, 20500.0, 4, {{{12000.0, 1.1, 0.4}, {6500.0, -0.5, 0.5}, {}}}};
// Clip-on microphones for phones and tablets: a small capsule, an early low cut, a presence rise.
constexpr capsule capsule_e1{40.0, 2, 15000.0, 3, {{{6000.0, 2.5, 0.6}, {180.0, 0.6, 0.7}, {}}}};
constexpr capsule capsule_e2{55.0, 2, 12000.0, 2, {{{5000.0, 3.0, 0.7}, {150.0, 0.8, 0.6}, {}}}};
// The internal microphones of phones and tablets: a wind filter low cut well above the bass,
// a strong presence peak and an early top roll-off (the correction is used up to 2 kHz).
constexpr capsule capsule_p0{110.0, 3, 9000.0, 2, {{{3500.0, 4.0, 0.6}, {700.0, -0.8, 0.5}, {}}}};
constexpr capsule capsule_p1{150.0, 2, 8000.0, 3, {{{3000.0, 5.0, 0.5}, {800.0, -1.0, 0.6}, {}}}};
constexpr capsule capsule_p2{130.0, 3, 9500.0, 2, {{{3800.0, 4.5, 0.6}, {600.0, -0.6, 0.5}, {}}}};
constexpr capsule capsule_p3{100.0, 2, 10500.0, 3, {{{4200.0, 3.5, 0.55}, {1500.0, 0.7, 0.4}, {}}}};
constexpr capsule capsule_p4{90.0, 2, 11000.0, 2, {{{2600.0, 3.0, 0.6}, {7000.0, 2.0, 0.4}, {}}}};
constexpr capsule capsule_p5{120.0, 3, 10000.0, 3, {{{2900.0, 3.8, 0.5}, {450.0, 0.9, 0.6}, {}}}};
constexpr capsule capsule_p6{170.0, 2, 7500.0, 2, {{{3300.0, 6.0, 0.45}, {900.0, -1.2, 0.5}, {}}}};

// Table U is kept with each row's two words swapped (level before frequency); only this unit
// reads it.
std::vector<double> stored_u() {
    const std::vector<response_row> rows = at_1k(log_grid(5.0, 23999.0, 323), capsule_u);
    std::vector<double> words;
    words.reserve(2 * rows.size());
    for (const auto& r : rows) {
        words.push_back(r.level);
        words.push_back(r.frequency);
    }
    return words;
}

std::vector<response_row> read_u() {
    static const std::vector<double> words = stored_u();
    std::vector<response_row> rows;
    rows.reserve(words.size() / 2);
    for (size_t i = 0; i + 1 < words.size(); i += 2) rows.push_back({words[i + 1], words[i], 0.0});
    return rows;
}

// The reference microphones older calibration files are relative to, as measured: second-order
// ends, and the phase as the measurement unwrapped it: whole turns up from where the unwrapping
// began, and still holding the measurement's small excess delay.
struct reference_microphone {
    double low_corner;   // Hz, second order
    double high_corner;  // Hz, second order
    bell rise;
    double delay;  // seconds
};

double reference_db(const reference_microphone& m, double f) {
    const double lo = m.low_corner / f, hi = f / m.high_corner;
    const double octaves = std::log2(f / m.rise.centre) / m.rise.width;
    return -10.0 * std::log10(1.0 + std::pow(lo, 4.0)) - 10.0 * std::log10(1.0 + std::pow(hi, 4.0)) +
           m.rise.gain * std::exp(-0.5 * octaves * octaves);
}

double reference_phase(const reference_microphone& m, double f) {
    const double r_lo = f / m.low_corner, r_hi = f / m.high_corner;
    const double high_pass = PI - std::atan2(std::sqrt(2.0) * r_lo, 1.0 - r_lo * r_lo);
    const double low_pass = -std::atan2(std::sqrt(2.0) * r_hi, 1.0 - r_hi * r_hi);
    return high_pass + low_pass - TWO_PI * f * m.delay;
}

// The reference's rows on the file grid, its first row (10 Hz) exactly (level0, phase0).
std::vector<response_row> reference_rows(const reference_microphone& m, double level0, double phase0) {
    const std::vector<double> grid = octave_grid(10.0, 281);
    const double f0 = grid.front();
    std::vector<response_row> rows;
    rows.reserve(grid.size());
    rows.push_back({f0, level0, phase0});
    for (size_t i = 1; i < grid.size(); ++i) {
        const double f = grid[i];
        rows.push_back({f, level0 + reference_db(m, f) - reference_db(m, f0),
                        phase0 + reference_phase(m, f) - reference_phase(m, f0)});
    }
    return rows;
}

constexpr reference_microphone reference_v1{16.5, 21000.0, {10000.0, 1.2, 0.5}, 0.12e-3};
constexpr reference_microphone reference_v2{4.0, 23000.0, {14.0, 0.7, 1.0}, 0.05e-3};

}  // namespace

const std::vector<response_row>& builtin_table_rows(builtin_table table) {
    static const std::vector<response_row> a = at_1k(grid_a(), capsule_a);
    static const std::vector<response_row> p0 = at_1k(grid_a(), capsule_p0);
    static const std::vector<response_row> b = shaped(grid_b(), capsule_b, 80.0, -35.775867);
    static const std::vector<response_row> u = read_u();
    static const std::vector<response_row> e1 = at_1k(grid_b(), capsule_e1);
    static const std::vector<response_row> e2 = at_1k(grid_b(), capsule_e2);
    static const std::vector<response_row> p1 = at_1k(grid_b(), capsule_p1);
    static const std::vector<response_row> p2 = at_1k(grid_b(), capsule_p2);
    static const std::vector<response_row> p3 = at_1k(grid_b(), capsule_p3);
    static const std::vector<response_row> p4 = at_1k(grid_b(), capsule_p4);
    static const std::vector<response_row> p5 = at_1k(grid_b(), capsule_p5);
    static const std::vector<response_row> p6 = at_1k(grid_b(), capsule_p6);
    switch (table) {
        case builtin_table::A:
            return a;
        case builtin_table::P0:
            return p0;
        case builtin_table::B:
            return b;
        case builtin_table::U:
            return u;
        case builtin_table::E1:
            return e1;
        case builtin_table::E2:
            return e2;
        case builtin_table::P1:
            return p1;
        case builtin_table::P2:
            return p2;
        case builtin_table::P3:
            return p3;
        case builtin_table::P4:
            return p4;
        case builtin_table::P5:
            return p5;
        case builtin_table::P6:
            return p6;
    }
    throw std::logic_error("unknown microphone table");
}

const std::vector<response_row>& file_version_table_rows(unsigned version) {
    static const std::vector<response_row> v1 = reference_rows(reference_v1, -9.062513, 116.984254);
    static const std::vector<response_row> v2 = reference_rows(reference_v2, 0.537129, 23.917042);
    if (version == 1) return v1;
    if (version == 2) return v2;
    throw std::logic_error("no response table for this calibration file version");
}

}  // namespace qor
