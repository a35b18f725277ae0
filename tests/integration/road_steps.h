#pragma once
// The steps of one whole correction in demo mode, driven through the core library's own
// procedures with the test dispatcher in place of the user interface. Each step waits for its
// procedure's end callback and fails the test when it does not come.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "dsp/curve.h"
#include "file_management/audio_measurements_metadata.h"
#include "file_management/file.h"
#include "foundation/worker_threadpool.h"
#include "logging/local_logger.h"
#include "foundation/dictionary.h"
#include "foundation/speaker_model.h"
#include "pals/common/audio/microphone_handle.h"
#include "procedures/connection_holder.h"
#include "procedures/dev_info.h"
#include "procedures/discovery_and_query_proc.h"
#include "procedures/measurement/auto_phase_calibrator_proc.h"
#include "procedures/qor_lib.h"
#include "support/fakes/recording_connection.h"
#include "support/fakes/skipping_clock.h"
#include "support/temp_folder.h"
#include "support/fakes/test_dispatcher.h"

namespace qor {
struct file;
}

namespace qor::test::road {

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
    // The clock of every connection's command engine: the families' pauses pass at once.
    std::shared_ptr<skipping_clock> command_clock = std::make_shared<skipping_clock>();
    std::unique_ptr<qor_lib> lib;

private:
    mutable std::mutex mutex_;
    std::shared_ptr<recording_connection> last_;
    event_log discovery_events_;
    std::vector<std::shared_ptr<dev_info_t>> found_;
    bool discovering_ = false;
};

// The folder of the process's log and of the simulated devices' state files, made on first
// use: logging is set up once per process, so every road of the process shares it.
const temp_folder& log_folder();
// The application's log as written so far.
std::string log_file_text();

// Runs the automatic measurement-context procedure over the connection; the context it read
// (null when it failed, `log` has why) and the model code in `model`.
std::unique_ptr<measurement_context> read_context(const std::shared_ptr<connection_holder>& holder,
                                                  std::string& model, event_log& log);

// Uploads the document as `name` and waits for the end; true when the upload completed. Adds
// "upload done" or "upload error N" to `log`.
bool upload_document(demo_library& demo, const std::shared_ptr<connection_holder>& holder, const std::string& name,
                     file& doc, event_log& log);
// Erases the stored correction and waits for the end; true when the erase completed. Adds
// "erase done" or "erase error N" to `log`.
bool erase_correction(demo_library& demo, const std::shared_ptr<connection_holder>& holder, event_log& log);

// Saves the document as `name` in `folder`, opens it again and validates it; empty when any of
// that fails.
std::optional<file> save_and_reopen(const std::filesystem::path& folder, const std::string& name, file const& doc,
                                    worker_threadpool& pool, mini_pals::logging::LocalLogger const& logger);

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
