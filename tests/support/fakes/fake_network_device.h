#pragma once
// A network device on loopback for tests: it answers discovery queries (and can announce
// itself) with 64-byte "PQOR" records over UDP on 127.0.0.1, and serves the ASCII protocol on
// a TCP port of 127.0.0.1. Its behaviour per request comes from a responder: echo, delay,
// answer "!", split a reply over several writes; it can also send unsolicited lines, drop
// the connection (and take the next one), and stop accepting for a while.
// Nothing is ever sent to an address outside 127.0.0.0/8.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qor::test {

struct fake_device_identity {
    std::string friendly_name = "Living Room";
    std::string code_name = "HM8";
    std::string serial_number = "SN000123";
    std::uint8_t unavailable = 0;
};

// One piece of a reply: written after `delay`, as one write.
struct reply_chunk {
    std::string bytes;
    std::chrono::milliseconds delay{0};
};

class fake_network_device {
public:
    // request without its ";" -> the chunks to write back
    using responder = std::function<std::vector<reply_chunk>(const std::string& request)>;

    explicit fake_network_device(fake_device_identity identity = {});
    ~fake_network_device();
    fake_network_device(const fake_network_device&) = delete;
    fake_network_device& operator=(const fake_network_device&) = delete;

    std::uint16_t tcp_port() const { return tcp_port_; }
    // Where the device listens for discovery queries.
    std::uint16_t udp_port() const { return udp_port_; }
    fake_device_identity identity() const;
    void set_identity(fake_device_identity id);

    // The 64-byte announcement record of `id` with the given TCP port, with the fields
    // blank-padded (text longer than 16 characters is cut).
    static std::string announcement(const fake_device_identity& id, std::uint32_t tcp_port);
    // Sends raw bytes as one datagram to 127.0.0.1:port.
    void send_datagram(std::uint16_t port, const std::string& bytes);
    // Sends this device's announcement to 127.0.0.1:port.
    void announce_to(std::uint16_t port);

    void set_responder(responder r);
    // A key/value device: "<code><value>" stores the value and is echoed with ";", "<code>?"
    // answers "<code><value>;", anything else is answered "!<request>;". Codes are the keys
    // of `initial`.
    static responder key_value(std::map<std::string, std::string> initial, std::shared_ptr<std::mutex> m = nullptr,
                               std::shared_ptr<std::map<std::string, std::string>> state = nullptr);

    // Writes to the connected client now (nothing happens without one).
    void send_unsolicited(const std::string& bytes);
    // Closes the current client connection; the listener keeps accepting.
    void drop_connection();
    // While refusing, every new connection is closed as soon as it is accepted.
    void set_refusing(bool refusing) { refusing_ = refusing; }

    // Every request received, in order, without its ";".
    std::vector<std::string> requests() const;
    std::size_t request_count() const;
    std::size_t queries_received() const { return queries_.load(); }
    std::size_t connections_accepted() const { return accepted_.load(); }
    // Waits (briefly, polling) until `n` requests have been received; false on giving up.
    bool wait_for_requests(std::size_t n, std::chrono::milliseconds limit = std::chrono::seconds(5)) const;

private:
    void run();
    void handle_request(const std::string& request);
    void write_client(const std::string& bytes);

    mutable std::mutex mutex_;
    fake_device_identity identity_;
    responder responder_;
    std::vector<std::string> requests_;
    std::string partial_;
    int listen_fd_ = -1;
    int udp_fd_ = -1;
    int client_fd_ = -1;
    // Dropped clients, shut down but closed only by the device's own thread: it may be inside
    // recv on one, and a closed number could meanwhile be reused by another socket.
    std::vector<int> dropped_fds_;
    std::uint16_t tcp_port_ = 0;
    std::uint16_t udp_port_ = 0;
    std::atomic<std::size_t> queries_{0};
    std::atomic<std::size_t> accepted_{0};
    std::atomic<bool> stop_{false};
    std::atomic<bool> refusing_{false};
    std::thread thread_;
};

// Binds a UDP socket to 127.0.0.1:0 and returns the port the system gave, after closing it.
std::uint16_t free_udp_port();

// A TCP listener on 127.0.0.1 whose accept queue is full, so that a new connect to it stays
// pending until it is abandoned.
class full_backlog_listener {
public:
    full_backlog_listener();
    ~full_backlog_listener();
    std::uint16_t port() const { return port_; }
    // Whether the set-up managed to leave a connect pending.
    bool saturated() const { return saturated_; }

private:
    int listen_fd_ = -1;
    std::vector<int> fillers_;
    std::uint16_t port_ = 0;
    bool saturated_ = false;
};

}  // namespace qor::test
