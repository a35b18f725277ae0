/*
 * Runs the UDP side of network discovery and opens TCP connections to the devices found. One
 * socket both broadcasts the query and receives the announcements, so replies sent to the query's
 * source port arrive where check_once reads. The socket is opened on construction, dropped by
 * suspend or after certain failures, and reopened on demand through socket(). Nothing here repeats
 * a query or drains the queue: the caller has to call send_discovery and check_once repeatedly.
 */
#include "pals/common/discovery_and_connection/network_device_finder.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "pals/common/discovery_and_connection/bsd_socket_log.h"
#include "pals/common/discovery_and_connection/ndevice_descriptor.h"
#include "pals/common/discovery_and_connection/network_device_connection.h"

namespace qor::mini_pals::discovery_and_connection {

namespace {
qor::mini_pals::logging::LocalLogger LOG_BSD("BSD_SOCKET");

// The name is passed on to the exception, so an error tells whether the bind or the broadcast
// address was malformed.
sockaddr_in ipv4_address(const std::string& text, std::uint16_t port, const char* name) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    if (inet_aton(text.c_str(), &a.sin_addr) == 0) {
        throw dc_exception("Invalid IPv4 address", name);
    }
    return a;
}
}  // namespace

qor::mini_pals::logging::LocalLogger& bsd_socket_logger() { return LOG_BSD; }

// Owns the UDP socket. Once constructed it is bound, non-blocking and allowed to broadcast; any
// failed step on the way throws instead.
struct network_device_finder::udp_socket {
    int fd = -1;

    explicit udp_socket(const network_discovery_config& config) {
        fd = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
        if (fd < 0) {
            throw errno_exception(errno, "socket");
        }
        try {
            int one = 1;
            // Without this option Linux refuses a send to a broadcast address.
            if (::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &one, sizeof one) != 0) {
                throw errno_exception(errno, "setsockopt");
            }
            // Linux has no per-socket SIGPIPE option; datagram sends cannot raise it anyway.
            const sockaddr_in local = ipv4_address(config.bind_address, config.bind_port, "bind");
            if (::bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
                throw errno_exception(errno, "bind");
            }
            const int flags = ::fcntl(fd, F_GETFL, 0);
            if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0) {
                throw errno_exception(errno, "fcntl");
            }
        } catch (...) {
            ::close(fd);
            // The destructor does not run when a constructor throws, so the socket has to be
            // closed in this handler.
            fd = -1;
            throw;
        }
    }
    ~udp_socket() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    udp_socket(const udp_socket&) = delete;
    udp_socket& operator=(const udp_socket&) = delete;

    int checked() const {
        if (fd < 0) {
            throw dc_exception("bad socket", "Socket::check");
        }
        return fd;
    }
};

// The socket is built from the member config_, not from the moved parameter; this relies on
// config_ being declared before socket_.
network_device_finder::network_device_finder(std::size_t finder_index, network_discovery_config config)
    : finder_index_(finder_index), config_(std::move(config)), socket_(std::make_unique<udp_socket>(config_)) {}

network_device_finder::~network_device_finder() = default;

// The one place that reopens a dropped socket. It can throw, so both callers invoke it inside
// their try blocks.
network_device_finder::udp_socket& network_device_finder::socket() {
    if (!socket_) {
        socket_ = std::make_unique<udp_socket>(config_);
    }
    return *socket_;
}

// Asks the system rather than the configuration, because binding to port 0 lets the system choose
// the port. A failed query also gives 0.
std::uint16_t network_device_finder::local_port() const {
    if (!socket_ || socket_->fd < 0) {
        return 0;
    }
    sockaddr_in a{};
    socklen_t len = sizeof a;
    if (::getsockname(socket_->fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
        return 0;
    }
    return ntohs(a.sin_port);
}

// Datagrams still queued in the socket are lost with it.
void network_device_finder::suspend() { socket_.reset(); }

void network_device_finder::send_discovery() {
    try {
        const int fd = socket().checked();
        const ndevice_descriptor_t query = ndevice_descriptor_t::makeAnnouncePacket();
        const sockaddr_in to = ipv4_address(config_.broadcast_address, config_.broadcast_port, "sendto");
        const ssize_t sent = ::sendto(fd, &query, sizeof query, MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&to),
                                      sizeof to);
        // Covers the error result -1 as well as a short count.
        if (sent != static_cast<ssize_t>(sizeof query)) {
            // Saved before logging, as the log call may overwrite errno.
            const int error = errno;
            QOR_LOG_ERROR(LOG_BSD, "Failed to send broadcast message, expected to send {} bytes, actually sent {}",
                          sizeof query, sent);
            throw errno_exception(error, "sendto");
        }
    } catch (const dc_exception& e) {
        QOR_LOG_ERROR(LOG_BSD, "Discovery query not sent ({}: {}); the socket is reopened next time", e.name,
                      e.what());
        // Leaves socket_ empty, so the next call starts with a newly bound socket.
        socket_.reset();
    }
}

// Takes at most one datagram. False can mean that nothing was waiting or that a datagram was
// discarded, so it does not prove the queue empty. The descriptor in out is written only when a
// valid announcement was converted.
bool network_device_finder::check_once(hdevice_descriptor_t& out) {
    try {
        const int fd = socket().checked();
        ndevice_descriptor_t record;
        sockaddr_in from{};
        socklen_t from_len = sizeof from;
        const ssize_t got =
            ::recvfrom(fd, &record, sizeof record, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &from_len);
        // Covers an empty queue and receive errors alike; the socket is kept in both cases.
        if (got == -1) {
            return false;
        }
        if (got != static_cast<ssize_t>(sizeof record)) {
            QOR_LOG_ERROR(LOG_BSD, "Failed to receive from broadcast socket, expect > 0 bytes, got {}", got);
            return false;
        }
        // The longest dotted IPv4 text has 15 characters, plus the NUL.
        char address[20];
        if (::inet_ntop(AF_INET, &from.sin_addr, address, sizeof address) == nullptr) {
            QOR_LOG_ERROR(LOG_BSD, "Failed to convert the IP address to a string");
            return false;
        }
        // Foreign datagrams of the right size and this program's own query (request flag 1) are
        // dropped here without a log entry.
        if (!record.isValidInfo()) {
            return false;
        }
        // The address is the datagram's sender, as the record itself has no address field; the TCP
        // port does come from the record.
        out = record.ntoh(address, finder_index_);
        return true;
    } catch (const dc_exception&) {
        socket_.reset();
        return false;
    }
}

// Uses only the descriptor, so it works while the UDP socket is suspended. The call waits until
// the TCP connect has succeeded or failed.
std::shared_ptr<device_connection> network_device_finder::connect(hdevice_descriptor_t const& d,
                                                                  device_connection_interruption_hook& hook) {
    return std::make_shared<network_device_connection>(d, hook);
}

}  // namespace qor::mini_pals::discovery_and_connection
