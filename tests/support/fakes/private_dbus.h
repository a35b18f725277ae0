#pragma once
// A private D-Bus daemon for one test: started on construction, stopped on destruction.

#include <sys/types.h>

#include <string>

namespace qor::test {

class private_dbus {
public:
    private_dbus();
    ~private_dbus();
    private_dbus(const private_dbus&) = delete;
    private_dbus& operator=(const private_dbus&) = delete;

    const std::string& address() const { return address_; }

private:
    pid_t pid_ = -1;
    std::string address_;
};

}  // namespace qor::test
