/*
 * Exercises the continuous recorder against a synthetic capture, which delivers frames when a test
 * pumps them, so nothing waits for real time. A test starts the recorder, polls once and feeds the
 * lead-in through begin(), then alternates one sweep length of audio with one poll through step().
 * The poll's return value carries the outcome: 1 for no result yet, 0 for a curve, 3 for a sweep
 * length it does not accept and 4 for a capture error.
 */
#include "measurement/continuous_audio_recorder.h"

#include <gtest/gtest.h>

#include <set>

#include "measurement/recorder_test_support.h"

namespace {

using qor::audio_recorder;
using qor::basic_speaker;
using qor::CCurve;
using namespace qor::test;

constexpr std::size_t n = 65536;

class continuous_test : public ::testing::Test {
protected:
    std::shared_ptr<synthetic_capture> capture = std::make_shared<synthetic_capture>();
    qor::target_capabilities::chirp_info chirp;
    // Raised by the callback handed to poll_for_fr, which runs for polls that deliver a curve:
    // five steps with two empty ones leave it at 3.
    int recorded = 0;

    std::unique_ptr<audio_recorder> make() {
        return audio_recorder::create_continuous_for(capture->make_handle(), chirp, false);
    }
    // One more sweep length of audio, then a poll.
    int step(audio_recorder& r, CCurve& out) {
        capture->pump(n);
        return r.poll_for_fr(out, basic_speaker::left(), 0.0, [this] { ++recorded; }, nullptr);
    }
    // Starts the sink and feeds its lead-in (blocks are skipped until more than n/8 frames went by).
    void begin(audio_recorder& r) {
        // The first poll has to come before the pump, since it is what starts the sink. The pump
        // then feeds 8192 + 4096 = 12288 frames, safely past the n/8 mark. A failed ASSERT here
        // leaves this helper but not the calling test.
        CCurve none;
        ASSERT_EQ(r.poll_for_fr(none, basic_speaker::left(), 0.0, [this] { ++recorded; }, nullptr), 1);
        capture->pump(n / 8 + 4096);
    }
};

TEST_F(continuous_test, delivers_from_the_third_buffer_and_repeats_the_window_after_the_fourth) {
    virtual_room room = speaker_room();
    // Every period louder than the one before, so that different windows differ.
    room.period_gain_db = {0.0, 2.0, 4.0, 6.0};
    // Takes the noise out, so that equal windows compare exactly equal and a difference can come
    // from the period gains alone.
    room.noise_db = -1e9;
    capture->set_room(basic_speaker::left(), room);
    capture->play(basic_speaker::left());
    auto recorder = make();
    ASSERT_TRUE(recorder->start());
    begin(*recorder);
    CCurve r1, r2, r3, r4, r5;
    EXPECT_EQ(step(*recorder, r1), 1);
    EXPECT_EQ(step(*recorder, r2), 1);
    EXPECT_EQ(recorded, 0);
    EXPECT_EQ(step(*recorder, r3), 0);
    EXPECT_EQ(step(*recorder, r4), 0);
    EXPECT_EQ(step(*recorder, r5), 0);
    EXPECT_EQ(recorded, 3);
    // The fourth poll hands out the same window as the third; the fifth is the first to move on.
    EXPECT_EQ(r3.a(), r4.a());
    EXPECT_NE(r4.a(), r5.a());
}

TEST_F(continuous_test, checks_are_off_a_silent_window_gives_a_result) {
    auto recorder = make();
    ASSERT_TRUE(recorder->start());
    begin(*recorder);
    CCurve out;
    step(*recorder, out);
    step(*recorder, out);
    EXPECT_EQ(step(*recorder, out), 0);
    EXPECT_FALSE(out.empty());
}

TEST_F(continuous_test, a_wrong_sweep_length_is_rejected_with_3) {
    // Must be set before make(), which passes the chirp to the factory.
    chirp.length = 32768;
    auto recorder = make();
    ASSERT_TRUE(recorder->start());
    CCurve out;
    recorder->poll_for_fr(out, basic_speaker::left(), 0, [] {}, nullptr);
    int r = 1;
    // Goes on while the answer is "not yet", for six rounds at most; a recorder that never refuses
    // leaves r at 1 and fails the check below.
    for (int i = 0; i < 6 && r == 1; ++i) {
        capture->pump(32768);
        r = recorder->poll_for_fr(out, basic_speaker::left(), 0, [] {}, nullptr);
    }
    EXPECT_EQ(r, 3);
}

TEST_F(continuous_test, steady_state_keeps_its_storage) {
    capture->set_room(basic_speaker::left(), speaker_room());
    capture->play(basic_speaker::left());
    auto recorder = make();
    // The concrete type is needed to look at window and held. The pointer does not own anything;
    // recorder keeps the object alive.
    auto* impl = dynamic_cast<qor::continuous_audio_recorder*>(recorder.get());
    ASSERT_NE(impl, nullptr);
    ASSERT_TRUE(recorder->start());
    begin(*recorder);
    CCurve out;
    std::set<const double*> buffers;
    const double* window = nullptr;
    for (int i = 0; i < 10; ++i) {
        const int r = step(*recorder, out);
        // Index 2 is the third step, the first with a result. The window's address is noted there
        // and must stay the same in the later rounds.
        if (i >= 2) {
            ASSERT_EQ(r, 0);
            if (window == nullptr) window = impl->window.data();
            EXPECT_EQ(impl->window.data(), window);
        }
        for (const auto& b : impl->held) buffers.insert(b.data());
    }
    // Three held, one given back and one being filled: nothing new after the first rounds.
    EXPECT_LE(buffers.size(), 5u);
}

TEST_F(continuous_test, stop_needs_three_new_buffers_and_capture_errors_give_4) {
    capture->set_room(basic_speaker::left(), speaker_room());
    capture->play(basic_speaker::left());
    auto recorder = make();
    ASSERT_TRUE(recorder->start());
    begin(*recorder);
    CCurve out;
    step(*recorder, out);
    step(*recorder, out);
    ASSERT_EQ(step(*recorder, out), 0);
    // Stopping discards the held buffers, so the count begins again with two empty steps. No
    // start() is needed here: the poll in begin() sets the recorder going.
    recorder->stop();
    begin(*recorder);
    EXPECT_EQ(step(*recorder, out), 1);
    EXPECT_EQ(step(*recorder, out), 1);
    EXPECT_EQ(step(*recorder, out), 0);

    capture->inject_error("AudioUnitRender() failed");
    EXPECT_EQ(recorder->poll_for_fr(out, basic_speaker::left(), 0, [] {}, nullptr), 4);
    // After an error the test starts the recorder explicitly, and the first step gives 1 because
    // no earlier buffers are carried over.
    ASSERT_TRUE(recorder->start());
    begin(*recorder);
    EXPECT_EQ(step(*recorder, out), 1);
}

}  // namespace
