/*
 * Turns the chosen speaker and subwoofer settings into target curves, shapes the measurements to
 * compare with them, and works out the frequency range to equalise. Each target starts flat on the
 * measured axis, is multiplied by its filters, then divided by their gains at a reference
 * frequency so that its pass band meets the level. Targets and adjusted measurements come back in
 * dB-polar form, so a correction is their difference; the measured inputs are not changed.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "dsp/auto_detector.h"
#include "dsp/dsp_constants.h"
#include "dsp/target_filters.h"

namespace qor {

namespace {

double db_to_gain(double db) { return std::exp(db * DB_TO_RMS_FAC); }

}  // namespace

CCurve AutoDetector::unit_axis(const CCurve& measured) const {
    const double nyquist = fs / 2.0;
    std::vector<double> x;
    for (double f : measured.x()) {
        // Points above fs/2 are dropped because that is the limit of the digital filters, so a
        // target can be shorter than its measurement. The break relies on an ascending axis.
        if (f > nyquist) break;
        x.push_back(f);
    }
    const std::vector<double> ones(x.size(), 1.0);
    CCurve result(x.size(), CINDX_FREQUENCY, CVECT_POLAR, ones.data(), nullptr, x.data());
    result.SetText(measured.GetText());
    return result;
}

CCurve AutoDetector::MakeTarget(const CCurve& measured, const speaker_info_t& info, double level,
                                const advanced_room_curve_t& room) const {
    using namespace target_filters;
    const double nyquist = fs / 2.0;
    CCurve target = unit_axis(measured);

    const CBiquad room_gain = low_shelf(room.room_gain_f_mid, room.room_gain_level, fs);
    room_gain.ApplyResponseTo(target);
    // Shelf and high-pass gains are taken at fs/2, the low-pass gain at 0 Hz: each where that
    // filter should leave the level alone.
    const double g1 = room_gain.getGainAt(nyquist);
    const CBiquad deep_bass = low_shelf(room.deep_bass_boost_fmid, room.deep_bass_boost_level, fs);
    deep_bass.ApplyResponseTo(target);
    const double g2 = deep_bass.getGainAt(nyquist);
    apply_high_freq_tilt(target, room.high_freq_tilt_freq, room.high_freq_tilt_level);

    double g3 = 1.0;
    if (info.high_pass_order == speaker_info_t::small) {
        // Two cascaded sections: the 4th-order acoustic crossover to the subwoofers.
        const CBiquad hp = crossover_high_pass(info.fx, fs);
        hp.ApplyResponseTo(target);
        hp.ApplyResponseTo(target);
        g3 = hp.getGainAt(nyquist) * hp.getGainAt(nyquist);
    } else if (info.high_pass_order >= speaker_info_t::order_1) {
        // The enum holds order n as n + 1. This filter adds nothing to g3, which stays 1.
        HpButerworthFilter(info.fx, static_cast<std::uint32_t>(info.high_pass_order - 1)).ApplyResponseTo(target);
    }

    const CBiquad top = top_roll_off(info.low_pass_q);
    top.ApplyResponseTo(target);
    const double g4 = top.getGainAt(0.0);

    target.Mult(db_to_gain(level) / (g1 * g2 * g3 * g4), 0.0);
    target.ToDbPolar();
    return target;
}

CCurve AutoDetector::MakeTarget(const CCurve& measured, const subwoofer_info_t& info, double level,
                                const advanced_room_curve_t& room) const {
    using namespace target_filters;
    const double nyquist = fs / 2.0;
    CCurve target = unit_axis(measured);

    if (info.high_pass_order != subwoofer_info_t::flat) {
        // Here the enum value is the order itself, with no offset as for speakers.
        HpButerworthFilter(info.high_pass_freq, static_cast<std::uint32_t>(info.high_pass_order)).ApplyResponseTo(target);
    }
    const CBiquad lp = crossover_low_pass(info.fx, fs);
    lp.ApplyResponseTo(target);
    lp.ApplyResponseTo(target);
    const double g0 = lp.getGainAt(0.0);

    const CBiquad deep_bass = low_shelf(room.deep_bass_boost_fmid, room.deep_bass_boost_level, fs);
    deep_bass.ApplyResponseTo(target);
    const double gs = deep_bass.getGainAt(nyquist);
    apply_high_freq_tilt(target, room.high_freq_tilt_freq, room.high_freq_tilt_level);

    // The room gain is a flat offset here in place of a shelf, so level 75 and gain 4 aim at 79
    // dB. The low-pass ran twice, hence g0 squared.
    target.Mult(db_to_gain(level + room.room_gain_level) / (gs * g0 * g0), 0.0);
    target.ToDbPolar();
    return target;
}

CCurve AutoDetector::ApplyBassManagerToMeasured(const CCurve& measured, const speaker_info_t& info, double,
                                                const advanced_room_curve_t&) const {
    CCurve result = measured;
    if (info.high_pass_order == speaker_info_t::small) {
        // The device's own bass-management high-pass, one section.
        const CBiquad hp = target_filters::crossover_high_pass(info.fx, fs);
        hp.ApplyResponseTo(result);
        // Keeps the top of the band where it was measured.
        result.Mult(1.0 / hp.getGainAt(fs / 2.0), 0.0);
    }
    result.ToDbPolar();
    return result;
}

CCurve AutoDetector::ApplyBassManagerToMeasured(const CCurve& measured, const subwoofer_info_t&, double,
                                                const advanced_room_curve_t& room) const {
    // The same offset as in the subwoofer's target, so that it cancels in the correction.
    CCurve result = measured;
    result.Mult(db_to_gain(room.room_gain_level), 0.0);
    result.ToDbPolar();
    return result;
}

frequency_range_t AutoDetector::optimal_eq_range(const speaker_info_t& info, frequency_range_t band,
                                                 frequency_range_t limits) const {
    // The innermost bounds win. Ranges that do not overlap give a first above the second, returned
    // as it is.
    return {std::max({limits.first, band.first, static_cast<double>(info.lowest_eq_freq())}),
            std::min({limits.second, band.second, static_cast<double>(info.max_eq_fs)})};
}

frequency_range_t AutoDetector::optimal_eq_range(const subwoofer_info_t& info, frequency_range_t band,
                                                 frequency_range_t limits) const {
    // Lower bound a quarter octave under min_eq_freq, upper half an octave over fx, each with a
    // fixed floor: 30 gives about 25.2, while fx = 120 gives 169.7 and is raised to 226.3.
    const double lowest = std::max(info.min_eq_freq / std::pow(2.0, 0.25), 12.613446228805719);
    const double highest = std::max(info.fx * std::sqrt(2.0), 226.27416997969522);
    return {std::max({limits.first, band.first, lowest}), std::min({limits.second, band.second, highest})};
}

}  // namespace qor
