/*
 * Runs the equaliser fit of one speaker or subwoofer and returns its sections, working curve and
 * errors. Both call operators reduce to the template run, which builds the target and the
 * bass-managed measurement with the same level and room curve, has the detector choose the band,
 * and hands them to an Optimizer with options from extra_for. The optimizer lives in an inner
 * scope, so it is destroyed before the task turns to other fits in the hall.
 */
#include "calc/optimize_speaker.h"

#include "calc/optimizer/fit_hall.h"
#include "calc/optimizer/optimizer.h"
#include "dsp/auto_detector.h"

namespace qor::calculations {

namespace {

// The first match decides, so configurations 0 and 2 outrank both flags: a small speaker gets the
// narrow low fade with configuration 0, but the held low level with configuration 1.
Optimizer::ExtraOptimizeData extra_for(std::int32_t configuration, bool small_speaker, bool subwoofer) {
    Optimizer::ExtraOptimizeData extra;
    if (configuration == 0) {
        extra.keep_high_end_level = true;
        extra.narrow_low_fade = true;
    } else if (configuration == 2) {
        extra.narrow_low_fade = true;
    } else if (subwoofer || small_speaker) {
        extra.keep_low_end_level = true;
    } else {
        extra.narrow_low_fade = true;
    }
    return extra;
}

template <class T>
optimize_speaker::result run(const optimize_speaker::optimization_payload<T>& p, const target_capabilities& caps,
                             bool small_speaker, bool subwoofer) {
    if (p.hall != nullptr) p.hall->fit_started();
    const AutoDetector detector(p.fs);
    const double L = p.db_spl + p.db_offset;
    optimize_speaker::result out;
    {
        Optimizer optimizer(p.fs);
        optimizer.set_helpers(p.helpers);
        optimizer.set_hall(p.hall, p.cost);
        optimizer.SetNumBiquads(p.num_biquads);
        optimizer.SetTarget(detector.MakeTarget(*p.measured, *p.info, L, p.room_curve));
        CCurve measured = detector.ApplyBassManagerToMeasured(*p.measured, *p.info, L, p.room_curve);
        const frequency_range_t band =
            detector.optimal_eq_range(*p.info, p.eq_range, {caps.min_eq_frequency, caps.max_eq_frequency});
        const auto errors =
            optimizer.Optimize(measured, band.first, band.second, extra_for(p.configuration, small_speaker, subwoofer));
        out.equalization = optimizer.get_eq();
        out.final_target = optimizer.get_final_target_curve();
        out.final_target.ToDbPolar();
        out.error_initial = errors.first;
        out.error_final = errors.second;
    }
    out.spkr = p.spkr;
    // The fit's own threads are gone; this one now helps the fits still running.
    if (p.hall != nullptr) p.hall->help();
    return out;
}

}  // namespace

optimize_speaker::result optimize_speaker::operator()(const optimization_payload<subwoofer_info_t>& payload) const {
    return run(payload, capabilities, false, true);
}

optimize_speaker::result optimize_speaker::operator()(const optimization_payload<speaker_info_t>& payload) const {
    // The high-pass order is read before run starts, so info must not be null.
    return run(payload, capabilities, payload.info->high_pass_order == speaker_info_t::small, false);
}

}  // namespace qor::calculations
