// The automatic detection runs its speaker groups' searches as tasks of the pool and puts their
// results together itself: what it proposes, and what it logs, must not depend on how many
// workers there are, and must be what one search after another gives. A 7.1 room measured at
// four positions has four speaker groups with different results, so results given to the wrong
// group show.

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <algorithm>

#include "calc/auto_detect.h"
#include "calc/level_calculators.h"
#include "calc/speaker_combination_capabilities.h"
#include "dsp/auto_detector.h"
#include "file_management/file.h"
#include "support/log_capture.h"
#include "support/profiles/calculated_document.h"

namespace {

using namespace qor;

qor::mini_pals::logging::LocalLogger LOG_AUTO_DETECT_TEST("AUTO_DETECT_TEST");
const bool capture = test::install_log_capture();
speaker_profile const* const P1 = &basic_speaker_profile::profile1;

// Neither grows nor shrinks.
worker_threadpool::settings exactly(std::size_t workers) {
    worker_threadpool::settings s;
    s.min_workers = workers;
    s.max_workers = workers;
    return s;
}

// The 7.1 room with its levels accepted: what the targets step starts from.
const file& room_at_targets() {
    static const file doc = [] {
        test::install_room_family();
        worker_threadpool pool(4);
        test::wizard_choices choices;
        choices.stop_at = file_progress::customizing_targets;
        return test::calculated_room_document(pool, LOG_AUTO_DETECT_TEST, test::layout_7_1(), 4, {P1}, 3, choices);
    }();
    return doc;
}

struct detection {
    customization_info info;
    std::vector<std::string> log;
};

std::vector<CCurve*> group_curves(calculations::speaker_curves& curves, speaker_combination const* group) {
    std::vector<CCurve*> result;
    for (auto& [spkr, curve] : curves)
        if (spkr->combination() == group) result.push_back(&curve);
    return result;
}

// The detection with every search on the calling thread, one after another in the speakers'
// order, from the detector's own steps and the calculator's log lines: what the pool's
// fan-out has to give.
customization_info one_after_another(const calculations::calculator_base_args& args,
                                     calculations::speaker_curves& curves, const levels_t& lv,
                                     speaker_profile const* profile) {
    const calculations::auto_detect step(args);
    const auto* rate = args.capabilities.getCalculationFs();
    const AutoDetector detector(rate != nullptr ? rate->hz() : 48000.0);
    const double L = lv.reference_level.target_level();
    const auto& qualities = speaker_combination_capabilities::get_valid_qs_descending();
    const freq_t ceiling = step.eq_ceiling();
    const bool with_subs =
        std::any_of(curves.begin(), curves.end(), [](const auto& e) { return e.first->isSub(); });
    const auto candidates = [&](speaker_combination const* group) {
        const auto& caps = args.context.get_combination_capabilities(profile, group);
        const bool alternative = !with_subs && caps.full_range_without_sub;
        return std::pair<const std::vector<freq_t>*, bool>{
            alternative ? &caps.full_range_crossovers : &caps.crossovers, alternative};
    };

    customization_info result;
    freq_t top = 0;
    std::vector<CCurve*> room_curves;
    std::vector<speaker_info_t> room_infos;
    for (auto& [spkr, curve] : curves) {
        speaker_combination const* group = spkr->combination();
        if (spkr->isSub()) {
            if (result.subwoofer_combination_infos.contains(group)) continue;
            const subwoofer_info_t info = detector.OptSub(
                args.context.get_combination_capabilities(profile, group).crossovers, group_curves(curves, group), L);
            step.log_cust_info(profile, group, info);
            result.subwoofer_combination_infos.insert({group, info});
            top = std::max(top, info.fx);
        } else if (!result.speaker_combination_infos.contains(group)) {
            const auto [list, alternative] = candidates(group);
            const speaker_info_t info = detector.OptSpkr(*list, qualities, group_curves(curves, group), L, alternative,
                                                         advanced_room_curve_t{}, ceiling, nullptr);
            step.log_cust_info(profile, group, info);
            result.speaker_combination_infos.insert_or_assign(group, info);
            QOR_LOG_INFO(args.logger, "Info new. {}:{} => {}", profile->name(), group->name(), spkr->name());
            room_infos.push_back(info);
            room_curves.push_back(&curve);
        } else {
            QOR_LOG_INFO(args.logger, "Info existed. {}:{} => {}", profile->name(), group->name(), spkr->name());
            room_infos.push_back(result.speaker_combination_infos.at(group));
            room_curves.push_back(&curve);
        }
    }
    result.room_curve = detector.OptRoomCurve(room_curves, room_infos, L);
    step.log_room_curve(profile, result.room_curve);

    const auto first_pass = result.speaker_combination_infos;
    for (auto& [spkr, curve] : curves) {
        if (spkr->isSub()) continue;
        speaker_combination const* group = spkr->combination();
        const auto [list, alternative] = candidates(group);
        const freq_t hint = first_pass.at(group).fx;
        const speaker_info_t info = detector.OptSpkr(*list, qualities, group_curves(curves, group), L, alternative,
                                                     result.room_curve, ceiling, &hint);
        step.log_cust_info(profile, group, info);
        result.speaker_combination_infos.insert_or_assign(group, info);
    }
    if (with_subs) {
        for (auto& [group, info] : result.speaker_combination_infos) {
            if (group->isSub()) continue;
            const freq_t x = std::min(args.context.get_combination_capabilities(profile, group).max_crossover, top);
            info.fx = std::max(info.fx, x);
            step.log_cust_info(profile, group, info);
        }
    }
    return result;
}

// The detection as the targets step runs it, on fresh balanced curves, with `workers` workers;
// `without_subwoofer` leaves the subwoofer's curves out; `serial`: one_after_another instead.
detection detect(const measurement_context& context, std::size_t workers, bool without_subwoofer = false,
                 bool serial = false) {
    const file& doc = room_at_targets();
    worker_threadpool pool(exactly(workers));
    const calculations::calculator_base_args args{pool, LOG_AUTO_DETECT_TEST, *doc.capabilities, context};
    const levels_t& lv = doc.levels.at(P1);
    calculations::speaker_curves curves = calculations::balance_all(args)(doc.remapped_measurements.at(P1), lv, P1);
    if (without_subwoofer) {
        calculations::speaker_curves kept;
        for (const auto& [spkr, curve] : curves)
            if (!spkr->isSub()) kept.insert({spkr, curve});
        curves = std::move(kept);
    }
    test::clear_captured_log();
    detection d;
    d.info = serial ? one_after_another(args, curves, lv, P1) : calculations::auto_detect(args)(curves, lv, P1);
    d.log = test::captured_log();
    return d;
}

void expect_same_room_curve(const advanced_room_curve_t& a, const advanced_room_curve_t& b) {
    EXPECT_EQ(a.deep_bass_boost_fmid, b.deep_bass_boost_fmid);
    EXPECT_EQ(a.deep_bass_boost_level, b.deep_bass_boost_level);
    EXPECT_EQ(a.room_gain_f_mid, b.room_gain_f_mid);
    EXPECT_EQ(a.room_gain_level, b.room_gain_level);
    EXPECT_EQ(a.high_freq_tilt_freq, b.high_freq_tilt_freq);
    EXPECT_EQ(a.high_freq_tilt_level, b.high_freq_tilt_level);
}

// Every field, group by group in the tables' order; then the whole, in case a field is added.
void expect_same(const customization_info& one, const customization_info& eight) {
    expect_same_room_curve(one.room_curve, eight.room_curve);
    ASSERT_EQ(one.speaker_combination_infos.size(), eight.speaker_combination_infos.size());
    auto e = eight.speaker_combination_infos.begin();
    for (const auto& [group, info] : one.speaker_combination_infos) {
        SCOPED_TRACE(std::string(group->name()));
        EXPECT_EQ(e->first, group);
        EXPECT_EQ(e->second.fx, info.fx);
        EXPECT_EQ(e->second.high_pass_order, info.high_pass_order);
        EXPECT_EQ(e->second.low_pass_q, info.low_pass_q);
        EXPECT_EQ(e->second.max_eq_fs, info.max_eq_fs);
        ++e;
    }
    ASSERT_EQ(one.subwoofer_combination_infos.size(), eight.subwoofer_combination_infos.size());
    auto s = eight.subwoofer_combination_infos.begin();
    for (const auto& [group, info] : one.subwoofer_combination_infos) {
        SCOPED_TRACE(std::string(group->name()));
        EXPECT_EQ(s->first, group);
        EXPECT_EQ(s->second.fx, info.fx);
        EXPECT_EQ(s->second.high_pass_order, info.high_pass_order);
        EXPECT_EQ(s->second.high_pass_freq, info.high_pass_freq);
        EXPECT_EQ(s->second.min_eq_freq, info.min_eq_freq);
        ++s;
    }
    EXPECT_EQ(one, eight);
}

TEST(auto_detect_workers, a_7_1_room_gets_the_serial_customization_and_log_from_one_worker_and_from_eight) {
    const measurement_context& context = *room_at_targets().measurement_metadata.get_measurement_context();
    const detection serial = detect(context, 1, false, true);
    const detection one = detect(context, 1);
    const detection eight = detect(context, 8);
    ASSERT_EQ(serial.info.speaker_combination_infos.size(), 4u);
    ASSERT_EQ(serial.info.subwoofer_combination_infos.size(), 1u);
    expect_same(serial.info, one.info);
    EXPECT_EQ(serial.log, one.log);
    expect_same(one.info, eight.info);
    EXPECT_EQ(one.log, eight.log);
    // Run again on eight workers: the tasks finish in another order, the result does not change.
    for (int round = 0; round < 3; ++round) {
        const detection again = detect(context, 8);
        expect_same(one.info, again.info);
        EXPECT_EQ(one.log, again.log);
    }
}

// Without a subwoofer, groups that may play full range search the full-range list, and those
// searches log what they find: the lines must come in the same order too.
TEST(auto_detect_workers, full_range_searches_without_subwoofer_log_in_the_same_order_on_eight_workers) {
    std::unique_ptr<measurement_context> copy = room_at_targets().measurement_metadata.get_measurement_context()->clone();
    auto& context = dynamic_cast<test::planned_context&>(*copy);
    for (auto& [group, caps] : context.capabilities) caps.full_range_without_sub = true;
    const detection serial = detect(context, 1, true, true);
    const detection one = detect(context, 1, true);
    const detection eight = detect(context, 8, true);
    ASSERT_EQ(serial.info.speaker_combination_infos.size(), 4u);
    EXPECT_TRUE(serial.info.subwoofer_combination_infos.empty());
    std::size_t found_lines = 0;
    for (const std::string& line : serial.log) found_lines += line.find("[OPTIMIZER] Found") == 0 ? 1 : 0;
    EXPECT_GT(found_lines, 0u);
    expect_same(serial.info, one.info);
    EXPECT_EQ(serial.log, one.log);
    expect_same(one.info, eight.info);
    EXPECT_EQ(one.log, eight.log);
}

}  // namespace
