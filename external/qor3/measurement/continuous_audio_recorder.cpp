/*
 * Collects sweep-length buffers from an open-ended recording and turns three of them at a time
 * into a frequency response. Starting the recorder opens the capture into the sink, the first poll
 * starts the sink, and each finished buffer moves to the held queue, whose first three are joined
 * for the chirp processor. Buffers circulate between sink and queue, and the joined window's
 * storage goes to the processor and back, so both are reused from poll to poll.
 */
#include "measurement/continuous_audio_recorder.h"

#include <algorithm>
#include <stdexcept>

#include "dsp/chirp_processor.h"
#include "measurement/recorder_log.h"
#include "pals/common/audio/audio_capture_exception.h"

namespace qor {

continuous_audio_recorder::continuous_audio_recorder(std::shared_ptr<microphone_handle> microphone,
                                                     target_capabilities::chirp_info const& chirp,
                                                     bool use_correction)
    : audio_recorder_base(std::move(microphone), chirp, use_correction), sink(static_cast<size_t>(chirp.length)) {}

// Resets the sink first, then hands it the held buffers. Clearing the queue afterwards matters
// because the moved-from vectors still count towards its size, and a poll takes three entries as a
// full window.
void continuous_audio_recorder::recycle() {
    sink.reset();
    for (auto& b : held) {
        sink.give_back(std::move(b));
    }
    held.clear();
}

bool continuous_audio_recorder::start() {
    recycle();
    return audio_capture_setup_helper(&sink, static_cast<unsigned>(chirp->sample_rate));
}

void continuous_audio_recorder::stop() { recycle(); }

int continuous_audio_recorder::poll_for_fr(CCurve& out, speaker const* speaker, double level_offset_db,
                                           std::function<void()> const& on_recorded, double* snr_out) {
    try {
        if (!sink.is_started()) {
            sink.start();
        }
        if (!sink.poll_for_completion()) {
            return not_yet;
        }
    } catch (const mini_pals::acap::audio_capture_exception& e) {
        QOR_LOG_ERROR(recorder_log(), "Critical audio setup error: {}", e.what());
        return audio_error;
    }
    // One poll takes at most one finished buffer, so the queue grows by one at a time.
    held.push_back(sink.take_buf_back());
    if (held.size() < 3) {
        return not_yet;
    }

    on_recorded();

    const auto n = static_cast<std::size_t>(chirp->length);
    // Sized again on each pass because the storage was moved into the processor. The buffers are
    // laid end to end, oldest first; a short one fills only the start of its slot.
    window.resize(3 * n);
    for (std::size_t k = 0; k < 3; ++k) {
        const auto& b = held[k];
        std::copy_n(b.begin(), std::min(n, b.size()), window.begin() + static_cast<std::ptrdiff_t>(k * n));
    }
    // With buffers A, B, C, D and E, the polls that take C and D both analyse A-B-C. A is released
    // after the second, so the poll that takes E analyses B-C-D.
    if (held.size() > 3) {
        sink.give_back(std::move(held.front()));
        held.pop_front();
    }

    const auto len = static_cast<long long>(n);
    try {
        CChirpProc proc({chirp->f_start, chirp->f_stop}, std::move(window), len, 3 * len,
                        static_cast<long long>(chirp->sample_rate), speaker->isSub(), false, true);
        try {
            out = proc.ProcessResults();
        } catch (...) {
            // The processor owns the samples by now; they are fetched back before the exception
            // leaves its scope and destroys it.
            window = std::move(proc.move_buffer());
            throw;
        }
        if (snr_out != nullptr) {
            *snr_out = proc.GetLastSnr();
        }
        window = std::move(proc.move_buffer());
        if (correction) {
            correction->Apply(out);
        }
    } catch (const std::runtime_error& e) {
        QOR_LOG_ERROR(recorder_log(), "Poor audio quality: {}", e.what());
        return rejected;
    }
    undo_level_offset(out, level_offset_db);
    return delivered;
}

}  // namespace qor
