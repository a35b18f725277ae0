/*
 * Finds a phase for each item by measuring trial phases on the device and keeping the best rated
 * one. start_measuring stores the callbacks and starts task(), which calls run() and turns its
 * result or exception into at most one closing callback. run() prepares recorder and device, waits
 * at the prompt, then for each item sets the level, searches and repeats the winner. Every take
 * goes through capture_measurement and capture_once, which handle pauses and rejected takes. The
 * best_ fields and the per-phase maps carry the state between takes and start afresh for each
 * item.
 */
#include "procedures/measurement/auto_phase_calibrator_proc_impl.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "device/target_profile.h"
#include "dsp/curve_writer.h"
#include "dsp/dsp_constants.h"
#include "file_management/file.h"

namespace {
qor::mini_pals::logging::LocalLogger LOG_AUTO_PHASE("AUTO_PHASE");

// The search: a coarse pass over the whole range, then finer passes around the best phase.
constexpr double coarse_phases[] = {0.0, 60.0, 120.0, 180.0};
// Each pass looks as far to either side of the best phase as the step before it. With 120 best
// after the coarse pass, the first goes from 60 to 180 by 15; if 105 then wins, the second goes
// from 90 to 120 by 5.
constexpr double fine_steps[] = {15.0, 5.0};
// Equal to the spacing of coarse_phases, so the first fine pass is bounded by phases that are
// already measured.
constexpr double first_span = 60.0;
constexpr double max_phase = 180.0;
// Items that sweep two or more speakers together are measured this much lower, so that the sum
// has the headroom of a single speaker.
constexpr double together_level_reduction_db = 6.0;
constexpr auto poll_interval = std::chrono::milliseconds(50);
}  // namespace

namespace qor {

std::unique_ptr<auto_phase_calibrator_proc> auto_phase_calibrator_proc::build_auto_phase_calibrator_proc(
    std::shared_ptr<connection_holder> holder, std::shared_ptr<microphone_handle> microphone, file const& document) {
    // The document and its customisations are handed on by address and not copied; only the
    // context gets a copy, in the constructor.
    return std::make_unique<auto_phase_calibrator_proc_impl>(std::move(holder), std::move(microphone), &document,
                                                             document.measurement_metadata.get_measurement_context(),
                                                             &document.target_customizations_map);
}

// The context is cloned because set_level writes the level in force into it, and the document's
// own must stay as it is. The base class takes the holder first, so `connection` is usable here,
// and `chirp` is declared before `recorder`, so it is set when the recorder is built from it.
auto_phase_calibrator_proc_impl::auto_phase_calibrator_proc_impl(std::shared_ptr<connection_holder> holder,
                                                                 std::shared_ptr<microphone_handle> microphone,
                                                                 file const* document,
                                                                 measurement_context const* context,
                                                                 auto_phase::customizations_map const* customizations)
    : async_pauseable_base<auto_phase_calibrator_proc>(std::move(holder)),
      context(context != nullptr ? context->clone() : nullptr),
      document(document),
      chirp(&connection->profile->capabilities().chirp),
      recorder(audio_recorder::create_single_shot_for(std::move(microphone), *chirp, 4, true)),
      customizations(customizations) {
    QOR_LOG_INFO(LOG_AUTO_PHASE, "auto_phase_calibrator_proc_impl()");
}

// Called in this destructor because the task uses members of this class, which are destroyed as
// soon as the body ends.
auto_phase_calibrator_proc_impl::~auto_phase_calibrator_proc_impl() {
    stop_for_destruction(LOG_AUTO_PHASE, "auto_phase_calibrator_proc_impl");
}

void auto_phase_calibrator_proc_impl::start_measuring(std::function<void()> on_prompt_start,
                                                      measurement_callback on_first_measurement,
                                                      measurement_callback on_measurement,
                                                      std::function<void(err_t)> on_error,
                                                      std::function<void()> on_paused,
                                                      std::function<void()> on_canceled,
                                                      std::function<void(result_t)> on_complete) {
    // The task releases the recorder when it ends, and the callbacks must not change under a
    // running task: a second run on the same object is refused, and told it ended.
    if (!recorder || token.state() != progress_token::idle) {
        QOR_LOG_ERROR(LOG_AUTO_PHASE, "start_measuring refused: this procedure has already run");
        // This is the caller's new callback, not the stored one, so a task still running keeps its
        // own set.
        if (on_canceled) {
            dispatch_async(dispatcher, std::move(on_canceled));
        }
        return;
    }
    this->on_prompt_start = std::move(on_prompt_start);
    this->on_first_measurement = std::move(on_first_measurement);
    this->on_measurement = std::move(on_measurement);
    this->on_error = std::move(on_error);
    this->on_paused = std::move(on_paused);
    this->on_canceled = std::move(on_canceled);
    this->on_complete = std::move(on_complete);
    // Started last, so that the task finds all the callbacks in place.
    start_async_task([this] { task(); });
}

// The level must be read before ToDbPolar and the dip after it, because a() is taken as dB. The
// caller's curve stays converted, and that is the form the measurement callbacks receive. For f =
// 80 the range is 40 to 160 Hz.
auto_phase_calibrator_proc_impl::rating auto_phase_calibrator_proc_impl::rate(CCurve& smoothed, double f) {
    rating r;
    double s = smoothed.CalcSensitivity(f / 2.0, 2.0 * f);
    // Written as a negation so that NaN is caught along with zero and negative values before the
    // logarithm.
    if (!(s > 0.0)) {
        s = MAG_FLOOR;
    }
    r.sensitivity = std::log(s) * RMS_TO_DB_FAC;
    smoothed.ToDbPolar();
    r.dip = smoothed.a()[smoothed.GetPositionOfMinInRange(f / 2.0, 2.0 * f)];
    // A level of -20 dB with a dip at -30 dB gives -25, so a deep notch costs a phase its lead
    // even when its level is good.
    r.weighted = (r.sensitivity + r.dip) / 2.0;
    return r;
}

// The items, the level manager and `stopped` live here and go to run() by reference, so that the
// way out can still use them when run() is left by an exception.
void auto_phase_calibrator_proc_impl::task() {
    install_cancel_hook();
    bool stopped = false;
    std::vector<auto_phase::item> items;
    std::unique_ptr<auto_level_manager> level_manager;
    result_t result;
    ending how = ending::failed;
    try {
        how = run(stopped, items, level_manager, result);
    } catch (const progress_token::canceled&) {
        how = ending::canceled;
    } catch (const progress_token::paused&) {
        how = ending::paused;
    } catch (const std::exception& e) {
        QOR_LOG_ERROR(LOG_AUTO_PHASE, "Auto phase ended by an unexpected error: {}", e.what());
        how = ending::failed;
    } catch (...) {
        QOR_LOG_ERROR(LOG_AUTO_PHASE, "Auto phase ended by an unexpected error");
        how = ending::failed;
    }

    // Every way out leaves the device's measuring state exactly once.
    items.clear();
    // Items and level manager are released before the leave sequence runs, whichever way run()
    // ended.
    level_manager.reset();
    // `stopped` is true only when leave_measuring() succeeded, so the sequence is not run a second
    // time after a good one.
    if (!stopped && connection->engine) {
        try {
            // A cancel or pause met during this clean-up is swallowed below, because `how` already
            // holds the ending to report.
            auto restore = connection->engine->apply_settings({nullptr, false, true});
            connection->engine->stop();
        } catch (const progress_token::canceled&) {
        } catch (const progress_token::paused&) {
        } catch (const std::exception& e) {
            QOR_LOG_ERROR(LOG_AUTO_PHASE, "Leaving the measuring state failed: {}", e.what());
        }
    }
    // Moved out before the members are cleared, as it is needed for the delivery below. on_paused
    // and on_canceled are left in place for the same reason.
    auto complete = std::move(on_complete);
    on_prompt_start = nullptr;
    on_first_measurement = nullptr;
    on_measurement = nullptr;
    on_error = nullptr;
    on_complete = nullptr;
    // The empty recorder is what makes start_measuring refuse a second run, whatever state the
    // token is in after its reset.
    recorder.reset();
    restore_cancel_hook();
    token.reset();

    // The screen may have left a callback empty; an empty one is not delivered.
    auto post = [this](const std::function<void()>& f) {
        if (f) {
            dispatch_async(dispatcher, f);
        }
    };
    // Only a completed run hands over its result; phases found before a cancel, pause or failure
    // are dropped.
    switch (how) {
        case ending::completed:
            if (complete) {
                dispatch_async(dispatcher, std::move(complete), std::move(result));
            }
            break;
        case ending::paused:
            post(on_paused ? on_paused : on_canceled);
            break;
        case ending::not_uploaded:
            // The screen offers Resume after error 6; the run is over then, and it must hear so.
        case ending::canceled:
        case ending::failed:
            post(on_canceled);
            break;
    }
}

// Returns completed, not_uploaded or failed; a cancel or pause leaves as an exception and is
// sorted out in task().
auto_phase_calibrator_proc_impl::ending auto_phase_calibrator_proc_impl::run(
    bool& stopped, std::vector<auto_phase::item>& items, std::unique_ptr<auto_level_manager>& level_manager,
    result_t& result) {
    auto& engine = *connection->engine;
    auto const* profile = connection->profile;
    if (!context) {
        QOR_LOG_ERROR(LOG_AUTO_PHASE, "Auto phase needs the document's measurement context; it has none");
        return ending::failed;
    }

    // Here and in the command loops below, the way on is either success or an exception out of
    // report_error.
    while (!recorder->start()) {
        report_error(recorder_failed);
    }
    // The first sequence enters the measuring state; the second is kept by the engine as the leave
    // sequence that stop() runs.
    while (!engine.start(profile->exclusive_control_commands(true, true, context.get()),
                         profile->exclusive_control_commands(false, true, context.get()))) {
        report_error(command_failed);
    }

    level_manager = profile->get_auto_level_manager(*context);
    manager = profile->lookup_auto_phase_manager();
    if (manager == nullptr) {
        // Not error 6: the screen answers that with an upload, which would not help.
        QOR_LOG_ERROR(LOG_AUTO_PHASE, "The device '{}' has no automatic phase manager", profile->name());
        return ending::failed;
    }
    items = manager->items(*context, *customizations);

    // Filled in through the reference while the check commands run, so it means nothing until
    // execute has succeeded.
    bool uploaded = false;
    auto check = manager->uploaded_check_commands(*context, uploaded);
    while (!engine.execute(check.get())) {
        report_error(command_failed);
    }
    if (!uploaded) {
        // Error 6 even when the leave sequence fails: the device is then still measuring,
        // `stopped` stays false and the way out tries the leave sequence again.
        stopped = leave_measuring();
        // Reported only after `stopped` is set, so the value reaches task() even if this call
        // throws.
        report_error(not_uploaded);
        return ending::not_uploaded;
    }

    wait_at_prompt();
    CCurveWriter::default_writer->SetPrefix("auto phase");
    // Read once, before the loop, because set_level overwrites the context's offset. Read per
    // item, the reduction would add up: from 0, two items with paired speakers would get -6 and
    // then -12.
    const double base_level = context->get_chirp_level_offset();

    for (auto const& item : items) {
        // Without this reset, search() would take phases measured for the previous speaker as done
        // and skip them.
        first = true;
        best_phase = 0.0;
        best_dip = best_sensitivity = best_weighted = -1e300;
        sensitivity_by_phase.clear();
        dip_by_phase.clear();

        // The phase of 0 holds for the settling take; handle_measurement sets it anew for each
        // rated one.
        auto_phase::measurement m{item.profile, item.speakers, item.speaker, 0.0, context.get(), customizations};
        const double level = set_level(level_manager.get(), m, base_level);

        // The first take settles the device and the room; it is not rated.
        capture_measurement(m, level);
        search(item, m, level);

        // Keyed by profile and speaker combination: a later item with the same pair would replace
        // this filter.
        auto& filter = result[item.profile][item.speaker->combination()];
        // Rounds to whole hertz: 79.6 becomes 80, and so does 80.4.
        filter.frequency = std::trunc(item.frequency + 0.5);
        filter.phase = best_phase;

        // A last take at the chosen phase leaves the device playing what was chosen, and can
        // only confirm it.
        handle_measurement(m, best_phase, level, item.frequency);
    }

    token.commit();
    QOR_LOG_INFO(LOG_AUTO_PHASE, "Auto phase was successful");
    // A failure here does not change the ending: the run still counts as completed, and task()
    // tries the leave sequence once more.
    stopped = leave_measuring();
    recorder.reset();
    return ending::completed;
}

bool auto_phase_calibrator_proc_impl::leave_measuring() {
    auto& engine = *connection->engine;
    if (engine.stop()) {
        return true;
    }
    // The engine lets go of the leave sequence after running it, even when it failed; it is
    // handed back so that the way out can try it once more.
    engine.start(nullptr, connection->profile->exclusive_control_commands(false, true, context.get()));
    // The result of start is not looked at; false tells the caller that the device has not been
    // left yet.
    return false;
}

// With an empty prompt callback nothing is posted, but the run still waits for the user.
void auto_phase_calibrator_proc_impl::wait_at_prompt() {
    wait_for_user([this] {
        if (on_prompt_start) {
            dispatch_async(dispatcher, on_prompt_start);
        }
    });
}

// Returns the level in force, which the captures pass to the recorder. Without a level manager
// that is the base level, with no reduction even for several speakers.
double auto_phase_calibrator_proc_impl::set_level(auto_level_manager* level_manager,
                                                  auto_phase::measurement const& m, double base_level) {
    double level = base_level;
    if (level_manager == nullptr) {
        return level;
    }
    // Always counted from the base level: at a base of -10, two speakers get -16 and a following
    // single speaker gets -10 again.
    if (m.speakers.size() >= 2) {
        level = base_level - together_level_reduction_db;
    }
    QOR_LOG_INFO(LOG_AUTO_PHASE, "setting level offset to {}", level);
    // The manager may move `level` to one the device accepts; that is the level in force.
    auto commands = level_manager->set_chirp_level(level);
    while (!connection->engine->execute(commands.get())) {
        report_error(command_failed);
    }
    // The context still holds the previous item's level here, so a change between a single speaker
    // and a pair is also logged.
    if (level != context->get_chirp_level_offset()) {
        QOR_LOG_INFO(LOG_AUTO_PHASE, "warning: level offset was set to {} instead of the cached value {}", level,
                     context->get_chirp_level_offset());
    }
    // The measurement points at this context, so commands built from it afterwards see the level
    // in force.
    context->set_chirp_level_offset(level);
    return level;
}

void auto_phase_calibrator_proc_impl::search(auto_phase::item const& item, auto_phase::measurement& m, double level) {
    for (double p : coarse_phases) {
        handle_measurement(m, p, level, item.frequency);
    }
    double span = first_span;
    for (double step : fine_steps) {
        // Steps finer than the item's resolution are left out, and the span then stays as it was.
        // With a resolution of 10 only the pass by 15 runs; with 20 the coarse result stands.
        if (step < item.resolution) {
            continue;
        }
        // The bounds are fixed before the pass, so a new best found during it does not move them.
        // At the ends the range is cut: a best phase of 0 gives 0 to 60, and 180 gives 120 to 180.
        const double lo = std::clamp(best_phase - span, 0.0, max_phase);
        const double hi = std::clamp(best_phase + span, 0.0, max_phase);
        QOR_LOG_INFO(LOG_AUTO_PHASE, "going from {} to {} via {}", lo, hi, step);
        if (hi > lo) {
            // `hi` was measured in the pass before.
            for (double p = lo; p < hi; p = std::min(max_phase, p + step)) {
                // The exact lookup of a double works because bounds and steps are whole numbers.
                // Going from 60 to 180 by 15, it skips 60 and 120 and leaves six new takes.
                if (dip_by_phase.count(p) != 0) {
                    try {
                        // A skipped phase makes no capture, so the check is made here; a cancel is
                        // not caught and ends the search.
                        token.check_point();
                    } catch (const progress_token::paused&) {
                        // Between captures a pause is what it is inside one: error 5, then on.
                        token.withdraw_pause();
                        report_error(paused_in_capture);
                    }
                    continue;
                }
                handle_measurement(m, p, level, item.frequency);
            }
        }
        span = step;
    }
}

// The phase goes into `m` before the capture, because the step commands are built from `m`.
void auto_phase_calibrator_proc_impl::handle_measurement(auto_phase::measurement& m, double phase, double level,
                                                         double f) {
    m.phase = phase;
    CCurve curve = capture_measurement(m, level);
    curve.SmoothInPlace(12, 100, 5, 24000);
    const rating r = rate(curve, f);
    QOR_LOG_INFO(LOG_AUTO_PHASE, "phase {}, sensitivity = {}, dip = {}, weighted = {}", phase, r.sensitivity, r.dip,
                 r.weighted);
    // These entries are what makes search() skip a phase; measuring the same phase again
    // overwrites them.
    sensitivity_by_phase[phase] = r.sensitivity;
    dip_by_phase[phase] = r.dip;
    speaker const* adjusted = m.speaker;
    double weighted = r.weighted;
    const auto take_as_best = [&] {
        best_phase = phase;
        best_dip = r.dip;
        best_sensitivity = r.sensitivity;
        best_weighted = r.weighted;
    };
    // The first rated take becomes the best without a comparison, so every item has a measured
    // phase to fall back on.
    if (first) {
        take_as_best();
        if (on_first_measurement) {
            // The task waits for this callback, so the local curve stays alive while the screen
            // reads it.
            dispatch_sync(dispatcher, on_first_measurement, adjusted, curve, weighted, phase);
        }
        first = false;
        return;
    }
    // Strictly better only: among equal ratings the phase measured first stays chosen.
    if (r.weighted > best_weighted) {
        take_as_best();
    }
    if (on_measurement) {
        dispatch_sync(dispatcher, on_measurement, adjusted, curve, weighted, phase);
    }
}

// Repeats a take until one is delivered, building new commands after each pause. The stop commands
// come from the same measurement with the speakers replaced by not_a_speaker.
CCurve auto_phase_calibrator_proc_impl::capture_measurement(auto_phase::measurement const& m, double level) {
    auto_phase::measurement silent = m;
    silent.speakers = {basic_speaker::not_a_speaker()};
    silent.speaker = basic_speaker::not_a_speaker();
    bool report_pause = false;
    for (;;) {
        std::unique_ptr<command_generator> start;
        std::unique_ptr<command_generator> stop;
        try {
            // Reported at the start of the next round, inside the try, so that a cancel or pause
            // raised while reporting meets the same handlers. The flag is cleared first, and the
            // generators are still null then.
            if (report_pause) {
                report_pause = false;
                report_error(paused_in_capture);
            }
            start = manager->step_commands(m);
            stop = manager->step_commands(silent);
            return capture_once(m, level, start.get(), stop.get());
        } catch (const progress_token::paused&) {
            // The device is silenced first, so that no sweep plays on while the pause is being
            // answered.
            stop_sweeps_quietly(stop.get());
            token.withdraw_pause();
            report_pause = true;
        } catch (const progress_token::canceled&) {
            stop_sweeps_quietly(stop.get());
            throw;
        }
    }
}

void auto_phase_calibrator_proc_impl::send_start(command_generator* start) {
    execute_until_taken(start, LOG_AUTO_PHASE, "Critical network error - couldn't send start measurement commands to target",
                        command_failed);
}

// Starts the sweeps and polls until the recorder delivers. Any other outcome silences the device,
// reports if needed and sends the same start commands again.
CCurve auto_phase_calibrator_proc_impl::capture_once(auto_phase::measurement const& m, double level,
                                                     command_generator* start, command_generator* stop) {
    // Of speakers that play together, the recorder is given the first; the adjusted speaker serves
    // when the list is empty.
    speaker const* heard = m.speakers.empty() ? m.speaker : m.speakers.front();
    // Borrows `stop`, which capture_measurement owns until this call has returned.
    const std::function<void()> on_recorded = [this, stop] { stop_sweeps_quietly(stop); };
    send_start(start);
    for (;;) {
        QOR_LOG_INFO(LOG_AUTO_PHASE, "Waiting for audio buffer...");
        CCurve curve;
        int r = audio_recorder::not_yet;
        do {
            // Checked on both sides of the sleep, so a cancel or pause that arrives during it is
            // seen before the next poll.
            token.check_point();
            std::this_thread::sleep_for(poll_interval);
            token.check_point();
            r = recorder->poll_for_fr(curve, heard, level, on_recorded, nullptr);
        } while (r == audio_recorder::not_yet);
        QOR_LOG_INFO(LOG_AUTO_PHASE, "{}", r == audio_recorder::delivered ? "done." : "error.");

        if (r == audio_recorder::delivered) {
            // The sweeps may already have been stopped through on_recorded, but quietly; this run
            // reports a failure as command_failed.
            execute_until_taken(stop, LOG_AUTO_PHASE,
                                "Critical network error - couldn't send stop measurement commands to target",
                                command_failed);
            return curve;
        }
        // Posted without waiting for an answer, unlike report_error, so the take is repeated at
        // once.
        if (r == audio_recorder::rejected_retry && on_error) {
            dispatch_async(dispatcher, on_error, poor_take);
        }
        stop_sweeps_quietly(stop);
        if (r == audio_recorder::rejected) {
            report_error(critical_audio);
        } else if (r == audio_recorder::audio_error) {
            // After a failed capture the recorder itself has to be started again; the error is
            // reported before each attempt.
            do {
                QOR_LOG_ERROR(LOG_AUTO_PHASE, "Critical audio setup error - couldn't capture audio");
                report_error(recorder_failed);
            } while (!recorder->start());
        }
        send_start(start);
    }
}

void auto_phase_calibrator_proc_impl::stop_sweeps_quietly(command_generator* stop) {
    // Null when a pause or cancel came before the commands of this round were built.
    if (stop == nullptr) {
        return;
    }
    try {
        auto restore = connection->engine->apply_settings({nullptr, false, true});
        // The result is ignored, so a failed stop is not reported from here. A cancel or pause is
        // swallowed, so that callers inside a handler can finish handling the first one.
        connection->engine->execute(stop);
    } catch (const progress_token::canceled&) {
    } catch (const progress_token::paused&) {
    }
}

}  // namespace qor
