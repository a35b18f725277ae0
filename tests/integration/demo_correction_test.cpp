// The main road of the product in one run, without hardware and without the user interface:
// the simulated subwoofers of demo mode are discovered, one is connected and unlocked, its
// measurement context is read, and the correction goes on from there.

#include <gtest/gtest.h>

#include <fstream>

#include "integration/road_steps.h"
#include "file_management/audio_measurements_metadata.h"
#include "procedures/auto_meas_context_proc.h"
#include "simulator/demo_devices.h"
#include "support/log_capture.h"

namespace qor::test::road {
namespace {

const bool capture = install_log_capture();

constexpr const char* PASSCODE = "2719";

// The state file of the first simulated subwoofer, as a user who once set a passcode leaves it.
void lock_first_subwoofer(const temp_folder& log_dir) {
    std::ofstream(log_dir / device_shim::SELCOURT_SUB_STATE_FILE) << R"({"SPC": ")" << PASSCODE << R"("})";
}

std::unique_ptr<measurement_context> read_context(const std::shared_ptr<connection_holder>& holder,
                                                  std::string& model, event_log& log) {
    std::unique_ptr<measurement_context> context;
    bool ended = false;
    auto proc = auto_meas_context_proc::build_auto_meas_context_proc(
        holder, [&log](auto_meas_context_proc::err_t e) { log.add("context error " + std::to_string(e)); },
        [&log, &ended] { log.update([&] { ended = true; }); },
        [&](std::unique_ptr<measurement_context> c, std::string code) {
            log.update([&] {
                context = std::move(c);
                model = std::move(code);
                ended = true;
            });
        });
    proc->start();
    EXPECT_TRUE(log.wait([&] { return ended; }));
    proc.reset();
    return context;
}

class demo_correction : public ::testing::Test {
protected:
    temp_folder log_dir;
};

TEST_F(demo_correction, whole_correction_with_the_demonstration_microphone) {
    lock_first_subwoofer(log_dir);
    demo_library demo(log_dir);
    const auto devices = demo.discover(2);
    ASSERT_EQ(devices.size(), 3u);
    demo.stop_discovery();

    event_log log;
    auto holder = demo.connect(*devices[0], {"0000", PASSCODE}, log);
    ASSERT_NE(holder, nullptr) << ::testing::PrintToString(log.events());
    EXPECT_EQ(log.count("passcode prompt"), 2u);
    // The simulator reports a version above every one the application carries.
    for (const auto& e : log.events()) {
        EXPECT_NE(e.rfind("firmware prompt", 0), 0u) << e;
    }
    for (const auto& line : captured_log()) {
        EXPECT_EQ(line.find(PASSCODE), std::string::npos) << line;
    }

    std::string model;
    auto context = read_context(holder, model, log);
    ASSERT_NE(context, nullptr) << ::testing::PrintToString(log.events());
    ASSERT_NE(holder->profile, nullptr);
    EXPECT_EQ(model, holder->profile->name());
    const auto plan = context->get_measurement_plan();
    ASSERT_FALSE(plan.empty());

    // The context asks for one profile and no distance checks; every position is measured.
    audio_measurements_metadata metadata(model, context->clone());
    const auto profiles = metadata.get_measured_profiles();
    ASSERT_EQ(profiles.size(), 1u);
    const auto measured = measure_profile(holder, demonstration_microphone(), metadata, profiles[0]);
    EXPECT_TRUE(measured.complete) << ::testing::PrintToString(measured.errors);
    EXPECT_TRUE(measured.errors.empty()) << ::testing::PrintToString(measured.errors);
    EXPECT_TRUE(measured.delays.empty());
    ASSERT_EQ(measured.curves.size(), 1u);
    EXPECT_EQ(measured.curves.begin()->second.size(), plan.size());
    EXPECT_GE(measured.prompts, plan.size());

    holder.reset();
}

}  // namespace
}  // namespace qor::test::road
