/*
 * Runs the measurement as one background task that takes control of the device, makes the level
 * and distance checks, records the rest of the plan and stops the engine. The task reaches the
 * screen through dispatched callbacks and blocks in prompts and reports until the user answers.
 * The level checks and the plan loop share capture_measurement, which advances remaining_first, so
 * plan steps delivered by the checks are not recorded twice. Failed device commands lead to a
 * reconnect and another try, while a pause arrives as an exception from the token and is handled
 * where the interrupted step can be repeated.
 */
#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <thread>

#include <fmt/format.h>

#include "device/target_profile.h"
#include "dsp/curve_writer.h"
#include "dsp/dsp_constants.h"
#include "procedures/measurement/full_measurement_log.h"
#include "procedures/measurement/full_measurement_proc_impl.h"

namespace qor {

namespace {

// Keeps the order of first appearance, which decides the speaker that sets the sweep level: left,
// right, left, sub becomes left, right, sub. The linear search is enough for a short list of
// speakers.
std::vector<speaker const*> distinct_speakers(std::vector<measurement_info> const& plan) {
    std::vector<speaker const*> out;
    for (const auto& step : plan) {
        if (std::find(out.begin(), out.end(), step.speaker) == out.end()) {
            out.push_back(step.speaker);
        }
    }
    return out;
}

}  // namespace

// Checks what the constructor dereferences without asking: the holder's profile and the context.
// Both checks must come before the holder is moved from.
std::unique_ptr<full_measurement_proc> full_measurement_proc::build_full_measurement_proc(
    std::shared_ptr<connection_holder> holder, std::shared_ptr<microphone_handle> microphone,
    measurement_context const* context, audio_measurements_metadata const& metadata, speaker_profile const* profile,
    dictionary<speaker const*, dictionary<measurement_position const*, CCurve>> const& measurements,
    dictionary<speaker const*, double> const& delays, bool check_delays) {
    // The measurement reads the device's profile from its first line on: without a connected
    // device there is nothing to measure, and the caller gets an error instead of a crash.
    if (!holder || holder->profile == nullptr) {
        throw std::runtime_error("full measurement: no device is connected");
    }
    if (context == nullptr) {
        throw std::runtime_error("full measurement: no measurement configuration");
    }
    return std::make_unique<full_measurement_proc_impl>(std::move(holder), std::move(microphone), context, metadata,
                                                        profile, measurements, delays, check_delays);
}

// The base takes over the holder first, so the initializers can read the device through
// connection. The context is cloned because change_chirp_level writes the new level into it, and
// the caller's own context must stay as it was.
full_measurement_proc_impl::full_measurement_proc_impl(
    std::shared_ptr<connection_holder> holder, std::shared_ptr<microphone_handle> microphone,
    measurement_context const* given_context, audio_measurements_metadata const& metadata,
    speaker_profile const* measured_profile,
    dictionary<speaker const*, dictionary<measurement_position const*, CCurve>> const& measurements,
    dictionary<speaker const*, double> const& delays, bool check_delays)
    : async_pauseable_base<full_measurement_proc>(std::move(holder)),
      context(given_context->clone()),
      profile(measured_profile),
      level_manager(connection->profile->get_auto_level_manager(*given_context)),
      microphone(std::move(microphone)),
      capabilities(&connection->profile->capabilities()),
      chirp_level_offset(given_context->get_chirp_level_offset()) {
    plan = metadata.filter_measurement_list_from_context(capabilities, profile, measurements, true, delays,
                                                         check_delays);
    // Filtered with an empty set of measurements and with delays always checked, so this list does
    // not depend on the curves already held or on check_delays.
    delay_list = metadata.filter_measurement_list_from_context(capabilities, profile, {}, false, delays, true);
    speakers = distinct_speakers(plan);
    QOR_LOG_INFO(measurement_log(), "full_measurement_proc_impl()");
}

// The task uses this object's members, so it is stopped before they are destroyed.
full_measurement_proc_impl::~full_measurement_proc_impl() {
    stop_for_destruction(measurement_log(), "full_measurement_proc_impl");
}

// Returns a copy: with a plan of five steps and remaining_first at 2, the last three. When
// everything is delivered the result is empty.
std::vector<measurement_info> full_measurement_proc_impl::remaining() const {
    return {plan.begin() + static_cast<std::ptrdiff_t>(remaining_first), plan.end()};
}

// The callbacks are stored before the task starts, since the task uses them from its first steps
// on. If the task ends with an error, run_guarded's handler dispatches on_canceled.
void full_measurement_proc_impl::start_measuring(callbacks&& cb) {
    on_prompt = std::move(cb.on_prompt);
    on_error = std::move(cb.on_error);
    on_paused = std::move(cb.on_paused);
    on_canceled = std::move(cb.on_canceled);
    on_complete = std::move(cb.on_complete);
    on_frequency_range = std::move(cb.on_frequency_range);
    on_delay = std::move(cb.on_delay);
    on_result = std::move(cb.on_result);
    start_async_task([this] {
        run_guarded(measurement_log(), [this] { measuring_task(); },
                    [this](const std::string&) { dispatch_async(dispatcher, on_canceled); });
    });
}

void full_measurement_proc_impl::report(err_t e, error_argument argument) { report_error(e, std::move(argument)); }

// The request is withdrawn before reporting, because a pause can also be thrown out of the
// report's own wait. Exceptions other than paused pass through and end the task.
void full_measurement_proc_impl::pause_as_error() {
    for (;;) {
        token.withdraw_pause();
        try {
            report(paused_while_recording);
            return;
        } catch (const progress_token::paused&) {
            // Paused again right after resuming: the same error once more.
        }
    }
}

void full_measurement_proc_impl::reconnect_after_failure(const char* log_text, std::string const& argument) {
    reconnect_until_back(measurement_log(), log_text, command_failed, error_argument{argument});
}

void full_measurement_proc_impl::execute_until_done(command_generator* commands, const char* log_text) {
    execute_until_taken(commands, measurement_log(), log_text, command_failed, error_argument{std::string{}});
}

// Sends the sequence once without a retry, unlike execute_until_done. The settings object must
// live until execute has returned.
void full_measurement_proc_impl::stop_sweeps(command_generator* sweeps_off) {
    auto restore = connection->engine->apply_settings({nullptr, false, true});
    connection->engine->execute(sweeps_off);
}

// Runs once per task, either from the end guard or from the successful end. on_canceled is not
// cleared, because the error handler in start_measuring dispatches it after this cleanup.
void full_measurement_proc_impl::leave_measuring() {
    on_frequency_range = nullptr;
    on_prompt = nullptr;
    on_error = nullptr;
    on_complete = nullptr;
    on_result = nullptr;
    on_paused = nullptr;
    on_delay = nullptr;
    // Cleaning up must not be cut short by the cancel that may have ended the task.
    restore_cancel_hook();
    // Nothing may escape from here: the end guard calls this from its destructor, possibly during
    // unwinding, where a second exception would terminate the program.
    try {
        connection->engine->stop();
    } catch (...) {
        QOR_LOG_ERROR(measurement_log(), "leaving measuring failed");
    }
}

void full_measurement_proc_impl::enter_measuring() {
    auto& engine = *connection->engine;
    if (engine.start(connection->profile->exclusive_control_commands(true, true, context.get()),
                     connection->profile->exclusive_control_commands(false, true, context.get()))) {
        return;
    }
    do {
        token.check_point();
        QOR_LOG_ERROR(measurement_log(), "Critical network error - couldn't prepare for measurement");
        report(command_failed);
    } while (!engine.reconnect());
}

// Returns only a recorder that has started, and reports each failed start before trying again. The
// range callback is called directly instead of being dispatched, so it runs on the task's thread.
std::unique_ptr<audio_recorder> full_measurement_proc_impl::start_recorder() {
    auto recorder = audio_recorder::create_single_shot_for(microphone, capabilities->chirp, 4, true);
    while (!recorder->start()) {
        report(audio_failed);
    }
    on_frequency_range(recorder->valid_range());
    return recorder;
}

void full_measurement_proc_impl::measuring_task() {
    install_cancel_hook();
    // Armed before the device is entered, so an exception from any later stage, entering included,
    // still leads to leave_measuring.
    struct end_guard {
        full_measurement_proc_impl* self;
        bool armed = true;
        ~end_guard() {
            if (armed) self->leave_measuring();
        }
    } guard{this};
    enter_measuring();
    if (!speakers.empty()) {
        do_level_checks();
    }
    // Runs even with an empty plan, since delays can be missing when all curves are there.
    do_distance_checks();
    measure_plan();
    token.commit();
    QOR_LOG_INFO(measurement_log(), "Measurement was successful");
    // The device leaves measuring before the screen hears of the end, so that whatever the
    // screen starts next finds the connection free.
    auto complete = std::move(on_complete);
    // Disarmed first so that the cleanup does not run twice. on_complete was moved out above
    // because leave_measuring clears it.
    guard.armed = false;
    leave_measuring();
    end_completed(std::move(complete));
}

// Starts at remaining_first, which the level checks may have advanced. If the plan begins with
// left and right at position 1, both were delivered there and the loop starts at index 2.
void full_measurement_proc_impl::measure_plan() {
    auto recorder = start_recorder();
    const std::size_t first = remaining_first;
    const std::size_t last = plan.size();
    for (std::size_t i = first; i < last; ++i) {
        const measurement_info step = plan[i];
        const region_of_room region = context->region_of(step.profile, step.speaker);
        bool delivered = false;
        while (!delivered) {
            try {
                token.check_point();
                prompt_position(step, region);
                capture_measurement(*recorder, step, context->get_chirp_level_offset());
                // Set before the second check point, so a pause that arrives after the recording
                // does not cause the step to be repeated.
                delivered = true;
                token.check_point();
            } catch (const progress_token::paused&) {
                // Between steps the measurement just goes on. Before the step was recorded it
                // is prompted for again after the pause, so that every step is measured.
                token.withdraw_pause();
                dispatch_async(dispatcher, on_paused);
            }
        }
    }
}

// Blocks until the user resumes, and only then names the curve writer's output after profile,
// speaker and position, so the prefix is right for the recording that follows.
void full_measurement_proc_impl::prompt_position(measurement_info const& step, region_of_room region) {
    wait_for_user([&] { dispatch_async(dispatcher, on_prompt, step, region); });
    CCurveWriter::default_writer->SetPrefix(
        fmt::format("{} {} {}", step.profile->name(), step.speaker->name(), step.position->name()));
}

// Records one step until a take is delivered, then sends its result and returns the level in dB.
// The outer loop starts the recording over after a pause; the inner one polls the recorder and
// restarts the sweep after a rejected take or an audio error.
double full_measurement_proc_impl::capture_measurement(audio_recorder& recorder, measurement_info const& step,
                                                       double level_offset) {
    const auto* device = connection->profile;
    for (;;) {
        auto sweep_on = device->chirp_commands(*context, step.speaker, false);
        auto sweep_off = device->chirp_commands(*context, speaker::none(), false);
        bool stopped = false;
        // On the way out of a take the sweeps stop whatever else failed.
        const auto stop_unless_stopped = [&] {
            if (stopped) return;
            try {
                stop_sweeps(sweep_off.get());
            } catch (...) {
            }
        };
        try {
            execute_until_done(sweep_on.get(),
                               "Critical network error - couldn't send start measurement commands to target");
            QOR_LOG_INFO(measurement_log(), "Waiting for audio buffer...");
            const std::function<void()> on_recorded = [&] { stop_sweeps(sweep_off.get()); };
            CCurve response;
            for (;;) {
                // Checked on both sides of the sleep, so a pause or cancel is noticed before the
                // recorder is polled again.
                token.check_point();
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                token.check_point();
                const int r = recorder.poll_for_fr(response, step.speaker, level_offset, on_recorded, nullptr);
                if (r == audio_recorder::not_yet) {
                    continue;
                }
                if (r == audio_recorder::delivered) {
                    QOR_LOG_INFO(measurement_log(), "done.");
                    break;
                }
                QOR_LOG_INFO(measurement_log(), "error.");
                if (r == audio_recorder::rejected_retry) {
                    // Only dispatched, without waiting: the take is repeated at once, whereas the
                    // other reported failures hold the task until the user resumes.
                    dispatch_async(dispatcher, on_error, take_rejected_retrying, error_argument{std::string{}});
                    stop_sweeps(sweep_off.get());
                } else if (r == audio_recorder::rejected) {
                    stop_sweeps(sweep_off.get());
                    report(take_rejected);
                } else if (r == audio_recorder::audio_error) {
                    stop_sweeps(sweep_off.get());
                    // Reports before every restart attempt, the first included, and then sends the
                    // range again because the recorder has been started anew.
                    do {
                        QOR_LOG_ERROR(measurement_log(), "Critical audio setup error - couldn't capture audio");
                        report(audio_failed);
                    } while (!recorder.start());
                    on_frequency_range(recorder.valid_range());
                } else {
                    stop_sweeps(sweep_off.get());
                }
                // Every failure branch has stopped the sweeps, so they must be started again
                // before the next poll.
                execute_until_done(sweep_on.get(),
                                   "Critical network error - couldn't send start measurement commands to target");
            }
            // Here the stop is retried until the device takes it, as the next step must not begin
            // with this sweep still playing.
            execute_until_done(sweep_off.get(),
                               "Critical network error - couldn't send stop measurement commands to target");
            stopped = true;

            response.SmoothInPlace(12, 100, 5, 24000);
            // Subwoofers are judged from 30 to 200 Hz and other speakers from 300 to 3000 Hz. This
            // must happen before ToDbPolar, because the logarithm below expects a linear value.
            double x = step.speaker->isSub() ? response.CalcSensitivity(30.0, 200.0)
                                             : response.CalcSensitivity(300.0, 3000.0);
            // Written as a negation so that NaN is caught along with zero and negative values, for
            // which the logarithm has no finite result.
            if (!(x > 0.0)) {
                x = MAG_FLOOR;
            }
            const double level = std::log(x) * RMS_TO_DB_FAC;
            QOR_LOG_INFO(measurement_log(), "sensitivity = {}", level);
            response.ToDbPolar();
            // Advances only when this is the first outstanding step, so repeating a recording for
            // the level checks delivers its result again without skipping the step after it. Done
            // before on_result runs, so remaining() no longer lists the step there.
            if (remaining_first < plan.size() && plan[remaining_first] == step) {
                ++remaining_first;
            }
            dispatch_sync(dispatcher, on_result, step, response, level);
            return level;
        } catch (const progress_token::paused&) {
            // The user paused mid-recording: the device stops sweeping while the user decides,
            // and the recording starts over on resume.
            stop_unless_stopped();
            pause_as_error();
        } catch (...) {
            stop_unless_stopped();
            throw;
        }
    }
}

// Does nothing without a level manager. The member and the context's offset change together, and
// only after the device took the commands, so they keep describing the level in use.
void full_measurement_proc_impl::change_chirp_level(double level) {
    if (!level_manager) {
        return;
    }
    auto commands = level_manager->set_chirp_level(level);
    // An empty sequence ends the loop with the old level kept; the level checks detect this by
    // comparing the offset before and after.
    while (commands) {
        if (connection->engine->execute(commands.get())) {
            chirp_level_offset = level;
            context->set_chirp_level_offset(level);
            return;
        }
        reconnect_after_failure("Critical network error - couldn't set desired chirp level commands to target");
        // The commands are built again for the reconnected device rather than reused.
        commands = level_manager->set_chirp_level(level);
    }
}

}  // namespace qor
