/*
 * Runs a small device on one background thread that polls a TCP listener, a UDP socket and at most
 * one client connection. Bytes from the client are cut into requests at each semicolon, recorded
 * and handed to the responder, whose chunks are written back in order. Test threads reach in
 * through the public methods, so one mutex guards the identity, responder, request log and client
 * descriptor; it is let go while the responder runs or a delay passes. The destructor stops and
 * joins the thread before it closes the sockets.
 */
#include "support/fakes/fake_network_device.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace qor::test {

namespace {

sockaddr_in loopback(std::uint16_t port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

std::uint16_t bound_port(int fd) {
    sockaddr_in a{};
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    return ntohs(a.sin_port);
}

void put_field(std::string& record, std::size_t at, const std::string& text) {
    for (std::size_t i = 0; i < 16; ++i) {
        record[at + i] = i < text.size() ? text[i] : ' ';
    }
}

}  // namespace

// The thread starts last, because run uses both sockets at once. Binding leaves the address at
// port 0, so the UDP socket gets a port of its own, unrelated to the TCP one.
fake_network_device::fake_network_device(fake_device_identity identity) : identity_(std::move(identity)) {
    listen_fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(listen_fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a = loopback(0);
    if (::bind(listen_fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listen_fd_, 8) != 0) {
        throw std::runtime_error("fake device: cannot listen");
    }
    tcp_port_ = bound_port(listen_fd_);
    udp_fd_ = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (::bind(udp_fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        throw std::runtime_error("fake device: cannot bind UDP");
    }
    udp_port_ = bound_port(udp_fd_);
    responder_ = key_value({});
    thread_ = std::thread([this] { run(); });
}

// run looks at stop_ once per round and polls for at most 10 ms, so the join is short unless a
// responder or a chunk delay is still running. After the join no descriptor is in use by the
// thread; unset ones, at -1, are skipped.
fake_network_device::~fake_network_device() {
    stop_ = true;
    thread_.join();
    std::lock_guard<std::mutex> lock(mutex_);
    dropped_fds_.insert(dropped_fds_.end(), {listen_fd_, udp_fd_, client_fd_});
    for (int fd : dropped_fds_) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

fake_device_identity fake_network_device::identity() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return identity_;
}

void fake_network_device::set_identity(fake_device_identity id) {
    std::lock_guard<std::mutex> lock(mutex_);
    identity_ = std::move(id);
}

std::string fake_network_device::announcement(const fake_device_identity& id, std::uint32_t tcp_port) {
    std::string r(64, '\0');
    std::memcpy(r.data(), "PQOR", 4);
    r[6] = 0;  // an announcement, not a query
    r[7] = static_cast<char>(id.unavailable);
    r[11] = 1;  // protocol version 1, big-endian
    // The port takes four bytes, highest first: 50000 is 0xC350 and gives 0, 0, 0xC3, 0x50.
    r[12] = static_cast<char>((tcp_port >> 24) & 0xFF);
    r[13] = static_cast<char>((tcp_port >> 16) & 0xFF);
    r[14] = static_cast<char>((tcp_port >> 8) & 0xFF);
    r[15] = static_cast<char>(tcp_port & 0xFF);
    put_field(r, 16, id.friendly_name);
    put_field(r, 32, id.code_name);
    put_field(r, 48, id.serial_number);
    return r;
}

void fake_network_device::send_datagram(std::uint16_t port, const std::string& bytes) {
    const sockaddr_in to = loopback(port);
    ::sendto(udp_fd_, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
}

void fake_network_device::announce_to(std::uint16_t port) { send_datagram(port, announcement(identity(), tcp_port_)); }

void fake_network_device::set_responder(responder r) {
    std::lock_guard<std::mutex> lock(mutex_);
    responder_ = std::move(r);
}

fake_network_device::responder fake_network_device::key_value(std::map<std::string, std::string> initial,
                                                               std::shared_ptr<std::mutex> m,
                                                               std::shared_ptr<std::map<std::string, std::string>> state) {
    if (!m) {
        m = std::make_shared<std::mutex>();
    }
    if (!state) {
        state = std::make_shared<std::map<std::string, std::string>>();
    }
    for (auto& [k, v] : initial) {
        // emplace keeps a value already in a shared map, so initial only fills in codes that are
        // absent.
        state->emplace(k, v);
    }
    return [m, state](const std::string& request) -> std::vector<reply_chunk> {
        std::lock_guard<std::mutex> lock(*m);
        for (auto& [code, value] : *state) {
            // The first code in map order that begins the request wins, so no code should be the
            // start of another. With the code VOL, "VOL50" stores "50" and "VOL?" then answers
            // "VOL50;".
            if (request.rfind(code, 0) != 0) {
                continue;
            }
            const std::string rest = request.substr(code.size());
            if (rest == "?") {
                return {{code + value + ";"}};
            }
            value = rest;
            return {{request + ";"}};
        }
        return {{"!" + request + ";"}};
    };
}

// The caller holds mutex_, which keeps client_fd_ from changing during the send. MSG_NOSIGNAL
// turns a write to a closed connection into an error instead of a SIGPIPE, which by default would
// end the process.
void fake_network_device::write_client(const std::string& bytes) {
    if (client_fd_ >= 0) {
        ::send(client_fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    }
}

void fake_network_device::send_unsolicited(const std::string& bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    write_client(bytes);
}

// The shutdown ends the connection at once, while run closes the descriptor at the start of its
// next round. The unfinished request is thrown away so that it cannot run into the next client's
// first one.
void fake_network_device::drop_connection() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (client_fd_ >= 0) {
        ::shutdown(client_fd_, SHUT_RDWR);
        dropped_fds_.push_back(client_fd_);
        client_fd_ = -1;
        partial_.clear();
    }
}

std::vector<std::string> fake_network_device::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

std::size_t fake_network_device::request_count() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_.size();
}

bool fake_network_device::wait_for_requests(std::size_t n, std::chrono::milliseconds limit) const {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        if (request_count() >= n) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

void fake_network_device::handle_request(const std::string& request) {
    // The responder is copied and called without the lock, so it may sleep or call this device's
    // own methods, which would otherwise block on the non-recursive mutex.
    responder r;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(request);
        r = responder_;
    }
    const auto chunks = r ? r(request) : std::vector<reply_chunk>{};
    for (const auto& c : chunks) {
        if (c.delay.count() > 0) {
            std::this_thread::sleep_for(c.delay);
        }
        // Taken anew for each chunk: the client may have been dropped during the delay, and then
        // write_client does nothing.
        std::lock_guard<std::mutex> lock(mutex_);
        write_client(c.bytes);
    }
}

void fake_network_device::run() {
    while (!stop_) {
        int client;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            for (int fd : dropped_fds_) {
                ::close(fd);
            }
            dropped_fds_.clear();
            // A snapshot, as a test thread may drop this client while poll waits. The number stays
            // open until this thread closes it, so it cannot be reused meanwhile.
            client = client_fd_;
        }
        pollfd fds[3] = {{listen_fd_, POLLIN, 0}, {udp_fd_, POLLIN, 0}, {client, POLLIN, 0}};
        // Without a client only the first two entries count. The 10 ms limit also bounds how long
        // a stop, or a dropped descriptor waiting to be closed, goes unnoticed here.
        const int ready = ::poll(fds, client >= 0 ? 3 : 2, 10);
        if (ready <= 0) {
            continue;
        }
        if (fds[0].revents & POLLIN) {
            const int fd = ::accept(listen_fd_, nullptr, nullptr);
            if (fd >= 0 && refusing_) {
                ::close(fd);
            } else if (fd >= 0) {
                std::lock_guard<std::mutex> lock(mutex_);
                if (client_fd_ >= 0) {
                    ::close(client_fd_);
                }
                client_fd_ = fd;
                partial_.clear();
                accepted_++;
            }
        }
        if (fds[1].revents & POLLIN) {
            char buf[128];
            sockaddr_in from{};
            socklen_t len = sizeof from;
            const ssize_t n = ::recvfrom(udp_fd_, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &len);
            // Only loopback senders are answered, so nothing ever leaves the machine.
            if (n == 64 && std::memcmp(buf, "PQOR", 4) == 0 && buf[6] == 1 &&
                (ntohl(from.sin_addr.s_addr) >> 24) == 127) {
                queries_++;
                const std::string a = announcement(identity(), tcp_port_);
                ::sendto(udp_fd_, a.data(), a.size(), 0, reinterpret_cast<sockaddr*>(&from), len);
            }
        }
        if (client >= 0 && (fds[2].revents & (POLLIN | POLLHUP | POLLERR))) {
            char buf[4096];
            const ssize_t n = ::recv(client, buf, sizeof buf, MSG_DONTWAIT);
            std::vector<std::string> complete;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (client != client_fd_) {
                    continue;  // dropped meanwhile
                }
                if (n <= 0) {
                    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
                        ::close(client_fd_);
                        client_fd_ = -1;
                    }
                    continue;
                }
                partial_.append(buf, static_cast<std::size_t>(n));
                std::size_t pos;
                // A read may hold several requests or part of one: "PWR?;VO" completes "PWR?" and
                // keeps "VO" until the rest arrives.
                while ((pos = partial_.find(';')) != std::string::npos) {
                    complete.push_back(partial_.substr(0, pos));
                    partial_.erase(0, pos + 1);
                }
            }
            for (const auto& request : complete) {
                handle_request(request);
            }
        }
    }
}

// The port is known to be free only at the moment of the close; another socket may take it
// afterwards.
std::uint16_t free_udp_port() {
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a = loopback(0);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    const std::uint16_t port = bound_port(fd);
    ::close(fd);
    return port;
}

full_backlog_listener::full_backlog_listener() {
    listen_fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a = loopback(0);
    ::bind(listen_fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(listen_fd_, 0);
    port_ = bound_port(listen_fd_);
    const sockaddr_in to = loopback(port_);
    // Connect until one attempt stays pending: the accept queue is then full and the next
    // attempt waits as well.
    for (int i = 0; i < 16 && !saturated_; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL, 0) | O_NONBLOCK);
        // Kept open until the destructor, so that the connections go on filling the queue, which
        // nothing here ever accepts from.
        fillers_.push_back(fd);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0) {
            continue;
        }
        pollfd p{fd, POLLOUT, 0};
        // No event in 200 ms means the connect is still pending. A connect that finishes reports
        // POLLOUT and the loop goes on, for at most 16 sockets.
        if (::poll(&p, 1, 200) == 0) {
            saturated_ = true;
        }
    }
}

full_backlog_listener::~full_backlog_listener() {
    for (int fd : fillers_) {
        ::close(fd);
    }
    ::close(listen_fd_);
}

}  // namespace qor::test
