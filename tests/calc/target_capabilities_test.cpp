/*
 * Pins down the values a receiver's capabilities are built from: distance formatting and
 * conversion, biquad totals, the calculation rate, the sweep and the list of filter qualities.
 * Most cases start from one distance table with four units, which the two-rate capabilities also
 * carry. The expected numbers are written out by hand, and requests for an unknown unit or without
 * a sampling rate are covered too. A fake context shows the answers given when nothing has been
 * set.
 */
#include "calc/target_capabilities.h"

#include <gtest/gtest.h>

#include <string>

#include "calc/distance_unit_table.h"
#include "calc/measurement_context.h"
#include "support/fakes/fake_measurement_context.h"

namespace qor {
namespace {

// The rows a receiver family adds.
distance_unit_table receiver_table() {
    // A row holds the id, the text pattern, the lowest and highest value, the step, the distance
    // per unit of delay and the divisor that splits a value for its text.
    distance_unit_table t;
    t.add_unit(2, "{}", 0, 180, 1, 6.75195, 1);
    t.add_unit(3, "{}", 0, 180, 1, 6.86, 1);
    t.add_unit(0, "{}' {}\"", 0, 360, 2, 13.5, 12);
    t.add_unit(1, "{}.{:02} m", 0, 900, 5, 34.3, 100);
    return t;
}

TEST(distance_unit_table, formats_whole_units_and_rest) {
    const auto t = receiver_table();
    struct row {
        std::int32_t id;
        double value;
        const char* text;
    };
    // 150 inches divide by 12 into 12 with a rest of 6. 345.6 is rounded to 346 for the text, not
    // to the 5 cm step, and the unknown unit 7 gives an empty text.
    const row rows[] = {
        {0, 150, "12' 6\""}, {0, 0, "0' 0\""},  {1, 345, "3.45 m"}, {1, 300, "3.00 m"},
        {2, 57, "57"},       {7, 100, ""},      {1, 345.6, "3.46 m"},
    };
    for (const auto& r : rows) EXPECT_EQ(t.format(r.id, r.value), r.text) << r.id << " " << r.value;
}

TEST(distance_unit_table, conversions_and_unknown_units) {
    const auto t = receiver_table();
    EXPECT_DOUBLE_EQ(t.to_base(1, 343), 10.0);
    EXPECT_EQ(t.range(0), (distance_unit_table::range_t{0, 360, 2}));
    EXPECT_DOUBLE_EQ(t.from_base(1, 10.0), 345.0);  // 343 cm quantised to 5 cm
    EXPECT_DOUBLE_EQ(t.from_base(0, 1.0), 14.0);    // 13.5 in to the 2-inch step
    // 343 cm is nearest to 69 steps of 5 cm, which is 345.
    EXPECT_EQ(t.delay_to_distance(1, 10.0), (distance_unit_table::steps_and_distance{69, 345.0}));
    EXPECT_EQ(t.delay_to_distance(1, 100.0).distance, 900.0);  // clamped to the maximum
    // The step count is not clamped along with the distance: 100 * 34.3 = 3430 cm, and 3430 / 5 =
    // 686.
    EXPECT_EQ(t.delay_to_distance(1, 100.0).steps, 686);
    // An unknown unit answers with zeros or an empty range instead of throwing.
    EXPECT_EQ(t.to_base(9, 10), 0.0);
    EXPECT_EQ(t.from_base(9, 10), 0.0);
    EXPECT_EQ(t.range(9), (distance_unit_table::range_t{}));
    EXPECT_EQ(t.delay_to_distance(9, 10).distance, 0.0);
}

target_capabilities two_rate_caps() {
    target_capabilities c;
    c.level_mode = 1;
    c.biquads_per_channel = 15;
    c.supports_correction = true;
    c.distance_table = receiver_table();
    c.sampling_frequencies = {&basic_sampling_frequency::f48000, &basic_sampling_frequency::f96000};
    c.profiles = {&basic_speaker_profile::profile1, &basic_speaker_profile::profile2,
                  &basic_speaker_profile::profile3, &basic_speaker_profile::profile4};
    c.speakers = {basic_speaker::left()};
    c.combinations = {basic_speaker_combination::fronts()};
    return c;
}

TEST(target_capabilities, computed_values) {
    auto c = two_rate_caps();
    // 15 biquads at 2 rates make 30 per profile, and 4 profiles make 120.
    EXPECT_EQ(c.totalBiquadCount(), 120u);
    EXPECT_EQ(c.totalBiquadCountPerProfile(), 30u);
    c.sampling_frequencies = {&basic_sampling_frequency::f48000, &basic_sampling_frequency::f96000,
                              &basic_sampling_frequency::f44100};
    // The highest rate is chosen, although it stands neither first nor last in the list.
    EXPECT_EQ(c.getCalculationFs(), &basic_sampling_frequency::f96000);
    c.sampling_frequencies = {&basic_sampling_frequency::f48000};
    EXPECT_EQ(c.getCalculationFs(), &basic_sampling_frequency::f48000);
    c.sampling_frequencies.clear();
    EXPECT_THROW(c.getCalculationFs(), std::runtime_error);
}

TEST(target_capabilities, sweep_and_copy) {
    const auto c = two_rate_caps();
    EXPECT_EQ(c.chirp.length, 65536u);
    EXPECT_EQ(c.chirp.sample_rate, 48000u);
    EXPECT_EQ(c.chirp.f_start, 12.451171875);
    // Start and stop are whole multiples of 48000 / 65536 = 0.732 Hz, the frequency of one cycle
    // per sweep length. The start value is exact in binary, so plain equality holds.
    EXPECT_EQ(c.chirp.f_start, 17 * 48000.0 / 65536.0);
    EXPECT_EQ(c.chirp.f_stop, 31569 * 48000.0 / 65536.0);
    const target_capabilities copy = c;
    EXPECT_EQ(copy, c);
    EXPECT_EQ(copy.distance_table.format(0, 150), c.distance_table.format(0, 150));
    // The sweep is the first member.
    EXPECT_EQ(static_cast<const void*>(&c), static_cast<const void*>(&c.chirp));
}

TEST(measurement_context, defaults) {
    test::fake_measurement_context ctx;
    EXPECT_EQ(ctx.get_distance_units(), distance_units::Metric);
    EXPECT_EQ(ctx.get_distance_norm(&basic_speaker_profile::profile2),
              (measurement_context::distance_norm{speaker::none(), distance_units::Metric, 0.0}));
    EXPECT_TRUE(ctx.is_front_combination(&basic_speaker_profile::profile1, basic_speaker_combination::subwoofers()));
    // Without settings even the surrounds count as a front combination.
    EXPECT_TRUE(ctx.is_front_combination(&basic_speaker_profile::profile1, basic_speaker_combination::surrounds()));
    EXPECT_EQ(to_string(distance_units::Imperial), "Imperial");
    EXPECT_EQ(to_string(distance_units::Metric), "Metric");
}

TEST(speaker_combination_capabilities, valid_qualities) {
    const auto& qs = speaker_combination_capabilities::get_valid_qs_descending();
    ASSERT_EQ(qs.size(), 45u);
    EXPECT_EQ(qs.front(), 32.5);
    EXPECT_EQ(qs.back(), 0.5);
    // Strictly falling, so the list holds no duplicates.
    for (std::size_t i = 1; i < qs.size(); ++i) EXPECT_LT(qs[i], qs[i - 1]);
}

}  // namespace
}  // namespace qor
