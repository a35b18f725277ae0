/*
 * Drives audio_recorder_impl against a fake capture backend, fake sound cards and a fake
 * permission, to check its start, stop, error and device lookup behaviour without hardware. A test
 * obtains a handle from a fresh enumeration, which also creates the recorder, then starts it
 * directly or through capture::prepare. It pushes blocks or failures into the backend and looks at
 * the sink and the backend's log. Blocks are handled in the background, so tests wait for the
 * backend to go idle or for a condition before they check or change the sink's state.
 */
#include <cerrno>
#include <chrono>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "pals/common/audio/audio_capture_exception.h"
#include "pals/common/audio/capture.h"
#include "pals/common/audio/continuous.h"
#include "pals/common/audio/single_shot.h"
#include "pals/linux/audio/audio_recorder_impl.h"
#include "pals/linux/audio/capture_enumerator_linux.h"
#include "support/fakes/fake_capture_backend.h"
#include "support/fakes/fake_sound_cards.h"

namespace {

using namespace qor::mini_pals::acap;
using qor::test::fake_capture_backend;
using qor::test::fake_capture_permission;
using qor::test::fake_sound_cards;
using ::testing::ElementsAre;
using ::testing::Contains;

// Consecutive values make a lost, repeated or misplaced sample visible: ramp(64, 128) holds 128 to
// 191.
std::vector<int16_t> ramp(size_t frames, int first) {
    std::vector<int16_t> v(frames);
    for (size_t i = 0; i < frames; ++i) v[i] = static_cast<int16_t>(first + static_cast<int>(i));
    return v;
}

fake_sound_cards::usb_card qor_mic(unsigned index) {
    fake_sound_cards::usb_card card;
    card.index = index;
    card.vendor_id = 0x1B35;
    card.product_id = 0x1005;
    card.product = "QOR USB Mic";
    card.manufacturer = "QOR";
    return card;
}

// The pointer to member picks which one of the statuses fails; the others keep their defaults, so
// a case exercises a single failing step.
fake_capture_backend::statuses failing(int fake_capture_backend::statuses::*field, int status) {
    fake_capture_backend::statuses st;
    st.*field = status;
    return st;
}

// Waits for a condition that a background thread brings about; false after a generous limit.
template <class Pred>
bool eventually(Pred pred) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Counts what reaches it.
class counting_sink : public audio_stream {
public:
    // Counts frames, not samples, and takes the lock because the recorder's reader calls it while
    // the test polls frames().
    int copy_data(const int16_t*, size_t frames, size_t) override {
        std::lock_guard lock(mutex_);
        frames_ += frames;
        return 0;
    }
    void report_error(std::string) override {
        std::lock_guard lock(mutex_);
        ++errors_;
    }
    size_t frames() {
        std::lock_guard lock(mutex_);
        return frames_;
    }

private:
    std::mutex mutex_;
    size_t frames_ = 0;
    int errors_ = 0;
};

class audio_recorder_test : public ::testing::Test {
protected:
    void SetUp() override {
        cards = std::make_shared<fake_sound_cards>();
        // The built-in card is there to be ignored: enumeration must return the USB microphone
        // alone.
        cards->add_builtin_card(0, "PCH", "HDA Intel PCH");
        cards->add_usb_card(qor_mic(1));
        backend = std::make_shared<fake_capture_backend>();
        backend->set_period(64);
        permission = std::make_shared<fake_capture_permission>(capture_authorization::authorized, true);
    }

    // Reads the fixture's backend and permission at the time of the call, so a test that replaces
    // either must do so before asking for a recorder.
    std::shared_ptr<audio_recorder_impl> make_recorder() {
        audio_recorder_options options;
        options.sound_cards = cards;
        return std::make_shared<audio_recorder_impl>(backend, permission, options);
    }

    // The microphone's handle from a fresh enumeration.
    std::shared_ptr<qor::microphone_handle> microphone() {
        // The factory also stores the recorder in the fixture, which lets a test call start, stop
        // or current_sink on it directly.
        enumerator = std::make_unique<capture_enumerator_linux>([this] {
            recorder = make_recorder();
            return recorder;
        });
        const auto infos = enumerator->enumerate(false);
        EXPECT_EQ(infos.size(), 1u);
        return enumerator->make_handle(0, infos.at(0), "", "");
    }

    std::shared_ptr<fake_sound_cards> cards;
    std::shared_ptr<fake_capture_backend> backend;
    std::shared_ptr<fake_capture_permission> permission;
    std::unique_ptr<capture_enumerator_linux> enumerator;
    std::shared_ptr<audio_recorder_impl> recorder;
};

// The sink skips 800 / 8 = 100 frames at start-up, which takes two blocks of 64.
TEST_F(audio_recorder_test, single_shot_recording_skips_start_up_and_drops_the_block_in_flight) {
    single_shot sink(800);
    auto handle = microphone();
    auto cap = capture::prepare(handle, &sink, 48000, 12);
    EXPECT_EQ(cap->id(), "1b35_1005_linux");
    EXPECT_THAT(backend->log(), ElementsAre("open plughw:1", "configure 48000 24000", "start"));

    // Blocks flow before a buffer is armed: the skip runs (64, then 128 > 100) and the third
    // block stores nothing.
    for (int b = 0; b < 3; ++b) backend->push_block(ramp(64, 1000 * b));
    // The three blocks must be used up before the buffer is armed. Otherwise one of them could be
    // the block in flight, and the 5000 block would end up in the recording.
    ASSERT_TRUE(backend->wait_until_idle());
    sink.reset(std::vector<double>{});
    backend->push_block(ramp(64, 5000));  // in flight while re-armed: dropped
    // Thirteen blocks of 64 give 832 frames, the first count that covers 800; twelve would give
    // 768. Their values continue from block to block, so sample i must be i.
    for (int b = 0; b < 13; ++b) backend->push_block(ramp(64, 64 * b));
    ASSERT_TRUE(eventually([&] { return sink.poll_for_completion(); }));
    const auto buf = sink.take_buf_back();
    ASSERT_EQ(buf.size(), 800u);
    for (size_t i = 0; i < buf.size(); ++i) {
        ASSERT_EQ(buf[i], static_cast<double>(i) / 32768.0) << i;
    }
    // Destroying the capture is what stops the stream, as the two checks below confirm.
    cap.reset();
    EXPECT_EQ(backend->open_streams(), 0u);
    EXPECT_THAT(backend->log(), Contains("drop"));
}

TEST_F(audio_recorder_test, overrun_reaches_the_next_poll_once_and_capture_goes_on) {
    continuous sink(64);
    sink.reset();
    // Hands the sink a buffer of its own block size, so each pushed block of 64 completes one
    // buffer.
    sink.give_back(std::vector<double>(64));
    auto cap = capture::prepare(microphone(), &sink, 44100, 0);
    backend->push_block(ramp(64, 0));  // start-up skip
    ASSERT_TRUE(backend->wait_until_idle());
    // Starting after the skipped block has been handled keeps its samples out of the first buffer.
    sink.start();
    backend->push_block(ramp(64, 100));
    // EPIPE is ALSA's code for an overrun and is 32 on Linux, hence "recover -32" in the log
    // further down.
    backend->push_failure(-EPIPE);
    backend->push_block(ramp(64, 200));
    ASSERT_TRUE(backend->wait_until_idle());
    // The error comes out of the first poll, ahead of the buffer that was filled before it. Later
    // polls return both buffers, so nothing recorded around the overrun is lost.
    try {
        sink.poll_for_completion();
        FAIL() << "the overrun was not reported";
    } catch (const audio_capture_exception& e) {
        EXPECT_STREQ(e.what(), "AudioUnitRender() failed");
        EXPECT_STREQ(e.name, "audio loop");
    }
    ASSERT_TRUE(sink.poll_for_completion());
    EXPECT_EQ(sink.take_buf_back()[0], 100 / 32768.0);
    ASSERT_TRUE(sink.poll_for_completion());
    auto second = sink.take_buf_back();
    EXPECT_EQ(second[0], 200 / 32768.0);
    EXPECT_FALSE(sink.poll_for_completion());
    EXPECT_THAT(backend->log(), Contains("recover -32"));

    // Buffers given back circulate: the next block fills the one just returned.
    const double* data = second.data();
    sink.give_back(std::move(second));
    // 128 frames fill two buffers of 64. The first one polled is another buffer; the second must
    // be the one just returned.
    backend->push_block(ramp(128, 300));
    ASSERT_TRUE(backend->wait_until_idle());
    ASSERT_TRUE(sink.poll_for_completion());
    sink.take_buf_back();
    ASSERT_TRUE(sink.poll_for_completion());
    EXPECT_EQ(sink.take_buf_back().data(), data);
}

TEST_F(audio_recorder_test, stop_returns_while_the_reader_waits_and_forgets_the_sink_when_stopping_fails) {
    fake_capture_backend::statuses st;
    // Makes stopping the stream fail, so stop() has to forget the sink even though the stream
    // stays open.
    st.drop = -EIO;
    backend->set_statuses(st);
    counting_sink sink;
    auto handle = microphone();
    recorder->start(&sink, *handle, 48000);
    EXPECT_EQ(recorder->current_sink(), &sink);
    {
        // Holding the recorder's mutex parks the reader between getting its block and delivering
        // it. If stop() waited for the reader to finish here, the two would block each other for
        // good.
        std::unique_lock lock(recorder->mutex());
        backend->push_block(ramp(64, 0));
        ASSERT_TRUE(backend->wait_for_reads(1));
        // The reader has its block and waits for the mutex we hold.
        recorder->stop();
        EXPECT_EQ(recorder->current_sink(), nullptr);
    }
    // The parked block must not reach the sink, whose owner may destroy it once stop() has
    // returned.
    EXPECT_EQ(sink.frames(), 0u);
    EXPECT_THAT(backend->log(), Contains("drop"));
    // The stream that could not be stopped is stopped by a later stop.
    backend->set_statuses({});
    // With the failure lifted, a second stop() closes the stream that the first one left open.
    recorder->stop();
    EXPECT_EQ(backend->open_streams(), 0u);
}

// The expected mixer log for one layout, compared entry by entry, so the order and the repeated
// writes count too.
struct mixer_case {
    bool mono;
    std::vector<std::string> writes;
};

TEST_F(audio_recorder_test, volume_writes_go_to_the_mono_element_or_both_channels_in_order) {
    const mixer_case cases[] = {
        {true, {"mixer hw:1", "switch 1", "switch 1", "volume mono -20", "volume mono -20"}},
        {false, {"mixer hw:1", "switch 1", "switch 1", "volume left -20", "volume right -20",
                 "volume left -20", "volume right -20"}},
    };
    for (const auto& c : cases) {
        // A new backend gives each case an empty log. It has to be in place before microphone()
        // builds the recorder.
        backend = std::make_shared<fake_capture_backend>();
        backend->set_mixer(c.mono, -20, 80);
        counting_sink sink;
        // The sink is declared before the capture, so at the end of each round the capture goes
        // first and does not outlive its sink.
        auto cap = capture::prepare(microphone(), &sink, 48000, 0);
        EXPECT_EQ(backend->mixer_log(), c.writes) << (c.mono ? "mono" : "stereo");
    }
}

TEST_F(audio_recorder_test, mixer_failures_are_only_logged) {
    fake_capture_backend::statuses st;
    st.mixer_switch = -EIO;
    st.mixer_volume = -EIO;
    backend->set_statuses(st);
    counting_sink sink;
    auto cap = capture::prepare(microphone(), &sink, 48000, 0);
    // A block reaching the sink shows that capture runs although both mixer writes failed.
    backend->push_block(ramp(32, 0));
    ASSERT_TRUE(eventually([&] { return sink.frames() == 32; }));

    backend = std::make_shared<fake_capture_backend>();
    st = {};
    // Second variant: the mixer cannot be opened at all, and the stream must still be started.
    st.open_mixer = -ENOENT;
    backend->set_statuses(st);
    auto cap2 = capture::prepare(microphone(), &sink, 48000, 0);
    EXPECT_THAT(backend->log(), Contains("start"));
}

TEST(volume_from_scalar_test, clamps_and_maps_linearly) {
    EXPECT_EQ(volume_from_scalar(-1.0, -20, 80), -20);
    EXPECT_EQ(volume_from_scalar(0.0, -20, 80), -20);
    // Halfway along the range: -20 + 0.5 * (80 - -20) = 30. Scalars outside 0 to 1 end at the
    // nearer limit.
    EXPECT_EQ(volume_from_scalar(0.5, -20, 80), 30);
    EXPECT_EQ(volume_from_scalar(1.0, -20, 80), 80);
    EXPECT_EQ(volume_from_scalar(7.0, -20, 80), 80);
}

// name is the step expected in the exception, and open_streams is how many streams remain directly
// after the failed start.
struct failure_case {
    const char* what;
    fake_capture_backend::statuses statuses;
    const char* name;
    size_t open_streams;
};

TEST_F(audio_recorder_test, set_up_failures_raise_with_the_failing_step) {
    const failure_case cases[] = {
        {"open", failing(&fake_capture_backend::statuses::open, -ENOENT), "configureAudioUnit()", 0},
        {"configure", failing(&fake_capture_backend::statuses::configure, -EINVAL),
         "configureAudioDevice()", 0},
        // A failed final start raises without stopping.
        {"start", failing(&fake_capture_backend::statuses::start, -EIO), "Could not start recording", 1},
    };
    // Each case fails twice, first on the recorder itself and then through capture::prepare. The
    // message stays the same, but the second time the name is replaced by "mac_capture()", so the
    // failing step can be told only from the direct call.
    for (const auto& c : cases) {
        backend = std::make_shared<fake_capture_backend>();
        backend->set_statuses(c.statuses);
        counting_sink sink;
        auto handle = microphone();
        try {
            recorder->start(&sink, *handle, 48000);
            ADD_FAILURE() << c.what << ": no failure";
        } catch (const audio_capture_exception& e) {
            EXPECT_STREQ(e.what(), "audio_recorder_impl::start") << c.what;
            EXPECT_STREQ(e.name, c.name) << c.what;
        }
        EXPECT_EQ(backend->open_streams(), c.open_streams) << c.what;
        // Through the capture object the failure is converted once more.
        try {
            capture::prepare(handle, &sink, 48000, 0);
            ADD_FAILURE() << c.what << ": no failure";
        } catch (const audio_capture_exception& e) {
            EXPECT_STREQ(e.what(), "audio_recorder_impl::start") << c.what;
            EXPECT_STREQ(e.name, "mac_capture()") << c.what;
        }
        // Needed for the start case, where a stream is still open after the failure; for the other
        // two stop() has nothing to close.
        recorder->stop();
        EXPECT_EQ(backend->open_streams(), 0u) << c.what;
    }
}

TEST_F(audio_recorder_test, replugged_device_is_found_by_usb_ids_and_a_gone_one_fails) {
    auto handle = microphone();
    // The id is the card number plus one: card 1 gives 2 and card 3 gives 4. That leaves 0 free to
    // mean no device, as the last check expects.
    EXPECT_EQ(handle->device_id, 2u);
    // Unplugged and plugged in again: it comes back as card 3.
    cards->unplug_all();
    cards->add_usb_card(qor_mic(3));
    counting_sink sink;
    {
        auto cap = capture::prepare(handle, &sink, 48000, 0);
        // Starting looks the device up again by its vendor and product numbers and writes the new
        // id into the handle, so a handle from before the replugging remains usable.
        EXPECT_EQ(handle->device_id, 4u);
        EXPECT_EQ(backend->log().front(), "open plughw:3");
    }
    cards->unplug_all();
    try {
        capture::prepare(handle, &sink, 48000, 0);
        FAIL() << "a gone device was opened";
    } catch (const audio_capture_exception& e) {
        EXPECT_STREQ(e.what(), "audio_recorder_impl::start - device no longer available");
        EXPECT_STREQ(e.name, "mac_capture()");
    }
    EXPECT_EQ(handle->device_id, 0u);
}

// answer is what the user would reply if asked, and requests is how often the question is expected
// at least; 0 means it must not be asked.
struct permission_case {
    capture_authorization status;
    bool answer;
    bool granted;
    int requests;
};

TEST_F(audio_recorder_test, permission_answers) {
    // Where the status already decides, answer is set to the opposite of the outcome, so a
    // recorder that asked anyway would give the wrong result. Only not_determined depends on the
    // answer.
    const permission_case cases[] = {
        {capture_authorization::authorized, false, true, 0},
        {capture_authorization::not_determined, true, true, 1},
        {capture_authorization::not_determined, false, false, 1},
        {capture_authorization::restricted, true, false, 0},
        {capture_authorization::denied, true, false, 0},
    };
    for (const auto& c : cases) {
        permission = std::make_shared<fake_capture_permission>(c.status, c.answer);
        auto rec = make_recorder();
        if (c.granted) {
            EXPECT_EQ(rec->getMicrophoneHandlers().size(), 1u);
        } else {
            try {
                // The same refusal surfaces differently at three entry points: a runtime_error
                // here, an audio_capture_exception from start(), and one named "mac_capture()"
                // from the enumerator.
                rec->getMicrophoneHandlers();
                ADD_FAILURE() << "no permission failure";
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(),
                             "current user is unable to grant (or previously denied) microphone "
                             "capture permission");
            }
            // Enumeration is refused as well, so the handle is filled in by hand with the
            // microphone's numbers.
            qor::microphone_handle_base handle;
            handle.vendor_id = 0x1B35;
            handle.product_id = 0x1005;
            counting_sink sink;
            try {
                rec->start(&sink, handle, 48000);
                ADD_FAILURE() << "no permission failure";
            } catch (const audio_capture_exception& e) {
                EXPECT_STREQ(e.what(), "The user can't grant microphone access due to restrictions");
                EXPECT_STREQ(e.name, "audio_recorder_impl::start");
            }
            capture_enumerator_linux en([&] { return rec; });
            try {
                en.enumerate(false);
                ADD_FAILURE() << "no permission failure";
            } catch (const audio_capture_exception& e) {
                EXPECT_STREQ(e.name, "mac_capture()");
            }
        }
        if (c.requests == 0) {
            EXPECT_EQ(permission->requests(), 0);
        } else {
            // At least, not exactly: in the refused case three calls go through the permission
            // check, and each may ask again while the status is undetermined.
            EXPECT_GE(permission->requests(), c.requests);
        }
    }
}

TEST_F(audio_recorder_test, stop_on_a_recorder_that_never_started_only_clears_the_sink) {
    auto rec = make_recorder();
    rec->stop();
    // The repeated call checks that stopping twice is harmless, and the empty log shows that
    // neither call touched the backend.
    rec->stop();
    EXPECT_EQ(rec->current_sink(), nullptr);
    EXPECT_TRUE(backend->log().empty());
}

}  // namespace
