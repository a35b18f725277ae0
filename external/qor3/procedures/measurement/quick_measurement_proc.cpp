/*
 * Runs Quick Measure as background tasks: prepare(), cleanup() and start() each wrap a private
 * task method in start_async_task and run_guarded. prepare_task() obtains the context that the
 * list methods and start() depend on, so it has to succeed first. measuring_task() then polls the
 * recorder in an endless loop and passes each response to on_result through the dispatcher.
 * Failures go through report_error inside a loop: when it returns, the step is tried again, and a
 * cancel or pause leaves the loop as an exception that stops the engine and is rethrown.
 */
#include "procedures/measurement/quick_measurement_proc_impl.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "device/target_profile.h"
#include "dsp/dsp_constants.h"

namespace {
qor::mini_pals::logging::LocalLogger LOG_QUICK_MEAS("QUICK_MEAS");
}

namespace qor {

std::unique_ptr<quick_measurement_proc> quick_measurement_proc::build_quick_measurement_proc(
    std::shared_ptr<connection_holder> holder, std::shared_ptr<microphone_handle> microphone,
    std::function<void(err_t)> on_error, std::function<void()> on_canceled,
    std::function<void(CCurve const&, double)> on_result) {
    return std::make_unique<quick_measurement_proc_impl>(std::move(holder), std::move(microphone), std::move(on_error),
                                                         std::move(on_canceled), std::move(on_result));
}

quick_measurement_proc_impl::quick_measurement_proc_impl(std::shared_ptr<connection_holder> holder,
                                                         std::shared_ptr<microphone_handle> microphone,
                                                         std::function<void(err_t)> on_error,
                                                         std::function<void()> on_canceled,
                                                         std::function<void(CCurve const&, double)> on_result)
    : async_pauseable_base<quick_measurement_proc>(std::move(holder)), on_result(std::move(on_result)) {
    this->on_error = std::move(on_error);
    this->on_canceled = std::move(on_canceled);
    // Points into the profile's capabilities and is no copy, so the profile has to outlive this
    // object. connection and its profile must be set by now.
    chirp = &connection->profile->capabilities().chirp;
    recorder = audio_recorder::create_continuous_for(std::move(microphone), *chirp, true);
}

quick_measurement_proc_impl::~quick_measurement_proc_impl() {
    // The task uses the members below: it must be over before they go.
    token.try_cancel();
    // Waiting has to follow the cancel: the measuring loop has no end of its own, so waiting first
    // would block for good.
    pool.wait_until_idle();
}

double quick_measurement_proc_impl::sensitivity_db(CCurve& response, bool subwoofer) {
    double s = subwoofer ? response.CalcSensitivity(30.0, 200.0) : response.CalcSensitivity(300.0, 3000.0);
    // Written as a negated comparison so that NaN takes the floor as well as zero and negative
    // values; the logarithm then gets a positive number.
    if (!(s > 0.0)) {
        s = MAG_FLOOR;
    }
    // The factor turns the natural logarithm into 20·log10: an s of 0.1 gives about -2.303, which
    // becomes -20 dB.
    return std::log(s) * RMS_TO_DB_FAC;
}

std::vector<speaker_profile const*> quick_measurement_proc_impl::profiles() {
    return context ? context->get_profiles() : std::vector<speaker_profile const*>{};
}

std::vector<speaker const*> quick_measurement_proc_impl::measured_speakers(speaker_profile const* profile) {
    return context ? context->get_measured_speakers(profile) : std::vector<speaker const*>{};
}

bool quick_measurement_proc_impl::processing_switchable(speaker_profile const* profile) {
    return context ? context->can_apply_correction(profile) : false;
}

void quick_measurement_proc_impl::ended_by_error(const std::string&) {
    // An unexpected failure ends the task; the screen sees it end as a cancel would.
    if (connection->engine) {
        // The task methods catch just canceled and paused, so after another exception the engine
        // may still be started and is stopped here.
        connection->engine->stop();
    }
    dispatch_async(dispatcher, on_canceled);
}

void quick_measurement_proc_impl::prepare(std::function<void()> on_prepared) {
    start_async_task([this, on_prepared = std::move(on_prepared)] {
        run_guarded(LOG_QUICK_MEAS, [&] { prepare_task(on_prepared); },
                    [this](const std::string& what) { ended_by_error(what); });
    });
}

void quick_measurement_proc_impl::prepare_task(const std::function<void()>& on_prepared) {
    install_cancel_hook();
    auto& engine = *connection->engine;
    try {
        // Leaving measuring is registered first, so any later way out runs it.
        engine.start(nullptr, connection->profile->exclusive_control_commands(false, false, nullptr));
        auto [commands, fresh] = connection->profile->pre_quick_measurement_commands();
        // Nothing in the loop changes fresh, so a device without quick measurement gets the same
        // error after each resume, until an exception from report_error ends the task.
        while (!fresh) {
            report_error(not_supported);
        }
        while (!engine.execute(commands.get())) {
            report_error(command_failed);
        }
        while (!recorder->start()) {
            report_error(audio_failed);
        }
        // Stored once the commands and the recorder have both succeeded; an attempt that fails
        // earlier leaves context as it was, so start() keeps refusing if there was none.
        context = std::move(fresh);
        token.commit();
    } catch (const progress_token::canceled&) {
        engine.stop();
        throw;
    } catch (const progress_token::paused&) {
        engine.stop();
        throw;
    }
    // On success the engine is not stopped here, unlike on the two paths above.
    end_completed(on_prepared);
}

void quick_measurement_proc_impl::cleanup(std::function<void()> on_cleaned_up) {
    start_async_task([this, on_cleaned_up = std::move(on_cleaned_up)] {
        run_guarded(LOG_QUICK_MEAS, [&] { cleanup_task(on_cleaned_up); },
                    [this](const std::string& what) { ended_by_error(what); });
    });
}

void quick_measurement_proc_impl::cleanup_task(const std::function<void()>& on_cleaned_up) {
    install_cancel_hook();
    auto leave = connection->profile->exclusive_control_commands(false, false, nullptr);
    // The result is not looked at, so on_cleaned_up is posted even when the device fails the
    // commands.
    connection->engine->execute(leave.get());
    token.commit();
    end_completed(on_cleaned_up);
}

void quick_measurement_proc_impl::start(bool apply_processing, speaker_profile const* profile, speaker const* speaker) {
    // Tested before a task exists because measuring_task() dereferences context without a check.
    if (!context) {
        dispatch_async(dispatcher, on_error, not_supported);
        return;
    }
    // profile and speaker are captured as bare pointers and must stay valid until the task ends.
    start_async_task([this, apply_processing, profile, speaker] {
        run_guarded(LOG_QUICK_MEAS, [&] { measuring_task(apply_processing, profile, speaker); },
                    [this](const std::string& what) { ended_by_error(what); });
    });
}

void quick_measurement_proc_impl::restart_recorder() {
    while (!recorder->start()) {
        report_error(audio_failed);
    }
}

void quick_measurement_proc_impl::measuring_task(bool apply_processing, speaker_profile const* profile,
                                                 speaker const* speaker) {
    install_cancel_hook();
    auto& engine = *connection->engine;
    std::unique_ptr<command_generator> sweep_on;
    std::unique_ptr<command_generator> sweep_off;
    const auto nothing = [] {};
    try {
        restart_recorder();
        // The tear-down closes the run once, when the engine stops; between takes only the
        // sweep stops, so the device stays set up for the next sweep.
        while (!engine.start(context->set_up(apply_processing, profile),
                             context->tear_down(apply_processing, profile))) {
            report_error(command_failed);
        }
        // Both sequences are built once and kept, because the recovery path below runs the same
        // objects again after each failed take.
        sweep_on = context->start_sweep(speaker);
        sweep_off = context->stop_sweep();
        while (!engine.execute(sweep_on.get())) {
            report_error(command_failed);
        }
        for (;;) {
            token.check_point();
            CCurve response;
            const int r = recorder->poll_for_fr(response, speaker, context->get_chirp_level_offset(), nothing, nullptr);
            // A second check after the poll, so a cancel or pause that came during it takes effect
            // before the response reaches the screen.
            token.check_point();
            if (r == audio_recorder::delivered) {
                // Has to come before the next two calls, which change response in place: the
                // sensitivity is defined on the magnitudes as delivered, not on smoothed or dB
                // values.
                const double db = sensitivity_db(response, speaker->isSub());
                response.SmoothInPlace(12, 100, 5, 24000);
                response.ToDbPolar();
                dispatch_sync(dispatcher, on_result, response, db);
            } else if (r != audio_recorder::not_yet) {
                // Any result other than delivered and not_yet is a failed take: stop the sweep,
                // restart the recorder, then sweep again. The recorder starts before the sweep, as
                // at the beginning of the task, so that it is already running when the sound
                // comes. A fake recorder skips the device commands.
                if (!recorder->is_fake()) {
                    auto restore = engine.apply_settings({nullptr, false, true});
                    // A failing stop is ignored, so it does not keep the recorder from being
                    // restarted.
                    engine.execute(sweep_off.get());
                }
                restart_recorder();
                while (!recorder->is_fake() && !engine.execute(sweep_on.get())) {
                    report_error(command_failed);
                }
            }
            token.check_point();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    } catch (const progress_token::canceled&) {
        sweep_on.reset();
        sweep_off.reset();
        // The recorder stops before the engine, so it is no longer running when the engine's stop
        // sends the tear-down commands.
        recorder->stop();
        engine.stop();
        throw;
    } catch (const progress_token::paused&) {
        sweep_on.reset();
        sweep_off.reset();
        recorder->stop();
        engine.stop();
        throw;
    }
}

}  // namespace qor
