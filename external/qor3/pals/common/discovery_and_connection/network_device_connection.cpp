/*
 * Carries bytes to a device over a non-blocking TCP socket, with poll and short sleeps supplying
 * the waits. The context owns the socket together with the descriptor it was opened from, and fd
 * -1 means closed. Sending and reading first go through checked(), which refuses a closed socket.
 * While a connect is pending, a cancel action registered with the hook can end the wait through a
 * pipe. Reconnecting replaces the whole context.
 */
#include "pals/common/discovery_and_connection/network_device_connection.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include <fmt/format.h>

namespace qor::mini_pals::discovery_and_connection {

namespace {

using steady = std::chrono::steady_clock;

// The pipe through which a cancel action wakes a pending connect. Shared with the action, so
// an action fired late (after the connect returned) finds the state still alive and does
// nothing harmful; every end is closed once, under the mutex.
struct cancel_pipe {
    // Guards both ends, since the cancel action may run on another thread while open_tcp is
    // closing the pipe.
    std::mutex mutex;
    int read_end = -1;
    int write_end = -1;

    cancel_pipe() {
        int fds[2];
        if (::pipe(fds) != 0) {
            throw errno_exception(errno, "pipe");
        }
        read_end = fds[0];
        write_end = fds[1];
    }
    ~cancel_pipe() { close_both(); }

    // Closing the write end is the wake-up signal: the read end then reports a hang-up to poll,
    // with no byte written. A second call finds -1 and does nothing, so a descriptor number reused
    // elsewhere is not closed by mistake.
    void close_write() {
        std::lock_guard<std::mutex> lock(mutex);
        if (write_end >= 0) {
            ::close(write_end);
            write_end = -1;
        }
    }
    void close_both() {
        std::lock_guard<std::mutex> lock(mutex);
        for (int* fd : {&read_end, &write_end}) {
            if (*fd >= 0) {
                ::close(*fd);
                *fd = -1;
            }
        }
    }
};

// Returns a connected socket that the caller must close, or throws after closing it here. The path
// has to be a numeric IPv4 address, as no name lookup is done.
int open_tcp(hdevice_descriptor_t const& d, device_connection_interruption_hook& hook) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    errno = 0;
    if (::inet_aton(d.path.c_str(), &address.sin_addr) == 0) {
        // inet_aton leaves errno alone; give a readable text rather than "Success".
        throw dc_exception(errno != 0 ? std::strerror(errno) : "Invalid argument", "inet_aton");
    }
    address.sin_port = htons(d.port);

    const int fd = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (fd < 0) {
        throw errno_exception(errno, "socket");
    }
    try {
        // SIGPIPE is suppressed per send with MSG_NOSIGNAL; Linux has no socket option for it.
        const int flags = ::fcntl(fd, F_GETFL, 0);
        // Non-blocking mode makes connect return at once with EINPROGRESS, so the wait can happen
        // in poll where a cancel can reach it. The mode stays on afterwards, which is why
        // sendBytes has to handle EAGAIN.
        if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0) {
            throw errno_exception(errno, "fcntl");
        }
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            return fd;
        }
        if (errno != EINPROGRESS) {
            throw errno_exception(errno, "connect");
        }
        auto pipe = std::make_shared<cancel_pipe>();
        // The lambda holds its own shared_ptr, so the pipe object outlives this function if the
        // hook still has the action.
        hook.register_cancel([pipe] { pipe->close_write(); });
        // Entry 0 is the cancel pipe and entry 1 the socket, which becomes writable when the
        // connection attempt ends. The timeout passed below is 30 seconds, or 30000 ms.
        pollfd fds[2] = {{pipe->read_end, POLLIN, 0}, {fd, POLLOUT, 0}};
        const int ready = ::poll(fds, 2, static_cast<int>(std::chrono::milliseconds(
                                             network_device_connection::connect_timeout).count()));
        hook.clear_cancel();
        // Any event counts, because the hang-up arrives as POLLHUP although only POLLIN was
        // requested.
        const bool cancelled = ready > 0 && fds[0].revents != 0;
        pipe->close_both();
        // Expiry, a failed poll and a cancel all end in the same exception. A cancel wins even if
        // the socket became ready in the same poll.
        if (ready <= 0 || cancelled) {
            throw dc_exception("timeout while connecting", "connect");
        }
        // A writable socket only says the attempt has ended; its pending error says how.
        int error = 0;
        socklen_t len = sizeof error;
        if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len) != 0) {
            error = errno;
        }
        if (error != 0) {
            throw errno_exception(error, "connect");
        }
        return fd;
    } catch (...) {
        ::close(fd);
        throw;
    }
}

}  // namespace

// Owns the socket and remembers its descriptor, which survives close() so that getInfo and
// reconnect still work. Copying is disabled because two owners would close the same fd.
struct network_device_connection::context {
    hdevice_descriptor_t descriptor;
    int fd = -1;

    context(hdevice_descriptor_t const& d, device_connection_interruption_hook& hook)
        : descriptor(d), fd(open_tcp(d, hook)) {}
    // Creates a closed context, used by reconnect as the state to fall back on.
    explicit context(hdevice_descriptor_t const& d) : descriptor(d) {}
    ~context() { close(); }
    context(const context&) = delete;
    context& operator=(const context&) = delete;

    void close() {
        if (fd >= 0) {
            ::close(fd);
            // Marks the socket closed, so a later close() or the destructor does not close the
            // number again.
            fd = -1;
        }
    }
    int checked() const {
        if (fd < 0) {
            throw dc_exception("bad socket", "Socket::check");
        }
        return fd;
    }
};

network_device_connection::network_device_connection(hdevice_descriptor_t const& d,
                                                     device_connection_interruption_hook& hook)
    : context_(std::make_unique<context>(d, hook)) {}

network_device_connection::~network_device_connection() = default;

hdevice_descriptor_t network_device_connection::getInfo() { return context_->descriptor; }

// Returns length or throws; a partial count is never returned. After an exception some leading
// bytes may already have gone out, so the peer can hold an incomplete request. A length of 0 sends
// nothing, but still needs an open socket.
std::size_t network_device_connection::sendBytes(void const* data, std::size_t length) {
    const int fd = context_->checked();
    const auto start = steady::now();
    const auto* bytes = static_cast<const char*>(data);
    std::size_t sent = 0;
    // A short send is not a failure: the remainder goes out as the socket takes it, within
    // the same one-second budget as a blocked send.
    while (sent < length) {
        const ssize_t n = ::send(fd, bytes + sent, length - sent, MSG_NOSIGNAL);
        // EAGAIN means the send buffer is full and EINTR that a signal came in between; both lead
        // to another try. Other errors end the send at once.
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
            const int error = errno;
            throw dc_exception(fmt::format("{} ({})", std::strerror(error), error), "send");
        }
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
            continue;
        }
        // The clock is read only after a try that took no bytes, and it runs from the start of the
        // call, not from the last progress.
        if (steady::now() - start > std::chrono::nanoseconds(999'999'999)) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (sent != length) {
        throw dc_exception("number of bytes sent did not match requested count", "send");
    }
    return sent;
}

// Returns 0 when nothing arrives in time, otherwise the bytes at hand, which may be fewer than
// capacity. Callers must therefore join pieces themselves. A capacity of 0 is not usable here,
// since a recv result of 0 is taken as the end of the connection.
std::size_t network_device_connection::readBytes(void* buffer, std::size_t capacity,
                                                 std::chrono::milliseconds timeout) {
    const int fd = context_->checked();
    pollfd p{fd, POLLIN, 0};
    // A negative timeout would make poll wait without limit, so it becomes an immediate check.
    const auto ms = timeout.count() < 0 ? 0 : timeout.count();
    int ready;
    do {
        // A wait interrupted by a signal starts again with the full timeout.
        ready = ::poll(&p, 1, static_cast<int>(ms));
    } while (ready < 0 && errno == EINTR);
    if (ready == 0) {
        return 0;
    }
    if (ready < 0) {
        throw dc_exception("select failed", "select");
    }
    const ssize_t n = ::recv(fd, buffer, capacity, 0);
    if (n < 0) {
        throw dc_exception("recv failed", "recv");
    }
    // After poll reported the socket ready, 0 bytes means the peer has closed its side.
    if (n == 0) {
        throw dc_exception("Peer disconnected", "recv");
    }
    return static_cast<std::size_t>(n);
}

// Tells whether a socket is held, not whether the peer is still there: it stays true after "Peer
// disconnected" until close or reconnect.
bool network_device_connection::is_open() { return context_->fd >= 0; }

void network_device_connection::close(device_connection_interruption_hook&) { context_->close(); }

void network_device_connection::reconnect(device_connection_interruption_hook& hook) {
    // A copy, not a reference, because the context that holds the original is destroyed by the
    // next assignment.
    const hdevice_descriptor_t d = context_->descriptor;
    // The old context goes first, so a failed attempt leaves the connection closed but still
    // knowing its descriptor.
    context_ = std::make_unique<context>(d);
    // The new context is built before the assignment, so if connecting throws, the closed one
    // stays in place.
    context_ = std::make_unique<context>(d, hook);
}

}  // namespace qor::mini_pals::discovery_and_connection
