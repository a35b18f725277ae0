#pragma once
// The data words one profile of an earlier receiver must hold, written from the format rather
// than by the upload: per rate, per speaker of the capabilities, each section's b0, b1, b2 as
// a quarter and -a1, -a2 as a half of full scale, the first section halved, the overhead
// speakers' treble shelf appended with its second section scaled to unit gain at 0 Hz, and the
// channel gain spread from the last section towards the first in factors of at most 2 (a
// section whose numerator would leave the word's range with its factor passes it on). For the
// receivers, not the sound bars.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "calc/channel_equalization.h"
#include "calc/target_capabilities.h"
#include "profiles/earlier_receivers/vhk_gn2_tables.h"

namespace qor::test {

inline std::uint32_t earlier_receiver_word(double scaled) {
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(std::round(scaled)));
}

// `shelved` says which speakers get the shelf.
inline std::vector<std::uint32_t> earlier_receiver_words(target_capabilities const& caps,
                                                         calculations::rate_equalizations const& equalizers,
                                                         std::function<bool(speaker const*)> const& shelved) {
    constexpr double full_scale = 2147483647.0;
    std::vector<std::uint32_t> out;
    for (std::size_t r = 0; r < caps.sampling_frequencies.size(); ++r) {
        auto const* f = caps.sampling_frequencies[r];
        for (auto const* x : caps.speakers) {
            auto list = equalizers.at(x).at(f).biquads;
            if (shelved(x)) {
                const auto& shelf = gn2_priv::height_shelf_table().at(r);
                EXPECT_EQ(shelf.first, f);
                double dc = 1.0;
                for (auto const& q : shelf.second) {
                    list.push_back(biquad{q[0], q[1], q[2], q[3], q[4]});
                    dc *= (q[0] + q[1] + q[2]) / (1.0 + q[3] + q[4]);
                }
                list.back().b0 /= dc;
                list.back().b1 /= dc;
                list.back().b2 /= dc;
            }
            list.front().b0 *= 0.5;
            list.front().b1 *= 0.5;
            list.front().b2 *= 0.5;
            double g = equalizers.at(x).at(f).gain;
            for (auto it = list.rbegin(); it != list.rend(); ++it) {
                if (g <= 1.01 && g >= 0.99) continue;
                const double step = std::min(g, 2.0);
                bool fits = true;
                for (double v : {it->b0, it->b1, it->b2}) fits = fits && std::abs(std::round(v * step * 0.25 * full_scale)) <= full_scale;
                if (!fits) continue;
                it->b0 *= step;
                it->b1 *= step;
                it->b2 *= step;
                g /= step;
            }
            for (auto const& b : list) {
                for (double v : {b.b0 * 0.25, b.b1 * 0.25, b.b2 * 0.25, -b.a1 * 0.5, -b.a2 * 0.5}) {
                    out.push_back(earlier_receiver_word(v * full_scale));
                }
            }
        }
    }
    return out;
}

}  // namespace qor::test
