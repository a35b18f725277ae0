#pragma once
// A room measurement the test plays by hand: the screen builds it through the procedure
// factory, and the test calls the callbacks it was given (as the task would) and reads back how
// the screen drove it. The script outlives every procedure built from it, so a test can still
// look after the screen has released its run.

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <vector>

#include "procedures/measurement/full_measurement_proc.h"
#include "ui/shell/screen_procedures.h"

namespace qor::test {

struct full_measurement_script {
    // What the screen asked of the procedure.
    int builds = 0;
    int starts = 0;
    int resumes = 0;
    int pauses = 0;
    int cancels = 0;
    int destroyed = 0;
    // The task: started and neither complete nor canceled.
    bool running = false;
    // The task's decision flag, as the screen left it at each resume.
    bool decision = false;
    std::vector<bool> decisions_at_resume;
    // What the last build was given.
    dictionary<speaker const*, dictionary<measurement_position const*, CCurve>> built_with;
    full_measurement_proc::callbacks callbacks;
    // A task thread the test started: a procedure's destruction waits for it, as the real one
    // waits for its thread (here for at most ten seconds, noting whether it ended in time).
    std::future<void> task;
    bool task_ended_in_time = false;

    // The task's end, as the real one reports it.
    void complete() {
        running = false;
        callbacks.on_complete();
    }
    void canceled() { callbacks.on_canceled(); }
};

class fake_full_measurement_proc : public full_measurement_proc {
public:
    explicit fake_full_measurement_proc(std::shared_ptr<full_measurement_script> script) : script_(std::move(script)) {}
    ~fake_full_measurement_proc() override {
        ++script_->destroyed;
        if (script_->task.valid()) {
            script_->task_ended_in_time = script_->task.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        }
    }

    bool cancel() override {
        ++script_->cancels;
        const bool was = script_->running;
        script_->running = false;
        return was;
    }
    void resume() override {
        ++script_->resumes;
        script_->decisions_at_resume.push_back(script_->decision);
    }
    void pause() override { ++script_->pauses; }
    void start_measuring(callbacks&& cb) override {
        ++script_->starts;
        script_->running = true;
        script_->callbacks = std::move(cb);
    }

private:
    std::shared_ptr<full_measurement_script> script_;
};

// The factory slot that builds fakes over `script`.
inline qor3_qml_cpp::screen_procedures::full_measurement_builder fake_full_measurement(
    std::shared_ptr<full_measurement_script> script) {
    return [script](auto, auto, measurement_context const*, audio_measurements_metadata const&,
                    speaker_profile const*, auto const& measurements, auto const&,
                    bool) -> std::unique_ptr<full_measurement_proc> {
        ++script->builds;
        script->built_with = measurements;
        return std::make_unique<fake_full_measurement_proc>(script);
    };
}

}  // namespace qor::test
