#pragma once
// The set-up of the full-measurement tests: the scripted 5.1 device over a scripted connection,
// its rooms heard through the synthetic capture (or the demonstration microphone), and a
// receiver that answers like the measurement screen and keeps everything it was told.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "device/connection_helper.h"
#include "procedures/measurement/full_measurement_proc.h"
#include "support/rooms/calibration_file_writer.h"
#include "support/fakes/fake_clock.h"
#include "support/noted_callbacks.h"
#include "support/fakes/scripted_connection.h"
#include "support/profiles/scripted_surround_profile.h"
#include "support/fakes/synthetic_capture.h"
#include "support/temp_folder.h"
#include "support/fakes/test_dispatcher.h"
#include "support/rooms/virtual_room.h"

namespace qor::test {

// A speaker as the synthetic capture plays it: its level as the procedure reports it (dB, as
// if played at full level, through the test microphone's calibration) and its delay.
struct test_speaker {
    speaker const* spkr;
    double level_db;
    long long delay;
};

class full_measurement_fixture : public temp_folder_test, protected noted_callbacks {
protected:
    using proc_t = full_measurement_proc;
    // Frames the background pumps per 100 ms, much faster than real time: nothing it plays
    // then is timed by the clock.
    static constexpr std::size_t fast_frames = 16 * 4800;
    // The test microphone's calibration lifts every level by this much (measured).
    static constexpr double level_at_unity_main = 103.63;
    static constexpr double level_at_unity_sub = 106.69;

    full_measurement_fixture() {
        connection->on_send = [this](std::string_view text) { return on_send(std::string(text)); };
        holder->dispatcher = &dispatcher;
        holder->engine = std::make_unique<connection_helper>(connection, clock);
        holder->profile = &profile;
        metadata = audio_measurements_metadata("SCRIPTED_51", context.clone());
    }
    ~full_measurement_fixture() override {
        proc.reset();
        capture->stop_background();
        dispatcher.drain();
    }

    static virtual_room room_for(test_speaker const& s) {
        virtual_room room;
        // Each room rings on past the onset search's span, as a real room does.
        if (s.spkr->isSub()) {
            room.filters = {peaking(40.0, 6.0, 1.0), peaking(60.0, 12.0, 20.0)};
            room.gain_db = s.level_db - level_at_unity_sub;
        } else {
            room.filters = {peaking(500.0, 12.0, 200.0), peaking(2000.0, 4.0, 2.0)};
            room.gain_db = s.level_db - level_at_unity_main;
        }
        room.delay = s.delay;
        room.noise_db = -80.0;
        return room;
    }

    void set_speakers(std::vector<test_speaker> list) {
        speakers = std::move(list);
        for (const auto& s : speakers) capture->set_room(s.spkr, room_for(s));
    }

    // A microphone whose calibration file reads 65 dB low everywhere.
    std::shared_ptr<microphone_handle> calibrated_microphone() {
        calibration_file_content cal;
        cal.first = 4321;
        cal.second = 8765;
        for (double f = 5.0; f < 24000.0; f *= std::exp2(1.0 / 3.0)) {
            cal.frequencies.push_back(f);
            cal.re.push_back(std::pow(10.0, -65.0 / 20.0));
            cal.im.push_back(0.0);
        }
        const auto path = tmp / "4321_8765.cal";
        write_file(path, encode_calibration_file(cal));
        return capture->make_handle({}, path.string(), "4321_8765.cal");
    }
    std::shared_ptr<microphone_handle> demonstration_microphone() {
        microphone_info info;
        info.kind = 3;
        return capture->make_handle(info);
    }

    void build(std::shared_ptr<microphone_handle> microphone,
               dictionary<speaker const*, dictionary<measurement_position const*, CCurve>> const& measurements = {},
               dictionary<speaker const*, double> const& delays = {}) {
        proc = proc_t::build_full_measurement_proc(holder, std::move(microphone), &context, metadata,
                                                   &basic_speaker_profile::profile1, measurements, delays, true);
    }

    void start() {
        proc_t::callbacks cb;
        cb.on_prompt = [this](measurement_info step, region_of_room region) { on_prompt(step, region); };
        cb.on_error = [this](proc_t::err_t e, proc_t::error_argument arg) { on_error(e, std::move(arg)); };
        cb.on_paused = [this] { note([&] { ++paused; events.push_back("paused"); }); };
        cb.on_canceled = [this] { note([&] { ++canceled; events.push_back("canceled"); }); };
        cb.on_complete = [this] { note([&] { ++completed; events.push_back("complete"); }); };
        cb.on_frequency_range = [this](frequency_range_t r) {
            bool pause = false;
            note([&] {
                ranges.push_back(r);
                pause = std::count(pause_at_recorder_starts.begin(), pause_at_recorder_starts.end(),
                                   static_cast<int>(ranges.size())) != 0;
            });
            // The user pauses just as the recorder has started (before the next recording).
            if (pause) proc->pause();
        };
        cb.on_delay = [this](measurement_info step, double ms) {
            note([&] {
                delays.push_back({step, ms});
                events.push_back("delay " + describe(step));
            });
        };
        cb.on_result = [this](measurement_info step, CCurve const& response, double level) {
            EXPECT_EQ(response.format(), CVECT_DB_POLAR);
            note([&] {
                results.push_back({step, level});
                events.push_back("result " + describe(step));
            });
        };
        proc->start_measuring(std::move(cb));
    }

    // Waits for the task's end; the limit only keeps a broken run from hanging.
    void wait_for_end(int ends = 1) {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(150), [&] { return completed + canceled >= ends; }));
        lock.unlock();
        dispatcher.drain();
    }

    static std::string describe(measurement_info const& step) {
        return std::string(step.speaker->name()) + " @ " + std::string(step.position->name());
    }


    // The screen: it shows where to put the microphone when the position changes, and resumes.
    virtual void on_prompt(measurement_info step, region_of_room) {
        bool cancel_now = false;
        note([&] {
            prompts.push_back(step);
            events.push_back("prompt " + describe(step));
            if (step.position != last_position) {
                ++position_changes;
                last_position = step.position;
            }
            if (cancel_at_prompt && *cancel_at_prompt == step) {
                cancel_at_prompt.reset();
                cancel_now = true;
            }
        });
        if (cancel_now) {
            // The user cancels instead of placing the microphone.
            EXPECT_TRUE(proc->cancel());
            return;
        }
        proc->resume();
    }

    virtual void on_error(proc_t::err_t e, proc_t::error_argument arg) {
        note([&] {
            errors.push_back(e);
            events.push_back("error " + std::to_string(e));
        });
        if (e == proc_t::take_rejected_retrying) return;
        if (auto* level = std::get_if<proc_t::err_level_argument>(&arg)) {
            std::lock_guard lock(mutex);
            level_differences.push_back(level->difference_db);
            *level->accept = accept_level;
            if (!accept_level && on_level_rejected) on_level_rejected();
        }
        if (auto* distance = std::get_if<proc_t::err_speaker_distance_argument>(&arg)) {
            std::lock_guard lock(mutex);
            distance_messages.push_back(distance->message);
            *distance->accept = true;
        }
        proc->resume();
    }

    std::vector<std::string> on_send(std::string t) {
        std::unique_lock lock(mutex);
        sent.push_back(t);
        if (failures_left[t] > 0) {
            --failures_left[t];
            throw scripted_connection::dc_exception("refused", "sendBytes");
        }
        const bool pause_now = pause_on_send && *pause_on_send == t && !prompts.empty() &&
                               prompts.back() == pause_after_prompt;
        if (pause_now) pause_on_send.reset();
        lock.unlock();
        auto speaker_of = [](std::string const& name) {
            return name == "None" ? nullptr : basic_speaker::lookup(name);
        };
        if (t.rfind("SWEEP ", 0) == 0) {
            capture->set_background_frames(fast_frames);
            capture->play(speaker_of(t.substr(6)));
        } else if (t.rfind("DSWEEP ", 0) == 0) {
            on_distance_sweep(speaker_of(t.substr(7)));
        } else if (t.rfind("LEVEL ", 0) == 0) {
            device_level_db = std::stod(t.substr(6));
            capture->set_level_db(device_level_db);
        }
        if (pause_now) proc->pause();
        return {};
    }

    // A take of the distance checks is timed by the procedure's sleeps between its commands: the
    // recording is reset after the opening stop, speaker A starts half a second later, the
    // measured speaker 0.3 sweeps after A (chained: it plays when A's sweep ends), the closing
    // stop 0.9 sweeps after that. The background is held during the take and the capture hears
    // exactly that timeline, fed as each command arrives, so a loaded machine that stretches the
    // sleeps (or delays the background's thread) cannot move a sweep out of the recording.
    void on_distance_sweep(speaker const* s) {
        const target_capabilities::chirp_info chirp;
        const auto sweeps = [&chirp](double n) { return static_cast<std::size_t>(n * static_cast<double>(chirp.length)); };
        if (s == nullptr && !chained) {
            // A take begins; nothing is heard until speaker A starts.
            ++distance_takes;
            capture->set_background_frames(0);
            capture->set_level_db(distance_takes == muted_distance_take ? -400.0 : device_level_db);
            capture->play(nullptr);
        } else if (s != nullptr && !chained) {
            capture->pump(static_cast<std::size_t>(chirp.sample_rate / 2));
            capture->queue(s);
        } else if (s != nullptr) {
            capture->pump(sweeps(0.3));
            capture->queue(s);
        } else {
            // The closing stop: the rest of the take need not wait for the clock.
            capture->pump(sweeps(0.9));
            capture->queue(nullptr);
            capture->set_background_frames(fast_frames);
        }
        chained = s != nullptr;
    }

    std::vector<double> results_of(measurement_info const& step) {
        std::vector<double> out;
        for (const auto& r : results) {
            if (r.first == step) out.push_back(r.second);
        }
        return out;
    }

    std::vector<std::string> events;
    std::map<std::string, int> failures_left;
    std::vector<measurement_info> prompts;
    std::vector<std::pair<measurement_info, double>> results;
    std::vector<std::pair<measurement_info, double>> delays;
    std::vector<frequency_range_t> ranges;
    std::vector<proc_t::err_t> errors;
    std::vector<double> level_differences;
    std::vector<std::string> distance_messages;
    measurement_position const* last_position = nullptr;
    int position_changes = 0;
    int paused = 0;
    int canceled = 0;
    int completed = 0;
    bool chained = false;
    // The answer to errors 4 and 5, and what the user does before measuring again.
    bool accept_level = true;
    std::function<void()> on_level_rejected;
    // The user pauses when the recorder has started for the n-th time (counted from 1).
    std::vector<int> pause_at_recorder_starts;
    std::optional<measurement_info> cancel_at_prompt;
    // The microphone hears nothing during this take of the distance checks (counted from 1).
    int muted_distance_take = 0;
    int distance_takes = 0;
    double device_level_db = 0.0;
    // The user pauses when this text is sent after the prompt of pause_after_prompt.
    std::optional<std::string> pause_on_send;
    measurement_info pause_after_prompt;

    std::vector<test_speaker> speakers;
    test_dispatcher dispatcher;
    std::shared_ptr<fake_clock> clock = std::make_shared<fake_clock>();
    std::shared_ptr<scripted_connection> connection = std::make_shared<scripted_connection>(clock);
    scripted_surround_profile profile;
    scripted_surround_context context;
    audio_measurements_metadata metadata;
    std::shared_ptr<connection_holder> holder = std::make_shared<connection_holder>();
    std::shared_ptr<synthetic_capture> capture = std::make_shared<synthetic_capture>();
    std::unique_ptr<full_measurement_proc> proc;
};

}  // namespace qor::test
