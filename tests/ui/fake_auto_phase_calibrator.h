#pragma once
// A phase calibration the test plays by hand: the screen builds it through the procedure
// factory, and the test calls the callbacks it was given (as the task would) and reads back how
// the screen drove it. The script outlives every calibrator built from it.

#include <functional>
#include <memory>
#include <utility>

#include "procedures/measurement/auto_phase_calibrator_proc.h"
#include "ui/shell/screen_procedures.h"

namespace qor::test {

struct auto_phase_script {
    using proc = auto_phase_calibrator_proc;

    int builds = 0;
    int starts = 0;
    int resumes = 0;
    int pauses = 0;
    int cancels = 0;
    int destroyed = 0;
    // Started and neither complete nor ended.
    bool running = false;

    std::function<void()> on_prompt_start;
    proc::measurement_callback on_first_measurement;
    proc::measurement_callback on_measurement;
    std::function<void(proc::err_t)> on_error;
    std::function<void()> on_paused;
    std::function<void()> on_canceled;
    std::function<void(proc::result_t)> on_complete;
};

class fake_auto_phase_calibrator : public auto_phase_calibrator_proc {
public:
    explicit fake_auto_phase_calibrator(std::shared_ptr<auto_phase_script> script) : script_(std::move(script)) {}
    ~fake_auto_phase_calibrator() override { ++script_->destroyed; }

    bool cancel() override {
        ++script_->cancels;
        const bool was = script_->running;
        script_->running = false;
        return was;
    }
    void resume() override { ++script_->resumes; }
    void pause() override { ++script_->pauses; }
    void start_measuring(std::function<void()> on_prompt_start, measurement_callback on_first_measurement,
                         measurement_callback on_measurement, std::function<void(err_t)> on_error,
                         std::function<void()> on_paused, std::function<void()> on_canceled,
                         std::function<void(result_t)> on_complete) override {
        ++script_->starts;
        script_->running = true;
        script_->on_prompt_start = std::move(on_prompt_start);
        script_->on_first_measurement = std::move(on_first_measurement);
        script_->on_measurement = std::move(on_measurement);
        script_->on_error = std::move(on_error);
        script_->on_paused = std::move(on_paused);
        script_->on_canceled = std::move(on_canceled);
        script_->on_complete = std::move(on_complete);
    }

private:
    std::shared_ptr<auto_phase_script> script_;
};

// The factory slot that builds fakes over `script`.
inline qor3_qml_cpp::screen_procedures::auto_phase_calibrator_builder fake_auto_phase_calibration(
    std::shared_ptr<auto_phase_script> script) {
    return [script](auto, auto, qor::file const&) -> std::unique_ptr<auto_phase_calibrator_proc> {
        ++script->builds;
        return std::make_unique<fake_auto_phase_calibrator>(script);
    };
}

}  // namespace qor::test
