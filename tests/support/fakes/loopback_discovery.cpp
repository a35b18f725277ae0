/*
 * Fills in settings made of callbacks: one builds a finder configuration on each call, one caps
 * the sleeps and, if asked for, one wraps each connection.
 */
#include "support/fakes/loopback_discovery.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

#include "support/fakes/fake_network_device.h"

namespace qor::test {

using namespace std::chrono_literals;
namespace dc = mini_pals::discovery_and_connection;

discovery_settings loopback_demo_settings(std::function<void(std::shared_ptr<recording_connection>)> keep,
                                          std::uint16_t query_port) {
    discovery_settings settings;
    if (query_port == 0) {
        // Chosen once, before the lambda copies it, so every configuration queries the same port,
        // while bind_port is picked anew on each call.
        query_port = free_udp_port();
    }
    settings.finder_config = [query_port] {
        dc::finder_config config;
        config.network.bind_address = "127.0.0.1";
        config.network.bind_port = free_udp_port();
        config.network.broadcast_address = "127.0.0.1";
        config.network.broadcast_port = query_port;
        return config;
    };
    // A 500 ms wait sleeps 20 ms; a 5 ms wait keeps its 5 ms.
    settings.clock.sleep = [](std::chrono::milliseconds d) { std::this_thread::sleep_for(std::min(d, 20ms)); };
    if (keep) {
        settings.wrap_connection = [keep = std::move(keep)](std::shared_ptr<dc::device_connection> inner) {
            auto wrapped = std::make_shared<recording_connection>(std::move(inner));
            // The caller shares ownership of the very object the finder gets.
            keep(wrapped);
            return std::static_pointer_cast<dc::device_connection>(wrapped);
        };
    }
    return settings;
}

}  // namespace qor::test
