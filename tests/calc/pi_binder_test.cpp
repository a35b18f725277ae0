/*
 * Checks what the bindings made by pi_binder offer (ranges, choices, selected index, display text)
 * and where a change made through them lands. The path is mostly the same: a test fills the
 * capabilities or a local struct, binds a field, reads the offer, then sets a value and looks at
 * the struct again. Bindings keep working on the caller's variables, so those must outlive them.
 * When such a variable changes directly, the provider functions give the new answer at the call,
 * while the stored range, choices or text is brought up to date by a refresh.
 */
#include "calc/pi_binder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fakes/fake_measurement_context.h"

namespace qor {
namespace {

qor::mini_pals::logging::LocalLogger LOG_PI_BINDER_TEST("PI_BINDER_TEST");

using range_d = value_descriptor_t<double>;
using range_u = value_descriptor_t<unsigned int>;

// GoogleTest builds a new fixture for each test, so changes to caps and ctx don't leak between
// tests. Within one test they stay, which is why the loops below set their inputs again for each
// row.
struct pi_binder_test : ::testing::Test {
    // Returns a temporary that is gone at the end of the calling statement, while the bindings are
    // used afterwards. A binding must therefore not refer back to the binder object itself.
    pi_binder binder() { return pi_binder({pool, LOG_PI_BINDER_TEST, caps, ctx}); }

    worker_threadpool pool;
    target_capabilities caps;
    test::fake_measurement_context ctx;
    speaker_profile const* profile = &basic_speaker_profile::profile1;
};

// A span of 24 dB gives -12 to 12 and a reserve of 6 dB gives -3 to 3. The step is the inverse of
// the steps per dB: 2 gives 0.5, 4 gives 0.25.
TEST_F(pi_binder_test, level_ranges_are_half_the_span_either_side_in_the_device_steps) {
    struct row {
        double span;
        double reserve;
        double steps;
        range_d speaker;
        range_d reference;
    };
    for (const row& r : std::vector<row>{{24.0, 6.0, 2.0, {-12.0, 12.0, 0.5}, {-3.0, 3.0, 0.5}},
                                         {24.0, 6.0, 1.0, {-12.0, 12.0, 1.0}, {-3.0, 3.0, 1.0}},
                                         {12.0, 4.0, 4.0, {-6.0, 6.0, 0.25}, {-2.0, 2.0, 0.25}}}) {
        caps.trim_limit_db = r.span;
        caps.level_reserve_db = r.reserve;
        caps.level_steps_per_db = r.steps;
        double offset = 1.5;
        auto speaker = binder().bind_speaker_level(&offset);
        auto reference = binder().bind_reference_level(&offset);
        EXPECT_EQ(speaker.range.get(), r.speaker) << r.span << " dB at " << r.steps;
        EXPECT_EQ(reference.range.get(), r.reference) << r.reserve << " dB at " << r.steps;
        // -2.0 lies inside the speaker range and on the step grid of all three rows.
        speaker.value.set(-2.0);
        EXPECT_EQ(offset, -2.0);  // the binding writes the caller's field
    }
}

TEST_F(pi_binder_test, room_curve_ranges) {
    advanced_room_curve_t room;
    EXPECT_EQ(binder().bind_deep_bass_boost_level(room).range.get(), (range_d{0.0, 6.0, 0.125}));
    EXPECT_EQ(binder().bind_room_gain_level(room).range.get(), (range_d{0.0, 6.0, 0.125}));
    EXPECT_EQ(binder().bind_high_freq_tilt_level(room).range.get(), (range_d{-12.0, 6.0, 0.125}));
    EXPECT_EQ(binder().bind_deep_bass_boost_fmid(room).range.get(), (range_u{20, 80, 5}));
    EXPECT_EQ(binder().bind_room_gain_f_mid(room).range.get(), (range_u{150, 300, 10}));
    EXPECT_EQ(binder().bind_high_freq_tilt_freq(room).range.get(), (range_u{0, 10000, 50}));
    // The binding is a temporary here, yet the value stays in room because setting it writes the
    // struct at once. -12.0 is the range's lower end.
    binder().bind_high_freq_tilt_level(room).value.set(-12.0);
    binder().bind_room_gain_f_mid(room).value.set(250u);
    EXPECT_EQ(room.high_freq_tilt_level, -12.0);
    EXPECT_EQ(room.room_gain_f_mid, 250u);
}

TEST_F(pi_binder_test, subwoofer_ranges_follow_its_crossover) {
    subwoofer_info_t sub{80, subwoofer_info_t::flat, 20, 25};
    auto hpf = binder().bind_sub_hpf(ctx, profile, basic_speaker_combination::subwoofers(), sub);
    auto min_eq = binder().bind_sub_min_eq_fs(ctx, profile, basic_speaker_combination::subwoofers(), sub);
    EXPECT_EQ(hpf.range.get(), (range_u{15, 80, 1}));
    EXPECT_EQ(min_eq.range.get(), (range_u{15, 80, 1}));
    sub.fx = 120;
    // The upper end is sub.fx, read again at this call: 80 becomes 120 while the lower end stays
    // at 15.
    EXPECT_EQ(hpf.range_provider(), (range_u{15, 120, 1}));
    EXPECT_EQ(min_eq.range_provider(), (range_u{15, 120, 1}));
    hpf.refresh_range();
    EXPECT_EQ(hpf.range.get(), (range_u{15, 120, 1}));
}

// With the flag set and no subwoofer, small is not offered and binding itself rewrites a stored
// small to order_2. Other orders are left alone, as the order_4 row shows.
TEST_F(pi_binder_test, speaker_slope_small_needs_a_subwoofer_on_a_flagged_group) {
    using o = speaker_info_t;
    struct row {
        bool flagged;
        bool has_subwoofer;
        speaker_info_t::order_t before;
        speaker_info_t::order_t after;
        std::size_t choices;
        speaker_info_t::order_t first_choice;
    };
    const std::vector<row> rows{
        {true, false, o::small, o::order_2, 7, o::flat},
        {true, true, o::small, o::small, 8, o::small},
        {false, false, o::small, o::small, 8, o::small},
        {true, false, o::order_4, o::order_4, 7, o::flat},
    };
    for (const row& r : rows) {
        // Set before binding, because the choices and the correction are settled during the
        // bind_slope call.
        ctx.fallback_capabilities.full_range_without_sub = r.flagged;
        speaker_info_t info{80, r.before, 30.0, 0};
        auto slope = binder().bind_slope(ctx, profile, basic_speaker_combination::fronts(), info, r.has_subwoofer);
        EXPECT_EQ(info.high_pass_order, r.after) << r.flagged << r.has_subwoofer << r.before;
        ASSERT_EQ(slope.choices.get().size(), r.choices);
        EXPECT_EQ(slope.choices.get().front(), r.first_choice);
        EXPECT_EQ(slope.choices.get().back(), o::order_6);
        // The expected index is a distance between enum values, so it holds only while the choices
        // follow the enum without gaps. For order_4 in a list that starts at flat it is order_4
        // minus flat.
        EXPECT_EQ(slope.index.get(), static_cast<int>(r.after) - static_cast<int>(r.first_choice));
    }
}

// 17 choices ending at 16, with order 4 at index 4: here the index equals the order's number.
TEST_F(pi_binder_test, subwoofer_slope_offers_flat_to_sixteenth) {
    subwoofer_info_t sub{80, static_cast<subwoofer_info_t::order_t>(4), 20, 20};
    auto slope = binder().bind_slope(ctx, profile, basic_speaker_combination::subwoofers(), sub);
    ASSERT_EQ(slope.choices.get().size(), 17u);
    EXPECT_EQ(slope.choices.get().front(), subwoofer_info_t::flat);
    EXPECT_EQ(static_cast<int>(slope.choices.get().back()), 16);
    EXPECT_EQ(slope.index.get(), 4);
}

TEST_F(pi_binder_test, q_offers_the_45_qualities_highest_first) {
    speaker_info_t info{80, speaker_info_t::small, 0.5, 0};
    auto q = binder().bind_q(ctx, profile, basic_speaker_combination::fronts(), info);
    ASSERT_EQ(q.choices.get().size(), 45u);
    EXPECT_EQ(q.choices.get().front(), 32.5);
    EXPECT_EQ(q.choices.get().back(), 0.5);
    EXPECT_EQ(q.index.get(), 44);
    // Setting the index stores the quality found there, not the index: 0 puts 32.5 into
    // low_pass_q.
    q.index.set(0);
    EXPECT_EQ(info.low_pass_q, 32.5);
}

TEST_F(pi_binder_test, speaker_crossovers_follow_the_order) {
    ctx.fallback_capabilities.crossovers = {40, 60, 80};
    ctx.fallback_capabilities.full_range_crossovers = {100, 150};
    speaker_info_t info{60, speaker_info_t::small, 30.0, 0};
    auto xo = binder().bind_crossover(ctx, profile, basic_speaker_combination::fronts(), info);
    EXPECT_EQ(xo.choices.get(), (std::vector<freq_t>{40, 60, 80}));
    EXPECT_EQ(xo.index.get(), 1);
    // The order picks the list: small uses crossovers, order_2 uses full_range_crossovers. The
    // field is changed directly, so the choices need a refresh.
    info.high_pass_order = speaker_info_t::order_2;
    xo.refresh_choices();
    EXPECT_EQ(xo.choices.get(), (std::vector<freq_t>{100, 150}));
    // 2 is the size of the two-entry list, one past its last entry.
    EXPECT_EQ(xo.index.get(), 2);  // 60 Hz is not offered: no selection, nothing corrected
    EXPECT_EQ(info.fx, 60u);

    subwoofer_info_t sub{80, subwoofer_info_t::flat, 20, 20};
    auto sub_xo = binder().bind_crossover(ctx, profile, basic_speaker_combination::subwoofers(), sub);
    EXPECT_EQ(sub_xo.choice_provider(), (std::vector<freq_t>{40, 60, 80}));
    // With three entries, index 2 is a real selection, 80 Hz.
    EXPECT_EQ(sub_xo.index.get(), 2);
}

TEST_F(pi_binder_test, read_only_texts_and_their_providers) {
    freq_t freq = 1000;
    double phase = 90.5;
    auto f = binder().bind_phase_freq(&freq);
    auto p = binder().bind_phase_value(&phase);
    EXPECT_EQ(f.value.get(), "1000");
    EXPECT_EQ(p.value.get(), "90.5");
    phase = 180.0;
    // The text was made when binding, so the new phase shows only after this. Whole numbers print
    // without decimals.
    p.refresh();
    EXPECT_EQ(p.value.get(), "180");

    // The table is filled before binding, since the text is first made there. 345 splits into 3
    // and 45, and {:02} pads the second part, so 5 would print as 05.
    caps.distance_table.add_unit(1, "{}.{:02} m", 0, 900, 5, 34.3, 100);
    distance_units units = distance_units::Metric;
    double distance = 345;
    auto d = binder().bind_distance(&units, &distance);
    EXPECT_EQ(d.value.get(), "3.45 m");
    units = distance_units::Imperial;  // the table has no such unit
    EXPECT_EQ(d.provider(), "");
}

TEST_F(pi_binder_test, units_and_measurement_sources) {
    distance_units units = distance_units::Metric;
    auto u = binder().bind_units_helper(&units);
    EXPECT_EQ(u.choices.get(), (std::vector<distance_units>{distance_units::Imperial, distance_units::Metric}));
    EXPECT_EQ(u.index.get(), 1);

    auto* p2 = &basic_speaker_profile::profile2;
    speaker_mapping mapping;
    mapping.source_measurements.insert({p2, profile});
    calculations::profile_curves curves;
    // Indexing alone adds an entry with empty curves, which is enough for the profile to be
    // offered as a source.
    curves[profile];
    curves[p2];
    auto use = binder().bind_use_measurements(mapping, curves, p2);
    EXPECT_EQ(use.choices.get(), (std::vector<speaker_profile const*>{profile, p2}));
    use.index.set(1);
    // The entry for p2 pointed to profile; choosing index 1 redirects it to p2 itself.
    EXPECT_EQ(mapping.source_measurements.at(p2), p2);
    // profile3 has neither a source in the mapping nor curves, and binding it throws instead of
    // returning a binding with no selection.
    EXPECT_THROW(binder().bind_use_measurements(mapping, curves, &basic_speaker_profile::profile3), std::out_of_range);
}

}  // namespace
}  // namespace qor
