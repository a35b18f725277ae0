#pragma once
// Scripted stand-ins for the core procedures of the tool screens. Each records what the screen
// asked of it, in order, and keeps the callbacks it was given so that the test plays the core's
// part: a task the screen cancels ends at once with its ending callback, as the core posts it;
// everything else (prepared, results, errors, sent, completed) the test delivers when it wants.
// The screens wrap every callback for the GUI thread, so calling one here only queues it.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "dsp/curve.h"
#include "procedures/data_terminal_proc.h"
#include "procedures/firmware_update_proc.h"
#include "procedures/measurement/quick_measurement_proc.h"
#include "procedures/pairing_tool_proc.h"
#include "procedures/upload_proc.h"
#include "ui/shell/screen_procedures.h"

namespace qor::test {

// What every fake shares: the calls, whether a task runs, and how often it was built and went.
struct procedure_record {
    std::vector<std::string> calls;
    bool running = false;
    int built = 0;
    int destroyed = 0;
    std::function<void()> on_canceled;

    bool called(const std::string& call) const {
        for (const auto& c : calls) {
            if (c == call) {
                return true;
            }
        }
        return false;
    }
    bool cancel_running() {
        calls.emplace_back("cancel");
        if (!running) {
            return false;
        }
        running = false;
        on_canceled();
        return true;
    }
    void gone() {
        ++destroyed;
        // Destruction cancels a running task, which still posts its ending.
        if (running) {
            running = false;
            on_canceled();
        }
    }
};

// The part every scripted procedure shares: its record counts its making and its going, and
// sees its cancels and resumes.
template <class Procedure, class Script>
class scripted_procedure : public Procedure {
public:
    explicit scripted_procedure(Script& s) : s_(s) { ++s_.built; }
    ~scripted_procedure() override { s_.gone(); }

    bool cancel() override { return s_.cancel_running(); }
    void resume() override { s_.calls.emplace_back("resume"); }

protected:
    Script& s_;
};

struct quick_measurement_script : procedure_record {
    using err_t = quick_measurement_proc::err_t;

    std::vector<speaker_profile const*> profiles;
    std::map<speaker_profile const*, std::vector<speaker const*>> speakers;
    std::set<speaker_profile const*> processing;

    std::function<void(err_t)> on_error;
    std::function<void(CCurve const&, double)> on_result;
    std::function<void()> on_prepared;
    std::function<void()> on_cleaned_up;
    bool was_prepared = false;

    // The core's side of each task.
    void prepared() {
        running = false;
        was_prepared = true;
        on_prepared();
    }
    void cleaned_up() {
        running = false;
        on_cleaned_up();
    }
    void result(double level) {
        const double hz[] = {20.0, 100.0, 1000.0, 10000.0};
        const double db[] = {level, level, level, level};
        on_result(CCurve(4, CINDX_FREQUENCY, CVECT_DB_POLAR, db, nullptr, hz), level);
    }
};

class fake_quick_measurement final : public scripted_procedure<quick_measurement_proc, quick_measurement_script> {
public:
    using scripted_procedure::scripted_procedure;

    void pause() override { s_.calls.emplace_back("pause"); }
    void prepare(std::function<void()> on_prepared) override {
        s_.calls.emplace_back("prepare");
        s_.running = true;
        s_.on_prepared = std::move(on_prepared);
    }
    void cleanup(std::function<void()> on_cleaned_up) override {
        s_.calls.emplace_back("cleanup");
        s_.running = true;
        s_.on_cleaned_up = std::move(on_cleaned_up);
    }
    std::vector<speaker_profile const*> profiles() override {
        return s_.was_prepared ? s_.profiles : std::vector<speaker_profile const*>{};
    }
    std::vector<speaker const*> measured_speakers(speaker_profile const* profile) override {
        auto found = s_.speakers.find(profile);
        return s_.was_prepared && found != s_.speakers.end() ? found->second : std::vector<speaker const*>{};
    }
    bool processing_switchable(speaker_profile const* profile) override {
        return s_.was_prepared && s_.processing.count(profile) != 0;
    }
    void start(bool apply_processing, speaker_profile const* profile, speaker const* speaker) override {
        s_.calls.push_back("start " + std::string(profile->name()) + " " + std::string(speaker->name()) +
                           (apply_processing ? " processed" : " plain"));
        s_.running = true;
    }
};

struct erase_script : procedure_record {
    std::function<void(upload_proc::err_t)> on_error;
    std::function<void()> on_done;
    upload_proc::progress_callback on_progress;
};

class fake_erase final : public scripted_procedure<upload_proc, erase_script> {
public:
    using scripted_procedure::scripted_procedure;

    void start() override {
        s_.calls.emplace_back("start");
        s_.running = true;
    }
};

struct data_terminal_script : procedure_record {
    std::function<void(data_terminal_proc::err_t)> on_error;
    std::function<void(std::string)> on_text;
    std::vector<std::string> sent;
    std::function<void()> on_sent;
};

class fake_data_terminal final : public scripted_procedure<data_terminal_proc, data_terminal_script> {
public:
    using scripted_procedure::scripted_procedure;

    void start_monitoring(std::function<void(std::string)> on_text) override {
        s_.calls.emplace_back("start_monitoring");
        s_.running = true;
        s_.on_text = std::move(on_text);
    }
    void send(std::string message, std::function<void()> on_sent) override {
        s_.calls.push_back("send " + message);
        s_.sent.push_back(std::move(message));
        s_.on_sent = std::move(on_sent);
    }
};

struct firmware_update_script : procedure_record {
    std::string path;
    std::function<void(firmware_update_proc::err_t)> on_error;
    std::function<void(version_t)> on_version;
    std::function<void(double)> on_progress;
};

class fake_firmware_update final : public scripted_procedure<firmware_update_proc, firmware_update_script> {
public:
    using scripted_procedure::scripted_procedure;

    void start() override {
        s_.calls.emplace_back("start");
        s_.running = true;
    }
};

struct pairing_tool_script : procedure_record {
    std::function<void(pairing_tool_proc::err_t)> on_error;
    pairing_tool_proc::rooms_callback on_rooms;
    std::function<void()> on_tone_done;

    // The core's side: the task ends with these rows (or the tone has played).
    void rooms(std::vector<te_speaker_room> r) {
        running = false;
        on_rooms(std::move(r));
    }
    void tone_done() {
        running = false;
        on_tone_done();
    }
};

class fake_pairing_tool final : public scripted_procedure<pairing_tool_proc, pairing_tool_script> {
public:
    using scripted_procedure::scripted_procedure;

    void customize(rooms_callback on_rooms) override { begin("customize", std::move(on_rooms)); }
    void set_name_and_type(rooms_callback on_rooms) override { begin("set_name_and_type", std::move(on_rooms)); }
    void play_id_tone(std::function<void()> on_tone_done) override {
        s_.calls.emplace_back("play_id_tone");
        s_.running = true;
        s_.on_tone_done = std::move(on_tone_done);
    }

private:
    void begin(const char* call, rooms_callback on_rooms) {
        s_.calls.emplace_back(call);
        s_.running = true;
        s_.on_rooms = std::move(on_rooms);
    }
};


// An upload that reports its completion as soon as it is started: for tests that pass through
// the upload step without looking at it (the connection they hold leads to no device).
class finishing_upload final : public upload_proc {
public:
    explicit finishing_upload(std::function<void()> on_done) : on_done_(std::move(on_done)) {}
    bool cancel() override { return false; }
    void resume() override {}
    void start() override { on_done_(); }

private:
    std::function<void()> on_done_;
};

inline void use_finishing_upload(qor3_qml_cpp::screen_procedures& procedures) {
    procedures.upload = [](auto, std::string, file&, auto, auto, auto on_done, auto) {
        return std::unique_ptr<upload_proc>(std::make_unique<finishing_upload>(std::move(on_done)));
    };
}

// The scripts together; they must outlive the back-end whose screens use them.
struct tool_scripts {
    quick_measurement_script quick;
    erase_script erase;
    data_terminal_script terminal;
    firmware_update_script firmware;
    pairing_tool_script pairing;
};

// Puts the three fakes into the screens' procedure slots; the scripts must outlive the back-end.
inline void use_tool_fakes(qor3_qml_cpp::screen_procedures& procedures, quick_measurement_script& quick,
                           erase_script& erase, data_terminal_script& terminal) {
    procedures.quick_measurement = [&quick](auto, auto, auto on_error, auto on_canceled, auto on_result) {
        quick.on_error = std::move(on_error);
        quick.on_canceled = std::move(on_canceled);
        quick.on_result = std::move(on_result);
        quick.was_prepared = false;
        return std::unique_ptr<quick_measurement_proc>(std::make_unique<fake_quick_measurement>(quick));
    };
    procedures.erase = [&erase](auto, auto on_error, auto on_canceled, auto on_done, auto on_progress) {
        erase.on_error = std::move(on_error);
        erase.on_canceled = std::move(on_canceled);
        erase.on_done = std::move(on_done);
        erase.on_progress = std::move(on_progress);
        return std::unique_ptr<upload_proc>(std::make_unique<fake_erase>(erase));
    };
    procedures.data_terminal = [&terminal](auto, auto on_error, auto on_canceled) {
        terminal.on_error = std::move(on_error);
        terminal.on_canceled = std::move(on_canceled);
        return std::unique_ptr<data_terminal_proc>(std::make_unique<fake_data_terminal>(terminal));
    };
}

// Puts the firmware update and pairing fakes into their slots; the scripts must outlive the back-end.
inline void use_device_tool_fakes(qor3_qml_cpp::screen_procedures& procedures, firmware_update_script& firmware,
                                  pairing_tool_script& pairing) {
    procedures.firmware_update = [&firmware](auto, std::string path, auto on_error, auto on_canceled, auto on_version,
                                             auto on_progress, auto) {
        firmware.path = std::move(path);
        firmware.on_error = std::move(on_error);
        firmware.on_canceled = std::move(on_canceled);
        firmware.on_version = std::move(on_version);
        firmware.on_progress = std::move(on_progress);
        return std::unique_ptr<firmware_update_proc>(std::make_unique<fake_firmware_update>(firmware));
    };
    procedures.pairing_tool = [&pairing](auto, auto on_error, auto on_canceled, auto) {
        pairing.on_error = std::move(on_error);
        pairing.on_canceled = std::move(on_canceled);
        return std::unique_ptr<pairing_tool_proc>(std::make_unique<fake_pairing_tool>(pairing));
    };
}

}  // namespace qor::test
