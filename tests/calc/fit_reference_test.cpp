// A table of rooms whose fitted sections must stay what they are: a faster fit has to take the
// same accepted steps, so the sections, the errors and the iteration counts come out as stored.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "calc/optimizer/c_optimizer.h"
#include "calc/optimizer/optimizer.h"
#include "support/reference_values.h"
#include "support/rooms/synthetic_room.h"

namespace {

using namespace qor;
using qor::test::peak;

// The rooms below name only the fields that differ from these defaults. Designated initialisers
// must follow the order of declaration, so moving a field here stops them from compiling.
struct room_case {
    std::string name;
    double fs = 48000.0;
    std::size_t sections = 10;
    double points_per_octave = 50.0;
    std::vector<peak> peaks;
    Optimizer::ExtraOptimizeData extra{};
    // f_lo and f_hi bound the range that is fitted, while f_hp and f_lp go into the making of the
    // measured curve.
    double f_lo = 40.0;
    double f_hi = 16000.0;
    double f_hp = 25.0;
    double f_lp = 18000.0;
    double level = 1.0;
};

const std::vector<peak> BENCH_ROOM{
    {45.0, -9.0, 5.0}, {72.0, 4.5, 4.0}, {130.0, -7.0, 6.0}, {260.0, 3.0, 3.0}, {540.0, -3.0, 4.0},
    {900.0, -4.0, 2.0}, {2500.0, 3.5, 2.5}, {6000.0, -3.0, 1.5}, {11000.0, 2.0, 2.0},
};

// The name becomes the key of the stored results and must be unique: a second room of the same
// name would overwrite the first.
std::vector<room_case> rooms() {
    std::vector<room_case> r;
    // The benchmark's room and sections on a coarser grid (the benchmark's own grid makes a test
    // of minutes in a sanitizer build).
    r.push_back({.name = "bench_room_15", .sections = 15, .points_per_octave = 16.0, .peaks = BENCH_ROOM});
    // Ten sections for nine peaks leave little to spare, where the case above has fifteen.
    r.push_back({.name = "bench_room_10", .sections = 10, .points_per_octave = 12.0, .peaks = BENCH_ROOM});
    // Sharp resonances: pruning, reflection and the pole-Q limit all have work.
    r.push_back({.name = "sharp_modes_12_lower_q",
                 .sections = 12,
                 .points_per_octave = 16.0,
                 .peaks = {{38.0, 12.0, 14.0}, {61.0, -14.0, 12.0}, {95.0, 9.0, 10.0}, {3000.0, 8.0, 8.0}},
                 .extra = {.lower_q_limit = true}});
    // All five flags at once, so that their combined effect is pinned too, on a curve at half the
    // level.
    r.push_back({.name = "every_option_6",
                 .sections = 6,
                 .points_per_octave = 16.0,
                 .peaks = {{55.0, 6.0, 3.0}, {180.0, -5.0, 2.0}, {1200.0, 4.0, 1.0}},
                 .extra = {.keep_low_end_level = true,
                           .keep_high_end_level = true,
                           .narrow_low_fade = true,
                           .lower_q_limit = true,
                           .lower_gain_limit = true},
                 .level = 0.5});
    // Unlike in the other rooms, f_lp lies inside the fitted range, at 160 of 200 Hz.
    r.push_back({.name = "subwoofer_band_8",
                 .sections = 8,
                 .points_per_octave = 20.0,
                 .peaks = {{28.0, 7.0, 4.0}, {44.0, -10.0, 6.0}, {63.0, 8.0, 5.0}, {90.0, -6.0, 3.0}},
                 .f_lo = 20.0,
                 .f_hi = 200.0,
                 .f_hp = 18.0,
                 .f_lp = 160.0,
                 .level = 2.0});
    // The only room at another rate. Its axis reaches 48 kHz instead of 24, and the later
    // conversion to 96000 is one to its own rate.
    r.push_back({.name = "wide_band_96k_9",
                 .fs = 96000.0,
                 .sections = 9,
                 .points_per_octave = 16.0,
                 .peaks = {{70.0, -8.0, 3.0}, {400.0, 5.0, 2.0}, {8000.0, -6.0, 2.0}, {15000.0, 4.0, 3.0}},
                 .f_lo = 20.0,
                 .f_hi = 20000.0,
                 .f_lp = 30000.0});
    return r;
}

TEST(fit_reference, a_table_of_rooms_gives_the_stored_sections_errors_and_iterations) {
    nlohmann::json got = nlohmann::json::object();
    for (const room_case& c : rooms()) {
        const auto x = qor::test::log_axis(5.0, c.fs / 2.0, c.points_per_octave);
        CCurve measured = qor::test::measured_room(x, c.peaks, c.fs, c.f_hp, c.f_lp, c.level);
        Optimizer opt(c.fs);
        opt.SetNumBiquads(c.sections);
        // The target shares the axis of the measured curve. It has to be set, like the number of
        // sections, before Optimize runs.
        opt.SetTarget(qor::test::flat_curve(x));
        const auto errors = opt.Optimize(measured, c.f_lo, c.f_hi, c.extra);
        nlohmann::json& r = got[c.name];
        r["error_gain_only"] = errors.first;
        r["error_final"] = errors.second;
        // The iteration count and the settled flag are stored as well, so a fit that took another
        // path is noticed even if its sections come out alike.
        r["solver_iterations"] = opt.impl().last_iteration_count();
        r["from_settled_cycle"] = opt.impl().best_from_settled_cycle();
        r["best_parameters"] = opt.impl().best_parameters();
        r["ordered"] = qor::test::numbers_of(opt.get_eq());
        r["final_target"] = qor::test::numbers_of(opt.get_final_target_curve());
        r["equalizing_curve"] = qor::test::numbers_of(opt.get_equalizing_curve());
        // The other rates of the device, from the ordered cascade.
        for (double rate : {44100.0, 96000.0}) {
            // A new object for each rate starts from the fitted cascade, so the 96000 result does
            // not build on the one for 44100.
            Optimizer moved(c.fs);
            moved.set_eq(opt.get_eq());
            // The cast to int gives the key "at_44100"; a double would put decimals into it.
            r["at_" + std::to_string(static_cast<int>(rate))]["dropped"] = moved.ChangeFS(rate);
            r["at_" + std::to_string(static_cast<int>(rate))]["eq"] = qor::test::numbers_of(moved.get_eq());
        }
    }
    // Compared once, after the loop, since the stored file covers the whole table.
    // QOR_CALC_FIXTURES must be a string literal, because it is joined to the file name at compile
    // time.
    qor::test::expect_matches_reference(QOR_CALC_FIXTURES "/fit_reference.json", got);
}

}  // namespace
