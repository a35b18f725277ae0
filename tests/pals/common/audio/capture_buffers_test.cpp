/*
 * Checks the two sinks that turn blocks of 16-bit samples into buffers of doubles: one fills a
 * single buffer each time it is armed, the other a running chain of buffers. Both first discard
 * whole blocks until more than an eighth of a buffer has gone by. Results are fetched by polling
 * for completion and then taking the buffer back. A reported error waits in the sink and is thrown
 * by the next poll. Buffers handed back are used again, which the tests of the chained sink
 * recognise by the address of their data.
 */
#include <vector>

#include <gtest/gtest.h>

#include "pals/common/audio/audio_capture_exception.h"
#include "pals/common/audio/continuous.h"
#include "pals/common/audio/single_shot.h"

namespace {

using qor::mini_pals::acap::audio_capture_exception;
using qor::mini_pals::acap::continuous;
using qor::mini_pals::acap::single_shot;

// Block b of `frames` mono samples: value = first + i.
std::vector<int16_t> ramp(size_t frames, int first) {
    std::vector<int16_t> v(frames);
    for (size_t i = 0; i < frames; ++i) v[i] = static_cast<int16_t>(first + static_cast<int>(i));
    return v;
}

// Dividing by a power of two is exact in a double, so the tests can compare with equality instead
// of a tolerance.
double scaled(int sample) { return sample / 32768.0; }

TEST(single_shot_test, startup_skip_discards_whole_blocks_until_past_an_eighth) {
    single_shot sink(800);
    sink.reset(std::vector<double>{});  // armed before any audio: no block is dropped
    // 64-frame blocks: skipped 64, then 128 > 100, so the third block is the first stored.
    sink.copy_data(ramp(64, 0).data(), 64, 1);
    sink.copy_data(ramp(64, 100).data(), 64, 1);
    sink.copy_data(ramp(64, 1000).data(), 64, 1);
    sink.copy_data(ramp(64, 2000).data(), 64, 1);
    // Only 128 of the 800 samples have been stored.
    EXPECT_FALSE(sink.poll_for_completion());
    const auto buf = sink.take_buf_back();
    // Taking the buffer early is allowed and gives its full length, with zeros after the last
    // stored sample.
    ASSERT_EQ(buf.size(), 800u);
    EXPECT_EQ(buf[0], scaled(1000));
    EXPECT_EQ(buf[63], scaled(1063));
    EXPECT_EQ(buf[64], scaled(2000));
    EXPECT_EQ(buf[128], 0.0);
}

TEST(single_shot_test, stride_takes_the_first_channel_and_scaling_maps_extremes) {
    single_shot sink(8);
    sink.copy_data(ramp(2, 0).data(), 2, 1);  // past the skip (2 > 8 / 8)
    // A buffer of the wrong length with old contents: the result must still have eight samples,
    // none of them 9.0.
    sink.reset(std::vector<double>(3, 9.0));
    sink.copy_data(ramp(1, 0).data(), 1, 1);  // dropped: in flight while re-armed
    // Nine frames of two interleaved channels. The first channel reads -32768, 0, 32767, 16384, 1,
    // 2, 3, 4, 7, and the last of these no longer fits into eight places.
    const std::vector<int16_t> stereo{-32768, 5, 0, 5, 32767, 5, 16384, 5,
                                      1, 5, 2, 5, 3, 5, 4, 5, 7, 7};
    sink.copy_data(stereo.data(), 9, 2);
    ASSERT_TRUE(sink.poll_for_completion());
    const auto buf = sink.take_buf_back();
    const std::vector<double> want{-1.0, 0.0, 32767 / 32768.0, 0.5, scaled(1), scaled(2),
                                   scaled(3), scaled(4)};
    EXPECT_EQ(buf, want);
}

TEST(single_shot_test, rearming_drops_the_next_block_once_and_skip_does_not_return) {
    single_shot sink(16);
    // Armed before audio has arrived, so the next block counts towards the skip and is not dropped
    // as one in flight.
    sink.reset(std::vector<double>{});
    sink.copy_data(ramp(4, 0).data(), 4, 1);  // skip: 4 > 2
    sink.copy_data(ramp(16, 10).data(), 16, 1);
    ASSERT_TRUE(sink.poll_for_completion());
    auto buf = sink.take_buf_back();
    EXPECT_EQ(buf.front(), scaled(10));

    // Audio has already passed through by now, so this arming costs one block. The start-up skip
    // was used up earlier and does not apply again.
    sink.reset(std::move(buf));
    sink.copy_data(ramp(8, 100).data(), 8, 1);  // dropped whole, not counted as skipped
    sink.copy_data(ramp(8, 200).data(), 8, 1);  // stored from index 0
    EXPECT_FALSE(sink.poll_for_completion());
    sink.copy_data(ramp(12, 300).data(), 12, 1);  // only 8 fit; the rest is discarded
    EXPECT_TRUE(sink.poll_for_completion());
    // A full buffer accepts nothing more: sample 15 is still 307 below, and the sink still reports
    // completion.
    sink.copy_data(ramp(4, 900).data(), 4, 1);
    EXPECT_TRUE(sink.poll_for_completion());
    buf = sink.take_buf_back();
    EXPECT_EQ(buf[0], scaled(200));
    EXPECT_EQ(buf[8], scaled(300));
    EXPECT_EQ(buf[15], scaled(307));
}

TEST(single_shot_test, reported_error_is_raised_by_exactly_one_poll) {
    single_shot sink(4);
    sink.reset(std::vector<double>{});
    sink.report_error("first");
    sink.report_error("AudioUnitRender() failed");  // replaces the earlier one
    // Caught by hand because both the message and the name of the exception are checked.
    try {
        sink.poll_for_completion();
        FAIL() << "no error raised";
    } catch (const audio_capture_exception& e) {
        EXPECT_STREQ(e.what(), "AudioUnitRender() failed");
        EXPECT_STREQ(e.name, "audio loop");
    }
    // The throw cleared the error, so this poll simply finds no complete buffer.
    EXPECT_FALSE(sink.poll_for_completion());
    // The sink keeps working after an error.
    sink.copy_data(ramp(1, 0).data(), 1, 1);
    // The single sample before this used up the skip, and these four fill the buffer.
    sink.copy_data(ramp(4, 0).data(), 4, 1);
    EXPECT_TRUE(sink.poll_for_completion());
}

TEST(continuous_test, fills_buffers_across_blocks_in_order) {
    continuous sink(4);
    sink.start();
    sink.copy_data(ramp(1, 0).data(), 1, 1);  // skip: 1 > 4 / 8
    EXPECT_FALSE(sink.poll_for_completion());
    // Ten samples make two full buffers, 10 to 13 and 14 to 17. The samples 18 and 19 wait in a
    // third.
    sink.copy_data(ramp(10, 10).data(), 10, 1);
    ASSERT_TRUE(sink.poll_for_completion());
    EXPECT_EQ(sink.take_buf_back(), (std::vector<double>{scaled(10), scaled(11), scaled(12), scaled(13)}));
    ASSERT_TRUE(sink.poll_for_completion());
    EXPECT_EQ(sink.take_buf_back(), (std::vector<double>{scaled(14), scaled(15), scaled(16), scaled(17)}));
    // The half-filled third buffer must not be offered.
    EXPECT_FALSE(sink.poll_for_completion());
    sink.copy_data(ramp(2, 50).data(), 2, 1);  // completes the third buffer: 18, 19, 50, 51
    ASSERT_TRUE(sink.poll_for_completion());
    EXPECT_EQ(sink.take_buf_back(), (std::vector<double>{scaled(18), scaled(19), scaled(50), scaled(51)}));
}

TEST(continuous_test, skip_applies_before_start_and_blocks_before_start_are_discarded) {
    continuous sink(16);
    // The skip counts audio even while stopped. If it began only at start, the block of 16 sent
    // after it would be discarded and no buffer would be complete.
    sink.copy_data(ramp(3, 0).data(), 3, 1);  // skipped while not started: 3 > 2
    sink.copy_data(ramp(16, 0).data(), 16, 1);  // not started: discarded
    EXPECT_FALSE(sink.is_started());
    sink.start();
    EXPECT_TRUE(sink.is_started());
    sink.copy_data(ramp(16, 100).data(), 16, 1);
    ASSERT_TRUE(sink.poll_for_completion());
    EXPECT_EQ(sink.take_buf_back().front(), scaled(100));
}

// A buffer with room of its own, told apart from the others by where its data lives.
std::vector<double> marked_buffer() {
    std::vector<double> v;
    // Reserving forces an allocation, so data() is distinct for each buffer. Room for 64 is far
    // more than the sink's two samples, so filling the buffer does not move it.
    v.reserve(64);
    return v;
}

TEST(continuous_test, free_buffers_are_used_before_new_ones_in_the_order_given_back) {
    continuous sink(2);
    sink.start();
    sink.copy_data(ramp(1, 0).data(), 1, 1);  // skip: 1 > 2 / 8
    sink.copy_data(ramp(4, 0).data(), 4, 1);  // free queue empty: new buffers
    ASSERT_TRUE(sink.poll_for_completion());
    auto n1 = sink.take_buf_back();
    auto n2 = sink.take_buf_back();
    // Moving a vector keeps its storage, so these addresses still identify the buffers after they
    // are given back.
    const double* p1 = n1.data();
    const double* p2 = n2.data();
    sink.give_back(std::move(n2));
    sink.give_back(std::move(n1));
    // The third buffer was already in place when the second filled up, so it comes out first with
    // 10 and 11. Then n2 holds 12 and 13, and n1 holds 14 and 15.
    sink.copy_data(ramp(6, 10).data(), 6, 1);  // completes the current one, then n2, then n1
    std::vector<std::vector<double>> out;
    while (sink.poll_for_completion()) out.push_back(sink.take_buf_back());
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[1].data(), p2);
    EXPECT_EQ(out[2].data(), p1);
    EXPECT_EQ(out[2], (std::vector<double>{scaled(14), scaled(15)}));
}

TEST(continuous_test, reset_recycles_filled_buffers_in_order_and_rearms_the_skip) {
    continuous sink(2);
    auto a = marked_buffer();
    auto b = marked_buffer();
    auto c = marked_buffer();
    const double* pa = a.data();
    const double* pb = b.data();
    const double* pc = c.data();
    // Given back before start, so these three supply the first buffers the sink fills.
    sink.give_back(std::move(a));
    sink.give_back(std::move(b));
    sink.give_back(std::move(c));
    sink.start();
    sink.copy_data(ramp(1, 0).data(), 1, 1);  // skip
    sink.copy_data(ramp(4, 0).data(), 4, 1);  // a and b filled, c current
    ASSERT_TRUE(sink.poll_for_completion());

    // Both filled buffers go back to the free queue, a before b, though neither was taken. The
    // current buffer c stays in place.
    sink.reset();
    EXPECT_FALSE(sink.is_started());
    EXPECT_FALSE(sink.poll_for_completion());
    sink.start();
    sink.copy_data(ramp(1, 90).data(), 1, 1);  // skipped again
    // 20 and 21 go into c, 22 and 23 into a, which leaves b as the current buffer for the last
    // check.
    sink.copy_data(ramp(4, 20).data(), 4, 1);  // c completes, then a (the older filled one)
    std::vector<std::vector<double>> out;
    while (sink.poll_for_completion()) out.push_back(sink.take_buf_back());
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].data(), pc);
    EXPECT_EQ(out[0], (std::vector<double>{scaled(20), scaled(21)}));
    EXPECT_EQ(out[1].data(), pa);
    sink.copy_data(ramp(2, 30).data(), 2, 1);
    ASSERT_TRUE(sink.poll_for_completion());
    EXPECT_EQ(sink.take_buf_back().data(), pb);
}

TEST(continuous_test, start_after_error_stays_stopped_and_poll_raises_once) {
    continuous sink(4);
    sink.report_error("AudioUnitRender() failed");
    // A pending error blocks starting. The poll below throws it and clears it, and only then does
    // a start take effect.
    sink.start();
    EXPECT_FALSE(sink.is_started());
    EXPECT_THROW(sink.poll_for_completion(), audio_capture_exception);
    EXPECT_FALSE(sink.poll_for_completion());
    sink.start();
    EXPECT_TRUE(sink.is_started());
}

}  // namespace
