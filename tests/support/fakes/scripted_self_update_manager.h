#pragma once
// A network self-update manager for connection tests, and the device side that answers it, over
// a small command set of its own:
//   "SUS?"      -> "SUS<0|1>"                              self-update supported
//   "SUC<0|1>"  -> echo                                    look for new firmware (the prompt flag)
//   "SUI?"      -> "SUI<0|1>,<current>,<offered>"          what the look found
//   "SUD<n>"    -> echo                                    one step of the download and install
// The manager's commands write into the manager, so it outlives its generators (as the real one
// must). The device also answers "IDS?" with its version, and after the last install step it
// runs the offered version (or `installs_as`, for a device that installs something else).

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "device/basic_command_generator.h"
#include "device/command_parser_impl.h"
#include "device/self_update_firmware_manager.h"
#include "support/fakes/scripted_connection.h"

namespace qor::test {

class scripted_self_update_manager : public self_update_firmware_manager {
public:
    explicit scripted_self_update_manager(std::size_t install_steps) : steps_(install_steps) {}

    std::unique_ptr<command_generator> get_verify_supports_self_update() override {
        auto g = std::make_unique<basic_pcommand_generator>();
        g->append_command(std::make_unique<command_parser>(command_parser::selection_parser(supported_),
                                                           basic_command::validate_mode::getter_only,
                                                           "self-update support", "SUS"));
        return g;
    }
    bool supports_self_update() const override { return supported_; }

    std::unique_ptr<command_generator> get_check_for_update_commands(bool prompt) override {
        auto g = std::make_unique<basic_pcommand_generator>();
        g->append_command(std::make_unique<basic_command>(basic_command::validate_mode::setter_only,
                                                          "look for an update", prompt ? "SUC1" : "SUC0", "",
                                                          set_only));
        g->append_command(std::make_unique<command_parser>(
            [this](std::string_view text) { return parse_info(text); }, basic_command::validate_mode::getter_only,
            "update information", "SUI"));
        return g;
    }
    self_update_version_info get_version_info() const override { return info_; }

    std::unique_ptr<command_generator> get_download_and_install_commands() override {
        auto g = std::make_unique<basic_command_generator>();
        for (std::size_t i = 0; i < steps_; ++i) {
            const std::string code = fmt::format("SUD{}", i);
            g->emplace_command(basic_command::validate_mode::setter_only, "download and install", code, "", set_only);
        }
        return g;
    }

private:
    bool parse_info(std::string_view text) {
        const auto first = text.find(',');
        const auto second = first == std::string_view::npos ? first : text.find(',', first + 1);
        if (second == std::string_view::npos || first != 1) {
            return false;
        }
        info_.is_new_update = text[0] == '1';
        return reply_parsing::parse_version_whole(text.substr(first + 1, second - first - 1), info_.current_version) &&
               reply_parsing::parse_version_whole(text.substr(second + 1), info_.new_version);
    }

    std::size_t steps_;
    bool supported_ = false;
    self_update_version_info info_;
};

// The device side. Thread-safe: the attempt's thread answers while the test reads.
struct self_updating_device {
    std::mutex m;
    bool supported = true;
    std::string version = "1.2.0";
    std::string offered = "1.3.0";  // empty: no update available
    std::string installs_as;        // what the install leaves running; empty: the offered version
    std::size_t install_steps = 40;
    std::vector<std::string> requests;  // every request, without its ';'
    // Called once the last install step has been answered (the device goes to restart).
    std::function<void()> on_installed;

    std::vector<std::string> answer(std::string_view sent) {
        std::function<void()> installed;
        std::vector<std::string> reply;
        {
            std::lock_guard<std::mutex> lock(m);
            const std::string request = without_terminator(sent);
            requests.push_back(request);
            if (request == "IDS?") {
                reply = {"IDS" + version + ";"};
            } else if (request == "SUS?") {
                reply = {supported ? "SUS1;" : "SUS0;"};
            } else if (request == "SUI?") {
                reply = {fmt::format("SUI{},{},{};", offered.empty() ? 0 : 1, version,
                                     offered.empty() ? version : offered)};
            } else {
                if (request == fmt::format("SUD{}", install_steps - 1)) {
                    version = installs_as.empty() ? offered : installs_as;
                    installed = on_installed;
                }
                reply = {request + ";"};
            }
        }
        if (installed) installed();
        return reply;
    }
    std::size_t count(std::string_view prefix) {
        std::lock_guard<std::mutex> lock(m);
        std::size_t n = 0;
        for (const auto& r : requests) n += r.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
    std::string current_version() {
        std::lock_guard<std::mutex> lock(m);
        return version;
    }
};

}  // namespace qor::test
