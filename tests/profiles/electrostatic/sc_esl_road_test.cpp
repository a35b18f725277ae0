// An electrostatic pair the way the application reaches one: the simulated pair behind the
// fake USB bus under its row's code, beside a single speaker under its own row, found by the
// discovery procedure with a registry of all models, connected, taken into QOR mode and swept
// per woofer over the real engine, corrected and erased through the upload and erase
// procedures, and updated through the firmware update procedure, both speakers in one run.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "support/firmware_test_files.h"
#include "support/profiles/command_texts.h"
#include "support/profiles/discovery_road.h"
#include "device/upload_arguments.h"
#include "pals/common/usb/usb_device_finder.h"
#include "procedures/firmware_update_proc.h"
#include "profiles/electrostatic/sc_esl.h"
#include "support/coefficient_stream.h"
#include "support/devices/electrostatic.h"
#include "support/fakes/fake_usb_backend.h"
#include "support/fakes/shim_answers.h"
#include "support/temp_folder.h"

namespace qor {
namespace {

namespace dac = mini_pals::discovery_and_connection;

// Drives the first pair, SE1x2, through the application's own procedures and judges the result
// from two sides: the command texts that reached the fake USB device, and the values the simulated
// speakers hold afterwards. The fixture ties each fake device to its simulated speaker and gives
// the discovery road a finder over the shared fake bus. A test finds and connects the pair, clears
// the record of written transfers before a phase, runs the phase and then reads the commands back
// through commands_written. That clearing matters, since the expected lists start with the first
// command of their phase.
sc_esl const& pair_model() { return dynamic_cast<sc_esl const&>(*sc_esl::models().at(1)); }

// Every command the host wrote, whole, in order (a long command may span several transfers).
std::vector<std::string> commands_written(test::fake_usb_device const& usb) {
    // Transfers are joined before they are cut at the semicolons, so "F1QOR" followed by
    // "REQ1;QORREQ?;" yields "F1QORREQ1;" and "QORREQ?;". Text after the last semicolon is an
    // unfinished command and is left out.
    std::string all;
    for (auto const& w : usb.written) all += w;
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t end = all.find(';'); end != std::string::npos; end = all.find(';', start)) {
        out.push_back(all.substr(start, end + 1 - start));
        start = end + 1;
    }
    return out;
}

// Ten biquads match biquads_per_channel; another count makes the upload build throw. The seed
// shifts the gain and the first coefficient, so two seeds give different images.
channel_equalization_t woofer_eq(double seed) {
    channel_equalization_t eq;
    eq.gain = 0.8 + seed;
    for (int k = 0; k < 10; ++k) eq.biquads.push_back({1.0 + 0.01 * k + seed, -1.2, 0.4, -1.5, 0.6 - 0.01 * k});
    return eq;
}

// The measurement context comes from pre_measurement_commands and is moved into the metadata; the
// command generator returned beside it is not run here. The woofers get seeds 0.0 and 0.1, which
// the later comparison of the two images depends on.
file pair_document(sc_esl const& model) {
    auto const* profile = &basic_speaker_profile::profile1;
    file doc;
    auto [pre, context] = model.pre_measurement_commands();
    doc.measurement_metadata = audio_measurements_metadata(model.name(), std::move(context));
    doc.channel_equalizations[profile][basic_speaker::left_woofer()].insert_or_assign(&basic_sampling_frequency::f48000,
                                                                                      woofer_eq(0.0));
    doc.channel_equalizations[profile][basic_speaker::right_woofer()].insert_or_assign(
        &basic_sampling_frequency::f48000, woofer_eq(0.1));
    doc.speaker_mapping.profile_enables.insert_or_assign(profile, true);
    return doc;
}

class sc_esl_road : public test::temp_folder_test {
protected:
    void SetUp() override {
        // The callback captures the fixture and looks up the speakers when a write arrives, so
        // what one write changes is still there for the next.
        pair->respond = [this](std::string const& written) { return test::shim_answers(*speakers, written); };
        single->respond = [this](std::string const& written) { return test::shim_answers(*lone, written); };
        usb->attached = {single, pair};
        road = std::make_unique<test::discovery_road>(
            [this] {
                dac::finder_config config;
                config.usb = [this](std::size_t index) {
                    dac::usb_connection_options options;
                    // An empty pause, so that the connection does not wait in real time.
                    options.legacy_pause = [](std::chrono::milliseconds) {};
                    return std::make_shared<dac::usb_device_finder>(usb, index, options);
                };
                return config;
            },
            2);
    }
    // The road goes before the rest of the fixture, because its finder callback reaches back into
    // usb through this.
    void TearDown() override { road.reset(); }

    std::shared_ptr<test::electrostatic_pair> speakers = test::make_electrostatic_pair("SE1x2");
    std::shared_ptr<test::electrostatic_pair> lone = test::make_electrostatic_pair("SE1");
    std::shared_ptr<test::fake_usb_backend> usb = std::make_shared<test::fake_usb_backend>();
    // The ids follow the device table: 0x0044 for the single SE1 and 0x0045 for its pair.
    std::shared_ptr<test::fake_usb_device> single = test::make_cdc_device(0x24F3, 0x0044, 1, 3, "ES-1");
    std::shared_ptr<test::fake_usb_device> pair = test::make_cdc_device(0x24F3, 0x0045, 1, 4, "ES-2");
    std::unique_ptr<test::discovery_road> road;
};

TEST_F(sc_esl_road, found_measured_corrected_and_erased_on_both_speakers) {
    ASSERT_NE(road->found("SE1"), nullptr) << "the single speaker under its row's code";
    EXPECT_EQ(road->registry.LookupByModel("SE1"), sc_esl::models().at(0));
    auto found = road->found("SE1x2");
    ASSERT_NE(found, nullptr) << "the pair under its row's code";
    auto holder = road->connect(*found);
    ASSERT_NE(holder, nullptr);
    // Compares addresses: the holder must point at the registered model object itself, not at an
    // equal copy.
    ASSERT_EQ(holder->profile, &pair_model());
    auto& engine = *holder->engine;
    auto const& model = pair_model();

    // QOR mode in, a sweep per woofer, QOR mode out; the partner answers its mode in short.
    pair->written.clear();
    auto [pre, context] = model.pre_measurement_commands();
    ASSERT_TRUE(engine.execute(pre.get()));
    std::vector<target_profile::generator> steps;
    steps.push_back(model.exclusive_control_commands(true, true, context.get()));
    // A sweep on one woofer is followed by one for speaker::none(), which writes QORCRP0 to both
    // speakers. The second woofer therefore starts with the first one switched off.
    for (auto const* s : context->get_speakers()) {
        steps.push_back(model.chirp_commands(*context, s, false));
        steps.push_back(model.chirp_commands(*context, speaker::none(), false));
    }
    steps.push_back(model.exclusive_control_commands(false, true, context.get()));
    for (auto& g : steps) {
        ASSERT_NE(g, nullptr);
        ASSERT_TRUE(engine.execute(g.get()));
    }
    // The whole list is compared, so an extra, missing or reordered command fails. It also shows
    // the main speaker ahead of the partner when entering and when leaving QOR mode.
    EXPECT_EQ(commands_written(*pair),
              (std::vector<std::string>{"QORREQ1;",   "QORREQ?;",   "F1QORREQ1;", "F1QORREQ?;", "QORCRP1;",
                                        "QORCRP?;",   "QORCRP0;",   "QORCRP?;",   "F1QORCRP0;", "F1QORCRP?;",
                                        "F1QORCRP1;", "F1QORCRP?;", "QORCRP0;",   "QORCRP?;",   "F1QORCRP0;",
                                        "F1QORCRP?;", "QORREQ0;",   "QORREQ?;",   "F1QORREQ0;", "F1QORREQ?;"}));
    EXPECT_EQ(speakers->read_value("QORREQ"), "0");
    EXPECT_EQ(speakers->read_value("F1QORREQ"), "0");

    // The upload procedure writes each speaker's image under its own keys.
    pair->written.clear();
    file doc = pair_document(model);
    ASSERT_TRUE(road->run_upload(holder, &doc));
    const auto written = commands_written(*pair);
    upload_arguments direct_args;
    direct_args.equalizations = doc.channel_equalizations;
    direct_args.profile_enables = doc.speaker_mapping.profile_enables;
    // The model's own commands for the same equalizations serve as the yardstick: the procedure
    // has to deliver the same image and finishing command that the profile builds.
    const auto direct = test::setters_of(*model.upload_commands("Den", nullptr, direct_args));
    for (std::string_view prefix : {"F1", ""}) {
        SCOPED_TRACE(std::string(prefix));
        const auto sent = test::decode_coefficient_stream(written, 8, "1", prefix);
        ASSERT_TRUE(sent.ok()) << sent.fault;
        const auto built = test::decode_coefficient_stream(direct, 8, "1", prefix);
        EXPECT_EQ(sent.image, built.image);
        EXPECT_EQ(sent.finish, built.finish);
        EXPECT_EQ(speakers->read_value(std::string(prefix) + "PRGB1"), sent.last_block);
        // Skips the prefix and the five characters of "PRGF1". The 17 left before the semicolon
        // are one digit, the total length in eight hex digits and the check value in eight more.
        EXPECT_EQ(speakers->read_value(std::string(prefix) + "PRGF1"), sent.finish.substr(prefix.size() + 5, 17));
    }
    // The woofers were given different seeds, so equal images would mean that one woofer's filter
    // had gone to both speakers.
    EXPECT_NE(test::decode_coefficient_stream(written, 8, "1", "F1").image,
              test::decode_coefficient_stream(written, 8, "1", "").image);
    // Both finishing commands after both images, the main speaker's last.
    auto at = [&](std::string const& start) {
        // Matches only at the start of a command, so "PRGF1" does not hit "F1PRGF1". A text that
        // is not found gets written.size(), a position behind all the commands.
        return std::find_if(written.begin(), written.end(), [&](auto const& w) { return w.rfind(start, 0) == 0; }) -
               written.begin();
    };
    // This start belongs to the last block of the main speaker's image, at offset 0x88 with 0x48
    // bytes. The partner's image has gone out before it, so both images are complete by then.
    EXPECT_LT(at("PRGB1000000880048"), at("F1PRGF1"));
    EXPECT_LT(at("F1PRGF1"), at("PRGF1"));

    // The erase procedure: both erased, both reset, the partner first.
    pair->written.clear();
    // Without a document the same entry point runs the erase.
    ASSERT_TRUE(road->run_upload(holder, nullptr));
    std::vector<std::string> erase;
    for (auto const& w : commands_written(*pair)) {
        // Keeps just the erase and reset commands, so whatever else the procedure sends does not
        // matter to the order checked below.
        if (w.find("PRGS1") != std::string::npos || w.find("RST") != std::string::npos) erase.push_back(w);
    }
    EXPECT_EQ(erase, (std::vector<std::string>{"F1PRGS11;", "F1PRGS1?;", "PRGS11;", "PRGS1?;", "F1RST;", "RST;"}));
    EXPECT_EQ(speakers->read_value("F1PRGS1"), "1");
    EXPECT_EQ(speakers->read_value("PRGS1"), "1");
}

TEST_F(sc_esl_road, one_firmware_update_reaches_both_speakers) {
    auto found = road->found("SE1x2");
    ASSERT_NE(found, nullptr);
    auto holder = road->connect(*found);
    ASSERT_NE(holder, nullptr);
    const auto path = tmp / "SE1 v0.1.9434.upd";
    // Variant 2, build 9434 and product 1 agree with what the model's firmware manager expects.
    // The 300-byte payload is no multiple of 128 or 64, so both speakers get a shorter last block:
    // 3 blocks for the main speaker, 5 for the partner.
    test::write_file(path, test::firmware_header(2, 9434, 1) + test::sub_payload(300, 0x600DF00D));

    pair->written.clear();
    // Zero means that no callback has come yet. 1 is an update to the expected version, 3 one to
    // another version, 2 the callback without an argument, and 10 or more an error code, so a
    // failed test shows which way the run ended.
    std::atomic<int> outcome{0};
    std::vector<double> progress;
    std::mutex progress_mutex;
    firmware_update_timing timing;
    // Waits requested through this hook return at once, which keeps the test short.
    timing.sleep = [](std::chrono::milliseconds) {};
    auto p = firmware_update_proc::build_firmware_update_proc(
        holder, path.string(), [&outcome](firmware_update_proc::err_t e) { outcome = 10 + static_cast<int>(e); },
        [&outcome] { outcome = 2; },
        [&outcome](version_t v) {
            outcome = v == version_t{0, 1, 9434} ? 1 : 3;
        },
        [&](double v) {
            std::lock_guard<std::mutex> lock(progress_mutex);
            progress.push_back(v);
        },
        timing);
    p->start();
    ASSERT_TRUE(test::eventually([&outcome] { return outcome.load() != 0; }));
    // The callbacks hold references to locals of this test, so the procedure is released and the
    // dispatcher emptied before the results are read and the locals go away.
    p.reset();
    road->dispatcher.drain();
    EXPECT_EQ(outcome.load(), 1);

    std::vector<std::string> update;
    for (auto const& w : commands_written(*pair)) {
        if (w.find("PRG") == std::string::npos) continue;
        // Block commands are cut after "PRGB0", since their data is of no interest here. The
        // prefix stays: in "F1PRGB0..." the match is at 2 and the first 7 characters are kept.
        const auto block = w.find("PRGB0");
        update.push_back(block == std::string::npos ? w : w.substr(0, block + 5));
    }
    // The main speaker's erase and blocks, the partner's whole update, the main start-up last.
    const std::vector<std::string> expected{"PRGS01;",   "PRGS0?;", "PRGB0",   "PRGB0",   "PRGB0",   "F1PRGS01;",
                                            "F1PRGS0?;", "F1PRGB0", "F1PRGB0", "F1PRGB0", "F1PRGB0", "F1PRGB0"};
    // Guards the iterator range and the two indexed reads below, which need 12 + 2 entries.
    ASSERT_GE(update.size(), expected.size() + 2);
    EXPECT_EQ(std::vector<std::string>(update.begin(), update.begin() + 12), expected);
    EXPECT_EQ(update[12].rfind("F1PRGF01", 0), 0u) << update[12];
    EXPECT_EQ(update[13].rfind("PRGF01", 0), 0u) << update[13];
    // With the twelve before them, the two finishing commands are the last that mention PRG, so
    // nothing is erased or written again.
    EXPECT_EQ(update.size(), 14u);
    EXPECT_EQ(speakers->read_value("IDS"), "0.1.9434");
    EXPECT_EQ(speakers->read_value("F1IDS"), "0.1.9434");
    std::lock_guard<std::mutex> lock(progress_mutex);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 100.0);
}

}  // namespace
}  // namespace qor
