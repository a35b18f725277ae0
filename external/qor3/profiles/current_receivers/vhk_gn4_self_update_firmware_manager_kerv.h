#pragma once
// The network module of a current-family receiver updates its own firmware from the network;
// this manager only tells it to check, download and install, and follows what it reports. Each
// phase is one generator whose polling commands move its cursor back until the module reports
// the awaited state or the phase's deadline passes. Deadlines are read on the running engine's
// clock. The generators hold a pointer into the manager, so it must outlive them.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "device/basic_command_generator.h"
#include "device/command.h"
#include "device/self_update_firmware_manager.h"
#include "foundation/version.h"

namespace qor {

// Reports the download's progress as the module's own percentage instead of the number of
// commands run.
class faked_percent_complete_pcommand_generator : public basic_pcommand_generator {
public:
    std::size_t approxCount() override { return static_cast<std::size_t>(count); }
    std::size_t approxPos() override { return static_cast<std::size_t>(position); }

    std::uint64_t count = 100;
    std::uint64_t position = 0;
};

class self_update_firmware_manager_kerv : public self_update_firmware_manager {
public:
    // What "FWSTAT" reports. Only the states 1 (checking), 3 (downloading) and 5 (installing)
    // are waited for; anything above 5 is a failed reply.
    enum class update_state : std::int32_t {
        idle = 0,
        checking = 1,
        state_2 = 2,
        downloading = 3,
        state_4 = 4,
        installing = 5,
    };

    struct version_info_kerv {
        using condition = std::function<bool()>;

        bool is_new_update = false;
        version_t current_version{};
        version_t new_version{};
        update_state state = update_state::idle;
        std::int32_t percent_complete = 0;
        std::chrono::steady_clock::time_point start_time{};

        // A poll: fails once `timeout` has passed since start_time, completes when `holds`
        // does, and otherwise sends the generator back to the `n` commands before this one.
        VGR repeat_until(std::size_t n, basic_pcommand_generator& generator, condition const& holds,
                                  std::chrono::milliseconds timeout) const;
        condition condition_state_is(update_state s) const;
        // Holds at the first poll after the state has been seen equal to `s` and then differs.
        condition condition_state_is_then_not(update_state s) const;
        // Copies the percentage into the generator's progress; holds at exactly 100.
        condition condition_download_complete(faked_percent_complete_pcommand_generator& generator) const;
    };

    explicit self_update_firmware_manager_kerv(version_t minimum) : minimum_version(minimum) {}

    std::unique_ptr<command_generator> get_verify_supports_self_update() override;
    bool supports_self_update() const override;
    std::unique_ptr<command_generator> get_check_for_update_commands(bool prompt) override;
    self_update_version_info get_version_info() const override;
    std::unique_ptr<command_generator> get_download_and_install_commands() override;

    // The last "FTSC" value; 1 until it is read. Self-update is offered only at 0.
    std::int32_t ftsc = 1;
    version_info_kerv version_info;
    version_t minimum_version;
};

}  // namespace qor
