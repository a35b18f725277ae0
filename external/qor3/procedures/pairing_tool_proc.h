#pragma once
// Looks at and changes the pairing set-up of a wireless speaker (its name, which side of the
// pair it plays, whether it is paired) and plays its identification tone. The device's pairing
// manager hands out the commands; this procedure runs them and turns the set-up into rows.

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "procedures/async_proc.h"
#include "procedures/connection_holder.h"
#include "procedures/te_speaker_room.h"

namespace qor {

// How the wait before a reconnect sleeps; tests scale it down.
struct pairing_tool_timing {
    std::function<void(std::chrono::milliseconds)> sleep = [](std::chrono::milliseconds d) {
        std::this_thread::sleep_for(d);
    };
};

class pairing_tool_proc : public async_resumable {
public:
    enum err_t : int { step_failed = 0, operation_failed = 1 };
    using rooms_callback = std::function<void(std::vector<te_speaker_room>)>;

    // Reads the speaker's set-up; rows go to on_rooms.
    virtual void customize(rooms_callback on_rooms) = 0;
    // Writes the name and type the rows hold now, then reads the set-up back.
    virtual void set_name_and_type(rooms_callback on_rooms) = 0;
    virtual void play_id_tone(std::function<void()> on_tone_done) = 0;

    static std::unique_ptr<pairing_tool_proc> build_pairing_tool_proc(std::shared_ptr<connection_holder> holder,
                                                                       std::function<void(err_t)> on_error,
                                                                       std::function<void()> on_canceled,
                                                                       pairing_tool_timing timing = {});
};

}  // namespace qor
