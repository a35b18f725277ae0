// Records through the real ALSA code path without sound hardware: ALSA's file PCM plays a
// prepared recording (its infile) over a null slave, from a configuration of our own.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "dsp/chirp_processor.h"
#include "pals/common/audio/capture.h"
#include "pals/common/audio/single_shot.h"
#include "pals/linux/audio/audio_recorder_impl.h"
#include "pals/linux/audio/capture_enumerator_linux.h"
#include "support/fakes/fake_sound_cards.h"
#include "support/temp_folder.h"
#include "support/rooms/virtual_room.h"

namespace {

using namespace qor::mini_pals::acap;

// Keeps every block, in order.
class recording_sink : public audio_stream {
public:
    // Takes the first sample of each frame by stepping stride values, so interleaved input would
    // also be stored as one channel. The lock is needed because blocks arrive while the test
    // thread polls size().
    int copy_data(const int16_t* samples, size_t frames, size_t stride) override {
        std::lock_guard lock(mutex_);
        for (size_t i = 0; i < frames; ++i) samples_.push_back(samples[i * stride]);
        block_sizes_.push_back(frames);
        return 0;
    }
    void report_error(std::string message) override {
        std::lock_guard lock(mutex_);
        errors_.push_back(std::move(message));
    }
    size_t size() {
        std::lock_guard lock(mutex_);
        return samples_.size();
    }
    // Returns a copy made under the lock, so the test can go on using it whatever arrives later.
    std::vector<int16_t> samples() {
        std::lock_guard lock(mutex_);
        return samples_;
    }
    std::vector<size_t> block_sizes() {
        std::lock_guard lock(mutex_);
        return block_sizes_;
    }
    std::vector<std::string> errors() {
        std::lock_guard lock(mutex_);
        return errors_;
    }

private:
    std::mutex mutex_;
    std::vector<int16_t> samples_;
    std::vector<size_t> block_sizes_;
    std::vector<std::string> errors_;
};

// Polls every 2 ms for up to about 20 seconds. The condition is tested before the deadline, so one
// that comes true during the last sleep still counts.
template <class Pred>
bool eventually(Pred pred) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

class alsa_file_capture_test : public qor::test::temp_folder_test {
protected:
    void SetUp() override {
        // Every sample value occurs once, so a position in the recording can be told by value.
        recording.resize(60000);
        // 65521 shares no factor with 7 and exceeds 60000, so no value repeats. The results run
        // from -32760 to 32760: i = 0 gives -32760, i = 9360 gives 32760, and i = 9361 wraps to
        // -32754. The few values left free at both ends let the stereo test add or subtract 3
        // without overflow.
        for (size_t i = 0; i < recording.size(); ++i) {
            recording[i] = static_cast<int16_t>(static_cast<int>((i * 7) % 65521) - 32760);
        }
        open_recording();
    }

    // The ALSA configuration plays `recording` through the file PCM.
    void open_recording() {
        // Two bytes per sample in the machine's own byte order, with no header, as the raw format
        // expects.
        std::string bytes(recording.size() * 2, '\0');
        std::memcpy(bytes.data(), recording.data(), bytes.size());
        qor::test::write_file(tmp / "recording.raw", bytes);
        open_pcm(file_pcm("qor_recording", tmp / "recording.raw"), "qor_recording");
    }

    // A file PCM over a null slave that plays `infile` in whatever format it is opened with.
    static std::string file_pcm(const std::string& name, const std::filesystem::path& infile) {
        // Doubled braces come out as single ones from fmt. The null slave supplies the timing-free
        // device, the infile supplies the samples, and what would be written out goes to
        // /dev/null.
        return fmt::format(
            "pcm.{} {{\n"
            "  type file\n"
            "  slave.pcm {{ type null }}\n"
            "  file \"/dev/null\"\n"
            "  infile \"{}\"\n"
            "  format \"raw\"\n"
            "}}\n",
            name, infile.string());
    }

    // The recorder opens `pcm_name` of the private `config` for the one microphone of the tree.
    void open_pcm(const std::string& config, const std::string& pcm_name) {
        // The enumerator looks for sound cards, not for PCM names, so a fake USB card has to exist
        // before a handle can be made. Its vendor and product numbers reappear in the capture's
        // id.
        auto cards = std::make_shared<qor::test::fake_sound_cards>();
        qor::test::fake_sound_cards::usb_card mic;
        mic.index = 1;
        mic.vendor_id = 0x1B35;
        mic.product_id = 0x100F;
        mic.product = "QOR Measurement Mic";
        cards->add_usb_card(mic);

        audio_recorder_options options;
        options.sound_cards = cards;
        // Naming the PCM makes the recorder open it in place of the hardware device of the fake
        // card, which does not exist.
        options.pcm_name = pcm_name;
        auto backend = capture_backend::make_alsa(config);
        // The factory is kept by the enumerator and runs after this function has returned, so it
        // holds copies of the backend pointer and the options.
        enumerator = std::make_unique<capture_enumerator_linux>([=] {
            return std::make_shared<audio_recorder_impl>(backend, capture_permission::make_system(),
                                                         options);
        });
    }

    std::shared_ptr<qor::microphone_handle> microphone() {
        const auto infos = enumerator->enumerate(false);
        // This check does not stop the test; on an empty list at(0) then throws instead of reading
        // past the end.
        EXPECT_EQ(infos.size(), 1u);
        return enumerator->make_handle(0, infos.at(0), "", "");
    }

    std::vector<int16_t> recording;
    std::unique_ptr<capture_enumerator_linux> enumerator;
};

// The sink is declared outside the block that holds the capture, so it outlives the capture, and
// the samples are compared once the capture is gone.
TEST_F(alsa_file_capture_test, blocks_are_the_recording_in_order_without_gaps) {
    recording_sink sink;
    {
        auto cap = capture::prepare(microphone(), &sink, 48000, 0);
        EXPECT_EQ(cap->id(), "1b35_100f_linux");
        ASSERT_TRUE(eventually([&] { return sink.size() >= recording.size(); }));
    }
    const auto got = sink.samples();
    // More samples than the recording holds may have arrived by the time capture ends, so the
    // comparison covers just the first 60000.
    ASSERT_GE(got.size(), recording.size());
    EXPECT_TRUE(std::equal(recording.begin(), recording.end(), got.begin()));
    EXPECT_TRUE(sink.errors().empty());
    // Blocks are whole periods.
    const auto sizes = sink.block_sizes();
    EXPECT_TRUE(std::all_of(sizes.begin(), sizes.end(), [&](size_t n) { return n == sizes.front(); }));
}

// Microphones rarely deliver what the recorder asks for; ALSA's plug layer converts. Here the
// "card" gives 32-bit stereo, left and right a little apart and with noise in the low bits, and
// the recorder still receives the 16-bit mono recording, sample for sample.
TEST_F(alsa_file_capture_test, plug_layer_converts_32_bit_stereo_to_the_16_bit_mono_recording) {
    std::string bytes;
    bytes.reserve(recording.size() * 8);
    // Writes the lowest byte first whatever the machine's byte order, to match S32_LE: 0x00035A5A
    // becomes 5A 5A 03 00.
    auto put = [&bytes](int32_t word) {
        const auto u = static_cast<uint32_t>(word);
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>((u >> shift) & 0xFFu));
    };
    for (const int16_t v : recording) {
        // The sample sits in the upper 16 bits, and going through uint32_t avoids shifting a
        // negative number. For v = 100 the channels hold 103 and 97, whose mean is 100. The low
        // bits average 0x3647, less than half a 16-bit step, so neither truncating nor rounding
        // the mean changes the result.
        put(static_cast<int32_t>(static_cast<uint32_t>(v + 3) << 16 | 0x5A5Au));
        put(static_cast<int32_t>(static_cast<uint32_t>(v - 3) << 16 | 0x1234u));
    }
    qor::test::write_file(tmp / "card.raw", bytes);
    // The plug PCM refers to qor_card by name, so both definitions must be in the same
    // configuration, and the recorder must open qor_plug to get the conversion.
    const std::string config = file_pcm("qor_card", tmp / "card.raw") +
                               "pcm.qor_plug {\n"
                               "  type plug\n"
                               "  slave { pcm \"qor_card\" format S32_LE channels 2 rate 48000 }\n"
                               "}\n";
    open_pcm(config, "qor_plug");

    recording_sink sink;
    {
        auto cap = capture::prepare(microphone(), &sink, 48000, 0);
        ASSERT_TRUE(eventually([&] { return sink.size() >= recording.size(); }));
    }
    const auto got = sink.samples();
    ASSERT_GE(got.size(), recording.size());
    for (size_t i = 0; i < recording.size(); ++i) ASSERT_EQ(got[i], recording[i]) << i;
    EXPECT_TRUE(sink.errors().empty());
}

// The sink is armed before capture starts, so the first stored sample shows how much was skipped.
// Its value occurs once in the recording, which turns it into an offset; that has to exceed 16000
// / 8 = 2000.
TEST_F(alsa_file_capture_test, single_shot_recording_starts_after_the_start_up_skip) {
    const size_t length = 16000;
    qor::mini_pals::acap::single_shot sink(length);
    sink.reset(std::vector<double>{});
    auto cap = capture::prepare(microphone(), &sink, 48000, 0);
    ASSERT_TRUE(eventually([&] { return sink.poll_for_completion(); }));
    const auto buf = sink.take_buf_back();
    cap.reset();
    const auto first = std::find(recording.begin(), recording.end(),
                                 static_cast<int16_t>(std::lround(buf[0] * 32768.0)));
    ASSERT_NE(first, recording.end());
    const size_t offset = static_cast<size_t>(first - recording.begin());
    EXPECT_GT(offset, length / 8);
    // Keeps the loop below from indexing past the end of the recording.
    ASSERT_LE(offset + length, recording.size());
    for (size_t i = 0; i < length; ++i) {
        ASSERT_EQ(buf[i], recording[offset + i] / 32768.0) << i;
    }
}

// A sweep recorded in a simulated room goes through the capture path and the chirp processor, and
// the response found must match the room's own magnitude.
TEST_F(alsa_file_capture_test, a_recorded_sweep_gives_the_rooms_response) {
    qor::test::virtual_room room;
    room.filters = {qor::test::peaking(1000, 6, 2)};
    room.delay = 3000;
    room.gain_db = -12;
    room.noise_db = -70;
    const std::vector<double> played = room.record(5);
    recording.resize(played.size());
    for (size_t i = 0; i < played.size(); ++i) {
        // Rounds to 16 bits and clamps, because noise or the room's boost could push a peak beyond
        // the range and the cast would then wrap.
        recording[i] = static_cast<int16_t>(std::clamp(std::lround(played[i] * 32767.0), -32768L, 32767L));
    }
    open_recording();

    const size_t length = 3 * qor::CHIRP_PERIOD_SAMPLES;
    qor::mini_pals::acap::single_shot sink(length);
    auto cap = capture::prepare(microphone(), &sink, 48000, 0);
    sink.reset(std::vector<double>{});
    ASSERT_TRUE(eventually([&] { return sink.poll_for_completion(); }));
    std::vector<double> buf = sink.take_buf_back();
    cap.reset();

    // The stored samples are the recording's, in order, from past the start-up skip.
    size_t offset = 0;
    bool found = false;
    // Sample values repeat in a sweep, so a single value cannot give the position. 64 consecutive
    // matches locate it, and the loop further down confirms the full length.
    for (; offset + length <= recording.size(); ++offset) {
        if (std::equal(buf.begin(), buf.begin() + 64, recording.begin() + static_cast<long>(offset),
                       [](double d, int16_t s) { return d == s / 32768.0; })) {
            found = true;
            break;
        }
    }
    ASSERT_TRUE(found);
    EXPECT_GT(offset, length / 8);
    for (size_t i = 0; i < length; ++i) ASSERT_EQ(buf[i], recording[offset + i] / 32768.0) << i;

    // buf is moved into the processor here, so the comparisons with the recording have to come
    // before this.
    qor::CChirpProc proc({20, 20000}, std::move(buf), qor::CHIRP_PERIOD_SAMPLES, static_cast<long long>(length),
                         48000, false, true, true);
    qor::CCurve response = proc.ProcessResults();
    response.ToDbPolar();
    // A quarter-period impulse transforms with a quarter of the points (+12 dB); the samples were
    // scaled by 32767/32768 on the way in.
    const double offset_db = 20.0 * std::log10(4.0 * 32767.0 / 32768.0);
    double worst = 0.0;
    // Keeps the largest deviation in dB within the swept band of 20 Hz to 20 kHz; points outside
    // it were not excited and say nothing about the room.
    for (size_t i = 0; i < response.size(); ++i) {
        const double f = response.x()[i];
        if (f < 20 || f > 20000) continue;
        worst = std::max(worst, std::fabs(response.a()[i] - offset_db - room.magnitude_db(f)));
    }
    EXPECT_LT(worst, 0.5);
    EXPECT_GT(proc.GetLastSnr(), 15.0);
}

}  // namespace
