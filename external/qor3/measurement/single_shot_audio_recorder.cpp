/*
 * Records one take of three sweep lengths at a time and turns it into a frequency response. The
 * first poll of a take arms the sink with the buffer, later polls wait for it to fill, and the
 * finished samples go through the chirp processor, the correction and the level offset. The same
 * buffer moves from recorder to sink to processor and back. The failure count runs across takes
 * and decides whether a refused one may be tried again.
 */
#include "measurement/single_shot_audio_recorder.h"

#include <stdexcept>

#include "dsp/chirp_processor.h"
#include "dsp/curve_writer.h"
#include "measurement/recorder_log.h"
#include "pals/common/audio/audio_capture_exception.h"

namespace qor {

single_shot_audio_recorder::single_shot_audio_recorder(std::shared_ptr<microphone_handle> microphone,
                                                       target_capabilities::chirp_info const& chirp,
                                                       int max_failures, bool use_correction)
    : audio_recorder_base(std::move(microphone), chirp, use_correction),
      sink(static_cast<size_t>(3 * chirp.length)),
      max_failures(max_failures) {}

bool single_shot_audio_recorder::start() {
    failures = 0;
    return audio_capture_setup_helper(&sink, static_cast<unsigned>(chirp->sample_rate));
}

int single_shot_audio_recorder::poll_for_fr(CCurve& out, speaker const* speaker, double level_offset_db,
                                            std::function<void()> const& on_recorded, double* snr_out) {
    // Arming waits for the poll, so a take begins when the caller asks for a response and not when
    // the capture opens.
    if (!armed) {
        sink.reset(std::move(buffer));
        armed = true;
    }
    try {
        if (!sink.poll_for_completion()) {
            return not_yet;
        }
    } catch (const mini_pals::acap::audio_capture_exception& e) {
        QOR_LOG_ERROR(recorder_log(), "Critical audio setup error: {}", e.what());
        // Takes the storage back and disarms, so a later poll can arm the sink again after a
        // device error.
        buffer = sink.take_buf_back();
        armed = false;
        return audio_error;
    }
    buffer = sink.take_buf_back();
    armed = false;
    // Counted before the analysis and cleared on delivery, so a take that throws stays counted.
    // With max_failures at 3, the first two refusals in a row return rejected_retry and the third
    // returns rejected.
    ++failures;

    on_recorded();

    const auto n = static_cast<long long>(chirp->length);
    try {
        CChirpProc proc({chirp->f_start, chirp->f_stop}, std::move(buffer), n, 3 * n,
                        static_cast<long long>(chirp->sample_rate), speaker->isSub(), true, true);
        QOR_LOG_INFO(recorder_log(), "Proc created");
        CCurve response;
        try {
            response = proc.ProcessResults();
        } catch (...) {
            // A refused take keeps the storage for the next one.
            buffer = std::move(proc.move_buffer());
            throw;
        }
        if (snr_out != nullptr) {
            *snr_out = proc.GetLastSnr();
        }
        QOR_LOG_INFO(recorder_log(), "Got fr");
        buffer = std::move(proc.move_buffer());
        if (correction) {
            correction->Apply(response);
            // A copy, so the label stays off the delivered curve. It is written before the offset
            // is undone and therefore shows the level as played.
            CCurve dump = response;
            dump.SetText("corrected");
            CCurveWriter::default_writer->Write(dump);
        }
        undo_level_offset(response, level_offset_db);
        // Assigned last, so a refused take leaves the caller's curve as it was.
        out = std::move(response);
    } catch (const std::runtime_error& e) {
        QOR_LOG_ERROR(recorder_log(), "Poor audio quality: {}", e.what());
        return failures < max_failures ? rejected_retry : rejected;
    }
    failures = 0;
    return delivered;
}

}  // namespace qor
