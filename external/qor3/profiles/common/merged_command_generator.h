#pragma once
// The update of a speaker pair in one run through the connected speaker: its commands up to its
// last one (the one that makes it reboot), then the partner's whole update, then that last one,
// so that the connection the partner is reached through stays up until the partner is done.

#include <cstddef>
#include <memory>
#include <utility>

#include "device/base_firmware_manager.h"
#include "device/command_generator.h"

namespace qor {

// Runs every command of `first` but its last, then all of `second`, then that last one.
class merged_command_generator : public command_generator {
public:
    merged_command_generator(std::unique_ptr<command_generator> first, std::unique_ptr<command_generator> second)
        : first(std::move(first)), second(std::move(second)) {}
    // Destroys the second before the first.
    ~merged_command_generator() override;

    std::size_t approxCount() override { return first->approxCount() + second->approxCount(); }
    std::size_t approxPos() override { return first->approxPos() + second->approxPos(); }
    bool hasMore() override { return first->hasMore() || second->hasMore(); }
    // Null once both are exhausted.
    command* pop() override;
    void restart() override {
        first->restart();
        second->restart();
    }

    std::unique_ptr<command_generator> first;
    std::unique_ptr<command_generator> second;
};

// `build(first)` alone without a `second` manager; with one, `build(first)` merged with
// `build(*second)` (built in that order).
template <class Build>
std::unique_ptr<command_generator> merged_update_commands(base_firmware_manager const& first,
                                                          base_firmware_manager const* second, Build build) {
    std::unique_ptr<command_generator> commands = build(first);
    if (second == nullptr) {
        return commands;
    }
    auto partner_commands = build(*second);
    return std::make_unique<merged_command_generator>(std::move(commands), std::move(partner_commands));
}

}  // namespace qor
