/*
 * Drives the single-shot recorder from end to end against a synthetic capture that plays simulated
 * rooms. A test typically puts a room behind a speaker in the capture, starts a recorder on it,
 * pumps samples and polls for a frequency response. Starting comes first, as it opens the capture
 * device and loads the correction if one was asked for. A poll answers with a number: 0 for a
 * response, 1 for a take that is not complete, 2 for a rejected take, 3 once too many were
 * rejected in a row, and 4 for a capture error.
 */
#include "measurement/single_shot_audio_recorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "dsp/calibration/curve_correction_manager.h"
#include "measurement/recorder_test_support.h"
#include "support/rooms/calibration_file_writer.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

namespace {

// The value itself is never read; initialising it installs the capture during static
// initialisation, before a test body can log.
static const bool log_captured = qor::test::install_log_capture();

using qor::audio_recorder;
using qor::basic_speaker;
using qor::CCurve;
using namespace qor::test;

class single_shot_test : public temp_folder_test {
protected:
    // GoogleTest builds a new fixture for each test, so rooms, injected errors and pumped audio do
    // not carry over from one test to the next.
    std::shared_ptr<synthetic_capture> capture = std::make_shared<synthetic_capture>();
    qor::target_capabilities::chirp_info chirp;

    // The calibration file's path and name travel inside the capture handle, while the flag
    // decides whether the recorder looks for a correction at all.
    std::unique_ptr<audio_recorder> make(bool correction = false, std::string path = {}, std::string name = {}) {
        return audio_recorder::create_single_shot_for(capture->make_handle({}, std::move(path), std::move(name)), chirp,
                                                      4, correction);
    }
};

TEST_F(single_shot_test, a_take_gives_the_speakers_response_after_calibration) {
    // A microphone that reads high in the treble: the correction must take it out again.
    calibration_file_content cal;
    cal.first = 1234;
    cal.second = 5678;
    // Points a third of an octave apart with a real gain that rises linearly with frequency: the
    // line passes 1.25 at 12 kHz, about 1.9 dB.
    for (double f = 10.0; f < 24000.0; f *= std::exp2(1.0 / 3.0)) {
        cal.frequencies.push_back(f);
        cal.re.push_back(1.0 + 0.5 * f / 24000.0);
        cal.im.push_back(0.0);
    }
    const auto path = tmp / "1234_5678.cal";
    write_file(path, encode_calibration_file(cal));

    capture->set_room(basic_speaker::left(), speaker_room());
    capture->play(basic_speaker::left());
    auto recorder = make(true, path.string(), "1234_5678.cal");
    ASSERT_TRUE(recorder->start());
    // The range differs from the 30 to 1000 Hz of an uncorrected recorder, so this also shows that
    // the calibration file was found and loaded.
    EXPECT_EQ(recorder->valid_range(), (qor::frequency_range_t{15.0, 20000.0}));

    CCurve out;
    int recorded = 0;
    double snr = 0.0;
    ASSERT_EQ(single_take(*recorder, *capture, out, basic_speaker::left(), 0.0, &recorded, &snr), 0);
    EXPECT_EQ(recorded, 1);
    EXPECT_GT(snr, 15.0);

    // What the correction makes of a flat response on the same grid.
    const auto manager = qor::ICurveCorrectionManager::Create("1234_5678.cal", path.string());
    // Copying the result takes over its frequency grid. With magnitude 1 and phase 0 at each
    // point, what Apply leaves behind is the correction alone.
    CCurve unity = out;
    unity.ToPolar();
    std::fill(unity.a().begin(), unity.a().end(), 1.0);
    std::fill(unity.b().begin(), unity.b().end(), 0.0);
    manager->Apply(unity);

    // The processor's level is its own (the shortened impulse window scales it), so the shape is
    // compared, referred to 1 kHz.
    const virtual_room room = speaker_room();
    // Gains multiply, so in decibels the room and the correction add up.
    auto expected = [&](double f) { return room.magnitude_db(f) + db_at(unity, f); };
    // The level difference at 1 kHz is taken as the reference and subtracted below, which makes
    // the error there zero by construction.
    const double ref = db_at(out, 1000.0) - expected(1000.0);
    double worst = 0.0;
    // Twelfth-octave steps, 99 points in all. The limits stay inside the valid range, away from
    // its edges.
    for (double f = 50.0; f <= 15000.0; f *= std::exp2(1.0 / 12.0)) {
        worst = std::max(worst, std::fabs(db_at(out, f) - ref - expected(f)));
    }
    EXPECT_LT(worst, 0.5);
}

TEST_F(single_shot_test, a_poll_before_the_take_is_complete_leaves_out_alone) {
    auto recorder = make();
    ASSERT_TRUE(recorder->start());
    // Three points to begin with, so a poll that cleared or refilled the curve would show up as a
    // different size.
    CCurve out = qor::make_flat_fr_curve(3, 10, 100, 1);
    int calls = 0;
    EXPECT_EQ(recorder->poll_for_fr(out, basic_speaker::left(), 0, [&] { ++calls; }, nullptr), 1);
    // A quarter of the 4 * 65536 samples that complete a take, so the answer must still be 1.
    capture->pump(65536);
    EXPECT_EQ(recorder->poll_for_fr(out, basic_speaker::left(), 0, [&] { ++calls; }, nullptr), 1);
    EXPECT_EQ(out.size(), 3u);
    EXPECT_EQ(calls, 0);
}

TEST_F(single_shot_test, rejected_takes_give_2_until_max_failures_then_3_and_a_success_resets) {
    struct fault {
        const char* name;
        qor::speaker const* speaker;
        virtual_room room;
        const char* code;
    };
    virtual_room noise_only = speaker_room();
    // With no sweep at all only noise is left, which the signal-to-noise check has to reject.
    noise_only.sweep_amplitude = 0.0;
    noise_only.noise_db = -30.0;
    virtual_room stepping = speaker_room();
    // Neighbouring periods differ by 6 dB, so the repeats of the sweep cannot agree although each
    // is loud enough.
    stepping.period_gain_db = {0.0, 6.0, 0.0, 6.0};
    const fault faults[] = {
        {"low snr", basic_speaker::left(), noise_only, "(code 0x03)"},
        {"low snr, subwoofer", basic_speaker::subwoofer(), noise_only, "(code 0x04)"},
        {"periods disagree", basic_speaker::left(), stepping, "(code 0x01)"},
    };
    for (const auto& f : faults) {
        SCOPED_TRACE(f.name);
        capture->set_room(f.speaker, f.room);
        capture->play(f.speaker);
        // A new recorder for each fault starts with a failure count of zero.
        auto recorder = make();
        ASSERT_TRUE(recorder->start());
        // Cleared after start, so the messages found below come from the takes.
        clear_captured_log();
        CCurve out;
        std::vector<int> results;
        for (int i = 0; i < 5; ++i) results.push_back(single_take(*recorder, *capture, out, f.speaker));
        // The first three failures ask for another try. The fourth in a row gives 3, and so does a
        // fifth, since reaching the limit does not reset the count.
        EXPECT_EQ(results, (std::vector<int>{2, 2, 2, 3, 3}));
        EXPECT_TRUE(log_contains(std::string("Poor audio quality: ")));
        EXPECT_TRUE(log_contains(f.code));
        EXPECT_TRUE(out.empty());

        // A good take in between starts the count again.
        capture->set_room(f.speaker, speaker_room());
        EXPECT_EQ(single_take(*recorder, *capture, out, f.speaker), 0);
        capture->set_room(f.speaker, f.room);
        // Without the reset by the good take this would be one more failure past the limit and
        // give 3.
        EXPECT_EQ(single_take(*recorder, *capture, out, f.speaker), 2);
    }
}

TEST_F(single_shot_test, a_level_offset_is_undone_and_storage_is_reused) {
    capture->set_room(basic_speaker::left(), speaker_room());
    capture->play(basic_speaker::left());
    auto recorder = make();
    ASSERT_TRUE(recorder->start());
    // The buffer belongs to the concrete class, so the interface pointer has to be cast down to
    // reach it.
    auto* impl = dynamic_cast<qor::single_shot_audio_recorder*>(recorder.get());
    ASSERT_NE(impl, nullptr);
    CCurve plain, offset;
    ASSERT_EQ(single_take(*recorder, *capture, plain, basic_speaker::left(), 0.0), 0);
    // The address is kept to show that the second take is written into the same allocation.
    const double* storage = impl->buffer.data();
    ASSERT_EQ(single_take(*recorder, *capture, offset, basic_speaker::left(), -6.0), 0);
    EXPECT_EQ(impl->buffer.data(), storage);
    // A take announced as 6 dB lower is raised by 6 dB. The room is the same for both, so the
    // curves differ by just that amount.
    for (double f : {100.0, 1000.0, 10000.0}) EXPECT_NEAR(db_at(offset, f) - db_at(plain, f), 6.0, 0.05) << f;
}

TEST_F(single_shot_test, capture_errors_and_start_failures) {
    capture->set_room(basic_speaker::left(), speaker_room());
    capture->play(basic_speaker::left());
    auto recorder = make(true);
    // Only the next start fails; the one after it has to succeed on the same recorder.
    capture->failing_starts = 1;
    clear_captured_log();
    EXPECT_FALSE(recorder->start());
    EXPECT_TRUE(log_contains("Failed to initialize the audio capture device. fn=mac_capture()"));
    ASSERT_TRUE(recorder->start());
    // The synthetic microphone has no built-in table: uncorrected, with the default range.
    EXPECT_TRUE(log_contains("Failed to load a curve correction for the 0_0_linux"));
    EXPECT_EQ(recorder->valid_range(), (qor::frequency_range_t{30.0, 1000.0}));

    CCurve out;
    int calls = 0;
    EXPECT_EQ(recorder->poll_for_fr(out, basic_speaker::left(), 0, [&] { ++calls; }, nullptr), 1);
    capture->inject_error("AudioUnitRender() failed");
    // An error outranks the incomplete take: the poll gives 4 where it gave 1 before, and the
    // callback is not run.
    EXPECT_EQ(recorder->poll_for_fr(out, basic_speaker::left(), 0, [&] { ++calls; }, nullptr), 4);
    EXPECT_TRUE(log_contains("Critical audio setup error: AudioUnitRender() failed"));
    EXPECT_EQ(calls, 0);
    // Starting again after the error is enough to make the recorder usable.
    ASSERT_TRUE(recorder->start());
    EXPECT_EQ(single_take(*recorder, *capture, out, basic_speaker::left()), 0);
    // stop changes nothing for a single take.
    recorder->stop();
    EXPECT_EQ(single_take(*recorder, *capture, out, basic_speaker::left()), 0);
}

TEST_F(single_shot_test, an_empty_on_recorded_throws_once_the_take_is_complete) {
    capture->play(basic_speaker::left());
    capture->set_room(basic_speaker::left(), speaker_room());
    auto recorder = make();
    ASSERT_TRUE(recorder->start());
    CCurve out;
    std::function<void()> empty;
    // The empty function does no harm yet, because an incomplete take returns before calling it.
    EXPECT_EQ(recorder->poll_for_fr(out, basic_speaker::left(), 0, empty, nullptr), 1);
    capture->pump(4 * 65536);
    EXPECT_THROW(recorder->poll_for_fr(out, basic_speaker::left(), 0, empty, nullptr), std::bad_function_call);
}

}  // namespace
