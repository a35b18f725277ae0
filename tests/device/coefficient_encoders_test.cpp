// Chip words for known sections, bit for bit, and the way each chip carries the channel gain.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "calc/channel_equalization.h"
#include "device/encoders/adi_dsp_chan_eq.h"
#include "device/encoders/blackfin_base_chan_eq.h"
#include "device/encoders/fixed_point.h"
#include "device/encoders/imxrt_chan_eq.h"
#include "device/encoders/nxp_af_dsp_chan_eq.h"
#include "device/encoders/ti_dsp_chan_eq.h"

namespace {

using qor::biquad;
using qor::channel_equalization_t;

// A quarter of 2^31, the 1.31 word for 0.25 after rounding.
constexpr std::int32_t TWO_TO_29 = 536870912;

channel_equalization_t make_eq(double gain, std::vector<biquad> sections) {
    channel_equalization_t eq;
    eq.gain = gain;
    eq.biquads = std::move(sections);
    return eq;
}

// ---- free conversion functions -------------------------------------------------------------

struct scalar_case {
    const char* what;
    double x;
    std::int64_t q1_31;
    std::uint16_t q1_15;
    std::int32_t q5_23;
};

// The scales are 2^31 - 1, 2^15 - 1 and 2^23 - 1, so 1.0 becomes the largest positive word and
// -1.0 its exact negative, one above the lowest value the type can hold.
TEST(fixed_point, scalar_conversions_round_halves_away_from_zero_with_full_scale_minus_one) {
    // In the last row, -1.5 * 2147483647 rounds to -3221225471, and adding 2^32 gives 1073741825.
    // The 16-bit word wraps likewise: -49151 + 65536 = 16385, or 0x4001. The 5.23 word has integer
    // bits to spare and keeps the true value.
    const scalar_case cases[] = {
        {"one", 1.0, 2147483647, 0x7FFF, 8388607},
        {"minus one", -1.0, -2147483647, 0x8001, -8388607},
        {"zero", 0.0, 0, 0, 0},
        {"a half", 0.5, 1073741824, 16384, 4194304},        // 1073741823.5 and 4194303.5 round up
        {"minus a half", -0.5, -1073741824, 0xC000, -4194304},  // away from zero
        {"a quarter", 0.25, TWO_TO_29, 8192, 2097152},
        {"minus 1.5", -1.5, 1073741825, 0x4001, -12582911},  // 1.31 wraps past the 32-bit range
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(qor::double_to_q1_31(c.x), static_cast<std::int32_t>(c.q1_31));
        EXPECT_EQ(qor::double_to_q1_15(c.x), c.q1_15);
        EXPECT_EQ(qor::double_to_q5_23(c.x), c.q5_23);
    }
}

// The return value is the offset just behind the word read, ready to be passed in for the next
// one. The byte at the lowest offset becomes the lowest byte of the word.
TEST(fixed_point, pop_word_le_reads_little_endian_and_advances) {
    const std::vector<std::uint8_t> bytes{0x01, 0x02, 0x03, 0x04, 0xFF, 0x00, 0x00, 0x80};
    unsigned word = 0;
    EXPECT_EQ(qor::pop_word_le(bytes, 0, word), 4u);
    EXPECT_EQ(word, 0x04030201u);
    EXPECT_EQ(qor::pop_word_le(bytes, 4, word), 8u);
    EXPECT_EQ(word, 0x800000FFu);
}

TEST(fixed_point, pop_word_le_past_the_end_is_refused_and_leaves_out_alone) {
    const std::vector<std::uint8_t> bytes{0x01, 0x02, 0x03, 0x04, 0x05};
    unsigned word = 0xDEADBEEF;
    // A word from offset 2 would need bytes 2 to 5, but the last byte is at 4. Offset 5 is exactly
    // the end, and the third offset is far beyond it.
    EXPECT_THROW(qor::pop_word_le(bytes, 2, word), std::runtime_error);
    EXPECT_THROW(qor::pop_word_le(bytes, 5, word), std::runtime_error);
    EXPECT_THROW(qor::pop_word_le(bytes, 4000000000u, word), std::runtime_error);
    EXPECT_EQ(word, 0xDEADBEEFu);
}

TEST(fixed_point, encode_ieee_float_gives_the_bit_pattern) {
    EXPECT_EQ(qor::encode_ieee_float(1.0f), 0x3F800000u);
    EXPECT_EQ(qor::encode_ieee_float(-2.0f), 0xC0000000u);
    EXPECT_EQ(qor::encode_ieee_float(1.2f), 0x3F99999Au);
    // Negative zero compares equal to zero as a float, so the sign bit is visible only in the
    // pattern.
    EXPECT_EQ(qor::encode_ieee_float(-0.0f), 0x80000000u);
}

// ---- words per section ---------------------------------------------------------------------

struct adi_case {
    const char* what;
    biquad s;
    // In order b0, b1, b2, then a1 and a2 with their signs turned.
    std::array<std::int32_t, 5> words;
};

TEST(adi_dsp, words_are_5_23_with_negated_feedback) {
    // Five integer bits, sign included, leave room for values just under 16: 15.9 * 8388607 is
    // about 133378851.3 and still fits easily in the 32-bit integer.
    const adi_case cases[] = {
        {"pass-through", {1.0, 0.0, 0.0, 0.0, 0.0}, {8388607, 0, 0, 0, 0}},
        // 1.5 * 8388607 ends in one half and rounds away from zero.
        {"a1 of -1.5", {1.0, -2.0, 1.0, -1.5, 0.5}, {8388607, -16777214, 8388607, 12582911, -4194304}},
        {"full range", {15.9, -15.9, 0.0, 1.0, -1.0}, {133378851, -133378851, 0, -8388607, 8388607}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(qor::adi_dsp_biquad(c.s).get_coeffs(), c.words);
    }
}

struct imxrt_case {
    const char* what;
    biquad s;
    std::array<std::int32_t, 5> words;
};

TEST(imxrt, words_are_a_quarter_of_the_coefficients_in_1_31) {
    // The quarter brings coefficients between -4 and 4 into the range of 1.31. For a1 = 0.8 the
    // word is -0.2 * 2147483647, rounded to -429496729; the sign turns as it does for the feedback
    // words above.
    const imxrt_case cases[] = {
        // 0.25 * (2^31 - 1) rounds up to exactly 2^29.
        {"pass-through", {1.0, 0.0, 0.0, 0.0, 0.0}, {TWO_TO_29, 0, 0, 0, 0}},
        {"resonator", {0.4, 0.0, -0.4, 0.8, -0.3}, {214748365, 0, -214748365, -429496729, 161061274}},
        {"feedback of -0.2", {1.0, 0.0, 0.0, -0.2, 0.0}, {TWO_TO_29, 0, 0, 107374182, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(qor::imxrt_biquad(c.s).get_coeffs(), c.words);
    }
}

struct blackfin_case {
    const char* what;
    biquad s;
    // Three numerator words, their common exponent, then a1 and a2 halved and with their signs
    // turned.
    std::array<std::int32_t, 6> words;
};

TEST(blackfin, numerator_shares_an_exponent_and_feedback_is_halved) {
    // With m the largest numerator magnitude and e the exponent, each numerator value is divided
    // by 2^(e + 1) before conversion. For m = 3 and e = 1 that is 3 / 4 = 0.75, giving 1610612735;
    // for m = 0.3 and e = -2 it is 0.3 / 0.5 = 0.6. The magnitudes 2, 4 and 0.5 land on full
    // scale, but 1 keeps exponent 0 and so lands on half scale. An all-zero numerator has no
    // logarithm to take and gets exponent 0.
    const blackfin_case cases[] = {
        {"m = 1.1, exponent 0",
         {0.6, -1.1, 0.5, 0.8, -0.3},
         {644245094, -1181116006, TWO_TO_29, 0, -858993459, 322122547}},
        {"m = 3, exponent 1", {3.0, 0.0, 0.0, 0.0, 0.0}, {1610612735, 0, 0, 1, 0, 0}},
        {"m = 0.3, exponent -2", {0.3, 0.0, 0.0, 0.0, 0.0}, {1288490188, 0, 0, -2, 0, 0}},
        // Exact powers of two give exact integer quotients of the logarithms.
        {"m = 2, exponent 0", {2.0, 0.0, 0.0, 0.0, 0.0}, {2147483647, 0, 0, 0, 0, 0}},
        {"m = 4, exponent 1", {4.0, 0.0, 0.0, 0.0, 0.0}, {2147483647, 0, 0, 1, 0, 0}},
        {"m = 0.5, exponent -2", {0.5, 0.0, 0.0, 0.0, 0.0}, {2147483647, 0, 0, -2, 0, 0}},
        {"m = 1, exponent 0", {-1.0, 0.0, 0.0, 0.0, 0.0}, {-1073741824, 0, 0, 0, 0, 0}},
        {"silent numerator", {0.0, 0.0, 0.0, -1.2, 0.4}, {0, 0, 0, 0, 1288490188, -429496729}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(qor::blackfin_base_biquad(c.s).get_coeffs(), c.words);
    }
}

TEST(ti_dsp, words_are_float_bit_patterns_of_the_normalised_section) {
    // Dividing by b0 = 2 leaves 1, 0.5 and 0.25, and the channel gain takes the factor over: 0.5 *
    // 2 = 1.
    const channel_equalization_t eq = make_eq(0.5, {{2.0, 1.0, 0.5, -1.2, 0.4}});
    const qor::ti_dsp_chan_eq chan(eq, {});
    ASSERT_EQ(chan.biquads.size(), 1u);
    EXPECT_EQ(chan.biquads[0].b0, 1.0);
    EXPECT_EQ(chan.biquads[0].b1, 0.5);
    EXPECT_EQ(chan.biquads[0].b2, 0.25);
    EXPECT_EQ(chan.chan_gain, 1.0);
    EXPECT_EQ(chan.get_chan_gain(), 0x3F800000u);
    // Four words are enough, since b0 is 1 after the division: b1, b2, then the feedback pair with
    // signs turned, here 1.2 and -0.4.
    const std::array<std::uint32_t, 4> words{0x3F000000u, 0x3E800000u, 0x3F99999Au, 0xBECCCCCDu};
    EXPECT_EQ(chan.biquads[0].get_coeffs(), words);
}

TEST(nxp_af_dsp, words_are_floats_with_negated_feedback) {
    const qor::nxp_af_dsp_biquad s(biquad{1.25, -0.5, 0.125, -1.2, 0.4});
    const std::array<float, 5> words{1.25f, -0.5f, 0.125f, 1.2f, -0.4f};
    EXPECT_EQ(s.get_coeffs(), words);
}

// ---- channel gain ----------------------------------------------------------------------------

struct spread_case {
    // The factors must multiply up to gain times extra, except where the cap drops a remainder or
    // a near-unity gain is left out.
    const char* what;
    double gain;
    double extra;
    std::vector<double> factors;  // expected numerator factor per section
};

// All five coefficients are non-zero, so a gain applied to the feedback by mistake would show.
const biquad SECTION{0.9, -1.7, 0.8, -1.8, 0.81};

// Works for encoders built from an equalization and an extra gain. It needs at least one section,
// for the check on the input at the end, and one factor per section.
template <typename Chan>
void check_spreading(const spread_case& c, std::size_t sections) {
    SCOPED_TRACE(c.what);
    const channel_equalization_t eq = make_eq(c.gain, std::vector<biquad>(sections, SECTION));
    const Chan chan(eq, c.extra);
    ASSERT_EQ(chan.biquads.size(), sections);
    for (std::size_t i = 0; i < sections; ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(chan.biquads[i].b0, SECTION.b0 * c.factors[i]);
        EXPECT_DOUBLE_EQ(chan.biquads[i].b1, SECTION.b1 * c.factors[i]);
        EXPECT_DOUBLE_EQ(chan.biquads[i].b2, SECTION.b2 * c.factors[i]);
        // Feedback is compared exactly because gain must not touch it: scaling a1 or a2 would move
        // the poles and change the response, not just its level.
        EXPECT_EQ(chan.biquads[i].a1, SECTION.a1);
        EXPECT_EQ(chan.biquads[i].a2, SECTION.a2);
    }
    // The input is copied, not changed.
    EXPECT_EQ(eq.biquads[0].b0, SECTION.b0);
}

TEST(adi_dsp, gain_is_spread_with_at_most_7_95_per_section) {
    // A total of 20 fills the first section with 7.95 and leaves 20 / 7.95, about 2.52, for the
    // second. Three full sections hold about 502, so a total of 1000 loses the rest. A total of
    // 1.005 is close enough to unity to be left out.
    const spread_case cases[] = {
        {"unity", 1.0, 1.0, {1.0, 1.0, 1.0}},
        {"attenuation lands in the first section", 0.25, 2.0, {0.5, 1.0, 1.0}},
        {"inside the window", 1.005, 1.0, {1.0, 1.0, 1.0}},
        {"gain of 20", 10.0, 2.0, {7.95, 20.0 / 7.95, 1.0}},
        {"more than the cap cubed is dropped", 1000.0, 1.0, {7.95, 7.95, 7.95}},
    };
    for (const auto& c : cases) check_spreading<qor::adi_dsp_chan_eq>(c, 3);
}

TEST(imxrt, gain_is_spread_with_at_most_1_995_per_section) {
    // A total of 3 gives 1.995 to the first section and about 1.504 to the second. Values under 1
    // need no spreading and go whole into the first.
    const spread_case cases[] = {
        {"three over three sections", 3.0, 1.0, {1.995, 3.0 / 1.995, 1.0}},
        {"attenuation", 0.5, 1.0, {0.5, 1.0, 1.0}},
        {"inside the window", 0.995, 1.0, {1.0, 1.0, 1.0}},
    };
    for (const auto& c : cases) check_spreading<qor::imxrt_chan_eq>(c, 3);
}

// The first three encoders have no section to put the gain in and simply stay empty; the last
// keeps it in its separate channel gain.
TEST(spreading_encoders, empty_cascade_stays_empty) {
    const channel_equalization_t eq = make_eq(5.0, {});
    EXPECT_TRUE(qor::adi_dsp_chan_eq(eq, 2.0).biquads.empty());
    EXPECT_TRUE(qor::imxrt_chan_eq(eq, 2.0).biquads.empty());
    EXPECT_TRUE(qor::nxp_af_dsp_chan_eq(eq, {}).biquads.empty());
    const qor::ti_dsp_chan_eq ti(eq, {});
    EXPECT_TRUE(ti.biquads.empty());
    EXPECT_EQ(ti.chan_gain, 5.0);
}

TEST(blackfin, gain_goes_into_the_last_section) {
    const channel_equalization_t eq = make_eq(1.5, {SECTION, SECTION});
    const qor::blackfin_base_chan_eq chan(eq, 2.0);
    ASSERT_EQ(chan.biquads.size(), 2u);
    EXPECT_EQ(chan.biquads[0].b0, SECTION.b0);
    // Gain 1.5 times the extra 2.0 makes 3.0, applied whole to the last numerator; the first
    // section stays as it was.
    EXPECT_DOUBLE_EQ(chan.biquads[1].b0, SECTION.b0 * 3.0);
    EXPECT_DOUBLE_EQ(chan.biquads[1].b1, SECTION.b1 * 3.0);
    EXPECT_DOUBLE_EQ(chan.biquads[1].b2, SECTION.b2 * 3.0);
    EXPECT_EQ(chan.biquads[1].a1, SECTION.a1);
}

TEST(blackfin, capped_form_limits_the_folded_gain_to_1_5) {
    const channel_equalization_t eq = make_eq(1.5, {SECTION, SECTION});
    const qor::blackfin_base_chan_eq capped(eq, 2.0, qor::blackfin_base_chan_eq::limit_gain_to_2{});
    // The combined 3.0 is cut to 1.5. The second object below has 1.5 * 0.5 = 0.75, which is under
    // the limit and passes unchanged.
    EXPECT_DOUBLE_EQ(capped.biquads[1].b0, SECTION.b0 * 1.5);
    EXPECT_EQ(capped.biquads[0].b0, SECTION.b0);
    const qor::blackfin_base_chan_eq small(eq, 0.5, qor::blackfin_base_chan_eq::limit_gain_to_2{});
    EXPECT_DOUBLE_EQ(small.biquads[1].b0, SECTION.b0 * 0.75);
}

// There is no last section to take the gain, so both forms throw, even though a gain of 1 would
// change nothing.
TEST(blackfin, empty_cascade_is_refused) {
    const channel_equalization_t eq = make_eq(1.0, {});
    EXPECT_THROW(qor::blackfin_base_chan_eq(eq, 1.0), std::runtime_error);
    EXPECT_THROW(qor::blackfin_base_chan_eq(eq, 1.0, qor::blackfin_base_chan_eq::limit_gain_to_2{}),
                 std::runtime_error);
}

TEST(ti_dsp, extra_sections_follow_and_every_b0_moves_into_the_channel_gain) {
    const channel_equalization_t eq = make_eq(2.0, {{4.0, 2.0, 1.0, 0.1, 0.2}, {0.5, 0.25, 0.0, 0.0, 0.0}});
    const qor::ti_dsp_chan_eq chan(eq, {{3.0, -3.0, 1.5, -0.5, 0.25}});
    ASSERT_EQ(chan.biquads.size(), 3u);
    // The gain collects b0 from the extra section as well: 2 * 4 * 0.5 * 3 = 12. Each section's
    // own b1 and b2 are divided by the same b0, as in -3 / 3 = -1 for the extra one, while its a1
    // stays at -0.5.
    EXPECT_EQ(chan.chan_gain, 2.0 * 4.0 * 0.5 * 3.0);
    EXPECT_EQ(chan.biquads[0].b1, 0.5);
    EXPECT_EQ(chan.biquads[1].b1, 0.5);
    EXPECT_EQ(chan.biquads[2].b1, -1.0);
    EXPECT_EQ(chan.biquads[2].b2, 0.5);
    EXPECT_EQ(chan.biquads[2].a1, -0.5);
    for (const auto& s : chan.biquads) EXPECT_EQ(s.b0, 1.0);
}

TEST(nxp_af_dsp, gain_goes_into_the_last_extra_section) {
    const channel_equalization_t eq = make_eq(2.0, {SECTION, SECTION});
    const biquad extra{0.5, 0.25, -0.125, 0.0, 0.0};
    const qor::nxp_af_dsp_chan_eq chan(eq, {extra});
    ASSERT_EQ(chan.biquads.size(), 3u);
    EXPECT_EQ(chan.biquads[0].b0, SECTION.b0);
    EXPECT_EQ(chan.biquads[1].b0, SECTION.b0);
    // The extra section comes last and takes the gain of 2: 0.5, 0.25 and -0.125 become 1, 0.5 and
    // -0.25.
    EXPECT_EQ(chan.biquads[2].b0, 1.0);
    EXPECT_EQ(chan.biquads[2].b1, 0.5);
    EXPECT_EQ(chan.biquads[2].b2, -0.25);

    // With no extra section the gain falls to the last section of the equalization itself.
    const qor::nxp_af_dsp_chan_eq without_extra(eq, {});
    ASSERT_EQ(without_extra.biquads.size(), 2u);
    EXPECT_EQ(without_extra.biquads[0].b0, SECTION.b0);
    EXPECT_DOUBLE_EQ(without_extra.biquads[1].b0, SECTION.b0 * 2.0);
}

}  // namespace
