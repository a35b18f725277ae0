#pragma once
// The command engine: runs command generators over one open device connection. It sends each
// command's setter and getter, frames the incoming bytes into reply lines, lets the command
// judge them, waits, asks again, fails or reruns as the verdicts say, reports progress, and
// keeps the connection usable (reconnect, start and stop command sets, retry after failure).
// One thread at a time; the only cross-thread entry is the cancel hook.
//
// Secrets: requests and replies are logged through sensitive() (see
// pals/common/discovery_and_connection/sensitive_values.h). A command with a sensitive code
// adds that code to the set before it is sent.

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "device/command_generator.h"
#include "device/engine_clock.h"
#include "device/reply_framer.h"
#include "pals/common/discovery_and_connection/device_connection.h"
#include "pals/common/discovery_and_connection/sensitive_values.h"

namespace qor {

class connection_helper {
public:
    using device_connection = mini_pals::discovery_and_connection::device_connection;
    using interruption_hook = mini_pals::discovery_and_connection::device_connection_interruption_hook;

    struct settings {
        std::function<void(std::size_t done, std::size_t total)> progress;
        bool retry = true;
        bool reconnect = true;
    };

    // Restores the settings it was made for when destroyed, unless released.
    class settings_backup {
    public:
        explicit settings_backup(std::function<void()> restore) : restore_(std::move(restore)) {}
        settings_backup(settings_backup&& other) noexcept
            : released(other.released), restore_(std::move(other.restore_)) {
            other.released = true;
        }
        settings_backup(const settings_backup&) = delete;
        settings_backup& operator=(const settings_backup&) = delete;
        settings_backup& operator=(settings_backup&&) = delete;
        ~settings_backup();

        bool released = false;

    private:
        std::function<void()> restore_;
    };

    explicit connection_helper(std::shared_ptr<device_connection> connection,
                               std::shared_ptr<engine_clock> clock = engine_clock::system());
    ~connection_helper();
    connection_helper(const connection_helper&) = delete;
    connection_helper& operator=(const connection_helper&) = delete;

    // A whole generator with connection recovery (reconnect when closed, retry after failure).
    bool execute(command_generator* generator);
    bool execute(std::unique_ptr<command_generator>& generator) { return execute(generator.get()); }
    // A whole generator once on the current connection; a null generator succeeds at once.
    bool execute_internal(command_generator* generator);

    bool start(std::unique_ptr<command_generator>&& start_cmds, std::unique_ptr<command_generator>&& stop_cmds);
    bool stop();
    bool reconnect();
    void disconnect();

    void set_reconnect_commands(std::unique_ptr<command_generator>&& cmds) { reconnect_cmds_ = std::move(cmds); }
    void set_cancel_hook(interruption_hook&& hook) { cancel_hook_ = std::move(hook); }
    void set_unsolicited_handler(std::function<bool(std::string&&)> handler) {
        unsolicited_handler_ = std::move(handler);
    }
    settings_backup apply_settings(settings s);
    settings const& current_settings() const { return current_settings_; }
    std::shared_ptr<device_connection> get_raw_connection() const { return connection_; }

    // The codes whose values never reach the log.
    mini_pals::discovery_and_connection::sensitive_codes& sensitive() { return sensitive_; }

    // Timing of the getter phase: the shortest wait, the remaining time at or below which the
    // shortest wait is used, and the divisor of the delay slept after a not-yet answer.
    static constexpr std::chrono::milliseconds minimum_slice{100};
    static constexpr std::chrono::milliseconds short_remaining{201};
    static constexpr int not_yet_divisor = 10;

private:
    class progress_suppressor;

    bool run_command(command& cmd);
    // The setter sent and, when it expects a reply, its verdict awaited; the wait is counted
    // from `t0`, the command's first send. Throws what a failed setter throws.
    void run_setter(command& cmd, command_request const& set, engine_clock::time_point t0);
    // The getter sent and asked again until its verdict; false when the command asks to be run
    // again from its setter. Throws what a failed getter throws.
    bool run_getter(command& cmd, command_request const& get);
    void send(std::string_view text);
    std::optional<std::string> wait_for_message(std::chrono::milliseconds slice);
    std::chrono::milliseconds since(engine_clock::time_point t);
    void unsolicited(std::string&& line);

    std::unique_ptr<command_generator> reconnect_cmds_;
    std::unique_ptr<command_generator> start_cmds_;
    std::unique_ptr<command_generator> stop_cmds_;
    std::shared_ptr<device_connection> connection_;
    interruption_hook cancel_hook_;
    reply_framer framer_;
    std::function<bool(std::string&&)> unsolicited_handler_ = [](std::string&&) { return false; };
    settings current_settings_;
    std::shared_ptr<engine_clock> clock_;
    mini_pals::discovery_and_connection::sensitive_codes sensitive_;
};

}  // namespace qor
