// The main road of the product in one run, without hardware and without the user interface:
// the simulated subwoofers of demo mode are discovered, one is connected and unlocked, its
// measurement context is read, and the correction goes on from there.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <filesystem>
#include <fstream>

#include "integration/road_steps.h"
#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "dsp/biquad.h"
#include "file_management/audio_measurements_metadata.h"
#include "file_management/file.h"
#include "file_management/file_manager.h"
#include "foundation/crc32.h"
#include "foundation/worker_threadpool.h"
#include "procedures/lifetime_impl.h"
#include "procedures/upload_proc.h"
#include "profiles/common/coefficient_upload.h"
#include "profiles/subwoofers/ozb_subs.h"
#include "support/profiles/calculated_document.h"
#include "support/coefficient_stream.h"
#include "support/subwoofer_channel_words.h"
#include "procedures/measurement/auto_meas_context_proc.h"
#include "simulator/demo_devices.h"
#include "support/fakes/synthetic_capture.h"
#include "support/rooms/virtual_room.h"
#include "support/profiles/user_context_kept.h"

namespace qor::test::road {
namespace {

constexpr const char* PASSCODE = "2719";

// The simulated devices start from their default state, but the first subwoofer has a passcode,
// as a user who once set one leaves it.
void lock_first_subwoofer(const temp_folder& log_dir) {
    for (const char* name : {device_shim::SELCOURT_SUB_STATE_FILE, device_shim::HOLMUND_SUB_STATE_FILE,
                             device_shim::HOLMUND_SECOND_SUB_STATE_FILE}) {
        std::filesystem::remove(log_dir / name);
    }
    std::ofstream(log_dir / device_shim::SELCOURT_SUB_STATE_FILE) << R"({"SPC": ")" << PASSCODE << R"("})";
}

class demo_correction : public ::testing::Test {
protected:
    // The documents it reads leave their profile current: put back as found when the test ends.
    qor::test::user_context_kept user_context;
    // Discovers the simulated subwoofers, connects to the first, answering its passcode
    // prompt (a wrong code first), and reads its measurement context.
    void connect_and_read_context() {
        lock_first_subwoofer(log_dir);
        // With a firmware folder the connection compares the device's version with the one the
        // application carries for the model.
        std::filesystem::create_directories(log_dir / "firmware");
        demo = std::make_unique<demo_library>(log_dir, (log_dir / "firmware").string() + "/");
        const auto devices = demo->discover(2);
        ASSERT_EQ(devices.size(), 3u);
        demo->stop_discovery();

        holder = demo->connect(*devices[0], {"0000", PASSCODE}, log);
        ASSERT_NE(holder, nullptr) << ::testing::PrintToString(log.events());
        EXPECT_EQ(log.count("passcode prompt"), 2u);
        // The simulator reports a version above every one the application carries: the version
        // is read and no update is offered.
        for (const auto& e : log.events()) {
            EXPECT_NE(e.rfind("firmware prompt", 0), 0u) << e;
        }
        EXPECT_NE(log_file_text().find("TX: 'IDS?;'"), std::string::npos);
        EXPECT_EQ(log_file_text().find(PASSCODE), std::string::npos);
        EXPECT_NE(log_file_text().find("CPC***"), std::string::npos);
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

    // The document as the wizard fills it: the device, its context, the finished measurement,
    // the default mapping, enables, levels and targets, then every calculation.
    void calculate() {
        calculations::measurements_table curves;
        curves[profile] = std::move(measured.curves);
        doc = calculated_document(pool, calc_logger, *holder->profile, context->clone(), curves);
        ASSERT_NE(doc.capabilities, nullptr);
        ASSERT_TRUE(doc.profile_progress.contains(profile));
        EXPECT_EQ(doc.profile_progress.at(profile), file_progress::done);
        ASSERT_TRUE(doc.channel_equalizations.contains(profile));
        const auto& by_speaker = doc.channel_equalizations.at(profile);
        ASSERT_TRUE(by_speaker.contains(basic_speaker::subwoofer()));
        for (const auto* rate : doc.capabilities->sampling_frequencies) {
            EXPECT_TRUE(by_speaker.at(basic_speaker::subwoofer()).contains(rate)) << rate->hz();
        }
    }

    // The equaliser at the device's rate, put in front of the room's known response, brings it
    // closer to the document's target over the subwoofer's band than the room alone: levels
    // aside (each error's mean is removed), the remaining ripple is less than half.
    void expect_room_corrected(const virtual_room& room) {
        const auto* rate = doc.capabilities->sampling_frequencies.front();
        const auto& eq = doc.channel_equalizations.at(profile).at(basic_speaker::subwoofer()).at(rate);
        ASSERT_TRUE(doc.targets.contains(profile));
        CCurve target = doc.targets.at(profile).at(basic_speaker::subwoofer());
        target.ToDbPolar();
        std::vector<double> uncorrected, corrected;
        for (std::size_t i = 0; i < target.size(); ++i) {
            const double f = target.x()[i];
            if (f < 25.0 || f > 120.0) continue;
            std::complex<double> h = eq.gain;
            for (const auto& b : eq.biquads) h *= response_at(b, f, static_cast<double>(rate->hz()));
            const double room_db = room.magnitude_db(f);
            uncorrected.push_back(room_db - target.a()[i]);
            corrected.push_back(room_db + 20.0 * std::log10(std::abs(h)) - target.a()[i]);
        }
        ASSERT_GT(uncorrected.size(), 10u);
        auto ripple = [](std::vector<double> e) {
            double mean = 0.0;
            for (double v : e) mean += v / static_cast<double>(e.size());
            double sum = 0.0;
            for (double v : e) sum += (v - mean) * (v - mean);
            return std::sqrt(sum / static_cast<double>(e.size()));
        };
        const double before = ripple(uncorrected), after = ripple(corrected);
        EXPECT_LT(after, 0.5 * before) << "ripple before " << before << " dB, after " << after << " dB";
        RecordProperty("ripple_before_db", std::to_string(before));
        RecordProperty("ripple_after_db", std::to_string(after));
    }

    // Uploads the document over the recorded connection; the image on the wire is the one the
    // document's equalisers make, and the simulator kept its last block and its finish.
    void upload() {
        connection->clear();
        bool ended = false;
        std::uint64_t done = 0, total = 0;
        auto proc = upload_proc::build_upload_proc(
            holder, "Living room", doc, [&](upload_proc::err_t e) { log.add("upload error " + std::to_string(e)); },
            [&] { log.update([&] { ended = true; }); }, [&] {
                log.update([&] { ended = true; });
                log.add("upload done");
            },
            [&](std::uint64_t d, std::uint64_t t) { log.update([&] { done = d, total = t; }); });
        proc->start();
        ASSERT_TRUE(log.wait([&] { return ended; }, std::chrono::seconds(120)));
        proc.reset();
        demo->dispatcher.drain();
        ASSERT_EQ(log.count("upload done"), 1u) << ::testing::PrintToString(log.events());
        EXPECT_EQ(done, total);
        EXPECT_NE(log_file_text().find("[UPLOAD] [info]"), std::string::npos);
        EXPECT_NE(log_file_text().find("Upload completed"), std::string::npos);

        const auto* sub = dynamic_cast<const ozb_subs*>(holder->profile);
        ASSERT_NE(sub, nullptr);
        const auto stream = decode_coefficient_stream(connection->sent());
        ASSERT_TRUE(stream.ok()) << stream.fault;
        const auto encoder = sub->newer_dsp != 0 ? coefficient_encoder::imxrt() : coefficient_encoder::adi();
        const auto expected = build_coefficient_image(*doc.capabilities, doc.channel_equalizations,
                                                      doc.speaker_mapping.profile_enables, encoder);
        EXPECT_EQ(stream.image, expected);
        // Independently of the shared image code: the subwoofer's equaliser at the device's rate,
        // encoded word by word.
        const auto* rate = doc.capabilities->sampling_frequencies.front();
        const auto& eq = doc.channel_equalizations.at(profile).at(basic_speaker::subwoofer()).at(rate);
        ASSERT_NO_FATAL_FAILURE(expect_image_holds_words(stream.image, subwoofer_channel_words(*sub, eq)));
        const std::uint32_t check = crc32_uint8(stream.image.data(), stream.image.size());
        const std::size_t length = stream.image.size() + 12;
        EXPECT_EQ(le32_at(stream.header, 0), check);
        EXPECT_EQ(le32_at(stream.header, 4), length);
        const auto& shim = *static_cast<qor_lib_impl*>(demo->lib.get())->demo_devices().front();
        EXPECT_EQ(shim.read_value("PRGB1"), stream.last_block);
        EXPECT_EQ(shim.read_value("PRGF1"), fmt::format("1{:08X}{:08X}", length, check));
    }

    // Saved as a document file, opened again and validated, the document gives the same
    // equalisers.
    void save_and_reopen() {
        const auto folder = log_dir / "documents";
        std::filesystem::create_directories(folder);
        const std::string path = (folder / "Living room.qor3").string();
        file_manager files(folder.string(), pool);
        ASSERT_TRUE(files.save_as(path, doc));
        auto record = files.open(path);
        ASSERT_TRUE(record.has_value());
        file reopened(std::move(*record));
        ASSERT_TRUE(reopened.validate(pool, calc_logger));
        ASSERT_TRUE(reopened.channel_equalizations.contains(profile));
        const auto& before = doc.channel_equalizations.at(profile).at(basic_speaker::subwoofer());
        const auto& after = reopened.channel_equalizations.at(profile).at(basic_speaker::subwoofer());
        ASSERT_EQ(after.size(), before.size());
        for (const auto& [rate, eq] : before) {
            ASSERT_TRUE(after.contains(rate));
            const auto& again = after.at(rate);
            EXPECT_NEAR(again.gain, eq.gain, 1e-9);
            ASSERT_EQ(again.biquads.size(), eq.biquads.size());
            for (std::size_t i = 0; i < eq.biquads.size(); ++i) {
                const auto& a = again.biquads[i];
                const auto& b = eq.biquads[i];
                for (auto [x, y] : {std::pair{a.b0, b.b0}, {a.b1, b.b1}, {a.b2, b.b2}, {a.a1, b.a1}, {a.a2, b.a2}}) {
                    EXPECT_NEAR(x, y, 1e-9) << rate->hz() << " section " << i;
                }
            }
        }
    }

    void TearDown() override {
        holder.reset();
        demo.reset();
    }

    worker_threadpool pool{2};
    mini_pals::logging::LocalLogger calc_logger{"QORLIB"};
    file doc;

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
    ASSERT_NO_FATAL_FAILURE(calculate());
    ASSERT_NO_FATAL_FAILURE(upload());
    ASSERT_NO_FATAL_FAILURE(save_and_reopen());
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
    ASSERT_NO_FATAL_FAILURE(calculate());
    expect_room_corrected(room);
    ASSERT_NO_FATAL_FAILURE(upload());
    ASSERT_NO_FATAL_FAILURE(save_and_reopen());
}

}  // namespace
}  // namespace qor::test::road
