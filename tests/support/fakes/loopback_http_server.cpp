/*
 * One acceptor thread takes connections and gives each its own thread, which reads a request,
 * records it, asks the script for an answer, holds that back if told to, and sends it. The script,
 * the recorded requests and the hold counters are shared with the test's thread under mutex_;
 * stop_ is atomic, so the loops can test it without the lock. Stopping goes in order: set the
 * flag, wake the held answers and the acceptor, join the acceptor, then join the connection
 * threads.
 */
#include "support/fakes/loopback_http_server.h"

#include <arpa/inet.h>
#include <cctype>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

namespace qor::test {

namespace {

// A connection thread waiting for bytes looks at stop_ again after this long, which bounds how
// long a silent client can keep the destructor waiting.
constexpr int poll_interval_ms = 20;
// A request head larger than this is not one a test sends.
constexpr std::size_t max_head = 64 * 1024;

std::string lower(std::string s) {
    // The parameter is unsigned char because std::tolower is undefined for negative values other
    // than EOF.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    // Text that is empty or all blanks has to leave here, since substr from npos would throw.
    if (first == std::string::npos) {
        return {};
    }
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

bool send_all(int fd, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // The kernel may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a client
        // that has gone away into an error return; otherwise SIGPIPE could end the whole test
        // process.
        const auto n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

loopback_http_server::loopback_http_server() {
    listen_fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listen_fd_ < 0) {
        throw std::runtime_error("loopback http server: no socket");
    }
    int one = 1;
    ::setsockopt(listen_fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = 0;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The destructor does not run when a constructor throws, so each failure from here on closes
    // the listening socket itself.
    if (::bind(listen_fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listen_fd_, 16) != 0) {
        ::close(listen_fd_);
        throw std::runtime_error("loopback http server: cannot listen on 127.0.0.1");
    }
    // Port 0 let the system choose, so the real port is known only after bind and is read back
    // here.
    socklen_t len = sizeof a;
    ::getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    int pipe_fds[2];
    if (::pipe(pipe_fds) != 0) {
        ::close(listen_fd_);
        throw std::runtime_error("loopback http server: no wake pipe");
    }
    wake_read_ = pipe_fds[0];
    wake_write_ = pipe_fds[1];
    // The default script is in place before the acceptor starts, and the thread starts last
    // because it uses the descriptors set above.
    answer_all(http_answer::status_only(404));
    acceptor_ = std::thread([this] { accept_loop(); });
}

loopback_http_server::~loopback_http_server() {
    {
        // Setting the flag under the mutex keeps a held answer from missing the wake-up between
        // testing its condition and going to sleep.
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    released_.notify_all();
    // The acceptor polls without a timeout, so with no client connecting it is this byte that gets
    // it out of the wait.
    const char byte = 0;
    (void)!::write(wake_write_, &byte, 1);
    acceptor_.join();
    // The acceptor has ended, so nobody adds to the list any more.
    for (auto& t : connections_) {
        t.join();
    }
    ::close(listen_fd_);
    ::close(wake_read_);
    ::close(wake_write_);
}

std::string loopback_http_server::base_address() const { return "http://127.0.0.1:" + std::to_string(port_); }

// A request that has already copied the old script is still answered by it.
void loopback_http_server::set_script(script s) {
    std::lock_guard<std::mutex> lock(mutex_);
    script_ = std::move(s);
}

void loopback_http_server::answer_all(http_answer a) {
    set_script([a](const http_request&) { return a; });
}

void loopback_http_server::answer_targets(std::map<std::string, http_answer> by_target) {
    set_script([by_target = std::move(by_target)](const http_request& r) {
        const auto found = by_target.find(r.target);
        return found == by_target.end() ? http_answer::status_only(404) : found->second;
    });
}

void loopback_http_server::release_held() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A held answer waits for this number to differ from the one noted when its request was
        // recorded: noted at 3, it goes out once the number is 4, while a request recorded at 4
        // waits for 5.
        ++release_generation_;
    }
    released_.notify_all();
}

std::vector<http_request> loopback_http_server::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

std::vector<std::string> loopback_http_server::targets() const {
    std::vector<std::string> t;
    // requests() takes the lock and returns a copy; holding mutex_ here as well would lock it
    // twice in one thread.
    for (const auto& r : requests()) {
        t.push_back(r.target);
    }
    return t;
}

std::size_t loopback_http_server::request_count() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_.size();
}

std::size_t loopback_http_server::held_count() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return held_;
}

bool loopback_http_server::wait_for_requests(std::size_t n, std::chrono::milliseconds limit) const {
    const auto until = std::chrono::steady_clock::now() + limit;
    // The count is tested before the clock, so even a zero limit succeeds when enough requests are
    // already there.
    while (request_count() < n) {
        if (std::chrono::steady_clock::now() > until) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

const char* loopback_http_server::reason_of(int status) {
    switch (status) {
        case 200: return "OK";
        case 204: return "No Content";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 303: return "See Other";
        case 304: return "Not Modified";
        case 305: return "Use Proxy";
        case 307: return "Temporary Redirect";
        case 308: return "Permanent Redirect";
        case 400: return "Bad Request";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        case 503: return "Service Unavailable";
        default: return "Status";
    }
}

void loopback_http_server::accept_loop() {
    while (!stop_) {
        pollfd fds[2] = {{listen_fd_, POLLIN, 0}, {wake_read_, POLLIN, 0}};
        const int ready = ::poll(fds, 2, -1);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        // The wake pipe is looked at before the listening socket, so a client that connects during
        // the stop is not served.
        if (ready < 0 || stop_ || (fds[1].revents & POLLIN) != 0) {
            return;
        }
        if ((fds[0].revents & POLLIN) == 0) {
            continue;
        }
        const int fd = ::accept(listen_fd_, nullptr, nullptr);
        if (fd < 0) {
            continue;
        }
        // Finished threads stay in the list until the destructor joins them. The descriptor
        // belongs to the new thread, which closes it whichever way serve() returns.
        connections_.emplace_back([this, fd] {
            serve(fd);
            ::shutdown(fd, SHUT_RDWR);
            ::close(fd);
        });
    }
}

bool loopback_http_server::read_request(int fd, http_request& request) {
    std::string data;
    std::size_t head_end = std::string::npos;
    std::size_t wanted_body = 0;
    char buffer[4096];
    while (!stop_) {
        // The 4 is the blank line's "\r\n\r\n": with head_end 40 and a body of 5, the request is
        // complete at 49 bytes and the body starts at 44. Testing before the poll matters when the
        // body came along with the head, as no more bytes may follow.
        if (head_end != std::string::npos && data.size() >= head_end + 4 + wanted_body) {
            request.body = data.substr(head_end + 4, wanted_body);
            return true;
        }
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, poll_interval_ms);
        if (ready == 0 || (ready < 0 && errno == EINTR)) {
            continue;
        }
        if (ready < 0) {
            return false;
        }
        const auto n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) {
            return false;
        }
        data.append(buffer, static_cast<std::size_t>(n));
        if (head_end != std::string::npos) {
            continue;
        }
        // Searches everything received so far, so a separator split between two reads is still
        // found.
        head_end = data.find("\r\n\r\n");
        if (head_end == std::string::npos) {
            if (data.size() > max_head) {
                return false;
            }
            continue;
        }
        const std::string head = data.substr(0, head_end);
        std::size_t line_end = head.find("\r\n");
        const std::string first = head.substr(0, line_end);
        const auto sp1 = first.find(' ');
        // For "GET /a HTTP/1.1" the spaces are at 3 and 6, giving a target of 6 - 3 - 1 = 2
        // characters. With no first space the search starts at npos and finds nothing.
        const auto sp2 = first.find(' ', sp1 == std::string::npos ? sp1 : sp1 + 1);
        if (sp1 == std::string::npos || sp2 == std::string::npos) {
            return false;
        }
        request.method = first.substr(0, sp1);
        request.target = first.substr(sp1 + 1, sp2 - sp1 - 1);
        // line_end is the break before the next header. The head was cut ahead of its final line
        // break, so the last header runs to the end of the text and npos ends the loop.
        while (line_end != std::string::npos) {
            const std::size_t start = line_end + 2;
            line_end = head.find("\r\n", start);
            const std::string line = head.substr(start, line_end == std::string::npos ? std::string::npos : line_end - start);
            const auto colon = line.find(':');
            if (colon != std::string::npos) {
                request.headers[lower(trim(line.substr(0, colon)))] = trim(line.substr(colon + 1));
            }
        }
        if (const auto length = request.headers.find("content-length"); length != request.headers.end()) {
            wanted_body = std::stoul(length->second);
        }
    }
    return false;
}

void loopback_http_server::send_answer(int fd, const http_answer& answer) {
    std::string out = "HTTP/1.1 " + std::to_string(answer.status) + " " + reason_of(answer.status) + "\r\n";
    out += "Content-Type: " + answer.content_type + "\r\n";
    out += "Content-Length: " + std::to_string(answer.body.size()) + "\r\n";
    if (!answer.location.empty()) {
        out += "Location: " + answer.location + "\r\n";
    }
    out += "Connection: close\r\n\r\n";
    out += answer.body;
    send_all(fd, out);
}

void loopback_http_server::serve(int fd) {
    http_request request;
    if (!read_request(fd, request)) {
        return;
    }
    script s;
    std::uint64_t generation = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(request);
        s = script_;
        // Noted in the same locked step that records the request, so a test that sees the request
        // counted and then releases also frees an answer that has not begun to wait.
        generation = release_generation_;
    }
    // Runs without the lock, so a script may call the server's own methods, such as
    // request_count().
    const http_answer answer = s ? s(request) : http_answer::status_only(404);
    if (answer.held || answer.stall) {
        std::unique_lock<std::mutex> lock(mutex_);
        ++held_;
        // A stalled answer ignores releases and leaves only when the server stops; then nothing is
        // sent.
        released_.wait(lock, [&] { return stop_ || (!answer.stall && release_generation_ != generation); });
        --held_;
        if (stop_) {
            return;
        }
    }
    send_answer(fd, answer);
}

}  // namespace qor::test
