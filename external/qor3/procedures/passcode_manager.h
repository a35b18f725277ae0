#pragma once
// The commands that unlock a device with its passcode: sent once when the user enters it, and
// again before the start commands on every reconnect of the connection. The accepted passcode
// stays in memory for that, and nowhere else; its commands are sensitive, so it never reaches
// the log.

#include <memory>
#include <string>

#include "device/command_generator.h"
#include "device/target_property.h"

namespace qor {

class passcode_manager : public command_generator {
public:
    explicit passcode_manager(std::shared_ptr<target_property> property) : property(std::move(property)) {}
    ~passcode_manager() override = default;

    std::size_t approxCount() override { return commands ? commands->approxCount() : 0; }
    std::size_t approxPos() override { return commands ? commands->approxPos() : 0; }
    bool hasMore() override { return commands && commands->hasMore(); }
    command* pop() override { return commands ? commands->pop() : nullptr; }
    void restart() override {
        if (commands) {
            commands->restart();
        }
    }

    // The commands become the unlock request for this passcode. A passcode that could inject a
    // command (';', '?', NUL, CR, LF or another control character) is refused: it returns false
    // and the previous commands are dropped, so nothing is sent for it.
    bool set_passcode(const std::string& passcode);

    std::shared_ptr<target_property> property;
    std::unique_ptr<command_generator> commands;
};

}  // namespace qor
