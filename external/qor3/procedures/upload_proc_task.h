#pragma once
// The task the upload and the erase share: take exclusive control of the device, send one
// command generator with progress, retry and reconnect on, give control back, report done.
// A failed preparation or send is never given up here: it is reported as connection_failed
// and retried, after a reconnect, once the user resumes; only a cancel ends it early.

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "device/command_generator.h"
#include "device/connection_helper.h"
#include "device/target_profile.h"
#include "logging/local_logger.h"
#include "procedures/async_base.h"
#include "procedures/upload_proc.h"

namespace qor {

class upload_proc_task : public connected_async_base<upload_proc> {
public:
    upload_proc_task(std::shared_ptr<connection_holder>&& holder, mini_pals::logging::LocalLogger const& log,
                     std::function<void(err_t)>&& error, std::function<void()>&& canceled,
                     std::function<void()>&& done, progress_callback&& progress)
        : connected_async_base(std::move(holder)),
          on_done(std::move(done)),
          on_progress(std::move(progress)),
          log_(log) {
        on_error = std::move(error);
        on_canceled = std::move(canceled);
    }

    void start() override {
        start_async_task([this] {
            // Anything but the token's own tags (a document the family cannot encode, a missing
            // profile) cannot be mended by a retry: the task ends as canceled rather than with
            // an error that would wait for a resume nobody can usefully give.
            run_guarded(
                log_,
                [this] {
                    run_task();
                    QOR_LOG_INFO(log_, "{}", completed_text());
                    end_completed(on_done);
                },
                [this](const std::string&) { dispatch_async(dispatcher, on_canceled); });
        });
    }

protected:
    // The context handed to the exclusive-control commands.
    virtual measurement_context const* control_context() const = 0;
    // What is sent under exclusive control; called after "Upload start".
    virtual std::unique_ptr<command_generator> build_commands(target_profile const& profile,
                                                              measurement_context const* context) = 0;
    // The engine's progress function while the commands are sent.
    virtual std::function<void(std::size_t, std::size_t)> progress_function() = 0;
    virtual const char* completed_text() const = 0;

    std::function<void()> on_done;
    progress_callback on_progress;

private:
    // Gives exclusive control back when the task leaves before doing so itself. The release
    // commands must reach the device even after a cancel, so the token's hook, which would
    // abort them, is taken out of the engine first.
    class release_guard {
    public:
        release_guard(upload_proc_task& task, connection_helper& engine) : task_(task), engine_(engine) {}
        release_guard(const release_guard&) = delete;
        release_guard& operator=(const release_guard&) = delete;
        ~release_guard() {
            if (released) {
                return;
            }
            try {
                task_.restore_cancel_hook();
                engine_.stop();
            } catch (const std::exception& e) {
                QOR_LOG_ERROR(task_.log_, "Releasing exclusive control failed: {}", e.what());
            } catch (...) {
                QOR_LOG_ERROR(task_.log_, "Releasing exclusive control failed");
            }
        }
        bool released = false;

    private:
        upload_proc_task& task_;
        connection_helper& engine_;
    };

    // Reports the failure and waits; returns once the user resumed and the connection is back.
    void report_and_reconnect(connection_helper& engine, const char* message) {
        for (;;) {
            token.check_point();
            QOR_LOG_ERROR(log_, "{}", message);
            report_error(connection_failed);
            if (engine.reconnect()) {
                return;
            }
        }
    }

    void run_task() {
        if (!connection || !connection->engine || connection->profile == nullptr) {
            throw std::runtime_error("No connected device to upload to");
        }
        connection_helper& engine = *connection->engine;
        target_profile const& profile = *connection->profile;
        release_guard guard(*this, engine);
        install_cancel_hook();
        token.check_point();

        measurement_context const* context = control_context();
        while (!engine.start(profile.exclusive_control_commands(true, false, context),
                             profile.exclusive_control_commands(false, false, context))) {
            report_and_reconnect(engine, "Critical network error - couldn't prepare for upload");
        }

        QOR_LOG_INFO(log_, "Upload start");
        std::unique_ptr<command_generator> commands = build_commands(profile, context);
        {
            auto settings = engine.apply_settings({progress_function(), true, true});
            // The engine starts the generator from its first command on every run.
            while (!engine.execute(commands.get())) {
                report_and_reconnect(engine, "Critical network error - couldn't send upload commands to target");
            }
            token.check_point();
            // A failed release is not retried: stop has dropped the release commands either way.
            engine.stop();
            guard.released = true;
            token.commit();
        }
    }

    mini_pals::logging::LocalLogger const& log_;
};

}  // namespace qor
