/*
 * Forks a dbus-daemon with its standard output on a pipe, takes the bus address from the first
 * line it prints, and stops it in the destructor.
 */
#include "support/fakes/private_dbus.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace qor::test {

private_dbus::private_dbus() {
    int fds[2];
    if (::pipe(fds) != 0) {
        throw std::runtime_error("pipe failed");
    }
    pid_ = ::fork();
    if (pid_ < 0) {
        throw std::runtime_error("fork failed");
    }
    if (pid_ == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        ::close(fds[0]);
        ::close(fds[1]);
        ::execl("/usr/bin/dbus-daemon", "dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1",
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    char c;
    // The parent's write end is closed by now, so a child that exits without printing gives end of
    // file and an empty address, not an endless wait.
    while (::read(fds[0], &c, 1) == 1 && c != '\n') {
        address_ += c;
    }
    ::close(fds[0]);
    if (address_.empty()) {
        throw std::runtime_error("dbus-daemon did not start");
    }
}

private_dbus::~private_dbus() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
}

}  // namespace qor::test
