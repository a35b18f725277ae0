#pragma once
// A raw text line to the connected device: whatever the device sends is passed on as it
// arrives, and a text the user typed is written unchanged. It bypasses the command engine (no
// framing, no reply matching, no retries) and has the connection to itself while it runs.

#include <functional>
#include <memory>
#include <string>

#include "procedures/async_proc.h"
#include "procedures/connection_holder.h"

namespace qor {

class data_terminal_proc : public async_resumable {
public:
    enum err_t : int { send_failed = 0, connection_lost = 1 };

    // Runs until cancelled; each chunk read from the device goes to on_text.
    virtual void start_monitoring(std::function<void(std::string)> on_text) = 0;
    // Leaves the message for the task, replacing one it has not taken yet.
    virtual void send(std::string message, std::function<void()> on_sent) = 0;

    static std::unique_ptr<data_terminal_proc> build_data_terminal_proc(std::shared_ptr<connection_holder> holder,
                                                                         std::function<void(err_t)> on_error,
                                                                         std::function<void()> on_canceled);
};

}  // namespace qor
