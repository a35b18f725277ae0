/*
 * Checks the recorder that the factories return for a microphone handle of kind 3, which hands out
 * stored curves instead of recording. Which table a poll gets depends on how often that speaker
 * was polled before, and these counts live in a static map shared by the process. The tests
 * therefore read a speaker's count first and derive the expected table from it, rather than
 * assuming a start at zero.
 */
#include "measurement/fake_audio_recorder.h"

#include <gtest/gtest.h>

#include "measurement/fake_data_curves.h"

namespace {

using qor::audio_recorder;
using qor::basic_speaker;
using qor::CCurve;
using qor::fake_audio_recorder;

std::shared_ptr<qor::microphone_handle> demo_microphone() {
    auto h = std::make_shared<qor::microphone_handle>();
    h->info.kind = 3;
    return h;
}

// Takes the mutex that guards the shared map and uses find, so that asking about a speaker that
// was not polled gives 0 without adding an entry.
int count_of(qor::speaker const* s) {
    std::lock_guard lock(fake_audio_recorder::poll_counts_mutex);
    auto it = fake_audio_recorder::poll_counts.find(s);
    return it == fake_audio_recorder::poll_counts.end() ? 0 : it->second;
}

TEST(fake_audio_recorder, factories_give_it_for_the_demonstration_microphone) {
    qor::target_capabilities::chirp_info chirp;
    auto single = audio_recorder::create_single_shot_for(demo_microphone(), chirp, 4, true);
    auto continuous = audio_recorder::create_continuous_for(demo_microphone(), chirp, true);
    ASSERT_TRUE(single->is_fake());
    ASSERT_TRUE(continuous->is_fake());
    // Both factories give the same class and differ in the delay. With 1365 ms a poll right after
    // start() still returns 1; with 0 the polls deliver at once.
    EXPECT_EQ(dynamic_cast<fake_audio_recorder&>(*single).delay_ms, 0);
    EXPECT_EQ(dynamic_cast<fake_audio_recorder&>(*continuous).delay_ms, 1365);
    EXPECT_EQ(single->valid_range(), (qor::frequency_range_t{15.0, 20000.0}));

    ASSERT_TRUE(continuous->start());
    CCurve out;
    EXPECT_EQ(continuous->poll_for_fr(out, basic_speaker::center(), 0, [] {}, nullptr), 1);
    ASSERT_TRUE(single->start());
    // Starts at a value other than 0, so the final check proves that the recorder wrote to it.
    double snr = 5;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(single->poll_for_fr(out, basic_speaker::center(), 0, [] {}, &snr), 0);
    EXPECT_EQ(snr, 0.0);
}

TEST(fake_audio_recorder, hands_out_each_speakers_tables_in_turn) {
    fake_audio_recorder recorder(0);
    const auto& tables = qor::fake_data_curves::get_speaker_curves();
    const int left0 = count_of(basic_speaker::left());
    int recorded = 0;
    for (int i = 0; i < 6; ++i) {
        CCurve out;
        ASSERT_EQ(recorder.poll_for_fr(out, basic_speaker::left(), -6, [&] { ++recorded; }, nullptr), 0);
        // The five tables repeat: with left0 = 3 the six polls expect tables 3, 4, 0, 1, 2 and 3.
        // The offset of -6 passed above leaves the stored values unchanged.
        const auto& t = tables[static_cast<std::size_t>((left0 + i) % 5)];
        EXPECT_EQ(out.a(), std::vector<double>(t.begin(), t.end()));
        EXPECT_EQ(out.format(), qor::CVECT_DB_POLAR);
        EXPECT_EQ(out.GetText(), "Front Left");
    }
    EXPECT_EQ(recorded, 6);
    // This is a different speaker object with a count of its own, although it draws on the same
    // first five tables.
    const int own = count_of(basic_speaker::left_speaker());
    CCurve copy;
    recorder.poll_for_fr(copy, basic_speaker::left_speaker(), 0, [] {}, nullptr);
    EXPECT_EQ(copy.a(), std::vector<double>(tables[static_cast<std::size_t>(own % 5)].begin(),
                                            tables[static_cast<std::size_t>(own % 5)].end()));
    EXPECT_EQ(copy.GetText(), "Left");

    CCurve flat, flat_sub;
    recorder.poll_for_fr(flat, basic_speaker::combined_speaker(), 0, [] {}, nullptr);
    recorder.poll_for_fr(flat_sub, basic_speaker::zuv_model_speaker(), 0, [] {}, nullptr);
    // These two speakers get constant curves of 100 points instead of a stored table.
    EXPECT_EQ(flat.a(), std::vector<double>(100, 75.0));
    EXPECT_EQ(flat_sub.a(), std::vector<double>(100, 95.0));
}

TEST(fake_audio_recorder, stored_tables_have_their_grid_count_and_bounds) {
    const auto& f = qor::fake_data_curves::frequencies();
    EXPECT_NEAR(f.back(), 23147.9170923143, 1e-6);
    const auto& sp = qor::fake_data_curves::get_speaker_curves();
    const auto& sub = qor::fake_data_curves::get_subwoofer_curves();
    // The sizes are asserted before the tables are indexed, since a missing table would make the
    // accesses below invalid.
    ASSERT_EQ(sp.size(), 55u);
    ASSERT_EQ(sub.size(), 5u);
    EXPECT_EQ(sp[0].front(), 73.0620593014849);
    EXPECT_EQ(sp[0].back(), 48.5898051767664);
    EXPECT_EQ(sub[0].front(), 81.2769677398992);
    // Every stored value is held against the bounds, which catches a damaged entry in the middle
    // that the checks of first and last values would miss.
    for (const auto& t : sp) for (double v : t) ASSERT_TRUE(v >= 37.7 && v <= 90.7);
    for (const auto& t : sub) for (double v : t) ASSERT_TRUE(v >= 20.2 && v <= 97.0);
}

}  // namespace
