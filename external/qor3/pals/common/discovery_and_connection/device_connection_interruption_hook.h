#pragma once
// How a blocking call (a connect, a close, a reconnect) hands another thread the means to
// abandon it: the call registers a cancel action before it blocks and clears it afterwards.
// The cancel action is the one thing made to be called from another thread.

#include <functional>

namespace qor::mini_pals::discovery_and_connection {

struct device_connection_interruption_hook {
    std::function<void(std::function<void()>&&)> register_cancel = [](std::function<void()>&&) {};
    std::function<void()> clear_cancel = [] {};
};

}  // namespace qor::mini_pals::discovery_and_connection
