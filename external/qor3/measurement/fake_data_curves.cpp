/*
 * Computes the demonstration responses from formulas and keeps them for the life of the process.
 * The frequency grid is built first, because both sets of curves evaluate their model at its
 * points. Each set is a function-local static, so it is filled on the first call, once even with
 * several threads, and later calls return the same object by reference.
 */
#include "measurement/fake_data_curves.h"

#include <algorithm>
#include <cmath>

namespace qor::fake_data_curves {

namespace {

// The tables are made once from a small model of a speaker in a room (roll-offs at both ends
// and a few room modes that move from table to table), which is all a demonstration needs.
double speaker_db(double f, int group, int take) {
    const double hp = 45.0 + 12.0 * group;
    const double lp = 14000.0 + 400.0 * take;
    // Each roll-off costs about 3 dB at its corner frequency and steepens beyond it. Group 0 has
    // its lower corner at 45 Hz, group 10 at 165 Hz.
    double db = 82.0 - 10.0 * std::log10(1.0 + std::pow(hp / f, 4.0)) -
                10.0 * std::log10(1.0 + std::pow(f / lp, 4.0));
    const double modes[] = {120.0 + 9.0 * group, 310.0 + 17.0 * take, 2400.0 + 130.0 * group};
    const double gains[] = {5.0 - take, -4.0 + 0.5 * group, 2.5};
    for (int k = 0; k < 3; ++k) {
        // The distance from the mode in octaves, times four: a quarter octave away x is 1, and a
        // gain of 5 dB has shrunk to about 1.8 dB.
        const double x = std::log2(f / modes[k]) * 4.0;
        db += gains[k] * std::exp(-x * x);
    }
    return std::clamp(db, 37.7, 90.7);
}

double subwoofer_db(double f, int take) {
    const double hp = 22.0 + take;
    const double lp = 110.0 + 10.0 * take;
    // The upper roll-off uses a factor of 20, so it costs about 6 dB at its corner and falls twice
    // as steeply as the lower one.
    double db = 92.0 - 10.0 * std::log10(1.0 + std::pow(hp / f, 4.0)) -
                20.0 * std::log10(1.0 + std::pow(f / lp, 4.0));
    const double x = std::log2(f / (45.0 + 5.0 * take)) * 3.0;
    db += 4.0 * std::exp(-x * x);
    return std::clamp(db, 20.2, 97.0);
}

}  // namespace

const table& frequencies() {
    static const table indx = [] {
        table t{};
        for (std::size_t i = 0; i < points; ++i) {
            // Twelve steps double the frequency: index 0 is 5.334 Hz and index 12 is 10.668 Hz.
            t[i] = 5.33416121472678 * std::exp2(static_cast<double>(i) / 12.0);
        }
        return t;
    }();
    return indx;
}

const std::vector<table>& get_speaker_curves() {
    static const std::vector<table> rel = [] {
        std::vector<table> all;
        // The nesting fixes the storage order as 5 * group + take, which the fake recorder relies
        // on when it reads five tables per group.
        for (int group = 0; group < 11; ++group) {
            for (int take = 0; take < 5; ++take) {
                table t{};
                for (std::size_t i = 0; i < points; ++i) t[i] = speaker_db(frequencies()[i], group, take);
                all.push_back(t);
            }
        }
        // Set after the model has filled the tables, so these two end points do not follow the
        // formula and are not clamped.
        all[0].front() = 73.0620593014849;
        all[0].back() = 48.5898051767664;
        return all;
    }();
    return rel;
}

const std::vector<table>& get_subwoofer_curves() {
    static const std::vector<table> rel = [] {
        std::vector<table> all;
        for (int take = 0; take < 5; ++take) {
            table t{};
            for (std::size_t i = 0; i < points; ++i) t[i] = subwoofer_db(frequencies()[i], take);
            all.push_back(t);
        }
        all[0].front() = 81.2769677398992;
        all[0].back() = 32.0805443861209;
        return all;
    }();
    return rel;
}

}  // namespace qor::fake_data_curves
