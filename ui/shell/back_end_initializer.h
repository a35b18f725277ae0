#pragma once
// Brings up, in a fixed order, what the back-end and its screens stand on: the dispatcher queue
// the core calls back through, the worker pool, the core library object, the QML enums, the
// main-thread context and the QML types; and takes it down again in a fixed order.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/usable_cpus.h"
#include "foundation/worker_threadpool.h"
#include "procedures/discovery_and_query_proc.h"
#include "procedures/qor_lib.h"
#include "ui/shell/async_dispatch_queue.h"
#include "ui/shell/library_gate.h"
#include "ui/shell/screen_procedures.h"

class QAbstractListModel;

namespace qor3_qml_cpp {

class back_end_initializer {
public:
    // What tests replace; the application keeps the defaults.
    struct options {
        // The CPUs the process may run on, read once to size the worker pool.
        std::function<unsigned()> hardware_threads = [] { return qor::usable_cpus(); };
        // The discovery's finder set-up (tests keep the network finder on loopback).
        std::optional<qor::discovery_settings> discovery;
        // The core procedures the screens start (tests put fakes in their slots).
        screen_procedures procedures;
    };

    back_end_initializer();
    explicit back_end_initializer(options opts);
    ~back_end_initializer();

    back_end_initializer(const back_end_initializer&) = delete;
    back_end_initializer& operator=(const back_end_initializer&) = delete;

    async_dispatch_queue* dispatcher() const { return dispatcher_.get(); }
    qor::worker_threadpool* tp() const { return tp_.get(); }
    ::qor::qor_lib* qor_lib() const { return qor_lib_.get(); }
    // For work on another thread that calls into the library: shut before the library goes.
    std::shared_ptr<library_gate> get_library_gate() const { return library_gate_; }
    // Where every screen obtains the core procedures it starts.
    const screen_procedures& procedures() const { return procedures_; }
    // Read once, by the next discovery procedure the library makes.
    void set_demo(bool on);
    // What was last handed to the library.
    bool demo() const { return demo_; }

    // A list of settings rows that stays empty, for as long as the process runs: what the
    // back-end shows while it has no rows of its own.
    static QAbstractListModel* empty_settings_rows();

    // "firmware" beside the executable's folder, ending with the separator.
    const std::string& firmware_folder() const { return firmware_folder_; }

private:
    std::shared_ptr<async_dispatch_queue> dispatcher_;
    std::shared_ptr<qor::worker_threadpool> tp_;
    std::shared_ptr<library_gate> library_gate_ = std::make_shared<library_gate>();
    std::shared_ptr<::qor::qor_lib> qor_lib_;
    std::string firmware_folder_;
    screen_procedures procedures_;
    bool demo_ = false;
};

}  // namespace qor3_qml_cpp
