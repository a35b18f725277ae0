#pragma once
// An HTTP/1.1 server on 127.0.0.1 (a port the system chooses) for tests of code that downloads:
// every request is answered from a script (status, body, redirect target) and recorded. An
// answer can be held back (the connection stays open, nothing is sent) until the test releases
// it, or stall for good, so that a transfer stays in progress as long as the test wants.
// Each connection gets one answer and is closed after it ("Connection: close").

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace qor::test {

struct http_request {
    std::string method;
    // The request target as sent: path and query ("/downloads/cal.php?serial=123").
    std::string target;
    // Header names in lower case.
    std::map<std::string, std::string> headers;
    std::string body;
};

struct http_answer {
    http_answer() = default;
    http_answer(int status_code, std::string body_bytes = {}, std::string location_header = {})
        : status(status_code), body(std::move(body_bytes)), location(std::move(location_header)) {}

    int status = 200;
    std::string body;
    // Sent as "Location" when not empty (for redirects).
    std::string location;
    std::string content_type = "application/octet-stream";
    // Held answers wait for release_held(); a stalled one is never sent (the connection stays
    // open until the client gives up or the server stops).
    bool held = false;
    bool stall = false;

    static http_answer ok(std::string body_bytes) { return {200, std::move(body_bytes)}; }
    static http_answer status_only(int status_code) { return http_answer(status_code); }
    static http_answer redirect(int status_code, std::string to) { return {status_code, {}, std::move(to)}; }
};

class loopback_http_server {
public:
    using script = std::function<http_answer(const http_request&)>;

    // Answers 404 to everything until a script or answer is set.
    loopback_http_server();
    ~loopback_http_server();
    loopback_http_server(const loopback_http_server&) = delete;
    loopback_http_server& operator=(const loopback_http_server&) = delete;

    std::uint16_t port() const { return port_; }
    // "http://127.0.0.1:<port>", without a trailing "/".
    std::string base_address() const;

    void set_script(script s);
    // The same answer to every request.
    void answer_all(http_answer a);
    // Answers by exact request target; other targets get 404.
    void answer_targets(std::map<std::string, http_answer> by_target);

    // Sends every answer held so far (later held answers wait for the next release).
    void release_held();

    // Every request received, in order of arrival.
    std::vector<http_request> requests() const;
    std::vector<std::string> targets() const;
    std::size_t request_count() const;
    // Waits (polling briefly) until `n` requests have arrived; false on giving up.
    bool wait_for_requests(std::size_t n, std::chrono::milliseconds limit = std::chrono::seconds(10)) const;
    // The number of answers currently held back.
    std::size_t held_count() const;

    // The reason phrase sent with a status ("OK", "Not Found", ...; "Status" for unknown codes).
    static const char* reason_of(int status);

private:
    void accept_loop();
    void serve(int fd);
    bool read_request(int fd, http_request& request);
    void send_answer(int fd, const http_answer& answer);

    mutable std::mutex mutex_;
    std::condition_variable released_;
    script script_;
    std::vector<http_request> requests_;
    std::uint64_t release_generation_ = 0;
    std::size_t held_ = 0;
    int listen_fd_ = -1;
    int wake_read_ = -1;
    int wake_write_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

}  // namespace qor::test
