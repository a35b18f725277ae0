#pragma once
// A device profile for tests of the automatic phase adjust, with an automatic phase manager (and
// optionally a level manager) whose command sequences are single text commands that a scripted
// connection sees by name:
//   "ENTER" / "LEAVE"                  taking and giving back exclusive control
//   "UPLOADED?;"                       the uploaded-correction query; the reply "UPLOADED1;"
//                                      says a correction is stored ("UPLOADED0;" none)
//   "STEP <speaker> <phase> <mains>"   the phase of the adjusted speaker and the sweeps on it and
//                                      the comma-separated main speakers; "STEP None" stops them
//   "LEVEL <dB>"                       the sweep level
// A test makes a sequence fail by letting the connection throw on its text.

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "device/auto_managers.h"
#include "support/profiles/scripted_quick_profile.h"
#include "support/profiles/stand_in_profile.h"

namespace qor::test {

// A query whose reply sets a flag: "<code>1" sets it, "<code>0" leaves it.
class flag_query : public command {
public:
    flag_query(std::string code, bool& flag) : code_(std::move(code)), query_(code_ + "?;"), flag_(flag) {}
    command_request setter() override { return {}; }
    command_request getter() override { return {query_, std::chrono::milliseconds(0), true}; }
    VSR verify_setter(std::string_view) override { return VSR::accepted; }
    VGR verify_getter(std::string_view reply) override {
        if (reply == code_ + "1") {
            flag_ = true;
            return VGR::done;
        }
        return reply == code_ + "0" ? VGR::done : VGR::unrelated;
    }
    std::string_view result_value() override { return {}; }
    std::string_view description() override { return query_; }

private:
    std::string code_;
    std::string query_;
    bool& flag_;
};

class single_command_generator : public command_generator {
public:
    explicit single_command_generator(std::unique_ptr<command> c) : command_(std::move(c)) {}
    std::size_t approxCount() override { return 1; }
    std::size_t approxPos() override { return done_ ? 1 : 0; }
    bool hasMore() override { return !done_; }
    command* pop() override {
        done_ = true;
        return command_.get();
    }
    void restart() override { done_ = false; }

private:
    std::unique_ptr<command> command_;
    bool done_ = false;
};

inline std::string phase_text(double phase) { return fmt::format("{:g}", phase); }

class scripted_phase_manager : public auto_phase_manager {
public:
    std::vector<auto_phase::item> items(measurement_context const&,
                                        auto_phase::customizations_map const& customizations) const override {
        std::lock_guard lock(mutex);
        seen_customizations = &customizations;
        return list;
    }
    std::unique_ptr<command_generator> step_commands(auto_phase::measurement const& m) const override {
        if (m.speaker == basic_speaker::not_a_speaker()) {
            return text_commands("STEP None");
        }
        std::string mains;
        for (auto const* s : m.speakers) {
            mains += (mains.empty() ? "" : ",") + std::string(s->name());
        }
        return text_commands(fmt::format("STEP {} {} {}", m.speaker->name(), phase_text(m.phase), mains));
    }
    std::unique_ptr<command_generator> uploaded_check_commands(measurement_context const&,
                                                               bool& uploaded) const override {
        return std::make_unique<single_command_generator>(std::make_unique<flag_query>("UPLOADED", uploaded));
    }

    std::vector<auto_phase::item> list;
    mutable std::mutex mutex;
    mutable auto_phase::customizations_map const* seen_customizations = nullptr;
};

// Accepts sweep levels down to `lowest` dB; a lower level is raised to it.
class scripted_level_manager : public auto_level_manager {
public:
    explicit scripted_level_manager(double lowest) : lowest_(lowest) {}
    std::unique_ptr<command_generator> chirp_level_commands(double const& level) const override {
        return text_commands("LEVEL " + phase_text(level));
    }
    std::unique_ptr<command_generator> set_chirp_level(double& level) const override {
        level = std::max(level, lowest_);
        return chirp_level_commands(level);
    }
    std::unique_ptr<command_generator> chirp_level_check(double&) const override { return text_commands("LEVEL?"); }

private:
    double lowest_;
};

class scripted_phase_profile : public stand_in_profile {
public:
    scripted_phase_profile() : stand_in_profile(Brand{}, "SCRIPTED_PHASE", "Scripted phase") {}

    generator exclusive_control_commands(bool enter, bool, measurement_context const*) const override {
        return text_commands(enter ? "ENTER" : "LEAVE");
    }
    auto_phase_manager const* lookup_auto_phase_manager() const override {
        return has_phase_manager ? &phase_manager : nullptr;
    }
    std::unique_ptr<auto_level_manager> get_auto_level_manager(measurement_context const&) const override {
        if (!has_level_manager) return nullptr;
        return std::make_unique<scripted_level_manager>(lowest_level);
    }

    scripted_phase_manager phase_manager;
    bool has_phase_manager = true;
    bool has_level_manager = false;
    double lowest_level = -100.0;
};

}  // namespace qor::test
