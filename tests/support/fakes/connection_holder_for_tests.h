#pragma once
// A connection holder over any device connection, as the procedures find it once connected:
// a profile, the engine over the connection (on the given clock) and the dispatcher for the
// callbacks.

#include <memory>

#include "device/connection_helper.h"
#include "procedures/connection_holder.h"

namespace qor::test {

inline std::shared_ptr<connection_holder> make_holder(
    dispatcher_t* dispatcher, const target_profile* profile,
    std::shared_ptr<mini_pals::discovery_and_connection::device_connection> connection,
    std::shared_ptr<engine_clock> clock = nullptr) {
    auto holder = std::make_shared<connection_holder>();
    holder->dispatcher = dispatcher;
    holder->profile = profile;
    holder->engine = std::make_unique<connection_helper>(std::move(connection), std::move(clock));
    return holder;
}

}  // namespace qor::test
