// The HID subwoofers as a device profile: models, capabilities, properties, the reports of the
// tone, the erase and the upload, and the contexts.

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <string>
#include <vector>

#include "support/profiles/command_texts.h"
#include "device/target_profile_manager.h"
#include "device/upload_arguments.h"
#include "pals/common/hid/hid_code_names.h"
#include "profiles/registry/all_families.h"
#include "profiles/hid_subwoofers/sc_hg_subs.h"
#include "profiles/hid_subwoofers/sc_hg_subs_contexts.h"
#include "support/profiles/usb_subs_properties_check.h"

namespace qor {
namespace {

using test::sent_command;
using test::texts_of;

// The reference cast throws std::bad_cast if the last entry is not an sc_hg_subs, so the tests
// cannot go on with a wrong type.
sc_hg_subs const& any_model() { return dynamic_cast<sc_hg_subs const&>(*sc_hg_subs::models().back()); }

// The double's bytes, least significant first, as the report writes them.
std::string hex_of(double v) {
    unsigned char b[8];
    // Copies the double as it lies in memory, so the least significant byte comes first on a
    // little-endian machine. 1.0 becomes 000000000000F03F.
    std::memcpy(b, &v, 8);
    std::string out;
    for (unsigned char c : b) out += fmt::format("{:02X}", c);
    return out;
}

// Files one equalization under profile1 and the subwoofer. The rate is a parameter so that a test
// can put the channel where the upload does not look for it.
upload_arguments arguments(channel_equalization_t eq, sampling_frequency const* rate = &basic_sampling_frequency::f48000) {
    upload_arguments a;
    a.equalizations[&basic_speaker_profile::profile1][basic_speaker::subwoofer()][rate] = std::move(eq);
    return a;
}

channel_equalization_t eight(double gain) {
    channel_equalization_t eq;
    eq.gain = gain;
    // A pass-through first section has bytes that are easy to write out by hand. The other seven
    // differ in b0, from 0.91 to 0.97, so a section in the wrong place is noticed.
    eq.biquads.push_back({1.0, 0.0, 0.0, 0.0, 0.0});
    for (int k = 1; k < 8; ++k) eq.biquads.push_back({0.9 + 0.01 * k, -1.7, 0.8, -1.75 + 0.01 * k, 0.77});
    return eq;
}

TEST(sc_hg_subs_models, the_table_and_the_registry) {
    auto const& models = sc_hg_subs::models();
    ASSERT_EQ(models.size(), 2u);
    // The code name table and the model list are walked with one index below, so they have to keep
    // the same order.
    const auto& rows = mini_pals::discovery_and_connection::hid_subwoofer_code_names;
    const auto families = profiles::make_profile_families();
    EXPECT_EQ(families.hid_subwoofers, models);
    const target_profile_manager all(AppType::all_models, families);
    for (std::size_t i = 0; i < models.size(); ++i) {
        auto const* p = models[i];
        EXPECT_EQ(p->name(), rows[i].code_name) << "the HID finder reports the product code";
        EXPECT_EQ(p->friendly_name(), rows[i].friendly_name);
        EXPECT_EQ(p->brand(), Brand::SELCOURT);
        EXPECT_EQ(p->lookup_firmware_manager(), nullptr);
        EXPECT_EQ(p->lookup_pairing_manager(), nullptr);
        EXPECT_EQ(all.LookupByModel(p->name()), p);
        // These editions do not offer the family. That holds for selcourt_subwoofers too, although
        // the models carry the SELCOURT brand.
        for (AppType edition : {AppType::receivers_and_amplifiers, AppType::selcourt_subwoofers}) {
            EXPECT_EQ(target_profile_manager(edition, families).LookupByModel(p->name()), nullptr);
        }
    }
    auto const& c = any_model().capabilities();
    EXPECT_EQ(c.biquads_per_channel, 8);
    EXPECT_EQ(c.sampling_frequencies, (std::vector<sampling_frequency const*>{&basic_sampling_frequency::f48000}));
    EXPECT_EQ(c.chirp.f_stop, 23121.826171875);
    EXPECT_EQ(c.min_eq_frequency, 15.0);
    EXPECT_EQ(c.max_eq_frequency, 400.0);
    EXPECT_EQ(c.speakers, (std::vector<speaker const*>{basic_speaker::subwoofer()}));
    EXPECT_EQ(c.combinations, (std::vector<speaker_combination const*>{basic_speaker_combination::subwoofers()}));
    EXPECT_TRUE(c.supports_correction);
}

TEST(sc_hg_subs_models, properties_are_held_by_the_program) {
    // The same check runs on the older USB subwoofers, so a change to the properties of one family
    // has to suit the other or split this helper.
    test::expect_usb_subs_properties(any_model());
}

TEST(sc_hg_subs_reports, an_upload_removes_the_old_eq_then_writes_one_report_per_biquad) {
    auto const& m = any_model();
    const auto eq = eight(0.5);
    auto g = m.upload_commands("Den", nullptr, arguments(eq));
    ASSERT_NE(g, nullptr);
    const auto texts = texts_of(*g);
    // One removal and eight sections. The count must be right before texts[7] and texts[8] are
    // read below.
    ASSERT_EQ(texts.size(), 9u);
    EXPECT_EQ(texts[0], (sent_command{"Removing old eq", "2929;", ""}));
    for (std::size_t i = 1; i < texts.size(); ++i) {
        SCOPED_TRACE(i);
        auto const& t = texts[i];
        EXPECT_EQ(t.description, "uploading biquad");
        EXPECT_TRUE(t.getter.empty());
        // Two hex digits for each of 4 + 6 * 8 = 52 bytes make 104 characters, and the closing ';'
        // makes 105.
        ASSERT_EQ(t.setter.size(), 105u) << "52 bytes and the ';'";
        // Entry 0 is the removal, so section numbers lag by one: the text at i = 8 starts with
        // 09090707.
        EXPECT_EQ(t.setter.substr(0, 8), fmt::format("0909{:02X}{:02X}", i - 1, i - 1));
    }
    // The pass-through first biquad: b0 = 1.0 and the check 1.0, four zero doubles between.
    const std::string one = "000000000000F03F";
    const std::string zero(16, '0');
    // The sixth double is the sum of the five coefficients, here 1.0 + 0 + 0 + 0 + 0 = 1.0, which
    // is why the text ends as its coefficients begin.
    EXPECT_EQ(texts[1].setter, "09090000" + one + zero + zero + zero + zero + one + ";");
    // The gain goes into the last biquad's numerator, and its check is of the halved values.
    const biquad& last = eq.biquads.back();
    // The last section has b0 = 0.97, sent as 0.485. The denominator values a1 and a2 go out
    // unscaled, since scaling them would move the poles and not just the level.
    const double b0 = last.b0 * 0.5, b1 = last.b1 * 0.5, b2 = last.b2 * 0.5;
    // The sum is taken strictly from left to right. Floating-point addition depends on the order,
    // and the bytes are compared exactly, so another grouping could differ in the last bit.
    EXPECT_EQ(texts[8].setter, "09090707" + hex_of(b0) + hex_of(b1) + hex_of(b2) + hex_of(last.a1) + hex_of(last.a2) +
                                   hex_of((((b0 + b1) + b2) + last.a1) + last.a2) + ";");
    const biquad& inner = eq.biquads[6];
    // Skips the eight digits of 0909 and the doubled index and reads the first double, which must
    // be b0 = 0.96 without the gain.
    EXPECT_EQ(texts[7].setter.substr(8, 16), hex_of(inner.b0)) << "only the last biquad takes the gain";
}

TEST(sc_hg_subs_reports, a_channel_that_is_missing_or_empty_is_refused) {
    auto const& m = any_model();
    try {
        // The channel exists at f3000 alone, while the upload asks for 48 kHz. The exception comes
        // out of upload_commands itself, before there is a generator to run, so the old
        // equalization on the device is not removed.
        m.upload_commands("", nullptr, arguments(eight(1.0), &basic_sampling_frequency::f3000));
        ADD_FAILURE() << "no channel at 48 kHz";
    } catch (std::invalid_argument const& e) {
        EXPECT_STREQ(e.what(), "bad eq");
    }
    // Here the rate is right and the speaker is wrong, which is refused with the same exception
    // type.
    upload_arguments elsewhere;
    elsewhere.equalizations[&basic_speaker_profile::profile1][basic_speaker::left()]
                           [&basic_sampling_frequency::f48000] = eight(1.0);
    EXPECT_THROW(m.upload_commands("", nullptr, elsewhere), std::invalid_argument);
    try {
        // The channel is found but holds no section where the capabilities name 8. That is a
        // runtime_error, which a handler for invalid_argument does not catch, so a caller can tell
        // the two cases apart.
        m.upload_commands("", nullptr, arguments(channel_equalization_t{}));
        ADD_FAILURE() << "no biquad";
    } catch (std::runtime_error const& e) {
        EXPECT_STREQ(e.what(), "Critical internal error, EQ capability mismatch");
    }
}

TEST(sc_hg_subs_contexts, tones_and_contexts) {
    auto const& m = any_model();
    auto [pre, context] = m.pre_measurement_commands();
    ASSERT_NE(pre, nullptr);
    // Preparing needs no command, yet the generator itself exists, so callers can run it without a
    // null check.
    EXPECT_EQ(pre->approxCount(), 0u);
    auto [quick_pre, quick] = m.pre_quick_measurement_commands();
    ASSERT_NE(quick_pre, nullptr);
    EXPECT_EQ(quick_pre->approxCount(), 0u);
    EXPECT_FALSE(quick->can_apply_correction(&basic_speaker_profile::profile1));

    const sent_command start{"Starting test tone", "0505;", ""};
    const sent_command stop{"Stopping test tone", "0606;", ""};
    struct row {
        speaker const* spkr;
        std::vector<sent_command> tone;
    };
    // The third row stands for a speaker that has no tone on these devices.
    for (auto const& r : std::vector<row>{{basic_speaker::subwoofer(), {start}},
                                          {basic_speaker::not_a_speaker(), {stop}},
                                          {basic_speaker::left(), {}}}) {
        SCOPED_TRACE(std::string(r.spkr->name()));
        auto sweep = m.chirp_commands(*context, r.spkr, false);
        ASSERT_NE(sweep, nullptr) << "an empty generator, not none";
        EXPECT_EQ(texts_of(*sweep), r.tone);
        auto quick_sweep = quick->start_sweep(r.spkr);
        // For a speaker without a tone the two routes differ: chirp_commands gives an empty
        // generator and start_sweep gives null. The texts are therefore read only after a check.
        EXPECT_EQ(quick_sweep == nullptr, r.tone.empty());
        if (quick_sweep) {
            EXPECT_EQ(texts_of(*quick_sweep), r.tone);
        }
    }
    EXPECT_EQ(texts_of(*quick->stop_sweep()), std::vector<sent_command>{stop});
    // Leaving sends the stop command whichever way the correction is to be left, so the flag has
    // no effect on the commands.
    for (bool enable : {false, true}) {
        EXPECT_EQ(texts_of(*quick->tear_down(enable, &basic_speaker_profile::profile1)), std::vector<sent_command>{stop});
    }
    for (bool enable : {false, true}) {
        auto set_up = quick->set_up(enable, &basic_speaker_profile::profile1);
        ASSERT_NE(set_up, nullptr);
        EXPECT_EQ(set_up->approxCount(), 0u);
    }
    EXPECT_EQ(quick->get_measured_speakers(nullptr), (std::vector<speaker const*>{basic_speaker::subwoofer()}));
    // Taking and giving back control sends nothing on these devices, but an empty generator is
    // still returned in both directions.
    for (bool enter : {true, false}) {
        auto g = m.exclusive_control_commands(enter, true, context.get());
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->approxCount(), 0u);
    }
    // Erasing is the same command that opens an upload, without the sections after it.
    EXPECT_EQ(texts_of(*m.erase_commands()), (std::vector<sent_command>{{"Removing old eq", "2929;", ""}}));

    // A stored context without num_pos falls back to five positions.
    auto stored = m.measurement_context_from_json({{"version", 1}});
    EXPECT_EQ(stored->get_measurement_plan().size(), 5u);
    auto seven = m.measurement_context_from_json({{"num_pos", 7}, {"version", 1}});
    // The round trip has to give back both keys, including the version.
    EXPECT_EQ(m.measurement_context_to_json(*seven), (nlohmann::json{{"num_pos", 7}, {"version", 1}}));
    // Index 2 is the subwoofer's channel, and the null profile passed with it plays no part in the
    // answer.
    EXPECT_EQ(seven->get_channel_index(basic_speaker::subwoofer(), nullptr), 2);
    EXPECT_EQ(seven->get_profile_name(nullptr), "Measurement A");
}

}  // namespace
}  // namespace qor
