#include "procedures/firmware_update_proc.h"

#include <fmt/format.h>

#include <optional>
#include <string_view>

#include "device/basic_command_generator.h"
#include "device/target_profile.h"
#include "procedures/async_base.h"
#include "profiles/common/property_names.h"

namespace qor {
namespace {

mini_pals::logging::LocalLogger FIRMWARE_UPDATE("FIRMWARE_UPDATE");

constexpr int reboot_rounds = 30;
constexpr int sleeps_per_round = 20;
constexpr std::chrono::seconds reboot_tick{1};

bool ends_with(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// The engine lets go of its start commands only in a stop that has stop commands to run. An
// update's start commands may write into its context, so a set-up without a tear-down of its
// own gets an empty one: every stop of a failed or cancelled update then takes the whole set-up
// out of the engine, and no later reconnect sends it again.
std::unique_ptr<command_generator> tear_down_or_empty(std::unique_ptr<command_generator> tear_down) {
    if (tear_down) {
        return tear_down;
    }
    return std::make_unique<basic_command_generator>();
}

// Calls the engine's stop when the task leaves, unless the success path already did.
class stop_guard {
public:
    explicit stop_guard(connection_helper& engine) : engine_(engine) {}
    ~stop_guard() {
        if (stopped) {
            return;
        }
        try {
            engine_.stop();
        } catch (const std::exception& e) {
            QOR_LOG_ERROR(FIRMWARE_UPDATE, "Stop commands failed: {}", e.what());
        }
    }
    bool stopped = false;

private:
    connection_helper& engine_;
};

class firmware_update_proc_impl : public connected_async_base<firmware_update_proc> {
public:
    firmware_update_proc_impl(std::shared_ptr<connection_holder> holder, std::string path,
                              std::function<void(err_t)> error, std::function<void()> canceled,
                              std::function<void(version_t)> version, std::function<void(double)> progress,
                              firmware_update_timing timing)
        : connected_async_base(std::move(holder)),
          on_version_(std::move(version)),
          on_progress_(std::move(progress)),
          path_(std::move(path)),
          timing_(std::move(timing)) {
        on_error = std::move(error);
        on_canceled = std::move(canceled);
    }

    ~firmware_update_proc_impl() override { stop_for_destruction(FIRMWARE_UPDATE, "firmware_update_proc_impl"); }

    void start() override {
        start_async_task([this] {
            run_guarded(
                FIRMWARE_UPDATE,
                [this] {
                    if (auto v = guarded_update()) {
                        end_completed(on_version_, *v);
                    } else {
                        restore_cancel_hook();
                        token.reset();
                    }
                },
                // Only after the commit: nobody could answer an error any more.
                [this](const std::string&) { dispatch_async(dispatcher, on_canceled); });
        });
    }

private:
    void post_progress(double percent) {
        if (on_progress_) {
            dispatch_async(dispatcher, on_progress_, percent);
        }
    }

    // The device's firmware version, read afresh; empty when it cannot be read.
    std::optional<version_t> query_version() {
        if (!query_property(connection->properties, *connection->engine, connection->profile,
                            shared_property::firmware_version)) {
            return std::nullopt;
        }
        const property_value* v = cached_value(connection->properties, shared_property::firmware_version);
        if (v == nullptr) {
            return std::nullopt;
        }
        if (const auto* version = std::get_if<version_t>(v)) {
            return *version;
        }
        return std::nullopt;
    }

    void upload_progress(std::size_t done, std::size_t total) {
        token.check_point();
        const double ratio = total == 0 ? 1.0 : static_cast<double>(done) * 1000.0 / static_cast<double>(total);
        unsigned per_mille = static_cast<unsigned>(ratio);
        per_mille = std::max(std::min(per_mille, 999u), 1u);
        if (per_mille == last_per_mille_) {
            return;
        }
        last_per_mille_ = per_mille;
        post_progress(per_mille / 10.0);
    }

    // An unforeseen failure is reported like the foreseen ones and awaits the user's cancel:
    // before the upload has begun the device is untouched (error 1), afterwards it is not
    // (error 2). Either way the task then ends.
    std::optional<version_t> guarded_update() {
        upload_begun_ = false;
        try {
            return update();
        } catch (const std::exception& e) {
            report_failure(FIRMWARE_UPDATE, e, upload_begun_ ? update_failed : invalid_update);
            return std::nullopt;
        }
    }

    // The whole update; the new version on success, nothing when an error was reported and
    // the user let the task end. Every local is gone before the result is posted.
    std::optional<version_t> update() {
        connection_helper& engine = *connection->engine;
        // Declared before the guard: the engine's stop takes the set-up that writes into the
        // context out before the context goes.
        std::unique_ptr<firmware_update_context> context;
        install_cancel_hook();
        stop_guard guard(engine);
        token.check_point();

        firmware_manager* manager =
            connection->profile ? connection->profile->lookup_firmware_manager().get() : nullptr;
        if (manager == nullptr) {
            QOR_LOG_ERROR(FIRMWARE_UPDATE, "Product does not support firmware updates");
            report_error(invalid_update);
            return std::nullopt;
        }

        const auto current = query_version();
        if (!current) {
            report_error(invalid_update);
            return std::nullopt;
        }
        token.check_point();

        last_per_mille_ = 0;
        post_progress(0.0);

        // Each attempt takes a fresh set-up, so that a retry sends the set-up commands again.
        // The engine gives up the previous attempt's commands before its context goes.
        for (;;) {
            auto [start_cmds, stop_cmds, setup_context] = manager->get_update_setup();
            const bool started = engine.start(std::move(start_cmds), tear_down_or_empty(std::move(stop_cmds)));
            context = std::move(setup_context);
            if (started) {
                break;
            }
            report_error(start_failed);
        }

        std::uint32_t build = 0;
        std::unique_ptr<command_generator> commands;
        try {
            commands = manager->get_firmware_update_commands_from_file(path_, property_value{*current}, build, context);
        } catch (const std::exception& e) {
            QOR_LOG_ERROR(FIRMWARE_UPDATE, "Failed to get the firmware update firmware commands ({})", e.what());
            report_error(invalid_update);
            return std::nullopt;
        }
        if (!ends_with(path_, fmt::format("{}.upd", build))) {
            QOR_LOG_ERROR(FIRMWARE_UPDATE, "The firmware update filename version does not match the embeded build version");
            report_error(invalid_update);
            return std::nullopt;
        }

        upload_begun_ = true;
        auto backup = engine.apply_settings(
            {[this](std::size_t done, std::size_t total) { upload_progress(done, total); }, true, true});
        if (!engine.execute(commands.get())) {
            QOR_LOG_ERROR(FIRMWARE_UPDATE, "Failed to update device firmware (upload failed)");
            report_error(update_failed);
            return std::nullopt;
        }
        post_progress(100.0);
        // The device reboots: nothing of the set-up is sent to it any more.
        engine.start(nullptr, nullptr);

        bool back = false;
        for (int round = 0; round < reboot_rounds && !back; ++round) {
            for (int i = 0; i < sleeps_per_round; ++i) {
                token.check_point();
                timing_.sleep(reboot_tick);
            }
            back = engine.reconnect() && query_version().has_value();
        }
        if (!back) {
            QOR_LOG_ERROR(FIRMWARE_UPDATE, "Failed to update device firmware (couldn't find device after reboot)");
            report_error(update_failed);
            return std::nullopt;
        }

        const auto now = query_version();
        if (!now) {
            report_error(update_failed);
            return std::nullopt;
        }
        const std::string expected = fmt::format(" v{}.{}.{}.upd", now->major, now->minor, now->patch);
        if (!ends_with(path_, expected) || now->patch != build) {
            QOR_LOG_ERROR(FIRMWARE_UPDATE, "Failed to update device firmware (device refused update file)");
            report_error(update_failed);
            return std::nullopt;
        }

        token.check_point();
        if (engine.stop()) {
            guard.stopped = true;
        }
        token.commit();
        restore_cancel_hook();
        QOR_LOG_INFO(FIRMWARE_UPDATE, "Firmware update completed");
        return now;
    }

    std::function<void(version_t)> on_version_;
    std::function<void(double)> on_progress_;
    std::string path_;
    firmware_update_timing timing_;
    unsigned last_per_mille_ = 0;
    bool upload_begun_ = false;
};

}  // namespace

std::unique_ptr<firmware_update_proc> firmware_update_proc::build_firmware_update_proc(
    std::shared_ptr<connection_holder> holder, std::string path, std::function<void(err_t)> on_error,
    std::function<void()> on_canceled, std::function<void(version_t)> on_version,
    std::function<void(double)> on_progress, firmware_update_timing timing) {
    return std::make_unique<firmware_update_proc_impl>(std::move(holder), std::move(path), std::move(on_error),
                                                       std::move(on_canceled), std::move(on_version),
                                                       std::move(on_progress), std::move(timing));
}

}  // namespace qor
