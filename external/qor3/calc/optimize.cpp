#include "calc/optimize.h"

#include <cmath>
#include <variant>

#include "calc/optimize_speaker.h"
#include "calc/optimizer/optimizer.h"

namespace qor::calculations {

namespace {
double calculation_fs(const target_capabilities& caps) { return caps.getCalculationFs()->hz(); }
}  // namespace

double improvement_percent(double initial, double final_error) {
    if (!(initial != 0.0)) return 0.0;
    return std::floor(10.0 * 100.0 * (initial - final_error) / initial) / 10.0;
}

equalization_result optimize::operator()(const speaker_curves& curves, const frequency_range_t& eq_range,
                                         const levels_t& lv, const customization_info& customization,
                                         speaker_profile const* profile) {
    const double fs = calculation_fs(capabilities);
    equalization_result out;
    {
        worker_threadpool_waiter<optimize_speaker::result> results(pool());
        for (const auto& [spkr, curve] : curves) {
            speaker_combination const* group = spkr->combination();
            const auto configuration = spkr->extra_optimization_configuration();
            const auto biquads = static_cast<std::uint32_t>(
                context.get_biquad_count(profile, spkr, capabilities.biquads_per_channel));
            // A missing group throws here; the waiter's destructor first waits for the tasks
            // already posted.
            if (spkr->isSub()) {
                optimize_speaker::optimization_payload<subwoofer_info_t> p{
                    &customization.subwoofer_combination_infos.at(group), &curve, configuration, biquads, spkr,
                    lv.reference_level.db_spl, lv.reference_level.db_offset, customization.room_curve, eq_range, fs};
                chain_on<optimize_speaker>(results, std::move(p));
            } else {
                optimize_speaker::optimization_payload<speaker_info_t> p{
                    &customization.speaker_combination_infos.at(group), &curve, configuration, biquads, spkr,
                    lv.reference_level.db_spl, lv.reference_level.db_offset, customization.room_curve, eq_range, fs};
                chain_on<optimize_speaker>(results, std::move(p));
            }
        }
        for (auto& r : results.get_results()) {
            out.rms_error_initial += r.error_initial * r.error_initial;
            out.rms_error_final += r.error_final * r.error_final;
            QOR_LOG_INFO(logger, "After optimizing '{} {}' @ {} Hz, error improved from {:.4f} to {:.4f}.",
                         profile->name(), r.spkr->name(), fs, r.error_initial, r.error_final);
            out.equalizations.insert_or_assign(r.spkr, std::move(r.equalization));
            out.final_targets.insert_or_assign(r.spkr, std::move(r.final_target));
        }
    }
    const std::size_t n = out.equalizations.size();
    out.rms_error_initial = n == 0 ? 0.0 : std::sqrt(out.rms_error_initial / static_cast<double>(n));
    out.rms_error_final = n == 0 ? 0.0 : std::sqrt(out.rms_error_final / static_cast<double>(n));
    QOR_LOG_INFO(logger,
                 "After optimizing {} @ {} Hz, overall RMS error improved from {:.4f} to {:.4f} ({:.1f}% improvement)",
                 profile->name(), fs, out.rms_error_initial, out.rms_error_final,
                 improvement_percent(out.rms_error_initial, out.rms_error_final));
    return out;
}

rate_equalizations optimize_all::operator()(const equalization_result& result, speaker_profile const*) const {
    const double fs = calculation_fs(capabilities);
    Optimizer optimizer(fs);
    rate_equalizations out;
    for (const auto& [spkr, eq] : result.equalizations) {
        auto& per_rate = out[spkr];
        for (sampling_frequency const* rate : capabilities.sampling_frequencies) {
            optimizer.SetFS(fs);
            optimizer.set_eq(eq);
            const std::size_t dropped = optimizer.ChangeFS(rate->hz());
            if (dropped > 0) {
                QOR_LOG_INFO(logger,
                             "'{}' @ {} Hz: {} section(s) resonating at or above the Nyquist frequency became "
                             "pass-through; the equaliser's DC level is kept",
                             spkr->name(), rate->hz(), dropped);
            }
            per_rate.insert_or_assign(rate, channel_equalization_t{});
            per_rate.at(rate) = optimizer.get_eq();
        }
    }
    return out;
}

speaker_curves equalizer::operator()(const equalization_result& result) const {
    Optimizer optimizer(calculation_fs(capabilities));
    speaker_curves out;
    for (const auto& [spkr, eq] : result.equalizations) {
        optimizer.set_eq(eq);
        CCurve curve = optimizer.get_equalizing_curve();
        curve.ToDbPolar();
        out.insert_or_assign(spkr, std::move(curve));
    }
    return out;
}

speaker_curves equalizer::operator()(const speaker_curves& curves, const equalization_result& result) const {
    Optimizer optimizer(calculation_fs(capabilities));
    speaker_curves out;
    for (const auto& [spkr, eq] : result.equalizations) {
        optimizer.set_eq(eq);
        CCurve& slot = out[spkr];
        slot = curves.at(spkr);
        CCurve eq_curve = optimizer.get_equalizing_curve();
        slot.Mult(&eq_curve);
        slot.ToDbPolar();
    }
    return out;
}

}  // namespace qor::calculations
