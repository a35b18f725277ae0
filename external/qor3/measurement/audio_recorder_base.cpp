/*
 * Opens the microphone capture for a recorder, loads the matching curve correction, and takes the
 * sweep's level offset back out of a finished response. A recorder's start goes through the setup
 * helper, which replaces both the capture and the correction; its poll later applies the
 * correction and undoes the offset. The loaded correction also decides the valid range, so that
 * answer can change after a setup.
 */
#include "measurement/audio_recorder_base.h"

#include <cmath>
#include <stdexcept>

#include "dsp/dsp_constants.h"
#include "measurement/recorder_log.h"
#include "pals/common/audio/audio_capture_exception.h"

namespace qor {

frequency_range_t audio_recorder_base::valid_range() {
    if (correction) {
        return {correction->GetEqLow(), correction->GetEqHigh()};
    }
    return {30.0, 1000.0};
}

bool audio_recorder_base::audio_capture_setup_helper(mini_pals::acap::audio_stream* sink, unsigned sample_rate) {
    QOR_LOG_INFO(recorder_log(), "Initializing audio capture");
    // The old capture stops before the new one opens the same device.
    capture.reset();
    // Dropped before anything can fail, so neither a failed open nor a disabled correction leaves
    // the previous microphone's curve in use.
    correction.reset();
    try {
        capture = mini_pals::acap::capture::prepare(microphone, sink, sample_rate, 0.0);
    } catch (const mini_pals::acap::audio_capture_exception& e) {
        QOR_LOG_INFO(recorder_log(), "Failed to initialize the audio capture device. fn={}, error={}", e.name, e.what());
        return false;
    }
    if (!use_correction) {
        return true;
    }
    const std::string id = capture->id();
    const std::string path = capture->calibration_file_path();
    const std::string name = capture->calibration_file_name();
    try {
        // A calibration file needs both its path and its name; with either one empty, the
        // correction is looked up by the device id.
        if (!path.empty() && !name.empty()) {
            correction = ICurveCorrectionManager::Create(name, path);
        } else {
            correction = ICurveCorrectionManager::Create(id);
        }
    } catch (const std::runtime_error& e) {
        QOR_LOG_INFO(recorder_log(), "Failed to load a curve correction for the {} measurements will not be calibrated ({}).",
                     id, e.what());
        // Still true, because the capture itself is open and can record.
        return true;
    }
    QOR_LOG_INFO(recorder_log(), "using microphone correction for {}", id);
    return true;
}

void audio_recorder_base::undo_level_offset(CCurve& response, double level_offset_db) {
    if (level_offset_db != 0.0) {
        // An offset of -6 dB gives a factor of 10^0.3, about 2, which raises the response by 6 dB.
        response.Mult(std::exp(-level_offset_db * DB_TO_RMS_FAC), 0.0);
    }
}

}  // namespace qor
