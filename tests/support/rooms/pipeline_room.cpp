/*
 * Describes speaker layouts with chosen filters, gains and delays, and turns them into curves by
 * recording each speaker's room and passing the samples through CChirpProc. The same
 * placed_speaker entries also give the expected answers: delays_of reads the delays back and
 * band_level_db works from the analytic response, without a recording. Noise seeds are fixed, so a
 * layout gives the same recordings on each run.
 */
#include "support/rooms/pipeline_room.h"

#include <cmath>
#include <utility>

#include "dsp/chirp_processor.h"
#include "dsp/dsp_constants.h"
#include "foundation/speaker_model.h"

namespace qor::test {

namespace {

// A second-order Butterworth high-pass or low-pass section at f for 48 kHz (bilinear).
qor::biquad butterworth(double f, bool high_pass) {
    // The tangent makes up for the frequency warping of the bilinear transform, so the -3 dB point
    // falls exactly on f.
    const double k = std::tan(PI * f / 48000.0);
    const double q = 1.0 / std::sqrt(2.0);
    const double norm = 1.0 / (1.0 + k / q + k * k);
    qor::biquad s;
    if (high_pass) {
        // The numerator sums to zero, which blocks DC; in the low pass below it sums to 4 * k * k
        // * norm, the same as the denominator, for unity gain at DC.
        s.b0 = norm;
        s.b1 = -2.0 * norm;
        s.b2 = norm;
    } else {
        s.b0 = k * k * norm;
        s.b1 = 2.0 * s.b0;
        s.b2 = s.b0;
    }
    s.a1 = 2.0 * (k * k - 1.0) * norm;
    s.a2 = (1.0 - k / q + k * k) * norm;
    return s;
}

placed_speaker make(speaker const* spkr, double gain_db, double delay_ms, std::vector<qor::biquad> filters,
                    std::uint32_t seed) {
    placed_speaker p{spkr, {}, delay_ms};
    p.room.filters = std::move(filters);
    p.room.gain_db = gain_db;
    // Rounds to whole samples at 48 kHz: 10.4 ms is 499.2 samples and becomes 499. delay_ms keeps
    // the unrounded value, so the two can differ by up to half a sample, about 0.01 ms.
    p.room.delay = std::lround(delay_ms * 48.0);
    p.room.noise_db = -75;
    p.room.seed = seed;
    // A subwoofer gets a sweep of its own range, and measure hands these same limits to the
    // processor.
    if (spkr->isSub()) {
        p.room.f1 = 10;
        p.room.f2 = 200;
    }
    return p;
}

}  // namespace

// The subwoofer stays last, because layout_7_1 inserts in front of the final entry. Its two equal
// low passes make a fourth-order slope, 6 dB down at 110 Hz.
std::vector<placed_speaker> layout_5_1() {
    return {
        make(basic_speaker::left(), -3.0, 10.0, {butterworth(45, true), peaking(1200, 5, 2), peaking(250, -4, 3)}, 11),
        make(basic_speaker::right(), 1.5, 10.4, {butterworth(50, true), peaking(900, -5, 2), peaking(3000, 3, 2)}, 12),
        make(basic_speaker::center(), -1.0, 9.2, {butterworth(80, true), peaking(600, 4, 2)}, 13),
        make(basic_speaker::surround_left(), 4.0, 7.1, {butterworth(60, true), peaking(2000, -4, 2)}, 14),
        make(basic_speaker::surround_right(), 2.5, 7.6, {butterworth(60, true), peaking(450, 5, 3)}, 15),
        make(basic_speaker::subwoofer(), 0.0, 12.5,
             {butterworth(25, true), butterworth(110, false), butterworth(110, false), peaking(50, 6, 4)}, 16),
    };
}

std::vector<placed_speaker> fronts_and_subwoofer() {
    std::vector<placed_speaker> kept;
    for (auto& placed : layout_5_1()) {
        if (placed.spkr == basic_speaker::left() || placed.spkr == basic_speaker::right() || placed.spkr->isSub()) {
            kept.push_back(placed);
        }
    }
    return kept;
}

std::vector<placed_speaker> layout_7_1() {
    auto layout = layout_5_1();
    // end() is taken afresh for each insert, since inserting invalidates iterators; the back
    // speakers land in order, before the subwoofer.
    layout.insert(layout.end() - 1,
                  make(basic_speaker::back_left(), 3.0, 6.0, {butterworth(70, true), peaking(700, -5, 2)}, 17));
    layout.insert(layout.end() - 1,
                  make(basic_speaker::back_right(), 2.0, 6.3, {butterworth(70, true), peaking(1500, 4, 2)}, 18));
    return layout;
}

// The offsets repeat every four positions, so position 5 gets -1 dB like position 1; position 0 is
// the unshifted one.
double position_gain_db(std::size_t position) {
    static const double offsets[] = {0.0, -1.0, 1.0, -0.5};
    return offsets[position % 4];
}

calculations::speaker_position_curves measure(const std::vector<placed_speaker>& layout, std::size_t positions) {
    calculations::speaker_position_curves result;
    const auto& all = basic_measurement_position::positions();
    for (const auto& p : layout) {
        auto& per_position = result[p.spkr];
        for (std::size_t i = 0; i < positions; ++i) {
            // Works on a copy, so the offsets don't add up from one position to the next.
            // `positions` must not exceed the number of entries in `all`.
            virtual_room room = p.room;
            room.gain_db += position_gain_db(i);
            // The layouts' seeds run from 11 to 18, so steps of 100 give each speaker and position
            // its own noise.
            room.seed += static_cast<std::uint32_t>(100 * i);
            std::vector<double> rec = room.record(3);
            // The length is taken before rec is moved into the processor.
            const long long total = static_cast<long long>(rec.size());
            CChirpProc proc({room.f1, room.f2}, std::move(rec), room.chirp_len, total, room.sample_rate,
                            p.spkr->isSub(), true, true);
            per_position.insert_or_assign(all[i], proc.ProcessResults());
        }
    }
    return result;
}

calculations::speaker_values delays_of(const std::vector<placed_speaker>& layout) {
    calculations::speaker_values result;
    for (const auto& p : layout) result.insert({p.spkr, p.delay_ms});
    return result;
}

// Averages power, not decibels: levels of 0 and -20 dB give about -3 dB, not -10. Both limits are
// inclusive, and a band without axis points yields -800.
double band_level_db(const virtual_room& room, const std::vector<double>& axis, double lo, double hi) {
    double sum = 0.0;
    std::size_t n = 0;
    for (double f : axis) {
        if (f < lo || f > hi) continue;
        sum += std::pow(10.0, room.magnitude_db(f) / 10.0);
        ++n;
    }
    return n == 0 ? -800.0 : 10.0 * std::log10(sum / static_cast<double>(n));
}

}  // namespace qor::test
