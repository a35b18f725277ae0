// The distance checks of a full measurement: for every speaker that still needs one, its delay
// relative to the first speaker of the delay list, from one take in which the device plays a
// sweep on the first speaker and then one on the measured speaker; then a warning when the
// resulting distances lie beyond what the device can store.

#include <chrono>
#include <thread>

#include <fmt/format.h>

#include "device/target_profile.h"
#include "measurement/relative_delay.h"
#include "pals/common/audio/audio_capture_exception.h"
#include "pals/common/audio/capture.h"
#include "pals/common/audio/single_shot.h"
#include "procedures/measurement/full_measurement_log.h"
#include "procedures/measurement/full_measurement_proc_impl.h"

namespace qor {

namespace {

// The microphone kind for which do_distance_checks makes no recording and hands out zero delays.
constexpr int demonstration_microphone = 3;

void sleep_ms(long ms) {
    if (ms > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
}

// A step's command failed: the command's text, as the log and the screen see it.
struct command_failure {
    const char* text;
};

// The take's audio failed; the capture has been replaced.
struct capture_replaced {};

}  // namespace

// The phase's own recording: one take of three sweep lengths per attempt.
class distance_take {
public:
    // The sink is sized in samples for three sweeps: a chirp of 48000 samples gives 144000. The
    // constructor leaves capture empty, so open must succeed before a take is made.
    distance_take(std::shared_ptr<microphone_handle> microphone, target_capabilities::chirp_info const& chirp)
        : microphone_(std::move(microphone)), chirp_(chirp), sink(3 * chirp.length) {}

    // Opens the capture; false (with the error's text) when the microphone cannot be opened.
    bool open(std::string& error) {
        // The old capture goes before a new one is prepared, so that the two do not share the
        // microphone and the sink.
        capture.reset();
        try {
            capture = mini_pals::acap::capture::prepare(microphone_, &sink,
                                                        static_cast<unsigned long>(chirp_.sample_rate), 12.0);
            return true;
        } catch (const std::exception& e) {
            error = e.what();
            return false;
        }
    }

    std::shared_ptr<microphone_handle> microphone_;
    target_capabilities::chirp_info chirp_;
    // Declared before capture, which is given this member's address: members are destroyed in
    // reverse order, so the capture goes first.
    mini_pals::acap::single_shot sink;
    std::unique_ptr<mini_pals::acap::capture> capture;
};

// Opens one capture for all passes and repeats distance_pass until it returns true. An empty
// delay_list ends it here, which distance_pass relies on when it reads the list's front.
void full_measurement_proc_impl::do_distance_checks() {
    if (!capabilities->measure_delays || delay_list.empty()) {
        return;
    }
    if (microphone && microphone->info.kind == demonstration_microphone) {
        // Each step gets delay 0 without a take, so the screen still hears about every speaker in
        // the list.
        for (const auto& step : delay_list) {
            dispatch_async(dispatcher, on_delay, step, 0.0);
        }
        return;
    }
    const auto& chirp = capabilities->chirp;
    distance_take take(microphone, chirp);
    for (std::string error; !take.open(error);) {
        QOR_LOG_ERROR(measurement_log(), "Failed to get audio capture: {}", error);
        report(audio_failed, error);
    }
    const double sweep_seconds = static_cast<double>(chirp.length) / static_cast<double>(chirp.sample_rate);
    // The wait scales with the sweep: one of 1 s gives 3 * 1.1 * 0.125 * 1000 = 412.5, cut to 412
    // ms.
    sleep_ms(static_cast<long>(3 * 1.1 * sweep_seconds * 0.125 * 1000));

    // The returned object lives until the function ends, so the settings cover every pass and the
    // reports in between.
    auto restore = connection->engine->apply_settings({nullptr, false, true});
    report(delays_about_to_start);
    while (!distance_pass(take)) {
    }
}

// Measures the whole delay_list and returns true when no distance was out of range or the user
// accepted the warning. A repeated pass starts with an empty too_far and dispatches every delay
// anew.
bool full_measurement_proc_impl::distance_pass(distance_take& take) {
    auto& engine = *connection->engine;
    const auto* device = connection->profile;
    const auto& chirp = capabilities->chirp;
    const auto& units = capabilities->distance_table;
    const double sweep_seconds = static_cast<double>(chirp.length) / static_cast<double>(chirp.sample_rate);
    // For a 1 s sweep t1 is 1100 ms, t2 300 ms and t3 600 ms. The second speaker's command follows
    // the first's after t2, and the sweeps are switched off t3 + t2 = 900 ms later, plus the time
    // the prompt in between takes.
    const auto t1 = static_cast<long>(1.1 * sweep_seconds * 1000);
    const auto t2 = static_cast<long>(0.3 * sweep_seconds * 1000);
    const auto t3 = static_cast<long>(0.6 * sweep_seconds * 1000);
    CCurve reference = relative_delay::reference_spectrum(chirp);

    speaker const* first = delay_list.front().speaker;
    auto sweep_on_first = device->chirp_commands(*context, first, true);
    auto sweeps_off = device->chirp_commands(*context, speaker::none(), true);
    dictionary<speaker const*, double> too_far;
    std::int32_t norm_unit = 0;

    for (const auto& step : delay_list) {
        auto sweep_on = device->chirp_commands(*context, step.speaker, true);
        const auto norm = context->get_distance_norm(step.profile);
        norm_unit = static_cast<std::int32_t>(norm.units);
        // Converted to the table's base unit, in which the measured delay is added and the limits
        // are compared.
        const double base = units.to_base(norm_unit, norm.distance);
        const measurement_info first_step{step.profile, first, step.position};

        // Set below after a good take, or by the screen through the pointer in the report; while
        // it is false the step is recorded again.
        bool done = false;
        while (!done) {
            try {
                // Turns a failed command into an exception: the take depends on the spacing of the
                // commands, so the sequence restarts from the top instead of resuming halfway.
                const auto run = [&](command_generator* commands, const char* text) {
                    if (!engine.execute(commands)) throw command_failure{text};
                };
                // Each attempt begins with the sweeps off and a wait longer than one sweep, so
                // that a sweep left from an earlier attempt stays out of the new take.
                run(sweeps_off.get(), "failed to stop");
                sleep_ms(t1);
                take.sink.reset(std::vector<double>{});
                sleep_ms(500);
                prompt_position(first_step, context->region_of(step.profile, first));
                run(sweep_on_first.get(), "failed to start speaker A");
                sleep_ms(t2);
                run(sweep_on.get(), "failed to start speaker A");
                sleep_ms(t3);
                // This prompt falls inside the running take. Its position is that of the first
                // prompt, so a screen that resumes at once for an unchanged position adds little
                // delay.
                prompt_position(step, context->region_of(step.profile, step.speaker));
                sleep_ms(t2);
                run(sweeps_off.get(), "failed to start speaker A");
                for (;;) {
                    token.check_point();
                    try {
                        if (take.sink.poll_for_completion()) break;
                    } catch (const std::exception& e) {
                        QOR_LOG_ERROR(measurement_log(), "Failed to get audio capture: {}", e.what());
                        QOR_LOG_ERROR(measurement_log(), "got error: {}", e.what());
                        engine.execute(sweeps_off.get());
                        std::string error = e.what();
                        do {
                            take.capture.reset();
                            report(audio_failed, error);
                        } while (!take.open(error));
                        // The sink's content belongs to the failed capture, so the step starts
                        // over with a new take.
                        throw capture_replaced{};
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                }
            } catch (const command_failure& failure) {
                QOR_LOG_ERROR(measurement_log(), "got error: {}", failure.text);
                // The result is ignored because the connection may be down; the reconnect follows
                // either way.
                engine.execute(sweeps_off.get());
                reconnect_after_failure(failure.text, failure.text);
                continue;
            } catch (const capture_replaced&) {
                continue;
            }

            const auto delay = relative_delay::extract(take.sink.take_buf_back(), chirp, reference, first, step.speaker);
            if (!delay) {
                report(distance_not_found, err_speaker_distance_argument{&done, "Couldn't calculate the speaker distance"});
                if (done) {
                    dispatch_async(dispatcher, on_delay, step, 0.0);
                }
                continue;
            }
            const auto range = units.range(norm_unit);
            const double value = base + *delay;
            // The limits are converted to the base unit too: base 10 and delay 2.5 give 12.5,
            // which is flagged if the maximum is 12. The delay is still delivered, and the warning
            // comes once, after the list.
            if (value < units.to_base(norm_unit, range.minimum) || value > units.to_base(norm_unit, range.maximum)) {
                too_far.insert_or_assign(step.speaker, value);
            }
            dispatch_async(dispatcher, on_delay, step, *delay);
            done = true;
        }
    }

    if (too_far.empty()) {
        return true;
    }
    std::string message = "The following speaker distances exceed the maximum supported by the target.\n";
    bool first_line = true;
    for (const auto& [spkr, value] : too_far) {
        if (!first_line) message += "\n";
        first_line = false;
        message += fmt::format("{}:{}", spkr->name(), units.format(norm_unit, units.from_base(norm_unit, value)));
    }
    message += "\nQORT will switch to relative delays";
    // Stays false unless the screen sets it, and false makes do_distance_checks run the whole list
    // again.
    bool pass = false;
    report(distances_out_of_range, err_speaker_distance_argument{&pass, message});
    return pass;
}

}  // namespace qor
