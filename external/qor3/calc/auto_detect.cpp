/*
 * Runs a two-pass search over a profile's curves, with the speaker groups searched on the thread
 * pool while logging and table filling stay in order on the calling thread. The first pass works
 * without a room curve; its results feed the room curve, and that curve and each group's first
 * crossover then steer the second pass. If there are subwoofers, speaker crossovers are raised
 * last. The single-group and room-curve methods repeat one stage for callers that hold the other
 * results. Completion runs the whole detection and lays earlier settings over it. Curve pointers
 * are borrowed from the caller's table, which must not gain or lose entries meanwhile.
 */
#include "calc/auto_detect.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>

#include "calc/speaker_combination_capabilities.h"
#include "dsp/auto_detector.h"
#include "dsp/sweep_settings.h"

namespace qor::calculations {

namespace {

// The index is the order itself: 0 is flat and 20 is the last entry.
constexpr std::array<std::string_view, 21> ORDER_TEXT = {
    "high pass = flat",         "high pass = 1st order",  "high pass = 2nd order",  "high pass = 3rd order",
    "high pass = 4th order",    "high pass = 5th order",  "high pass = 6th order",  "high pass = 7th order",
    "high pass = 8th order",    "high pass = 9th order",  "high pass = 10th order", "high pass = 11th order",
    "high pass = 12th order",   "high pass = 13th order", "high pass = 14th order", "high pass = 15th order",
    "high pass = 16th order",   "high pass = 17th order", "high pass = 18th order", "high pass = 19th order",
    "high pass = 20th order"};

// Takes a signed value so that a negative one, such as -1 after a caller's subtraction, reaches
// the fallback text instead of wrapping round. 21 and above get the fallback too.
std::string_view order_text(std::int64_t i) {
    return i >= 0 && i < static_cast<std::int64_t>(ORDER_TEXT.size()) ? ORDER_TEXT[static_cast<std::size_t>(i)]
                                                                        : std::string_view("high pass = ?");
}

// Returns pointers into the table, not copies, because the detector changes the curves in place.
// They come out in the table's own order.
std::vector<CCurve*> group_curves(speaker_curves& curves, speaker_combination const* group) {
    std::vector<CCurve*> result;
    for (auto& [spkr, curve] : curves) {
        if (spkr->combination() == group) result.push_back(&curve);
    }
    return result;
}

bool has_sub(const speaker_curves& curves) {
    return std::any_of(curves.begin(), curves.end(), [](const auto& e) { return e.first->isSub(); });
}

// The list is borrowed from the capabilities it was chosen from, so those must outlive the choice.
struct candidate_choice {
    const std::vector<freq_t>* list;
    bool alternative;
};

// The full-range list is used only if there is no subwoofer and the group may play without one.
// The flag tells OptSpkr which of the two lists it was given.
candidate_choice choose_candidates(const speaker_combination_capabilities& caps, bool with_subs) {
    if (!with_subs && caps.full_range_without_sub) return {&caps.full_range_crossovers, true};
    return {&caps.crossovers, false};
}

// A target without a calculation rate of its own falls back to the sweep's sample rate.
double calculation_fs(const target_capabilities& caps) {
    auto* fs = caps.getCalculationFs();
    return fs != nullptr ? fs->hz() : static_cast<double>(CHIRP_SAMPLE_RATE);
}

// One speaker group's search in a pass: what OptSpkr is given besides the pass's own settings.
struct group_search {
    speaker_combination const* group;
    candidate_choice choice;
    // The group's own curves: no other search of the pass touches them.
    std::vector<CCurve*> curves;
    // The group's crossover from the first pass (second pass only).
    std::optional<freq_t> hint;
};

// The log travels with the result instead of being written in the task, so the caller can write
// the logs in a fixed order whichever task ends first.
struct group_found {
    speaker_info_t info;
    AutoDetector::search_log log;
};

// The searches of one pass as tasks of the pool; the results in the searches' order. The
// searches share the detector, which keeps nothing but the rate.
std::vector<group_found> search_groups(worker_threadpool& pool, const AutoDetector& detector,
                                       const std::vector<group_search>& searches,
                                       const std::vector<double>& qualities, double level,
                                       const advanced_room_curve_t& room, freq_t ceiling) {
    worker_threadpool_waiter<group_found> results(pool);
    for (const group_search& s : searches) {
        // The task holds references to the caller's objects and to one element of `searches`. That
        // vector must therefore stay unchanged until the results have been collected.
        results.push_back(pool.emplace_rt([&detector, &s, &qualities, level, &room, ceiling] {
            group_found found;
            // The hint is passed as a pointer into the search itself, or as null when there is
            // none, as in the first pass.
            found.info = detector.OptSpkr(*s.choice.list, qualities, s.curves, level, s.choice.alternative, room,
                                          ceiling, s.hint ? &*s.hint : nullptr, &found.log);
            return found;
        }));
    }
    // Collecting the results here, before returning, is what keeps the references held by the
    // tasks valid.
    return results.get_results();
}

}  // namespace

freq_t auto_detect::eq_ceiling() const {
    // Adding 0.5 before the cast rounds to the nearest whole Hz: 499.6 becomes 500.1 and then 500,
    // while a device limit of 20000 is cut to 5000 first.
    return static_cast<freq_t>(std::min(capabilities.max_eq_frequency, 5000.0) + 0.5);
}

void auto_detect::log_cust_info(speaker_profile const* profile, speaker_combination const* group,
                                const speaker_info_t& info) const {
    // A small speaker is described by its crossover alone; the other two cases are full range, and
    // only a sloped one has a frequency worth printing.
    if (info.high_pass_order == speaker_info_t::small) {
        QOR_LOG_INFO(logger, "{}:{} xover @ {} Hz", profile->name(), group->name(), info.fx);
    } else if (info.high_pass_order == speaker_info_t::flat) {
        QOR_LOG_INFO(logger, "{}:{} {} [full range]", profile->name(), group->name(), order_text(0));
    } else {
        // Speaker orders are stored one higher than the text index, so a stored 3 prints as "2nd
        // order".
        QOR_LOG_INFO(logger, "{}:{} {} @ {} Hz [full range]", profile->name(), group->name(),
                     order_text(info.high_pass_order - 1), info.fx);
    }
}

void auto_detect::log_cust_info(speaker_profile const* profile, speaker_combination const* group,
                                const subwoofer_info_t& info) const {
    if (info.high_pass_order == subwoofer_info_t::flat) {
        QOR_LOG_INFO(logger, "{}:{} {}, fx = {} Hz", profile->name(), group->name(), order_text(0), info.fx);
    } else {
        // Subwoofer orders index the text directly, without the shift used for speakers: here 3
        // prints as "3rd order".
        QOR_LOG_INFO(logger, "{}:{} {} @ {} Hz, fx = {} Hz", profile->name(), group->name(),
                     order_text(info.high_pass_order), info.high_pass_freq, info.fx);
    }
}

void auto_detect::log_room_curve(speaker_profile const* profile, const advanced_room_curve_t& room) const {
    QOR_LOG_INFO(logger, "{} room gain = {}", profile->name(), room.room_gain_level);
    QOR_LOG_INFO(logger, "{} room_gain_f_mid = {}", profile->name(), room.room_gain_f_mid);
    QOR_LOG_INFO(logger, "{} deep_bass_boost_level = {}", profile->name(), room.deep_bass_boost_level);
    QOR_LOG_INFO(logger, "{} deep_bass_boost_fmid = {}", profile->name(), room.deep_bass_boost_fmid);
    QOR_LOG_INFO(logger, "{} high_freq_tilt_level = {}", profile->name(), room.high_freq_tilt_level);
    QOR_LOG_INFO(logger, "{} high_freq_tilt_freq = {}", profile->name(), room.high_freq_tilt_freq);
}

// The order of the stages matters: first search, room curve, second search, then the raise to the
// subwoofers' crossover. Each one reads what the stage before it left.
customization_info auto_detect::operator()(speaker_curves& curves, const levels_t& lv,
                                           speaker_profile const* profile) const {
    const AutoDetector detector(calculation_fs(capabilities));
    const double L = lv.reference_level.target_level();
    const auto& qualities = speaker_combination_capabilities::get_valid_qs_descending();
    const freq_t ceiling = eq_ceiling();
    const bool with_subs = has_sub(curves);
    // The room curve is worked out from the first pass's results, so that pass has to search with
    // a default one.
    const advanced_room_curve_t no_room{};

    // The first pass searches every speaker group once, at its first speaker.
    std::vector<group_search> first_searches;
    for (auto& [spkr, curve] : curves) {
        speaker_combination const* group = spkr->combination();
        // Skipping groups already listed gives each group exactly one search. This also keeps the
        // curve sets of parallel tasks apart, which is needed because the searches modify their
        // curves.
        if (spkr->isSub() || std::any_of(first_searches.begin(), first_searches.end(),
                                         [group](const group_search& s) { return s.group == group; }))
            continue;
        // The search gets the curves of all the group's speakers, not just of the speaker that
        // introduced it.
        first_searches.push_back(
            {group, choose_candidates(context.get_combination_capabilities(profile, group), with_subs),
             group_curves(curves, group), std::nullopt});
    }
    const std::vector<group_found> first_found =
        search_groups(pool(), detector, first_searches, qualities, L, no_room, ceiling);

    // What follows is the one-speaker-after-another order: the logs and the tables come out as
    // they always did.
    customization_info result;
    // Highest crossover of the subwoofer groups; it stays 0 when there are none.
    freq_t top = 0;
    std::vector<CCurve*> room_curves;
    std::vector<speaker_info_t> room_infos;
    // Steps through first_found in time with the loop below. This works because both loops walk
    // the same table and take a group at its first speaker: with groups A, A, B, the first A uses
    // result 0, the second A finds its entry present, and B uses result 1.
    std::size_t next_found = 0;
    for (auto& [spkr, curve] : curves) {
        speaker_combination const* group = spkr->combination();
        if (spkr->isSub()) {
            // Subwoofers sharing a group are searched together once; later ones have nothing to
            // add.
            if (result.subwoofer_combination_infos.contains(group)) continue;
            const auto& caps = context.get_combination_capabilities(profile, group);
            const subwoofer_info_t info = detector.OptSub(caps.crossovers, group_curves(curves, group), L);
            log_cust_info(profile, group, info);
            result.subwoofer_combination_infos.insert({group, info});
            top = std::max(top, info.fx);
        } else if (!result.speaker_combination_infos.contains(group)) {
            const group_found& found = first_found[next_found++];
            found.log.write();
            const speaker_info_t info = found.info;
            log_cust_info(profile, group, info);
            result.speaker_combination_infos.insert_or_assign(group, info);
            QOR_LOG_INFO(logger, "Info new. {}:{} => {}", profile->name(), group->name(), spkr->name());
            // The two room vectors must stay parallel, with one entry per speaker that is not a
            // subwoofer. A group of two therefore appears twice, with the same info but different
            // curves.
            room_infos.push_back(info);
            room_curves.push_back(&curve);
        } else {
            QOR_LOG_INFO(logger, "Info existed. {}:{} => {}", profile->name(), group->name(), spkr->name());
            room_infos.push_back(result.speaker_combination_infos.at(group));
            room_curves.push_back(&curve);
        }
    }
    // Needs the first-pass info of every speaker, so it can run only after the loop.
    result.room_curve = detector.OptRoomCurve(room_curves, room_infos, L);
    log_room_curve(profile, result.room_curve);

    // The second pass searches every speaker's group again with the room curve and the first
    // pass's crossover. A group's speakers all search the same curves with the same settings
    // (the first pass has left them dB-polar), so one search per group gives each of them its
    // result and its log lines.
    const auto first_pass = result.speaker_combination_infos;
    // Groups, candidate lists and curve pointers are the same as before, so the first pass's
    // searches are reused and only the hint is added.
    std::vector<group_search>& second_searches = first_searches;
    for (group_search& s : second_searches) {
        s.hint = first_pass.at(s.group).fx;
    }
    const std::vector<group_found> second_found =
        search_groups(pool(), detector, second_searches, qualities, L, result.room_curve, ceiling);
    for (auto& [spkr, curve] : curves) {
        if (spkr->isSub()) continue;
        speaker_combination const* group = spkr->combination();
        // The lookup always succeeds, because the first pass listed the group of every speaker
        // that is not a subwoofer. The position found is also the result's index, since results
        // keep the order of the searches.
        const auto at = std::find_if(second_searches.begin(), second_searches.end(),
                                     [group](const group_search& s) { return s.group == group; });
        const group_found& found = second_found[static_cast<std::size_t>(at - second_searches.begin())];
        // Runs once per speaker, so a group of two writes the same log lines twice and stores the
        // same info again.
        found.log.write();
        const speaker_info_t info = found.info;
        log_cust_info(profile, group, info);
        result.speaker_combination_infos.insert_or_assign(group, info);
    }

    if (with_subs) {
        for (auto& [group, info] : result.speaker_combination_infos) {
            if (group->isSub()) continue;
            // Raises a crossover to the subwoofers' highest, but by no more than the group's
            // limit. With top 120 and a limit of 100, x is 100: an fx of 80 becomes 100, while one
            // of 110 stays.
            const freq_t x = std::min(context.get_combination_capabilities(profile, group).max_crossover, top);
            info.fx = std::max(info.fx, x);
            log_cust_info(profile, group, info);
        }
    }
    return result;
}

// Works out the room curve again for infos the caller already has, without any search. `infos`
// must have an entry for the group of every speaker in the table that is not a subwoofer.
advanced_room_curve_t auto_detect::room_curve(speaker_curves& curves, const levels_t& lv,
                                              const dictionary<speaker_combination const*, speaker_info_t>& infos) const {
    const AutoDetector detector(calculation_fs(capabilities));
    std::vector<CCurve*> room_curves;
    std::vector<speaker_info_t> room_infos;
    for (auto& [spkr, curve] : curves) {
        if (spkr->isSub()) continue;
        room_infos.push_back(infos.at(spkr->combination()));
        room_curves.push_back(&curve);
    }
    return detector.OptRoomCurve(room_curves, room_infos, lv.reference_level.target_level());
}

// Searches one group in a single pass: the caller supplies the room curve, and there is no
// crossover hint. Whether subwoofers are present is judged by `subwoofer_infos`, not by the
// curves.
speaker_info_t auto_detect::speaker_info(speaker_curves& curves,
                                         const dictionary<speaker_combination const*, subwoofer_info_t>& subwoofer_infos,
                                         const levels_t& lv, const advanced_room_curve_t& room,
                                         speaker_profile const* profile, speaker_combination const* group) const {
    const AutoDetector detector(calculation_fs(capabilities));
    const auto& caps = context.get_combination_capabilities(profile, group);
    const auto choice = choose_candidates(caps, !subwoofer_infos.empty());
    speaker_info_t info = detector.OptSpkr(*choice.list, speaker_combination_capabilities::get_valid_qs_descending(),
                                           group_curves(curves, group), lv.reference_level.target_level(),
                                           choice.alternative, room, eq_ceiling(), nullptr);
    log_cust_info(profile, group, info);
    if (!subwoofer_infos.empty()) {
        // Starting from the first entry relies on the check for an empty table above. The lowest
        // subwoofer crossover counts here, where the full detection uses the highest: with
        // subwoofers at 80 and 120 Hz and a limit of 200, an fx of 60 becomes 80.
        freq_t lowest = subwoofer_infos.begin()->second.fx;
        for (const auto& entry : subwoofer_infos) lowest = std::min(lowest, entry.second.fx);
        info.fx = std::max(info.fx, std::min(caps.max_crossover, lowest));
        log_cust_info(profile, group, info);
    }
    return info;
}

// Makes the same OptSub call as the full detection, for one group. The room curve has no influence
// on the result.
subwoofer_info_t auto_detect::subwoofer_info(speaker_curves& curves, const levels_t& lv, const advanced_room_curve_t&,
                                             speaker_profile const* profile, speaker_combination const* group) const {
    const AutoDetector detector(calculation_fs(capabilities));
    const subwoofer_info_t info =
        detector.OptSub(context.get_combination_capabilities(profile, group).crossovers, group_curves(curves, group),
                        lv.reference_level.target_level());
    log_cust_info(profile, group, info);
    return info;
}

customization_info fill_missing_customizations::operator()(const customization_info* old, speaker_curves& curves,
                                                           const levels_t& lv, speaker_profile const* profile) const {
    // Detection runs for the whole profile even if the old settings cover every group, so it costs
    // the same and changes the curves in the same way.
    customization_info result = auto_detect(args())(curves, lv, profile);
    if (old == nullptr) return result;
    result.room_curve = old->room_curve;
    // Only groups found in the present curves are visited, so old entries for groups that are gone
    // drop out and new groups keep their detected info.
    for (auto& [group, info] : result.subwoofer_combination_infos) {
        auto known = old->subwoofer_combination_infos.find(group);
        if (known != old->subwoofer_combination_infos.end()) info = known->second;
    }
    // False in one case only: the old settings had subwoofers and the present curves have none.
    const bool keep = !result.subwoofer_combination_infos.empty() || old->subwoofer_combination_infos.empty();
    for (auto& [group, info] : result.speaker_combination_infos) {
        auto known = old->speaker_combination_infos.find(group);
        if (known == old->speaker_combination_infos.end()) continue;
        const bool may_play_full_range = context.get_combination_capabilities(profile, group).full_range_without_sub;
        // When the subwoofers are gone, a group that was small but may play full range takes the
        // new proposal, as its old crossover relied on them. A group that cannot play full range
        // keeps its old info, as does one that was not small.
        if (!may_play_full_range || keep || known->second.high_pass_order != speaker_info_t::small) {
            info = known->second;
        }
    }
    return result;
}

dictionary<speaker_profile const*, customization_info> fill_missing_customizations::operator()(
    const dictionary<speaker_profile const*, customization_info>& old, profile_curves& curves,
    const dictionary<speaker_profile const*, levels_t>& lv) const {
    dictionary<speaker_profile const*, customization_info> result;
    // The result follows the profiles in `curves`: a profile found only in `old` is dropped, and a
    // new one gets a null predecessor and so the plain detection. `lv` must hold every profile in
    // `curves`.
    for (auto& [profile, table] : curves) {
        auto known = old.find(profile);
        const customization_info* previous = known == old.end() ? nullptr : &known->second;
        const levels_t& mine = lv.at(profile);
        result[profile] = (*this)(previous, table, mine, profile);
    }
    return result;
}

}  // namespace qor::calculations
