#pragma once
// An ordered sequence of commands that the command engine runs over a connection.

#include <cstddef>

#include "device/command.h"

namespace qor {

class command_generator {
public:
    virtual ~command_generator() = default;

    // The number of commands (an estimate for generators that repeat or skip).
    virtual std::size_t approxCount() = 0;
    // The index of the next command to be popped.
    virtual std::size_t approxPos() = 0;
    virtual bool hasMore() = 0;
    // The next command (valid while the generator lives), and advances.
    virtual command* pop() = 0;
    // Back to the first command.
    virtual void restart() = 0;
};

}  // namespace qor
