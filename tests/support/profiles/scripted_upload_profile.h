#pragma once
// A device profile for the upload and erase procedures' tests, whose commands a scripted
// connection answers by text:
//   "CTRL1" / "CTRL0"      taking and giving back exclusive control
//   "QORPNM<n><name>"      each profile's name, n counting from 1 in the names' order
//   "BLK<i>"               the correction's blocks, i from 1
//   "QORNAM<name>"         the correction's name
//   "ERS<i>"               the erase's commands, i from 1
// The names go into the commands with only blank and length filtering, as the least careful
// family does, so a test sees whatever the procedure hands over. The profile keeps what it was
// given and can be told to throw from upload_commands.

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "device/basic_command_generator.h"
#include "device/upload_arguments.h"
#include "support/profiles/stand_in_profile.h"

namespace qor::test {

class scripted_upload_profile : public stand_in_profile {
public:
    using mode = basic_command::validate_mode;

    scripted_upload_profile() : stand_in_profile(Brand::HOLMUND, "UPL", "Upload test") {}

    generator exclusive_control_commands(bool enter, bool, measurement_context const* context) const override {
        {
            std::lock_guard lock(mutex_);
            control_contexts_.push_back(context);
        }
        auto g = std::make_unique<basic_command_generator>();
        g->emplace_command(mode::both, enter ? "Acquiring exclusive control..." : "Releasing exclusive control...",
                           "CTRL", enter ? "1" : "0");
        return g;
    }

    generator upload_commands(std::string name, measurement_context const*, upload_arguments const& results) const override {
        std::vector<std::string> names;
        for (auto const& [profile, profile_name] : results.profile_names) {
            (void)profile;
            names.push_back(profile_name);
        }
        {
            std::lock_guard lock(mutex_);
            upload_names_.push_back(name);
            profile_names_.push_back(names);
            if (!failure_.empty()) {
                throw std::runtime_error(failure_);
            }
        }
        auto g = std::make_unique<basic_command_generator>();
        for (std::size_t i = 0; i < names.size(); ++i) {
            g->emplace_command(mode::both, "profile name", fmt::format("QORPNM{}", i + 1), fit(names[i], 9));
        }
        for (int i = 1; i <= blocks; ++i) {
            g->emplace_command(mode::both, fmt::format("block {}", i), "BLK", std::to_string(i));
        }
        g->emplace_command(mode::both, "correction name", "QORNAM", fit(name, 16));
        return g;
    }

    generator erase_commands() const override {
        auto g = std::make_unique<basic_command_generator>();
        for (int i = 1; i <= erase_steps; ++i) {
            g->emplace_command(mode::both, "Erasing QOR", "ERS", std::to_string(i));
        }
        return g;
    }

    // upload_commands throws std::runtime_error with this text when it is not empty.
    void fail_with(std::string text) {
        std::lock_guard lock(mutex_);
        failure_ = std::move(text);
    }
    std::vector<std::string> upload_names() const {
        std::lock_guard lock(mutex_);
        return upload_names_;
    }
    std::vector<std::vector<std::string>> profile_names() const {
        std::lock_guard lock(mutex_);
        return profile_names_;
    }
    std::vector<measurement_context const*> control_contexts() const {
        std::lock_guard lock(mutex_);
        return control_contexts_;
    }

    int blocks = 4;
    int erase_steps = 1;

private:
    // Blanks go when the text is too long, then it is cut; nothing else is looked at.
    static std::string fit(std::string text, std::size_t max) {
        if (text.size() > max) {
            text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
            if (text.size() > max) text.resize(max);
        }
        return text;
    }

    mutable std::mutex mutex_;
    mutable std::vector<std::string> upload_names_;
    mutable std::vector<std::vector<std::string>> profile_names_;
    mutable std::vector<measurement_context const*> control_contexts_;
    std::string failure_;
};

}  // namespace qor::test
