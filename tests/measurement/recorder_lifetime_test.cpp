// A recorder can be released while the input unit still delivers blocks: the capture must stop
// before the recorder's sink goes, or the input thread writes into freed memory.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "measurement/audio_recorder.h"
#include "measurement/recorder_test_support.h"

namespace {

using qor::audio_recorder;
using namespace qor::test;

TEST(recorder_lifetime, releasing_a_recording_recorder_stops_its_capture_before_the_sink_goes) {
    using factory = std::function<std::unique_ptr<audio_recorder>(std::shared_ptr<qor::microphone_handle>,
                                                                  qor::target_capabilities::chirp_info const&)>;
    const std::vector<std::pair<const char*, factory>> rows = {
        {"single shot",
         [](auto handle, auto const& chirp) { return audio_recorder::create_single_shot_for(handle, chirp, 4, false); }},
        {"continuous",
         [](auto handle, auto const& chirp) { return audio_recorder::create_continuous_for(handle, chirp, false); }},
    };
    for (const auto& [what, make] : rows) {
        SCOPED_TRACE(what);
        auto capture = std::make_shared<synthetic_capture>();
        qor::target_capabilities::chirp_info chirp;
        auto recorder = make(capture->make_handle(), chirp);
        ASSERT_TRUE(recorder->start());
        qor::CCurve none;
        recorder->poll_for_fr(none, qor::basic_speaker::left(), 0.0, [] {}, nullptr);
        capture->pump(8192);
        const int stops = capture->stops;
        recorder.reset();
        EXPECT_GT(capture->stops, stops);
        // Nothing is listening any more: under the sanitizers a sink left registered is caught here.
        capture->pump(8192);
    }
}

}  // namespace
