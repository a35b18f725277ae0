#include "dsp/calibration/builtin_response_tables.h"

#include <cmath>
#include <stdexcept>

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

std::vector<response_row> flat(const std::vector<double>& grid, double level, double phase) {
    std::vector<response_row> rows;
    rows.reserve(grid.size());
    for (const double f : grid) rows.push_back({f, level, phase});
    return rows;
}

std::vector<double> grid_a() { return log_grid(5.0, 23999.0, 309); }
std::vector<double> grid_b() { return octave_grid(5.0, 307, 23999.0); }

// Table U is kept with each row's two words swapped (level before frequency); only this unit
// reads it.
std::vector<double> stored_u() {
    const std::vector<double> grid = log_grid(5.0, 23999.0, 323);
    std::vector<double> words;
    words.reserve(2 * grid.size());
    for (const double f : grid) {
        words.push_back(0.0);
        words.push_back(f);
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

}  // namespace

const std::vector<response_row>& builtin_table_rows(builtin_table table) {
    static const std::vector<response_row> a = flat(grid_a(), 0.0, 0.0);
    static const std::vector<response_row> b = flat(grid_b(), -35.775867, 0.0);
    static const std::vector<response_row> u = read_u();
    static const std::vector<response_row> flat_b = flat(grid_b(), 0.0, 0.0);
    switch (table) {
        case builtin_table::A:
        case builtin_table::P0:
            return a;
        case builtin_table::B:
            return b;
        case builtin_table::U:
            return u;
        case builtin_table::E1:
        case builtin_table::E2:
        case builtin_table::P1:
        case builtin_table::P2:
        case builtin_table::P3:
        case builtin_table::P4:
        case builtin_table::P5:
        case builtin_table::P6:
            return flat_b;
    }
    throw std::logic_error("unknown microphone table");
}

const std::vector<response_row>& file_version_table_rows(unsigned version) {
    static const std::vector<response_row> v1 = flat(octave_grid(10.0, 281), -9.062513, 116.984254);
    static const std::vector<response_row> v2 = flat(octave_grid(10.0, 281), 0.537129, 23.917042);
    if (version == 1) return v1;
    if (version == 2) return v2;
    throw std::logic_error("no response table for this calibration file version");
}

}  // namespace qor
