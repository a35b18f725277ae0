#pragma once
// The steps of one whole correction in demo mode, driven through the core library's own
// procedures with the test dispatcher in place of the user interface. Each step waits for its
// procedure's end callback and fails the test when it does not come.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "dsp/curve.h"
#include "file_management/audio_measurements_metadata.h"
#include "foundation/dictionary.h"
#include "foundation/speaker_model.h"
#include "pals/common/audio/microphone_handle.h"
#include "procedures/connection_holder.h"
#include "procedures/dev_info.h"
#include "procedures/discovery_and_query_proc.h"
#include "procedures/measurement/auto_phase_calibrator_proc.h"
#include "procedures/qor_lib.h"
#include "support/fakes/recording_connection.h"
#include "support/temp_folder.h"
#include "support/fakes/test_dispatcher.h"

namespace qor {
struct file;
}

namespace qor::test::road {

// Logging is set up once per process, in the folder where the simulated devices keep their
// state, so every road of the process shares it.
const temp_folder& log_folder();

// What the callbacks of the procedures reported, kept for the test to wait on and inspect.
class event_log {
public:
    void add(std::string e);
    std::vector<std::string> events() const;
    std::size_t count(const std::string& e) const;
    // Waits until `e` has been added `n` times.
    bool wait_count(const std::string& e, std::size_t n, std::chrono::seconds limit = std::chrono::seconds(60));
    // Waits until `done` holds (checked under the log's lock after every event: `done` must not
    // call the log's other operations).
    bool wait(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(60));
    // Runs `f` under the log's lock and wakes the waiters.
    void update(const std::function<void()>& f);

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> events_;
};

// The library object in demo mode for the all-models edition, logging into `log_dir` (where the
// simulated devices keep their state). The network transport listens and queries on loopback
// only; every connection opened goes through a recording wrapper the test can read.
struct demo_library {
    demo_library(const temp_folder& log_dir, std::string firmware_dir = "");
    ~demo_library();

    // Discovers until the simulated devices at positions 0 to `last` are listed; returns them
    // ordered by position (their descriptor's id).
    std::vector<std::shared_ptr<dev_info_t>> discover(std::size_t last);
    void stop_discovery();

    // Connects to `device`, answering each passcode prompt with the next of `passcodes`.
    // Null when the attempt did not end connected; `log` has what happened.
    std::shared_ptr<connection_holder> connect(const dev_info_t& device, std::vector<std::string> passcodes,
                                               event_log& log);

    // The recording wrapper of the last connection opened.
    std::shared_ptr<recording_connection> last_connection() const;

    test_dispatcher dispatcher;
    std::unique_ptr<qor_lib> lib;

private:
    mutable std::mutex mutex_;
    std::shared_ptr<recording_connection> last_;
    event_log discovery_events_;
    std::vector<std::shared_ptr<dev_info_t>> found_;
    bool discovering_ = false;
};

// What the full measurement of one speaker profile delivered: the last response per speaker and
// position, and the delays.
struct profile_measurement {
    dictionary<speaker const*, dictionary<measurement_position const*, CCurve>> curves;
    dictionary<speaker const*, double> delays;
    std::size_t prompts = 0;
    std::vector<int> errors;
    bool complete = false;
};

// Measures every step of `profile`'s plan with `microphone`, answering each prompt at once.
profile_measurement measure_profile(const std::shared_ptr<connection_holder>& holder,
                                    const std::shared_ptr<microphone_handle>& microphone,
                                    audio_measurements_metadata const& metadata, speaker_profile const* profile);

// Reads the connected device's measurement context with the automatic context procedure; null
// when it did not deliver one. `model` receives the model code it reported.
std::unique_ptr<measurement_context> read_context(const std::shared_ptr<connection_holder>& holder,
                                                  std::string& model, event_log& log);

// Uploads `doc` under `name` with the upload procedure; true when it reported done. Progress
// and failures go to `log` ("upload error N", "upload done").
bool upload_document(const std::shared_ptr<connection_holder>& holder, test_dispatcher& dispatcher,
                     const std::string& name, file& doc, event_log& log);

// What one automatic phase calibration reported.
struct phase_calibration {
    std::vector<auto_phase_calibrator_proc::result_t> results;
    std::vector<int> errors;
    // The rated curves' adjusted speakers, in the order they came.
    std::vector<speaker const*> rated;
    bool prompted = false;
    bool ended = false;
};

// Runs the automatic phase calibration of `doc` with `microphone`, going on at its prompt, until
// it completes, ends or fails.
phase_calibration calibrate_phase(const std::shared_ptr<connection_holder>& holder, test_dispatcher& dispatcher,
                                  const std::shared_ptr<microphone_handle>& microphone, file const& doc);

// The handle of the demonstration microphone (no audio device is opened for it).
std::shared_ptr<microphone_handle> demonstration_microphone();

}  // namespace qor::test::road
