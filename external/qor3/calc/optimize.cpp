/*
 * Runs the equaliser fits of one or more profiles on the worker pool and turns their results into
 * per-rate equalisers and curves. The fits are first collected as payloads, then posted by falling
 * cost, and finally put back into speaker order, where their errors are combined per profile. The
 * equalization_result from that stage feeds optimize_all, which converts each equaliser to the
 * device's rates, and equalizer, which draws the curves. All of them work from the same
 * calculation rate, so the equalisers and curves match the fits.
 */
#include "calc/optimize.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "calc/fit_sharing.h"
#include "calc/optimize_speaker.h"
#include "calc/speaker_target_level.h"
#include "calc/optimizer/fit_hall.h"
#include "calc/optimizer/optimizer.h"
#include "foundation/usable_cpus.h"
#include "foundation/worker_threadpool_waiter.h"

namespace qor::calculations {

namespace {
double calculation_fs(const target_capabilities& caps) { return caps.getCalculationFs()->hz(); }
}  // namespace

// From 3.0 to 2.0 gives floor(333.3) / 10 = 33.3. A worse result is negative and also cut
// downwards: from 3.0 to 4.0 gives -33.4.
double improvement_percent(double initial, double final_error) {
    if (!(initial != 0.0)) return 0.0;
    return std::floor(10.0 * 100.0 * (initial - final_error) / initial) / 10.0;
}

equalization_result optimize::operator()(const speaker_curves& curves, const frequency_range_t& eq_range,
                                         const levels_t& lv, const customization_info& customization,
                                         speaker_profile const* profile) {
    // A batch of one. The pointers refer to the caller's arguments, which live until the call
    // returns, and the batch yields one result per profile, so front() exists.
    return std::move((*this)({profile_fits{&curves, eq_range, &lv, &customization, profile}}).front());
}

std::vector<equalization_result> optimize::operator()(const std::vector<profile_fits>& profiles) {
    const double fs = calculation_fs(capabilities);
    using sub_payload = optimize_speaker::optimization_payload<subwoofer_info_t>;
    using speaker_payload = optimize_speaker::optimization_payload<speaker_info_t>;
    // Remembers which profile a payload belongs to, because the fits of all profiles are mixed in
    // one list.
    struct fit {
        std::size_t profile;  // index into profiles
        std::size_t cost;     // sections times points
        std::variant<sub_payload, speaker_payload> payload;
    };
    // Every payload first: a missing group throws before anything is posted.
    std::vector<fit> fits;
    for (std::size_t i = 0; i < profiles.size(); ++i) {
        const profile_fits& p = profiles[i];
        for (const auto& [spkr, curve] : *p.curves) {
            speaker_combination const* group = spkr->combination();
            const auto configuration = spkr->extra_optimization_configuration();
            const auto biquads = static_cast<std::uint32_t>(
                context.get_biquad_count(p.profile, spkr, capabilities.biquads_per_channel));
            // An estimate used for ordering and passed on in the payload: 10 sections over a curve
            // of 500 points cost 5000.
            const std::size_t cost = static_cast<std::size_t>(biquads) * curve.size();
            const reference_level_t aim = speaker_target_level(capabilities, *p.lv, spkr);
            if (spkr->isSub()) {
                // Subwoofers and other speakers keep their customisation in separate tables with
                // different types, hence the two payload kinds.
                fits.push_back({i, cost,
                                sub_payload{&p.customization->subwoofer_combination_infos.at(group), &curve,
                                            configuration, biquads, spkr, aim.db_spl, aim.db_offset,
                                            p.customization->room_curve, p.eq_range, fs}});
            } else {
                fits.push_back({i, cost,
                                speaker_payload{&p.customization->speaker_combination_infos.at(group), &curve,
                                                configuration, biquads, spkr, aim.db_spl, aim.db_offset,
                                                p.customization->room_curve, p.eq_range, fs}});
            }
        }
    }
    // Indices are sorted instead of the fits, so the fits stay in profile and speaker order for
    // the final assembly.
    std::vector<std::size_t> order(fits.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
    // Costs of 100, 300 and 200 give the order 1, 2, 0. Fits of equal cost keep their speaker
    // order, so the posting order is repeatable.
    std::stable_sort(order.begin(), order.end(),
                     [&fits](std::size_t a, std::size_t b) { return fits[a].cost > fits[b].cost; });

    const std::size_t helpers = helpers_for_fits(fits.size(), pool().max_workers(), usable_cpus());
    // Outlives every task: the waiter below waits for them all, also when posting fails.
    fit_hall hall(fits.size());
    // These fields can only be set now, since the helper count and the hall depend on the total
    // number of fits. They must be set before posting, which moves the payloads away.
    for (fit& f : fits)
        std::visit(
            [helpers, &hall, &f](auto& payload) {
                payload.helpers = helpers;
                payload.hall = &hall;
                payload.cost = f.cost;
            },
            f.payload);

    std::vector<optimize_speaker::result> done(fits.size());
    {
        worker_threadpool_waiter<optimize_speaker::result> results(pool());
        // The payload is moved from here on; only the profile index of a fit is used afterwards.
        for (std::size_t k : order)
            std::visit([this, &results](auto& payload) { chain_on<optimize_speaker>(results, std::move(payload)); },
                       fits[k].payload);
        std::vector<optimize_speaker::result> finished = results.get_results();
        // Results are taken in posting order and returned to their fit's place: with the order 1,
        // 2, 0, the first finished entry goes to done[1].
        for (std::size_t k = 0; k < order.size(); ++k) done[order[k]] = std::move(finished[k]);
    }

    // Put together in the speakers' own order, so the sums and the logs are as one profile at a
    // time gives them.
    std::vector<equalization_result> out(profiles.size());
    for (std::size_t k = 0; k < fits.size(); ++k) {
        optimize_speaker::result& r = done[k];
        equalization_result& e = out[fits[k].profile];
        // Until the loop below divides and takes the root, the two rms fields hold sums of
        // squares.
        e.rms_error_initial += r.error_initial * r.error_initial;
        e.rms_error_final += r.error_final * r.error_final;
        QOR_LOG_INFO(logger, "After optimizing '{} {}' @ {} Hz, error improved from {:.4f} to {:.4f}.",
                     profiles[fits[k].profile].profile->name(), r.spkr->name(), fs, r.error_initial, r.error_final);
        e.equalizations.insert_or_assign(r.spkr, std::move(r.equalization));
        e.final_targets.insert_or_assign(r.spkr, std::move(r.final_target));
    }
    for (std::size_t i = 0; i < profiles.size(); ++i) {
        equalization_result& e = out[i];
        const std::size_t n = e.equalizations.size();
        // Errors of 3 and 4 give sqrt(25 / 2), about 3.54. The test for zero avoids a division by
        // zero when the profile has no speakers.
        e.rms_error_initial = n == 0 ? 0.0 : std::sqrt(e.rms_error_initial / static_cast<double>(n));
        e.rms_error_final = n == 0 ? 0.0 : std::sqrt(e.rms_error_final / static_cast<double>(n));
        QOR_LOG_INFO(logger,
                     "After optimizing {} @ {} Hz, overall RMS error improved from {:.4f} to {:.4f} ({:.1f}% "
                     "improvement)",
                     profiles[i].profile->name(), fs, e.rms_error_initial, e.rms_error_final,
                     improvement_percent(e.rms_error_initial, e.rms_error_final));
    }
    return out;
}

rate_equalizations optimize_all::operator()(const equalization_result& result, speaker_profile const*) const {
    const double fs = calculation_fs(capabilities);
    Optimizer optimizer(fs);
    rate_equalizations out;
    for (const auto& [spkr, eq] : result.equalizations) {
        auto& per_rate = out[spkr];
        for (sampling_frequency const* rate : capabilities.sampling_frequencies) {
            // The optimiser is reused and ChangeFS leaves it at the previous device rate. Going
            // back to the design rate and reloading the design makes each conversion start from
            // the original, so the result for one rate does not depend on the rates before it.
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

namespace {

// One task per speaker, each with an optimiser of its own: the curves do not depend on one another,
// and the document waits for them with the pool otherwise idle once the fits are done.
template <class Make>
speaker_curves per_speaker(worker_threadpool& pool, const equalization_result& result, const Make& make) {
    worker_threadpool_waiter<CCurve> curves(pool);
    // The tasks refer to make and to the equalisers inside result, so both must stay alive until
    // get_results has returned.
    for (const auto& [spkr, eq] : result.equalizations)
        curves.push_back(pool.emplace_rt([&make, s = spkr, &e = eq] { return make(s, e); }));
    std::vector<CCurve> done = curves.get_results();
    speaker_curves out;
    std::size_t i = 0;
    // Walks the equalisations in the same order as the posting loop, so the running index pairs
    // each curve with its speaker.
    for (const auto& entry : result.equalizations) out.insert_or_assign(entry.first, std::move(done[i++]));
    return out;
}

}  // namespace

speaker_curves equalizer::operator()(const equalization_result& result) const {
    const double fs = calculation_fs(capabilities);
    return per_speaker(pool(), result, [fs](speaker const*, const channel_equalization_t& eq) {
        Optimizer optimizer(fs);
        optimizer.set_eq(eq);
        CCurve curve = optimizer.get_equalizing_curve();
        curve.ToDbPolar();
        return curve;
    });
}

// Each speaker of the result must have a curve; curves of other speakers are left out of the
// output.
speaker_curves equalizer::operator()(const speaker_curves& curves, const equalization_result& result) const {
    const double fs = calculation_fs(capabilities);
    return per_speaker(pool(), result, [fs, &curves](speaker const* spkr, const channel_equalization_t& eq) {
        Optimizer optimizer(fs);
        optimizer.set_eq(eq);
        // A copy, because Mult and ToDbPolar change the curve in place and the caller's curves are
        // shared by the tasks.
        CCurve slot = curves.at(spkr);
        CCurve eq_curve = optimizer.get_equalizing_curve();
        slot.Mult(&eq_curve);
        slot.ToDbPolar();
        return slot;
    });
}

}  // namespace qor::calculations
