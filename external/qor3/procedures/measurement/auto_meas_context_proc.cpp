#include "procedures/measurement/auto_meas_context_proc.h"

#include "device/target_profile.h"
#include "procedures/async_base.h"

namespace qor {
namespace {

mini_pals::logging::LocalLogger LOG_UPLOAD("UPLOAD");

// Gives the device back (release commands an earlier start left) however the task ends.
struct stop_on_exit {
    connection_helper* engine;
    ~stop_on_exit() {
        if (engine) {
            engine->set_cancel_hook({});
            try {
                engine->stop();
            } catch (const std::exception& e) {
                QOR_LOG_ERROR(LOG_UPLOAD, "Release commands failed: {}", e.what());
            }
        }
    }
};

class auto_meas_context_proc_impl final : public connected_async_base<auto_meas_context_proc> {
public:
    auto_meas_context_proc_impl(std::shared_ptr<connection_holder>&& holder, std::function<void(err_t)> error,
                                std::function<void()> canceled, done_callback done)
        : connected_async_base(std::move(holder)), on_done(std::move(done)) {
        on_error = std::move(error);
        on_canceled = std::move(canceled);
    }
    ~auto_meas_context_proc_impl() override { stop_for_destruction(LOG_UPLOAD, "auto_meas_context_proc_impl"); }

    void start() override {
        // A failure the task could not report while it ran (after the commit) ends it as
        // canceled: an error now would wait for an answer that reaches nothing.
        start_async_task([this] {
            run_guarded(LOG_UPLOAD, [this] { task(); },
                        [this](const std::string&) { dispatch_async(dispatcher, on_canceled); });
        });
    }

    done_callback on_done;

private:
    void task() {
        connection_helper& engine = *connection->engine;
        stop_on_exit guard{&engine};
        install_cancel_hook();
        token.check_point();
        std::unique_ptr<command_generator> commands;
        std::unique_ptr<measurement_context> context;
        while (!query(engine, commands, context)) {
            for (;;) {
                token.check_point();
                QOR_LOG_ERROR(LOG_UPLOAD, "Critical network error - couldn't query measurement context");
                report_error(query_failed);
                if (engine.reconnect()) {
                    break;
                }
            }
        }
        token.commit();
        restore_cancel_hook();
        std::string name(connection->profile->name());
        commands.reset();
        end_completed(on_done, std::move(context), std::move(name));
        QOR_LOG_INFO(LOG_UPLOAD, "Measurmeent context query complete");
    }

    // One run of the queries (the engine starts the generator from its first command). A reply
    // the profile cannot take, or any other failure, counts as a failed run that the user may
    // retry: the next run starts from a fresh generator and context.
    bool query(connection_helper& engine, std::unique_ptr<command_generator>& commands,
               std::unique_ptr<measurement_context>& context) {
        try {
            if (!commands) {
                std::tie(commands, context) = connection->profile->pre_measurement_commands();
            }
            return engine.execute(commands.get());
        } catch (const std::exception& e) {
            QOR_LOG_ERROR(LOG_UPLOAD, "Measurement context query failed: {}", e.what());
            commands.reset();
            context.reset();
            return false;
        }
    }
};

}  // namespace

std::unique_ptr<auto_meas_context_proc> auto_meas_context_proc::build_auto_meas_context_proc(
    std::shared_ptr<connection_holder> holder, std::function<void(err_t)> on_error, std::function<void()> on_canceled,
    done_callback on_done) {
    return std::make_unique<auto_meas_context_proc_impl>(std::move(holder), std::move(on_error),
                                                         std::move(on_canceled), std::move(on_done));
}

}  // namespace qor
