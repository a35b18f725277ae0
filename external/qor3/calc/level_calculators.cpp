/*
 * Measures how loud each speaker plays, picks a common reference level and derives the trim that
 * brings each speaker to it. Pool tasks write the measured levels into slots of a result table
 * filled beforehand; the reference is computed only after the wait, since it needs them all.
 * fill_missing_levels reuses known levels and measures the rest, carrying over earlier changes to
 * the trims. The balance classes then apply the stored offsets to the curves.
 */
#include "calc/level_calculators.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "dsp/curve_writer.h"
#include "dsp/dsp_constants.h"

namespace qor::calculations {

// With 2 steps per dB, 3.3 dB becomes 6.6 steps, rounds to 7 and returns 3.5. A step count that is
// not positive falls back to whole dB.
double round_to_step(double db, double steps_per_db) {
    const double k = steps_per_db > 0.0 ? steps_per_db : 1.0;
    return static_cast<double>(std::lround(db * k)) / k;
}

namespace {

// The limit must not be negative, as std::clamp needs its lower bound at or below the upper one.
double clamp_trim(double db, double limit) { return std::clamp(db, -limit, limit); }

// An empty reference list means that every speaker counts.
bool counts(const target_capabilities& caps, speaker const* spkr) {
    return caps.reference_speakers.empty() ||
           std::find(caps.reference_speakers.begin(), caps.reference_speakers.end(), spkr) !=
               caps.reference_speakers.end();
}

}  // namespace

void speaker_level_helper::operator()(CCurve& curve, speaker_profile const* profile, speaker const* spkr,
                                      double& level) const {
    const auto [lo, hi] = spkr->sensitivity_range();
    double g = curve.CalcSensitivity(lo, hi);
    // Written as a negated comparison so that NaN is caught along with zero and negative values;
    // the logarithm below then stays finite.
    if (!(g > 0.0)) g = 1e-40;
    const double db = std::log(g) * RMS_TO_DB_FAC;
    // An implausible level is logged and its curve written out, but the level is still stored and
    // used.
    if (db < -50.0 || db > 140.0) {
        QOR_LOG_ERROR(logger, "got weird level in sensitivty meas for {}[{}] level = {}", profile->name(),
                      spkr->name(), db);
        curve.SetText("bad level");
        CCurveWriter::default_writer->Write(curve);
    }
    QOR_LOG_INFO(logger, "{}[{}] level = {}", profile->name(), spkr->name(), db);
    level = db;
}

double get_reference_level(const qor::mini_pals::logging::LocalLogger& logger, const target_capabilities& caps,
                           const dictionary<speaker const*, reference_level_t>& speakers,
                           speaker_profile const* profile) {
    double lo = 1e300, hi = -1e300;
    bool any = false;
    for (const auto& [spkr, level] : speakers) {
        if (!counts(caps, spkr)) continue;
        any = true;
        lo = std::min(lo, level.db_spl);
        hi = std::max(hi, level.db_spl);
        QOR_LOG_INFO(logger, "{} min = {}, max = {}", profile->name(), lo, hi);
    }
    QOR_LOG_INFO(logger, "Final {} min = {}, max = {}", profile->name(), lo, hi);
    if (!any) {
        // Nothing to balance against: aim at the level the device is calibrated to rather than
        // at the empty band's meaningless extremes.
        QOR_LOG_INFO(logger, "{} has no speaker counting for the reference; using {} dB", profile->name(),
                     caps.reference_level_db);
        return caps.reference_level_db;
    }
    // In this mode the calibrated level R is kept only if half the trim limit exceeds half the
    // spread plus the middle's distance from R plus 1 dB. With R = 75 and levels from 70 to 76,
    // the need is 3 + 2 + 1 = 6: a limit of 20 gives 10 and keeps 75, while a limit of 10 gives 5
    // and falls back to the middle, 73.
    if (caps.level_mode == 1) {
        const double mid = (lo + hi) / 2.0;
        const double R = caps.reference_level_db;
        const double T = caps.trim_limit_db;
        if (0.5 * T > 0.5 * std::fabs(lo - hi) + std::fabs(mid - R) + 1.0) return R;
        const double ref = round_to_step(mid, caps.level_steps_per_db);
        QOR_LOG_INFO(logger,
                     "{} has been calibrated to {} dB SPL because 75 dB reference could not be set with your "
                     "amp/speaker/room combination.",
                     profile->name(), ref);
        return ref;
    }
    // In the other modes the quietest counting speaker sets the reference, so the counting
    // speakers are only turned down, never up.
    return lo;
}

levels_t levels::operator()(speaker_curves& curves, speaker_profile const* profile) {
    levels_t result;
    // All slots are inserted before the first task is posted, because the tasks hold references
    // into this table.
    for (const auto& entry : curves) result.speaker_level.insert({entry.first, reference_level_t{}});
    for (auto& [spkr, curve] : curves) {
        chain_helper<speaker_level_helper>(curve, profile, spkr, result.speaker_level.at(spkr).db_spl);
    }
    waiter.wait();
    const double ref = get_reference_level(logger, capabilities, result.speaker_level, profile);
    result.reference_level = {ref, 0.0};
    for (auto& [spkr, level] : result.speaker_level) {
        // For a reference of 72, a level of 74.3 and 2 steps per dB, -2.3 rounds to -2.5 and is
        // then held to the trim limit.
        level.db_offset =
            clamp_trim(round_to_step(ref - level.db_spl, capabilities.level_steps_per_db), capabilities.trim_limit_db);
    }
    return result;
}

double levels::operator()(const levels_t& lv, speaker const* spkr) const {
    const double db = lv.reference_level.db_spl + lv.reference_level.db_offset - lv.speaker_level.at(spkr).db_spl;
    return clamp_trim(round_to_step(db, capabilities.level_steps_per_db), capabilities.trim_limit_db);
}

levels_t fill_missing_levels::operator()(const levels_t& old, speaker_curves& curves, speaker_profile const* profile) {
    levels_t result;
    result.reference_level = old.reference_level;
    // The curves decide which speakers appear in the result; a speaker known only to the old
    // levels is dropped.
    for (const auto& entry : curves) result.speaker_level.insert({entry.first, reference_level_t{}});
    for (auto& [spkr, level] : result.speaker_level) {
        auto known = old.speaker_level.find(spkr);
        if (known != old.speaker_level.end()) {
            level.db_spl = known->second.db_spl;
        } else {
            chain_helper<speaker_level_helper>(curves.at(spkr), profile, spkr, level.db_spl);
        }
    }
    waiter.wait();
    const double ref = get_reference_level(logger, capabilities, result.speaker_level, profile);
    result.reference_level = {ref, old.reference_level.db_offset};
    const double k = capabilities.level_steps_per_db;
    for (auto& [spkr, level] : result.speaker_level) level.db_offset = round_to_step(ref - level.db_spl, k);
    for (const auto& [spkr, old_level] : old.speaker_level) {
        auto slot = result.speaker_level.find(spkr);
        if (slot == result.speaker_level.end()) continue;
        const double would = round_to_step(old.reference_level.db_spl - old_level.db_spl, k);
        QOR_LOG_INFO(logger, "would_have_chosen: {}", would);
        // The part of the old offset that differs from the computed one is kept on top of the new
        // offset. With an old reference of 75, a level of 78 and an offset of -1, the computed
        // value was -3 and the adjustment is 2; a new reference of 74 gives -4 + 2 = -2.
        const double adjustment = old_level.db_offset - would;
        QOR_LOG_INFO(logger, "adjustment: {}", adjustment);
        slot->second.db_offset += adjustment;
    }
    return result;
}

profile_levels fill_missing_levels::operator()(const profile_levels& lv, profile_curves& curves) {
    profile_levels result;
    for (auto& [profile, table] : curves) {
        auto known = lv.find(profile);
        // A profile without earlier levels starts from an empty set, so all its speakers are
        // measured.
        const levels_t old = known == lv.end() ? levels_t{} : known->second;
        fill_missing_levels step(args());
        result.insert_or_assign(profile, step(old, table, profile));
    }
    return result;
}

CCurve balance_one::operator()(const CCurve& curve, double db) const {
    CCurve result = curve;
    // Turns the dB offset into the linear factor that Mult takes, so the gain has to be applied
    // before the conversion to dB.
    result.Mult(std::exp(db * DB_TO_RMS_FAC), 0.0);
    result.ToDbPolar();
    return result;
}

speaker_curves balance_all::operator()(const speaker_curves& curves, const levels_t& lv, speaker_profile const*) {
    return chain_on_each_with<CCurve>(curves, [this, &lv](worker_threadpool_waiter<CCurve>& results, speaker const* spkr,
                                                           const CCurve& curve) {
        const double offset = lv.speaker_level.at(spkr).db_offset;
        // Copies, not references: the locals end before the task runs.
        chain_on<balance_one>(results, curve, double{offset});
    });
}

profile_curves balance_all::operator()(const profile_curves& curves, const profile_levels& lv) {
    return chain_on_each_with<speaker_curves>(
        curves, [this, &lv](worker_threadpool_waiter<speaker_curves>& results, speaker_profile const* profile,
                            const speaker_curves& table) {
            const levels_t& mine = lv.at(profile);
            // The cast makes the key a temporary, which the task stores by value, as the parameter
            // ends before the task runs. The table and levels stay references to the caller's
            // data, which outlives the fan-out.
            chain_on<balance_all>(results, table, mine, static_cast<speaker_profile const*>(profile));
        });
}

}  // namespace qor::calculations
