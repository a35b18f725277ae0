#pragma once
// A device profile for quick-measurement tests whose command sequences are single text commands
// that a scripted connection sees by name:
//   "PRE"             the pre-quick-measurement queries
//   "LEAVE"           leaving measuring (exclusive control released)
//   "SETUP 0|1"       opening a measuring run, with processing off or on
//   "SWEEP <speaker>" the sweeps on a speaker; "SWEEP None" stops them
//   "TEARDOWN 0|1"    closing the run
// A test makes a sequence fail by letting the connection throw on its text.

#include <nlohmann/json.hpp>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "device/command.h"
#include "device/command_generator.h"
#include "device/quick_measurement_context.h"
#include "support/profiles/stand_in_profile.h"

namespace qor::test {

// Sends its text and expects no reply.
class text_command : public command {
public:
    explicit text_command(std::string text) : text_(std::move(text)) {}
    command_request setter() override { return {text_, std::chrono::milliseconds(0), false}; }
    command_request getter() override { return {}; }
    VSR verify_setter(std::string_view) override { return VSR::accepted; }
    VGR verify_getter(std::string_view) override { return VGR::done; }
    std::string_view result_value() override { return {}; }
    std::string_view description() override { return text_; }

private:
    std::string text_;
};

class text_generator : public command_generator {
public:
    explicit text_generator(std::string text) : command_(std::move(text)) {}
    std::size_t approxCount() override { return 1; }
    std::size_t approxPos() override { return done_ ? 1 : 0; }
    bool hasMore() override { return !done_; }
    command* pop() override {
        done_ = true;
        return &command_;
    }
    void restart() override { done_ = false; }

private:
    text_command command_;
    bool done_ = false;
};

inline std::unique_ptr<command_generator> text_commands(std::string text) {
    return std::make_unique<text_generator>(std::move(text));
}

struct scripted_quick_settings {
    std::vector<speaker_profile const*> profiles;
    std::vector<speaker const*> speakers;
    double chirp_level_offset = 0.0;
    bool correction_valid = false;
};

class scripted_quick_context : public quick_measurement_context {
public:
    explicit scripted_quick_context(scripted_quick_settings s) : settings_(std::move(s)) {}
    std::vector<speaker_profile const*> get_profiles() const override { return settings_.profiles; }
    bool can_apply_correction(speaker_profile const*) const override { return settings_.correction_valid; }
    double get_chirp_level_offset() const override { return settings_.chirp_level_offset; }
    std::vector<speaker const*> get_measured_speakers(speaker_profile const*) const override {
        return settings_.speakers;
    }
    std::unique_ptr<command_generator> start_sweep(speaker const* spkr) const override {
        return text_commands("SWEEP " + std::string(spkr->name()));
    }
    std::unique_ptr<command_generator> set_up(bool enable, speaker_profile const*) const override {
        return text_commands(enable ? "SETUP 1" : "SETUP 0");
    }
    std::unique_ptr<command_generator> tear_down(bool enable, speaker_profile const*) const override {
        return text_commands(enable ? "TEARDOWN 1" : "TEARDOWN 0");
    }

private:
    scripted_quick_settings settings_;
};

class scripted_quick_profile : public stand_in_profile {
public:
    scripted_quick_profile() : stand_in_profile(Brand{}, "SCRIPTED_QUICK", "Scripted quick") {}

    // No context when the family has no quick measurement.
    std::pair<generator, std::unique_ptr<quick_measurement_context>> pre_quick_measurement_commands() const override {
        ++pre_quick_calls;
        if (!supports_quick) return {text_commands("PRE"), nullptr};
        return {text_commands("PRE"), std::make_unique<scripted_quick_context>(quick)};
    }
    generator exclusive_control_commands(bool enter, bool, measurement_context const*) const override {
        return text_commands(enter ? "ENTER" : "LEAVE");
    }

    scripted_quick_settings quick;
    bool supports_quick = true;
    mutable std::atomic<int> pre_quick_calls{0};
};

}  // namespace qor::test
