/*
 * Chooses the crossovers, roll-off orders, top-end quality and room gain that bring target curves
 * closest to the measured ones. The scoring searches build a trial target on the measured curve's
 * own axis, subtract the measurement in dB and rate the corrections, with limits so that narrow
 * notches do not decide alone. The three public searches first turn the caller's curves into
 * dB-polar form in place, and the helpers rely on that. OptRoomCurve takes speaker settings as
 * input, so these must be chosen before it runs.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "dsp/auto_detector.h"
#include "dsp/dsp_constants.h"
#include "dsp/frequency_domain_biquad.h"
#include "dsp/roll_off_order_choice.h"
#include "dsp/target_filters.h"
#include "logging/local_logger.h"

namespace qor {

namespace {

qor::mini_pals::logging::LocalLogger LOG_OPTIMIZER("OPTIMIZER");

// Logs now, or keeps the line for later in `log` when there is one.
#define QOR_SEARCH_LOG(log, ...)                                                                  \
    do {                                                                                          \
        if ((log) != nullptr) {                                                                   \
            (log)->lines.push_back(                                                               \
                {__FILE__, __LINE__, SPDLOG_FUNCTION, spdlog::fmt_lib::format(__VA_ARGS__)});     \
        } else {                                                                                  \
            QOR_LOG_INFO(LOG_OPTIMIZER, __VA_ARGS__);                                             \
        }                                                                                         \
    } while (false)

// Start value for searches for a minimum, and negated for a maximum. A NaN score never beats it,
// because comparisons with NaN are false.
constexpr double BIG = 1e300;
const double QUARTER_OCTAVE = std::pow(2.0, 0.25);
const double SQRT2 = std::sqrt(2.0);
// 15 Hz * 2^(1/4): a group that is loud enough this low plays full range.
constexpr double FULL_RANGE_LIMIT = 17.838106725040817;

double to_db(double linear) { return 20.0 * std::log10(linear > 0.0 ? linear : 1e-40); }
double safe_gain(double g) { return g > 0.0 ? g : 1e-40; }

// The curve's axis with magnitude 1 and phase 0 (polar).
CCurve unit_on(const CCurve& curve) {
    const std::vector<double> ones(curve.size(), 1.0);
    return CCurve(curve.size(), CINDX_FREQUENCY, CVECT_POLAR, ones.data(), nullptr, curve.x().data());
}

// The level of the curve (dB-polar) at f.
double level_at(const CCurve& curve, double f) { return curve.InterpPt(f, 0).first; }

// S1, S2 and the tilt of the room curve applied to a trial target; returns g1 * g2, the shelves'
// gain at fs/2. Leaves the target dB-polar.
double apply_room_shape(CCurve& target, const advanced_room_curve_t& room, double fs) {
    using namespace target_filters;
    // The shelves' gain at fs/2 need not be 1, so callers divide by the returned product to put
    // the top of the band at the wanted level. The tilt is not part of that product, so its effect
    // stays in the target.
    const CBiquad s1 = low_shelf(room.room_gain_f_mid, room.room_gain_level, fs);
    const CBiquad s2 = low_shelf(room.deep_bass_boost_fmid, room.deep_bass_boost_level, fs);
    s1.ApplyResponseTo(target);
    s2.ApplyResponseTo(target);
    apply_high_freq_tilt(target, room.high_freq_tilt_freq, room.high_freq_tilt_level);
    return safe_gain(s1.getGainAt(fs / 2.0)) * safe_gain(s2.getGainAt(fs / 2.0));
}

// The roll-off fit shared by speakers and subwoofers: corrections target - measured from a
// lower edge that moves while the quiet bottom of the band is skipped, up to hi; every trial
// target is in dB-polar form on its curve's axis.
struct rolloff_thresholds {
    // A point at the bottom is skipped only if target and measurement are both under their limits
    // and the point before it lies under edge_below.
    double target_below;
    double measured_below;
    double edge_below;
};

struct rolloff_score {
    double sum_sq = 0.0;
    double sum_abs = 0.0;
    std::size_t count = 0;
    double largest = 0.0;
};

// Works in two passes per curve: the first moves the edge up past quiet points and stores
// corrections, the second sums from the final edge. The edge carries over from one curve to the
// next, so the order of the curves matters, and targets[c] must share the axis of curves[c].
rolloff_score score_rolloff(const std::vector<CCurve*>& curves, const std::vector<CCurve>& targets, double edge,
                            double hi, const rolloff_thresholds& th) {
    rolloff_score s;
    double e = edge;
    for (std::size_t c = 0; c < curves.size(); ++c) {
        const CCurve& m = *curves[c];
        const CCurve& t = targets[c];
        std::vector<double> stored;
        for (std::size_t i = 0; i < m.size(); ++i) {
            const double x = m.x()[i];
            if (!(e <= x && x <= hi)) continue;
            const double prev = i > 0 ? m.x()[i - 1] : e;
            // On an ascending axis e2 equals prev only until a point is kept. After that e stays
            // behind prev, so a later dip is scored, not skipped.
            const double e2 = std::min(e, prev);
            if (t.a()[i] < th.target_below && m.a()[i] < th.measured_below && e2 < th.edge_below && i > 0 &&
                e2 == prev) {
                e = x;
            } else {
                // Boost is limited to 12 dB so a deep notch cannot rule the sums; cuts keep their
                // full size.
                stored.push_back(std::min(t.a()[i] - m.a()[i], 12.0));
                e = e2;
            }
        }
        // The final edge is usually the point just before the first kept one, so this pass can
        // meet one point more than was stored, which adds a zero correction. With points 28, 31,
        // 34 and 37 Hz, edge 30 and 31 skipped, e ends at 31: two corrections are stored and the
        // count is 3.
        std::size_t k = 0;
        for (std::size_t i = 0; i < m.size(); ++i) {
            const double x = m.x()[i];
            if (!(e <= x && x <= hi)) continue;
            const double v = k < stored.size() ? stored[k] : 0.0;
            ++k;
            s.sum_sq += v * v;
            s.sum_abs += std::fabs(v);
            ++s.count;
            s.largest = std::max(s.largest, v);
        }
    }
    return s;
}

// The candidate nearest to f, the first on ties.
freq_t nearest(const std::vector<freq_t>& candidates, double f) {
    freq_t best = candidates.front();
    double dist = std::fabs(best - f);
    for (freq_t c : candidates) {
        const double d = std::fabs(static_cast<double>(c) - f);
        if (d < dist) {
            dist = d;
            best = c;
        }
    }
    return best;
}

freq_t round_hz(double f) { return f > 0.0 ? static_cast<freq_t>(std::lround(f)) : 0; }


// ---- a speaker's crossover, when it is bass-managed ----

struct curve_peak {
    double level = -BIG;
    double frequency = 0.0;
};

// The loudest point of the curves from 20 Hz up to 2 kHz (the first on ties).
curve_peak speaker_peak(const std::vector<CCurve*>& curves) {
    curve_peak peak;
    for (const CCurve* c : curves) {
        if (c->empty()) continue;
        for (std::size_t i = c->index().GetClosestIndex(20); i < c->size() && c->x()[i] < 2000.0; ++i) {
            if (c->a()[i] > peak.level) {
                peak.level = c->a()[i];
                peak.frequency = c->x()[i];
            }
        }
    }
    return peak;
}

// Where the curves have fallen 18 dB below their peak; at least 20 Hz.
double speaker_low_cut(const std::vector<CCurve*>& curves, const curve_peak& peak) {
    double lc = 20.0;
    for (CCurve* c : curves) lc = std::max(lc, c->CalcLowCutoff(peak.frequency, peak.level - 18.0));
    return lc;
}

struct crossover_score {
    double avg;    // the weighted mean correction
    double score;  // avg, raised for high crossovers and for matches that need much boost
};

// Lays a trial target for one crossover over each curve and averages the size of the corrections,
// weighted towards the pass band and towards missing level. The penalty then works on that mean as
// a factor, so it grows with the mismatch.
crossover_score score_crossover(freq_t f_c, const std::vector<CCurve*>& curves, double lc, double level,
                                const advanced_room_curve_t& room, double fs) {
    using namespace target_filters;
    const double fc = f_c;
    // The range starts at lc, but no higher than fc / 2 and no lower than fc / 10. For fc = 80 and
    // lc = 60 it runs from 40 to 400 Hz; with lc = 30 it starts at 30.
    const double lo = std::max(std::min(fc / 2.0, lc), fc / 10.0);
    const double hi = static_cast<double>(std::max<freq_t>(4 * f_c, 400));
    double sum_w = 0.0, sum_wv = 0.0, max_v = 0.0, max_wv = 0.0, a10 = 0.0;
    for (const CCurve* c : curves) {
        CCurve target = unit_on(*c);
        // One section is enough here: MakeTarget cascades two, and ApplyBassManagerToMeasured puts
        // one on the measurement, so in dB one of them cancels in the correction.
        crossover_high_pass(fc, fs).GetResponse(target);
        const double g = apply_room_shape(target, room, fs);
        const double o = to_db(std::exp(level * DB_TO_RMS_FAC) / g);
        std::vector<double> raw;
        for (std::size_t i = 0; i < c->size(); ++i) {
            const double x = c->x()[i];
            if (x < lo || x > hi) continue;
            const double corr = (target.a()[i] + o) - c->a()[i];
            raw.push_back(corr);
            double v = std::min(corr, 12.0);
            const double t = target.a()[i];
            // Weight 1 where the target sits at 0 dB, falling with distance from it: a target of
            // -24 dB gives about 0.25.
            double w = std::pow(10.0, -std::fabs(t) / 40.0);
            // Missing level costs more below the crossover: a boost of 9 dB adds 3 to the weight
            // here, but 1 from fc up to 200 Hz.
            if (x < fc && v > 3.0) w += (v - 3.0) / 2.0;
            if (x >= fc && x < 200.0 && v > 6.0) w += (v - 6.0) / 3.0;
            // Cuts are limited after the weights are set, to 9 dB above fc and 18 dB at or below
            // it, so a strong resonance cannot swamp the mean.
            v = std::max(v, x > fc ? -9.0 : -18.0);
            sum_w += w;
            sum_wv += std::fabs(v) * w;
            max_v = std::max(max_v, v);
            max_wv = std::max(max_wv, w * v);
        }
        // The largest mean of ten consecutive corrections.
        for (std::size_t s = 0; s + 11 <= raw.size(); ++s) {
            // A mean over ten neighbours tells a broad lack of level from a narrow notch: one 30
            // dB dip among zeros gives 3, under the 7 dB tested later.
            double sum = 0.0;
            for (std::size_t j = s; j < s + 10; ++j) sum += raw[j];
            a10 = std::max(a10, sum / 10.0);
        }
    }
    // With no point in range this is 0 / 0, a NaN, which loses the comparisons in
    // choose_crossover.
    const double avg = sum_wv / sum_w;
    const double h = max_wv / 2.0;
    // No surcharge up to 120 Hz, then a linear rise to 20 percent at 240 Hz; fc = 180 gives 0.1.
    double p = fc > 120.0 ? 0.2 * std::min((fc - 120.0) / 120.0, 1.0) : 0.0;
    // Needs both a broad lack of level and a strong single need. For fc = 180, a10 = 8, max_v = 11
    // and h = 6 the factor is max(0.5, -1.17) = 0.5, so p = (0.1 + 0.4) * 0.5 = 0.25 and the mean
    // rises by a quarter.
    if (a10 > 7.0 && h > 3.0 && (max_v > 8.0 || h > 10.0)) {
        p = (p + 0.4) * std::min(std::max((max_v - 8.0) / 6.0, (h / 2.0 - 10.0) / 6.0), 1.0);
    }
    return {avg, (1.0 + p) * avg};
}

// The candidate with the lowest score; the one with the lowest mean when no score is a number.
freq_t choose_crossover(const std::vector<freq_t>& candidates, const std::vector<CCurve*>& curves, double lc,
                        double level, const advanced_room_curve_t& room, double fs) {
    // The strict comparisons keep the earlier candidate on a tie. 80 Hz is returned when neither
    // score nor mean is ever a number, as when no curve has points in range.
    double best_score = BIG;
    double best_avg = BIG;
    bool have_score = false;
    freq_t best_fx = 80;
    freq_t avg_fx = 80;
    for (freq_t f_c : candidates) {
        const crossover_score s = score_crossover(f_c, curves, lc, level, room, fs);
        if (s.score < best_score) {
            best_score = s.score;
            best_fx = f_c;
            have_score = true;
        }
        if (s.avg < best_avg) {
            best_avg = s.avg;
            avg_fx = f_c;
        }
    }
    return have_score ? best_fx : avg_fx;
}

// ---- a speaker that may play full range ----

struct full_range_points {
    double f1 = 0.0;  // the lowest candidate where every curve is above level - X
    double f2 = 0.0;  // the lowest where every curve is above level
};

// Takes the lowest passing candidate for each curve, then the highest of these over the curves, so
// the weakest one decides: if one curve passes at 15 Hz and another first at 40 Hz, f1 is 40. The
// candidates may come in any order. With none, both points are 0.
full_range_points find_full_range_points(const std::vector<freq_t>& candidates, const std::vector<CCurve*>& curves,
                                         double level, double X, AutoDetector::search_log* log) {
    double f_max = 0.0;
    for (freq_t c : candidates) f_max = std::max(f_max, static_cast<double>(c));
    full_range_points points;
    for (const CCurve* c : curves) {
        // The highest candidate stands for not found, so it is never tested itself.
        double f1 = f_max, f2 = f_max;
        for (freq_t cand : candidates) {
            if (cand >= f_max) continue;
            const double v = level_at(*c, cand);
            if (v > level - X && cand < f1) {
                f1 = cand;
                QOR_SEARCH_LOG(log, "Found {:.1f} dB point @ {:.1f} Hz", X, f1);
            }
            if (v > level && cand < f2) {
                f2 = cand;
                QOR_SEARCH_LOG(log, "Found {:.1f} dB point @ {:.1f} Hz", 0.0, f2);
            }
        }
        points.f1 = std::max(points.f1, f1);
        points.f2 = std::max(points.f2, f2);
    }
    return points;
}

// The Butterworth order (1 to 6) of the natural roll-off at fx that the curves follow best.
int fit_roll_off_order(freq_t fx, const std::vector<CCurve*>& curves, double level, const advanced_room_curve_t& room,
                       double f1, double fs) {
    using namespace target_filters;
    const double edge = std::max(fx / SQRT2, 15.0);
    const double hi = std::min({fs / 2.0, 1000.0, 2.0 * fx});
    auto_detector_detail::roll_off_order_choice choice;
    for (int n = 1; n <= 6; ++n) {
        std::vector<CCurve> targets;
        for (const CCurve* c : curves) {
            CCurve t = unit_on(*c);
            HpButerworthFilter(fx, static_cast<std::uint32_t>(n)).GetResponse(t);
            const double g = apply_room_shape(t, room, fs);
            t.Mult(std::exp(level * DB_TO_RMS_FAC) / g, 0.0);
            t.ToDbPolar();
            targets.push_back(std::move(t));
        }
        // The skip limit follows f1 and not fx. If a hint has pulled fx down to 40 while f1 is 60,
        // quiet points may be passed over until the point before them reaches about 42 Hz.
        const rolloff_score s = score_rolloff(curves, targets, edge, hi, {level - 5.0, level - 4.0, f1 / SQRT2});
        choice.offer(n, s.sum_sq / static_cast<double>(s.count), s.largest);
    }
    return choice.chosen();
}

// ---- the top roll-off, for every speaker ----

// The quality whose roll-off the curves follow best from 3 kHz up, among those that need no
// more than 6 dB of boost; the best of the others when none does. `qualities` is not empty.
double fit_top_roll_off(const std::vector<double>& qualities, const std::vector<CCurve*>& curves, double level,
                        double fs) {
    using namespace target_filters;
    // Two winners are tracked so that a quality needing too much boost cannot displace an
    // acceptable one, however good its score.
    double best_ok = BIG, best_other = BIG;
    bool found_ok = false;
    double chosen = qualities.front();
    double remembered = qualities.front();
    const double top = std::min(fs / 2.0 - 1.0, 21000.0);
    for (double q : qualities) {
        const CBiquad lpq = top_roll_off(q);
        const double o = level - to_db(lpq.getGainAt(0.0));
        double sum = 0.0, sum_w = 0.0, largest = 0.0;
        for (const CCurve* c : curves) {
            if (c->empty()) continue;
            CCurve t = unit_on(*c);
            lpq.GetResponse(t);
            t.ToDbPolar();
            // Points are weighted against the loudest one in the range, so one 20 dB below it
            // counts a tenth and a top end that has already fallen off hardly matters.
            const double ref = c->a()[c->GetPositionOfMaxInRange(3000.0, fs / 2.0 - 1.0)];
            for (std::size_t i = 0; i < c->size(); ++i) {
                const double x = c->x()[i];
                if (x < 3000.0 || x >= top) continue;
                const double corr = (t.a()[i] + o) - c->a()[i];
                const double w = std::pow(10.0, (c->a()[i] - ref) / 20.0);
                sum += w * corr * corr;
                sum_w += w;
                largest = std::max(largest, corr);
            }
        }
        const double score = sum / sum_w;
        if (largest <= 6.0) {
            if (score < best_ok) {
                best_ok = score;
                chosen = q;
                found_ok = true;
            }
        } else if (score < best_other) {
            best_other = score;
            remembered = q;
        }
    }
    return found_ok ? chosen : remembered;
}

#undef QOR_SEARCH_LOG

}  // namespace

// Sends the stored lines with their own source positions. The list is not cleared, so a second
// call repeats them.
void AutoDetector::search_log::write() const {
    const auto logger = LOG_OPTIMIZER.get();
    for (const line& l : lines) {
        logger->log(spdlog::source_loc{l.file, l.source_line, l.function}, spdlog::level::info,
                    spdlog::string_view_t(l.text));
    }
}

// Without `alternative` the speaker is treated as bass-managed and gets the best-scoring
// crossover; with it, the curves decide between full range and a natural roll-off of fitted order.
// The quality for the top end is chosen last and does not depend on either result.
speaker_info_t AutoDetector::OptSpkr(const std::vector<freq_t>& candidates, std::vector<double> qualities,
                                     const std::vector<CCurve*>& curves, double level, bool alternative,
                                     advanced_room_curve_t room, freq_t max_eq, const freq_t* hint,
                                     search_log* log) const {
    speaker_info_t result{80, speaker_info_t::small, 30.0, max_eq};
    for (CCurve* c : curves) c->ToDbPolar();

    if (!alternative) {
        const double lc = speaker_low_cut(curves, speaker_peak(curves));
        if (!candidates.empty()) {
            result.fx = choose_crossover(candidates, curves, lc, level, room, fs);
            result.high_pass_order = speaker_info_t::small;
            // The hint pulls by the geometric mean: 80 with a hint of 120 gives about 98, and the
            // candidate nearest to that is taken, so the result remains one of the list.
            if (hint != nullptr) result.fx = nearest(candidates, std::sqrt(static_cast<double>(result.fx) * *hint));
        }
    } else {
        // Room gain raises the target's bass, so the bar rises too: a gain of 2 dB makes X 1, and
        // the curves must exceed level - 1.
        const full_range_points points =
            find_full_range_points(candidates, curves, level, 3.0 - room.room_gain_level, log);
        // The exact comparison works because f1 is copied from a candidate without arithmetic. It
        // can hold only if 15 is among the candidates.
        if (points.f1 == 15.0 && points.f2 < FULL_RANGE_LIMIT && !candidates.empty()) {
            result.fx = candidates.front();
            result.high_pass_order = speaker_info_t::flat;
        } else {
            result.fx = round_hz(points.f1);
            if (hint != nullptr && !candidates.empty()) result.fx = nearest(candidates, std::sqrt(*hint * points.f1));
            const int n = fit_roll_off_order(result.fx, curves, level, room, points.f1, fs);
            // The speaker enum holds order n as n + 1; MakeTarget and OptRoomCurve subtract the
            // one again.
            result.high_pass_order = static_cast<speaker_info_t::order_t>(n + 1);
        }
    }

    if (!qualities.empty()) result.low_pass_q = fit_top_roll_off(qualities, curves, level, fs);
    return result;
}

// Works in stages that depend on each other: the measured peak and usable band, then the
// crossover, then the low points searched under half of it, and last the order of the roll-off. A
// subwoofer found to be full range returns before the order fit.
subwoofer_info_t AutoDetector::OptSub(const std::vector<freq_t>& candidates, const std::vector<CCurve*>& curves,
                                      double level) const {
    using namespace target_filters;
    for (CCurve* c : curves) c->ToDbPolar();
    subwoofer_info_t result{120, subwoofer_info_t::flat, 0, 0};

    double e_p = -BIG;
    double f_p = 0.0;
    bool found = false;
    for (const CCurve* c : curves) {
        for (std::size_t i = 0; i < c->size(); ++i) {
            if (c->x()[i] > 20.0 && c->a()[i] > e_p) {
                e_p = c->a()[i];
                f_p = c->x()[i];
                found = true;
            }
        }
    }
    if (!found) f_p = std::sqrt(20.0 * fs / 2.0);
    double lo = 20.0, hi = fs / 2.0;
    for (CCurve* c : curves) {
        lo = std::max(lo, c->CalcLowCutoff(f_p, e_p - 18.0));
        hi = std::min(hi, c->CalcHiCutoff(f_p, e_p - 18.0));
    }

    const double L_gain = std::exp(level * DB_TO_RMS_FAC);
    // The 4th-order crossover low-pass at P on the curve's axis, at the level, dB-polar.
    auto crossover_target = [&](const CCurve& c, double P) {
        CCurve t = unit_on(c);
        const CBiquad lp = crossover_low_pass(P, fs);
        lp.ApplyResponseTo(t);
        lp.ApplyResponseTo(t);
        const double g0 = safe_gain(lp.getGainAt(0.0));
        t.Mult(L_gain / (g0 * g0), 0.0);
        return t;
    };

    if (!candidates.empty()) {
        const double f_prime = std::min(f_p / QUARTER_OCTAVE, std::sqrt(lo * hi));
        double best_taken = BIG, best_any = BIG;
        freq_t taken = 0, any = candidates.front();
        bool have_taken = false;
        for (freq_t cand : candidates) {
            const double P = cand;
            // The range spans at least an octave on each side of P and stretches to f_prime if
            // that lies outside: P = 80 and f_prime = 30 give 30 to 160 Hz.
            const double b_lo = std::min(f_prime, P / 2.0), b_hi = std::max(f_prime, 2.0 * P);
            double sum = 0.0, sum_w = 0.0, max_c = 0.0, max_wc = 0.0;
            for (const CCurve* c : curves) {
                CCurve t = crossover_target(*c, P);
                t.ToDbPolar();
                for (std::size_t i = 0; i < c->size(); ++i) {
                    const double x = c->x()[i];
                    if (x < b_lo || x > b_hi) continue;
                    const double raw = t.a()[i] - c->a()[i];
                    const double corr = std::min(raw, 10.0);
                    const double w = std::pow(10.0, t.a()[i] / 40.0);
                    sum += w * corr * corr;
                    sum_w += w;
                    // The acceptance test looks at what the match really needs, before the limit.
                    max_c = std::max(max_c, raw);
                    max_wc = std::max(max_wc, w * raw);
                }
            }
            const double score = sum / sum_w;
            // A candidate is taken if its weighted need stays within 5 dB or its plain need within
            // 10 dB; `any` remembers the best score regardless, for when none passes.
            if (score < best_taken && (max_wc <= 5.0 || max_c <= 10.0)) {
                best_taken = score;
                taken = cand;
                have_taken = true;
            }
            if (score < best_any) {
                best_any = score;
                any = cand;
            }
        }
        result.fx = have_taken ? taken : any;
    }

    const double fx = result.fx;
    const double s = std::max(25.0, fx / 2.0);
    double F1 = curves.empty() ? s : 0.0, F2 = curves.empty() ? s : 0.0;
    for (const CCurve* c : curves) {
        double f1 = s, f2 = s;
        bool got1 = false, got2 = false;
        // Whole 1 Hz steps from 15 are exact in a double, so the later test F1 == 15.0 means that
        // the first step passed for each curve.
        for (double f = 15.0; f < fx / 2.0 && !(got1 && got2); f += 1.0) {
            const double v = level_at(*c, f);
            if (!got1 && v > level - 3.0) {
                f1 = f;
                got1 = true;
                QOR_LOG_INFO(LOG_OPTIMIZER, "Found {:.1f} dB point for sub @ {:.1f} Hz", 3.0, f);
            }
            if (!got2 && v > level) {
                f2 = f;
                got2 = true;
                QOR_LOG_INFO(LOG_OPTIMIZER, "Found {:.1f} dB point for sub @ {:.1f} Hz", 0.0, f);
            }
        }
        F1 = std::max(F1, f1);
        F2 = std::max(F2, f2);
    }
    if (F2 < FULL_RANGE_LIMIT && F1 == 15.0) {
        result.high_pass_order = subwoofer_info_t::flat;
        result.high_pass_freq = 15;
        result.min_eq_freq = round_hz(F2);
        return result;
    }

    const freq_t R = round_hz(F1);
    result.high_pass_freq = R;
    // A quarter octave under the roll-off, but not below 15 Hz: R = 30 gives 25.
    result.min_eq_freq = round_hz(std::max(R / QUARTER_OCTAVE, 15.0));
    const double edge = std::max(R / SQRT2, 15.0);
    auto_detector_detail::roll_off_order_choice choice;
    for (int n = 1; n <= 15; ++n) {
        std::vector<CCurve> targets;
        for (const CCurve* c : curves) {
            CCurve t = crossover_target(*c, fx);
            HpButerworthFilter(R, static_cast<std::uint32_t>(n)).ApplyResponseTo(t);
            targets.push_back(std::move(t));
        }
        const rolloff_score sc = score_rolloff(curves, targets, edge, fx, {level - 6.0, level - 4.0, R / SQRT2});
        choice.offer(n, sc.sum_abs / static_cast<double>(sc.count), sc.largest);
    }
    result.high_pass_order = static_cast<subwoofer_info_t::order_t>(choice.chosen());
    return result;
}

// Sets just the room gain level; the other fields keep their defaults. infos[i] must describe
// curves[i], and empty or unequal lists return the defaults.
advanced_room_curve_t AutoDetector::OptRoomCurve(const std::vector<CCurve*>& curves, std::vector<speaker_info_t> infos,
                                                 double level) const {
    using namespace target_filters;
    advanced_room_curve_t result;
    if (curves.empty() || infos.size() != curves.size()) return result;
    for (CCurve* c : curves) c->ToDbPolar();

    // Each trial level is scored on the points of every curve between its floor and 500 Hz, one
    // curve after another. Every operation on a trial is point by point, so a trial holds only
    // those points; and each level keeps a sum of its own, so the curves can be the outer loop
    // (the filters' cached terms then stay on one axis for all the levels) while every sum still
    // adds the same terms in the same order.
    constexpr int STEPS = 49;
    std::vector<double> sums(STEPS, 0.0);
    std::vector<std::size_t> counts(STEPS, 0);
    std::vector<double> xs, measured;
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const CCurve& m = *curves[i];
        const speaker_info_t& info = infos[i];
        const freq_t floor_fx = info.high_pass_order == speaker_info_t::flat ? 0 : info.fx;
        const double from = std::max(15.0, static_cast<double>(floor_fx / 2));
        xs.clear();
        measured.clear();
        for (std::size_t k = 0; k < m.size(); ++k) {
            const double x = m.x()[k];
            if (x < from || x > 500.0) continue;
            xs.push_back(x);
            measured.push_back(m.a()[k]);
        }
        if (xs.empty()) continue;
        const std::vector<double> ones(xs.size(), 1.0);
        const CCurve unit(xs.size(), CINDX_FREQUENCY, CVECT_POLAR, ones.data(), nullptr, xs.data());
        for (int step = 0; step < STEPS; ++step) {
            const double d = step * 0.125;
            const CBiquad shelf = low_shelf(200.0, d, fs);
            CCurve trial = unit;
            shelf.ApplyResponseTo(trial);
            // Collects the gains at fs/2 that the filters leave, so the trial can be brought to 0
            // dB there. The Butterworth branch adds nothing to it.
            double g = safe_gain(shelf.getGainAt(fs / 2.0));
            if (info.high_pass_order != speaker_info_t::flat) {
                if (info.high_pass_order >= speaker_info_t::order_1) {
                    HpButerworthFilter(info.fx, static_cast<std::uint32_t>(info.high_pass_order - 1))
                        .ApplyResponseTo(trial);
                } else {
                    const CBiquad hp = crossover_high_pass(info.fx, fs);
                    hp.ApplyResponseTo(trial);
                    g *= safe_gain(hp.getGainAt(fs / 2.0));
                }
            }
            trial.Mult(1.0 / g, 0.0);
            trial.ToDbPolar();
            for (std::size_t k = 0; k < xs.size(); ++k) {
                // Points where the speaker is meant to be more than 12 dB down say little about
                // room gain and are left out, so the counts can differ between levels.
                if (trial.a()[k] < -12.0) continue;
                const double e = trial.a()[k] + level - measured[k];
                sums[static_cast<std::size_t>(step)] += e * e;
                ++counts[static_cast<std::size_t>(step)];
            }
        }
    }

    double best = BIG;
    for (int step = 0; step < STEPS; ++step) {
        const double sum = sums[static_cast<std::size_t>(step)];
        const std::size_t count = counts[static_cast<std::size_t>(step)];
        if (sum == 0.0 || count == 0) continue;
        const double d = step * 0.125;
        const double mean = sum / static_cast<double>(count);
        // Favours 3 dB, and more so from below: the mean is multiplied by 1.33 at 0 dB, 1 at 3 dB
        // and 1.1 at 6 dB.
        const double score = d < 3.0 ? mean * (1.0 + (3.0 - d) / 9.0) : mean * (1.0 + (d - 3.0) / 30.0);
        if (score < best) {
            best = score;
            result.room_gain_level = d;
        }
    }
    return result;
}

}  // namespace qor
