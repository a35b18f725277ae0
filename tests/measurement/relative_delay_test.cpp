// The relative delay of two speakers from one take of two chained sweeps, through the real
// sweep detection and deconvolution, over virtual rooms with decaying, causal responses.
#include "measurement/relative_delay.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/rooms/virtual_room.h"

namespace qor {
namespace {

using test::virtual_room;

constexpr long long sweep_length = 65536;
// Where the first sweep starts in a take: the procedure waits half a second after arming it.
constexpr long long first_sweep_start = 30000;

target_capabilities::chirp_info short_chirp() { return {}; }

virtual_room room(long long delay, double gain_db, bool subwoofer) {
    const auto chirp = short_chirp();
    virtual_room r;
    r.chirp_len = sweep_length;
    r.f1 = chirp.f_start;
    r.f2 = chirp.f_stop;
    r.delay = delay;
    r.gain_db = gain_db;
    r.noise_db = -80.0;
    // A resonance that rings well past the onset search's span, as a room does.
    if (subwoofer) {
        r.filters = {test::peaking(40.0, 6.0, 1.0), test::peaking(60.0, 12.0, 20.0)};
    } else {
        r.filters = {test::peaking(500.0, 12.0, 200.0), test::peaking(2000.0, 4.0, 2.0)};
    }
    return r;
}

// A take of three sweep lengths: the first speaker's sweep from `start`, the second's right
// after it, silence elsewhere.
std::vector<double> chained_take(virtual_room const& first, virtual_room const& second, long long start) {
    const auto a = first.record(2);
    const auto b = second.record(2);
    std::vector<double> take(static_cast<std::size_t>(3 * sweep_length), 0.0);
    for (long long k = 0; k < sweep_length; ++k) {
        if (start + k < 3 * sweep_length) take[static_cast<std::size_t>(start + k)] = a[static_cast<std::size_t>(k)];
        if (start + sweep_length + k < 3 * sweep_length) {
            take[static_cast<std::size_t>(start + sweep_length + k)] = b[static_cast<std::size_t>(k)];
        }
    }
    return take;
}

struct delay_case {
    speaker const* first;
    speaker const* second;
    long long first_delay;
    long long second_delay;
    double second_gain_db;
};

class relative_delay_cases : public ::testing::TestWithParam<delay_case> {};

TEST_P(relative_delay_cases, matches_the_injected_delay) {
    const auto& c = GetParam();
    const auto chirp = short_chirp();
    CCurve reference = relative_delay::reference_spectrum(chirp);
    const auto take = chained_take(room(c.first_delay, -6.0, c.first->isSub()),
                                   room(c.second_delay, c.second_gain_db, c.second->isSub()), first_sweep_start);
    const auto delay = relative_delay::extract(take, chirp, reference, c.first, c.second);
    ASSERT_TRUE(delay.has_value());
    const double expected = static_cast<double>(c.second_delay - c.first_delay) * 1000.0 / 48000.0;
    EXPECT_NEAR(*delay, expected, 0.05);
}

INSTANTIATE_TEST_SUITE_P(
    speaker_pairs, relative_delay_cases,
    ::testing::Values(delay_case{basic_speaker::left(), basic_speaker::left(), 100, 100, -6.0},
                      delay_case{basic_speaker::left(), basic_speaker::right(), 100, 160, -3.0},
                      delay_case{basic_speaker::left(), basic_speaker::surround_left(), 100, 350, -10.0},
                      delay_case{basic_speaker::left(), basic_speaker::center(), 300, 130, -6.0},
                      delay_case{basic_speaker::left(), basic_speaker::subwoofer(), 100, 500, -2.0},
                      delay_case{basic_speaker::subwoofer(), basic_speaker::right(), 400, 120, -8.0}));

TEST(relative_delay, a_take_without_two_sweeps_gives_none) {
    const auto chirp = short_chirp();
    CCurve reference = relative_delay::reference_spectrum(chirp);
    std::vector<double> silence(3 * sweep_length, 0.0);
    EXPECT_FALSE(relative_delay::extract(silence, chirp, reference, basic_speaker::left(), basic_speaker::right()));
}

TEST(relative_delay, a_pair_too_late_for_the_second_window_gives_none) {
    const auto chirp = short_chirp();
    CCurve reference = relative_delay::reference_spectrum(chirp);
    // The second sweep ends right at the end of the take: its window would run past it.
    const auto take = chained_take(room(100, -6.0, false), room(150, -6.0, false), sweep_length);
    EXPECT_FALSE(relative_delay::extract(take, chirp, reference, basic_speaker::left(), basic_speaker::right()));
}

TEST(relative_delay, peak_position_of_a_decaying_response_is_its_onset_for_any_span) {
    // It still rings when the longest search window ends.
    std::vector<double> h(8192, 0.0);
    for (std::size_t i = 0; 700 + i < h.size(); ++i) h[700 + i] = std::exp(-static_cast<double>(i) / 2000.0);
    const CCurve impulse(h.size(), 48000u, h.data());
    for (std::size_t span : {512u, 819u, 1024u}) {
        EXPECT_NEAR(static_cast<double>(relative_delay::peak_position(impulse, span)), 699.0, 1.0) << span;
    }
}

}  // namespace
}  // namespace qor
