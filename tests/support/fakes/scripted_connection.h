#pragma once
// An in-memory device connection for engine tests. Each send goes to a responder that may
// queue reply chunks; each read delivers one queued chunk (or the part that fits); a read with
// nothing queued advances the fake clock by its whole time-out and returns 0.

#include <chrono>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pals/common/discovery_and_connection/device_connection.h"
#include "support/fakes/fake_clock.h"

namespace qor::test {

// A request as the engine sent it, without its ';' terminator.
inline std::string without_terminator(std::string_view sent) {
    std::string request(sent);
    if (!request.empty() && request.back() == ';') request.pop_back();
    return request;
}

class scripted_connection : public qor::mini_pals::discovery_and_connection::device_connection {
public:
    using hook_t = qor::mini_pals::discovery_and_connection::device_connection_interruption_hook;
    using descriptor_t = qor::mini_pals::discovery_and_connection::hdevice_descriptor_t;
    using dc_exception = qor::mini_pals::discovery_and_connection::dc_exception;
    // request text as sent -> reply chunks to queue
    using responder = std::function<std::vector<std::string>(std::string_view request)>;

    explicit scripted_connection(std::shared_ptr<fake_clock> clock, descriptor_t info = make_info())
        : clock(std::move(clock)), info(std::move(info)) {}

    static descriptor_t make_info() {
        descriptor_t d;
        d.friendly_name = "Scripted";
        return d;
    }

    descriptor_t getInfo() override { return info; }
    std::size_t sendBytes(void const* data, std::size_t length) override {
        check_open("sendBytes");
        std::string text(static_cast<const char*>(data), length);
        sent.push_back(text);
        if (on_send) {
            for (auto& chunk : on_send(text)) {
                incoming.push_back(std::move(chunk));
            }
        }
        return length;
    }
    std::size_t readBytes(void* buffer, std::size_t capacity, std::chrono::milliseconds timeout) override {
        check_open("recv");
        if (incoming.empty() && !chatter.empty()) {
            // A chatty device: another unrelated line after every interval.
            clock->advance(chatter_interval);
            incoming.push_back(chatter);
        }
        if (incoming.empty()) {
            silent_waits.push_back(timeout);
            clock->advance(timeout);
            return 0;
        }
        reads_with_data++;
        std::string& chunk = incoming.front();
        const std::size_t n = std::min(capacity, chunk.size());
        std::memcpy(buffer, chunk.data(), n);
        if (n == chunk.size()) {
            incoming.pop_front();
        } else {
            chunk.erase(0, n);
        }
        return n;
    }
    bool is_open() override { return open; }
    void close(hook_t&) override {
        closes++;
        open = false;
    }
    void reconnect(hook_t&) override {
        reconnects++;
        if (fail_reconnect) {
            open = false;
            throw dc_exception("timeout while connecting", "connect");
        }
        open = true;
        drop_on_read = false;
    }

    void queue(std::string chunk) { incoming.push_back(std::move(chunk)); }

    std::shared_ptr<fake_clock> clock;
    descriptor_t info;
    responder on_send;
    std::deque<std::string> incoming;
    std::vector<std::string> sent;
    std::vector<std::chrono::milliseconds> silent_waits;
    // When set, reads that find nothing queued get this after chatter_interval.
    std::string chatter;
    std::chrono::milliseconds chatter_interval{10};
    int reads_with_data = 0;
    int closes = 0;
    int reconnects = 0;
    bool open = true;
    bool fail_reconnect = false;
    // The next read reports the peer gone (until a reconnect).
    bool drop_on_read = false;

private:
    void check_open(const char* name) {
        if (!open) {
            throw dc_exception("bad socket", "Socket::check");
        }
        if (drop_on_read && std::string_view(name) == "recv") {
            throw dc_exception("Peer disconnected", "recv");
        }
    }
};

}  // namespace qor::test
