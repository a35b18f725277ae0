#pragma once
// A D-Bus connection's event loop on a thread of our own. sd-bus's loop throws when the bus goes
// away under it (a restarted D-Bus daemon, a connection the bus resets); on the library's own
// loop thread that exception would end the whole process, here it ends the loop and is reported.

#include <functional>
#include <string>
#include <thread>

namespace sdbus {
class IConnection;
}

namespace qor::mini_pals::bluetooth {

class bus_event_loop {
public:
    bus_event_loop() = default;
    bus_event_loop(const bus_event_loop&) = delete;
    bus_event_loop& operator=(const bus_event_loop&) = delete;
    ~bus_event_loop() { stop(); }

    // Runs the connection's loop until stop(); `on_lost` is called on the loop's thread, with the
    // reason, when the loop ends by itself.
    void start(sdbus::IConnection& connection, std::function<void(const std::string&)> on_lost);
    // Asks the loop to leave and waits for its thread. Safe to call more than once.
    void stop();

private:
    sdbus::IConnection* connection_ = nullptr;
    std::thread thread_;
};

}  // namespace qor::mini_pals::bluetooth
