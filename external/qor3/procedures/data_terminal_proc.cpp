#include "procedures/data_terminal_proc.h"

#include <mutex>
#include <vector>

#include "procedures/async_base.h"

namespace qor {
namespace {

mini_pals::logging::LocalLogger DATA_TERMINAL_TOOL("DATA_TERMINAL_TOOL");

namespace dc = mini_pals::discovery_and_connection;
using dc::dc_exception;

constexpr std::size_t receive_size = 1024;
constexpr std::chrono::milliseconds read_timeout{100};

class data_terminal_proc_impl : public connected_async_base<data_terminal_proc> {
public:
    data_terminal_proc_impl(std::shared_ptr<connection_holder> holder, std::function<void(err_t)> error,
                            std::function<void()> canceled)
        : connected_async_base(std::move(holder)) {
        on_error = std::move(error);
        on_canceled = std::move(canceled);
    }

    ~data_terminal_proc_impl() override { stop_for_destruction(DATA_TERMINAL_TOOL, "data_terminal_proc_impl"); }

    void start_monitoring(std::function<void(std::string)> on_text) override {
        start_async_task([this, on_text = std::move(on_text)] {
            // What the loop cannot report itself (it has no commit, so only a failure before it
            // starts) ends the task as canceled: an error now would wait for an answer that
            // reaches nothing.
            run_guarded(
                DATA_TERMINAL_TOOL, [this, &on_text] { monitor(on_text); },
                [this](const std::string&) { dispatch_async(dispatcher, on_canceled); });
        });
    }

    void send(std::string message, std::function<void()> on_sent) override {
        std::string old_message;
        std::function<void()> old_callback;
        std::lock_guard<std::mutex> lock(outbox_mutex_);
        old_message.swap(outbox_message_);
        old_callback.swap(outbox_callback_);
        outbox_message_ = std::move(message);
        outbox_callback_ = std::move(on_sent);
    }

private:
    // Never returns: the loop ends by the token's cancel at a check point.
    void monitor(const std::function<void(std::string)>& on_text) {
        auto device = connection->engine->get_raw_connection();
        std::vector<char> buffer(receive_size, 0);
        auto hook = token.make_hook();
        bool reconnect_needed = !device->is_open();
        for (;;) {
            token.check_point();
            try {
                round(*device, buffer, hook, reconnect_needed, on_text);
            } catch (const std::exception& e) {
                // Anything else the connection throws leaves it in doubt: the next round reports
                // the lost connection and reconnects once the user retries.
                QOR_LOG_ERROR(DATA_TERMINAL_TOOL, "Data terminal round failed: {}", e.what());
                reconnect_needed = true;
            }
        }
    }

    // Reconnects when needed, then sends the outbox message or reads what has arrived.
    void round(dc::device_connection& device, std::vector<char>& buffer, dc::device_connection_interruption_hook& hook,
               bool& reconnect_needed, const std::function<void(std::string)>& on_text) {
        while (reconnect_needed) {
            report_error(connection_lost);
            try {
                device.reconnect(hook);
                reconnect_needed = false;
            } catch (const dc_exception& e) {
                QOR_LOG_INFO(DATA_TERMINAL_TOOL, "connection->reconnect() failed: {}", e.what());
            }
        }

        std::string message;
        std::function<void()> sent;
        {
            std::lock_guard<std::mutex> lock(outbox_mutex_);
            if (!outbox_message_.empty()) {
                message.swap(outbox_message_);
                sent.swap(outbox_callback_);
            }
        }

        if (!message.empty()) {
            try {
                device.sendBytes(message.data(), message.size());
                QOR_LOG_INFO(DATA_TERMINAL_TOOL, "send complete");
                if (sent) {
                    dispatch_async(dispatcher, std::move(sent));
                }
            } catch (const dc_exception& e) {
                // The text may be a passcode command: only its length reaches the log.
                QOR_LOG_INFO(DATA_TERMINAL_TOOL, "connection->sendBytes({} bytes) failed with error: {}",
                             message.size(), e.what());
                report_error(send_failed);
            }
            return;
        }

        try {
            const std::size_t n = device.readBytes(buffer.data(), buffer.size(), read_timeout);
            if (n > 0) {
                dispatch_async(dispatcher, on_text, std::string(buffer.data(), n));
            }
        } catch (const dc_exception& e) {
            QOR_LOG_INFO(DATA_TERMINAL_TOOL, "connection->readBytes() failed with error: {}", e.what());
            reconnect_needed = true;
        }
    }

    std::mutex outbox_mutex_;
    std::string outbox_message_;
    std::function<void()> outbox_callback_;
};

}  // namespace

std::unique_ptr<data_terminal_proc> data_terminal_proc::build_data_terminal_proc(
    std::shared_ptr<connection_holder> holder, std::function<void(err_t)> on_error, std::function<void()> on_canceled) {
    return std::make_unique<data_terminal_proc_impl>(std::move(holder), std::move(on_error), std::move(on_canceled));
}

}  // namespace qor
