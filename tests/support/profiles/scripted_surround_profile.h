#pragma once
// A 5.1 device profile for full-measurement tests: one speaker profile, left, right, center,
// two surrounds and a subwoofer measured at a chosen number of positions, position by position,
// on a device that stores per-speaker delays (a metric distance table) and sets its own sweep
// level. Its command sequences are single text commands that a scripted connection sees:
//   "ENTER" / "LEAVE"   entering and leaving measuring
//   "SWEEP <speaker>"   the sweeps on a speaker; "SWEEP None" stops them
//   "DSWEEP <speaker>"  the same for the distance checks, whose sweeps the device chains
//   "LEVEL <dB>"        the sweep level
// A test makes a sequence fail by letting the connection throw on its text.

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "device/auto_managers.h"
#include "support/fakes/fake_measurement_context.h"
#include "support/profiles/scripted_quick_profile.h"
#include "support/profiles/stand_in_profile.h"

namespace qor::test {

// Accepts sweep levels down to `lowest` dB; a lower level is raised to it.
class surround_level_manager : public auto_level_manager {
public:
    explicit surround_level_manager(double lowest) : lowest_(lowest) {}
    std::unique_ptr<command_generator> chirp_level_commands(double const& level) const override {
        return text_commands(fmt::format("LEVEL {}", level));
    }
    std::unique_ptr<command_generator> set_chirp_level(double& level) const override {
        level = std::max(level, lowest_);
        return chirp_level_commands(level);
    }
    std::unique_ptr<command_generator> chirp_level_check(double&) const override { return nullptr; }

private:
    double lowest_;
};

// The plan runs position by position; speakers in `speakers` order at each position.
class scripted_surround_context : public fake_measurement_context {
public:
    scripted_surround_context() {
        speakers = {basic_speaker::left(),          basic_speaker::right(),          basic_speaker::center(),
                    basic_speaker::surround_left(), basic_speaker::surround_right(), basic_speaker::subwoofer()};
        profiles = {&basic_speaker_profile::profile1};
        positions = 3;
        norm = distance_norm{basic_speaker::left(), distance_units::Metric, 300.0};
    }
    std::unique_ptr<measurement_context> clone() const override {
        return std::make_unique<scripted_surround_context>(*this);
    }
    std::vector<measurement_info> get_measurement_plan() const override {
        std::vector<measurement_info> plan;
        for (auto const* position : basic_measurement_position::positions()) {
            if (static_cast<std::size_t>(position->number()) > positions) continue;
            for (auto const* s : speakers) plan.push_back({profiles.front(), s, position});
        }
        return plan;
    }
    region_of_room region_of(speaker_profile const*, speaker const* s) const override {
        if (s == basic_speaker::surround_left()) return region_of_room::BACK_LEFT;
        if (s == basic_speaker::surround_right()) return region_of_room::BACK_RIGHT;
        return region_of_room::FRONT;
    }
    distance_units get_distance_units() const override { return distance_units::Metric; }
};

class scripted_surround_profile : public stand_in_profile {
public:
    scripted_surround_profile() : stand_in_profile(Brand{}, "SCRIPTED_51", "Scripted 5.1") {
        caps.measure_delays = true;
        caps.supports_correction = true;
        // Centimetres: 34.3 per millisecond of flight, up to 10 m.
        caps.distance_table.add_unit(static_cast<std::int32_t>(distance_units::Metric), "{}.{:02} m", 0, 1000, 1,
                                     34.3, 100);
        caps.profiles = {&basic_speaker_profile::profile1};
    }

    std::pair<generator, std::unique_ptr<measurement_context>> pre_measurement_commands() const override {
        return {nullptr, std::make_unique<scripted_surround_context>()};
    }
    generator chirp_commands(measurement_context const&, speaker const* spkr, bool distance_check) const override {
        return text_commands(fmt::format("{} {}", distance_check ? "DSWEEP" : "SWEEP", spkr->name()));
    }
    generator exclusive_control_commands(bool enter, bool, measurement_context const*) const override {
        return text_commands(enter ? "ENTER" : "LEAVE");
    }
    std::unique_ptr<auto_level_manager> get_auto_level_manager(measurement_context const&) const override {
        return sets_level ? std::make_unique<surround_level_manager>(lowest_level) : nullptr;
    }

    bool sets_level = true;
    double lowest_level = -15.0;
};

}  // namespace qor::test
