#include "pals/linux/bluetooth/bus_event_loop.h"

#include <exception>
#include <utility>

#include <sdbus-c++/sdbus-c++.h>

namespace qor::mini_pals::bluetooth {

void bus_event_loop::start(sdbus::IConnection& connection, std::function<void(const std::string&)> on_lost) {
    stop();
    connection_ = &connection;
    thread_ = std::thread([&connection, on_lost = std::move(on_lost)] {
        try {
            connection.enterEventLoop();
        } catch (const std::exception& e) {
            if (on_lost) {
                on_lost(e.what());
            }
        }
    });
}

void bus_event_loop::stop() {
    if (!thread_.joinable()) {
        return;
    }
    try {
        // The exit request is kept until the loop looks at it, so it also stops a loop that has
        // not started waiting yet.
        connection_->leaveEventLoop();
    } catch (const std::exception&) {
        // A loop that cannot be told to leave has already ended with its connection.
    }
    if (thread_.get_id() == std::this_thread::get_id()) {
        // The last owner let go from inside the loop's own report: the loop ends by itself.
        thread_.detach();
        return;
    }
    thread_.join();
}

}  // namespace qor::mini_pals::bluetooth
