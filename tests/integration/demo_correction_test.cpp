// The main road of the product in one run, without hardware and without the user interface:
// the simulated subwoofers of demo mode are discovered, one is connected and unlocked, its
// measurement context is read, and the correction goes on from there.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "integration/road_steps.h"
#include "file_management/audio_measurements_metadata.h"
#include "procedures/auto_meas_context_proc.h"
#include "simulator/demo_devices.h"
#include "support/log_capture.h"
#include "support/synthetic_capture.h"
#include "support/virtual_room.h"

namespace qor::test::road {
namespace {

const bool capture = install_log_capture();

constexpr const char* PASSCODE = "2719";

// Logging is set up once per process, in the folder where the simulated devices keep their
// state, so every test of this file shares it.
const temp_folder& log_folder() {
    static temp_folder folder;
    return folder;
}

// The simulated devices start from their default state, but the first subwoofer has a passcode,
// as a user who once set one leaves it.
void lock_first_subwoofer(const temp_folder& log_dir) {
    for (const char* name : {device_shim::SELCOURT_SUB_STATE_FILE, device_shim::HOLMUND_SUB_STATE_FILE,
                             device_shim::HOLMUND_SECOND_SUB_STATE_FILE}) {
        std::filesystem::remove(log_dir / name);
    }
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
    // Discovers the simulated subwoofers, connects to the first, answering its passcode
    // prompt (a wrong code first), and reads its measurement context.
    void connect_and_read_context() {
        lock_first_subwoofer(log_dir);
        demo = std::make_unique<demo_library>(log_dir);
        const auto devices = demo->discover(2);
        ASSERT_EQ(devices.size(), 3u);
        demo->stop_discovery();

        holder = demo->connect(*devices[0], {"0000", PASSCODE}, log);
        ASSERT_NE(holder, nullptr) << ::testing::PrintToString(log.events());
        EXPECT_EQ(log.count("passcode prompt"), 2u);
        // The simulator reports a version above every one the application carries.
        for (const auto& e : log.events()) {
            EXPECT_NE(e.rfind("firmware prompt", 0), 0u) << e;
        }
        for (const auto& line : captured_log()) {
            EXPECT_EQ(line.find(PASSCODE), std::string::npos) << line;
        }
        connection = demo->last_connection();
        ASSERT_NE(connection, nullptr);

        context = read_context(holder, model, log);
        ASSERT_NE(context, nullptr) << ::testing::PrintToString(log.events());
        ASSERT_NE(holder->profile, nullptr);
        EXPECT_EQ(model, holder->profile->name());
        ASSERT_FALSE(context->get_measurement_plan().empty());
    }

    // The context asks for one profile and no distance checks; every position is measured.
    void measure(const std::shared_ptr<microphone_handle>& microphone) {
        audio_measurements_metadata metadata(model, context->clone());
        const auto profiles = metadata.get_measured_profiles();
        ASSERT_EQ(profiles.size(), 1u);
        profile = profiles[0];
        measured = measure_profile(holder, microphone, metadata, profile);
        const auto plan = context->get_measurement_plan();
        EXPECT_TRUE(measured.complete) << ::testing::PrintToString(measured.errors);
        EXPECT_TRUE(measured.errors.empty()) << ::testing::PrintToString(measured.errors);
        EXPECT_TRUE(measured.delays.empty());
        ASSERT_EQ(measured.curves.size(), 1u);
        EXPECT_EQ(measured.curves.begin()->second.size(), plan.size());
        EXPECT_GE(measured.prompts, plan.size());
    }

    void TearDown() override {
        holder.reset();
        demo.reset();
    }

    const temp_folder& log_dir = log_folder();
    std::unique_ptr<demo_library> demo;
    event_log log;
    std::shared_ptr<connection_holder> holder;
    std::shared_ptr<recording_connection> connection;
    std::string model;
    std::unique_ptr<measurement_context> context;
    speaker_profile const* profile = nullptr;
    profile_measurement measured;
};

TEST_F(demo_correction, whole_correction_with_the_demonstration_microphone) {
    ASSERT_NO_FATAL_FAILURE(connect_and_read_context());
    ASSERT_NO_FATAL_FAILURE(measure(demonstration_microphone()));
}

// The subwoofer's known response: a room mode at 42 Hz, a dip at 95 Hz and its own roll-offs.
virtual_room subwoofer_room(const target_capabilities::chirp_info& chirp) {
    virtual_room room;
    room.chirp_len = static_cast<long long>(chirp.length);
    room.sample_rate = static_cast<long long>(chirp.sample_rate);
    room.f1 = chirp.f_start;
    room.f2 = chirp.f_stop;
    const double fs = static_cast<double>(chirp.sample_rate);
    room.filters = {peaking(42, 9, 5, fs), peaking(95, -7, 4, fs), peaking(150, 4, 2, fs)};
    room.delay = 480;
    room.gain_db = -6;
    room.noise_db = -80;
    return room;
}

TEST_F(demo_correction, whole_correction_through_the_sweep_processor_corrects_the_known_room) {
    ASSERT_NO_FATAL_FAILURE(connect_and_read_context());
    const auto& chirp = holder->profile->capabilities().chirp;
    auto capture = std::make_shared<synthetic_capture>(chirp);
    const auto room = subwoofer_room(chirp);
    capture->set_room(basic_speaker::subwoofer(), room);
    // The microphone hears the subwoofer while the device plays its sweeps.
    connection->set_on_send([capture](std::string_view text) {
        if (text.find("QORCRP1;") != std::string_view::npos) capture->play(basic_speaker::subwoofer());
        if (text.find("QORCRP0;") != std::string_view::npos) capture->play(nullptr);
    });
    capture->run_in_background(16384, std::chrono::milliseconds(5));
    // The enumerator offers only the demonstration microphone for a simulated device, so the
    // handle of the synthetic input is made directly.
    ASSERT_NO_FATAL_FAILURE(measure(capture->make_handle()));
    capture->stop_background();
    connection->set_on_send({});
}

}  // namespace
}  // namespace qor::test::road
