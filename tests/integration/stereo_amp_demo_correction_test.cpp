// The main road on the simulated integrated amplifier of demo mode, without hardware and without
// the user interface: discovered, connected, its configuration read, measured, calculated,
// uploaded, phase-aligned, uploaded again, saved and reopened.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include <fmt/format.h>

#include "device/name_filters.h"
#include "file_management/file.h"
#include "file_management/file_manager.h"
#include "foundation/worker_threadpool.h"
#include "integration/road_steps.h"
#include "procedures/lifetime_impl.h"
#include "profiles/common/coefficient_upload.h"
#include "profiles/stereo_amplifiers/stereo_amp_and_preamp.h"
#include "profiles/stereo_amplifiers/stereo_amp_and_preamp_detail.h"
#include "simulator/demo_devices.h"
#include "simulator/device_shim_lyd_ia.h"
#include "support/coefficient_stream.h"
#include "support/profiles/calculated_document.h"
#include "support/profiles/user_context_kept.h"

namespace qor::test::road {
namespace {

using lyd_amp_and_preamp::measurement_context_implementation;
using lyd_amp_and_preamp::sub_state;

// With this value discover returns six devices, positions 0 to 5 in order, so the amplifier is
// also the entry at index 5.
constexpr std::size_t amplifier_position = 5;
constexpr const char* correction_name = "Living room";

speaker_profile const* P1() { return &basic_speaker_profile::profile1; }
sampling_frequency const* rate() { return &basic_sampling_frequency::f192000; }
stereo_amp_and_preamp const& amp() { return stereo_amp_and_preamp::stereo_integrated_amp(); }

// The speakers of one profile slot of the image, in the order the device reads them.
const speaker* const slot_speakers[] = {basic_speaker::left(), basic_speaker::right(), basic_speaker::subwoofer1(),
                                        basic_speaker::subwoofer2()};

// `from` counts bytes and `count` counts words: from 300 with count 2 reads at 300 and 304. The
// caller keeps the range inside the image.
std::vector<std::uint32_t> words_at(std::vector<std::uint8_t> const& image, std::size_t from, std::size_t count) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < count; ++i) out.push_back(le32_at(image, from + 4 * i));
    return out;
}

// The channel's blackfin words with its gain limited to 1.5, worked out here rather than by the
// family's encoder.
std::vector<std::uint32_t> expected_words(channel_equalization_t channel) {
    // The channel is a copy, so the document keeps its own gain: 2.0 becomes 1.5 here, 1.2 stays.
    channel.gain = std::min(channel.gain, 1.5);
    std::vector<std::uint32_t> out;
    for (const std::int32_t w : coefficient_encoder::blackfin().encode(channel, 1.0)) {
        // Made unsigned to match the words read from the image; the bits stay the same, so -1
        // compares as 0xFFFFFFFF.
        out.push_back(static_cast<std::uint32_t>(w));
    }
    return out;
}

// A level as the amplifier receives it: room gain for a subwoofer, the two-mono offset, the
// measured level, limited to 12 dB either way in half decibels.
std::string level_text(double measured, bool sub, double room_gain) {
    // A subwoofer measured at 3.3 with a room gain of 6 gives 3.3 + 6 - 4 = 5.3; doubled and
    // rounded that is 11, so the text is "5.5". For another speaker 3.3 alone gives 7 and "3.5".
    double level = measured + (sub ? room_gain - 4.0 : 0.0);
    level = std::clamp(level, -12.0, 12.0);
    // Halves round away from zero, so -2.25 becomes "-2.5". Going through an integer also turns
    // -0.2 into "0.0" rather than "-0.0", which a comparison of text would tell apart.
    return fmt::format("{:3.1f}", static_cast<double>(std::lround(2.0 * level)) / 2.0);
}

// The stages leave in the members what later ones need: connection and context, then the measured
// curves, then doc. The checks compare three places: the commands on the wire, the values stored
// in the simulated amplifier and the document.
class stereo_amp_demo_correction : public ::testing::Test {
protected:
    // The documents it reads leave their profile current: put back as found when the test ends.
    qor::test::user_context_kept user_context;
    // The amplifier as a user left it: Profile 1 with two subwoofers in mono, the front left at
    // 345 cm, metric.
    static void seed_amplifier_state() {
        const auto path = log_folder() / device_shim::INTEGRATED_AMPLIFIER_STATE_FILE;
        std::filesystem::remove(path);
        // The stream is a temporary, closed at the end of the statement, so the text is written
        // out before the library is made. The 69 comes back from the context as 345 cm, 69 times
        // 5.
        std::ofstream(path) << R"({"QORSM0": "2", "QORSDS00": "69", "QORSUMS": "1"})";
    }

    void connect_and_read_context() {
        seed_amplifier_state();
        std::filesystem::create_directories(log_folder() / "firmware");
        demo = std::make_unique<demo_library>(log_folder(), (log_folder() / "firmware").string() + "/");
        const auto devices = demo->discover(amplifier_position);
        ASSERT_EQ(devices.size(), amplifier_position + 1);
        demo->stop_discovery();
        const auto& device = *devices[amplifier_position];
        EXPECT_TRUE(device.is_demo());
        EXPECT_EQ(device.friendly_name(), "Demo");
        EXPECT_EQ(device.model_name(), "Stereo Integrated Amplifier");

        holder = demo->connect(device, {}, log);
        ASSERT_NE(holder, nullptr) << ::testing::PrintToString(log.events());
        EXPECT_EQ(holder->profile, &amp());
        for (const auto& e : log.events()) {
            // rfind from position 0 matches just at the start, so this rejects an event beginning
            // with these words whatever versions follow.
            EXPECT_NE(e.rfind("firmware prompt", 0), 0u) << e;
            EXPECT_NE(e, "passcode prompt");
        }
        connection = demo->last_connection();
        ASSERT_NE(connection, nullptr);
        for (const auto& shim : static_cast<qor_lib_impl*>(demo->lib.get())->demo_devices()) {
            // The pointer does not own the simulated amplifier, which belongs to the library: it
            // must not be used once demo is reset.
            if (auto* ia = dynamic_cast<device_shim::device_shim_lyd_ia*>(shim.get())) amplifier = ia;
        }
        ASSERT_NE(amplifier, nullptr);

        context = read_context(holder, model, log);
        ASSERT_NE(context, nullptr) << ::testing::PrintToString(log.events());
        EXPECT_EQ(model, "KX900202");
        // The cast to a reference throws when the context is of another type, which fails the
        // test. The values then checked are the ones seeded above, read back through the
        // connection.
        auto const& c = dynamic_cast<measurement_context_implementation const&>(*context);
        EXPECT_EQ(c.units, distance_units::Metric);
        EXPECT_EQ(c.settings.at(P1()).sub_state, sub_state::two_mono);
        EXPECT_TRUE(c.settings.at(P1()).enabled);
        EXPECT_DOUBLE_EQ(c.settings.at(P1()).front_left_distance, 345.0);
    }

    void measure() {
        // Drops the commands of connecting and of reading the context, so the level check below
        // sees those of the measurement.
        connection->clear();
        audio_measurements_metadata metadata(model, context->clone());
        ASSERT_EQ(metadata.get_measured_profiles(), std::vector<speaker_profile const*>{P1()});
        measured = measure_profile(holder, demonstration_microphone(), metadata, P1());
        EXPECT_TRUE(measured.complete) << ::testing::PrintToString(measured.errors);
        EXPECT_TRUE(measured.errors.empty()) << ::testing::PrintToString(measured.errors);
        std::vector<speaker const*> swept;
        for (const auto& [s, by_position] : measured.curves) swept.push_back(s);
        EXPECT_EQ(swept, (std::vector<speaker const*>{basic_speaker::left(), basic_speaker::right(),
                                                      basic_speaker::subwoofer1(), basic_speaker::subwoofer2()}));
        // The distance checks: the simulated amplifier plays every output without delay.
        EXPECT_EQ(measured.delays.size(), swept.size());
        for (const auto& [s, ms] : measured.delays) EXPECT_EQ(ms, 0.0) << s->name();
        // The level checks set the sweep level through the family's level manager.
        const auto sent = connection->sent();
        // A command that starts with QORCLS but carries a question mark does not count: a query
        // would not prove that the level was set.
        EXPECT_TRUE(std::any_of(sent.begin(), sent.end(), [](const std::string& t) {
            return t.rfind("QORCLS", 0) == 0 && t.find('?') == std::string::npos;
        }));
    }

    void calculate() {
        calculations::measurements_table curves;
        curves[P1()] = measured.curves;
        calculations::profile_values delays;
        delays[P1()] = measured.delays;
        doc = calculated_document(pool, calc_logger, amp(), context->clone(), curves, delays);
        ASSERT_EQ(doc.capabilities, &amp().caps);
        ASSERT_EQ(doc.profile_progress.at(P1()), file_progress::done);
        for (speaker const* s : slot_speakers) {
            // Fatal here, since the later comparisons look this rate up for each of the four
            // speakers and need it to be there.
            ASSERT_TRUE(doc.channel_equalizations.at(P1()).at(s).contains(rate())) << s->name();
        }
        for (speaker_profile const* p : amp().caps.profiles) {
            EXPECT_EQ(doc.speaker_mapping.profile_enables.at(p), p == P1()) << p->name();
        }
    }

    // Asks the simulated amplifier itself, so it shows what arrived and was stored, not just what
    // was sent.
    std::string state(const std::string& key) const { return amplifier->read_value(key); }

    // The image on the wire holds Profile 1's equalisers in all four slots, word for word.
    void expect_image_of_the_document() {
        const auto stream = decode_coefficient_stream(connection->sent());
        ASSERT_TRUE(stream.ok()) << stream.fault;
        // Four slots of four speakers make 16 equalisers, so with equal shares each takes 300 of
        // the 4800 bytes, or 75 words.
        ASSERT_EQ(stream.image.size(), 4800u);
        std::size_t offset = 0;
        for (speaker_profile const* slot : amp().caps.profiles) {
            for (speaker const* s : slot_speakers) {
                const auto words = expected_words(doc.channel_equalizations.at(P1()).at(s).at(rate()));
                EXPECT_EQ(words_at(stream.image, offset, words.size()), words) << slot->name() << " " << s->name();
                offset += 4 * words.size();
            }
        }
        // The offset moves on four bytes a word; ending at the image's size shows that no byte was
        // left uncompared.
        EXPECT_EQ(offset, stream.image.size());
    }

    void upload() {
        // The decoder is given all the commands recorded, so those of the measurement or of an
        // earlier upload must be cleared away first.
        connection->clear();
        ASSERT_TRUE(upload_document(*demo, holder, correction_name, doc, log))
            << ::testing::PrintToString(log.events());
        ASSERT_NO_FATAL_FAILURE(expect_image_of_the_document());
        EXPECT_EQ(state("QORVAL"), "1");
        EXPECT_EQ(state("QORNAM"), correction_name);
        auto const& custom = doc.target_customizations_map.at(P1());
        const auto* fronts = basic_speaker_combination::fronts();
        EXPECT_EQ(state("QORXOS00"), fmt::format("{}", custom.is_full_range(fronts) ? 0 : custom.crossover_frequency(fronts)));
        const auto& levels = doc.levels.at(P1()).speaker_level;
        for (std::size_t c = 0; c < 4; ++c) {
            speaker const* s = slot_speakers[c];
            EXPECT_EQ(state(fmt::format("QORSLS0{}", c)),
                      level_text(levels.at(s).db_offset, s->isSub(), custom.room_curve.room_gain_level))
                << s->name();
            // Every delay 0: every output at the front left's 345 cm.
            EXPECT_EQ(state(fmt::format("QORSDS0{}", c)), "69") << s->name();
        }
        for (speaker_profile const* p : amp().caps.profiles) {
            const auto n = lyd_amp_and_preamp::profile_index(p);
            // Every slot is expected to hold the value seeded for the first one, while the name
            // checked next is the slot's own.
            EXPECT_EQ(state(fmt::format("QORSM{}", n)), "2") << p->name();
            EXPECT_EQ(state(fmt::format("QORPNM{}", n)),
                      filter_string_name(doc.speaker_mapping.profile_names.at(p), 9))
                << p->name();
        }
    }

    // Two subwoofers in mono: one filter for each subwoofer output's group, written by the next
    // upload in the upload's phase and polarity split.
    void align_the_phase_and_upload_again() {
        const auto calibration = calibrate_phase(holder, demo->dispatcher, demonstration_microphone(), doc);
        EXPECT_TRUE(calibration.prompted);
        EXPECT_TRUE(calibration.errors.empty()) << ::testing::PrintToString(calibration.errors);
        ASSERT_EQ(calibration.results.size(), 1u);
        const auto& result = calibration.results.front();
        ASSERT_EQ(result.size(), 1u);
        const auto& filters = result.at(P1());
        ASSERT_EQ(filters.size(), 2u);
        ASSERT_TRUE(filters.contains(basic_speaker::subwoofer1()->combination()));
        ASSERT_TRUE(filters.contains(basic_speaker::subwoofer2()->combination()));
        EXPECT_EQ(state("QORCRP"), "0000");
        // Nothing else in the document changes, so the upload below must pass all the checks of
        // the first one and also deliver the filters.
        doc.phase_filters = result;

        ASSERT_NO_FATAL_FAILURE(upload());
        for (int output = 0; output < 2; ++output) {
            // The first two entries of slot_speakers are the fronts, so output 0 is the first
            // subwoofer at index 2 and output 1 the second at index 3.
            const double f = filters.at(slot_speakers[2 + output]->combination()).phase;
            // An angle of 250 is expected as phase 70 with polarity 1, one of 90 as 90 with
            // polarity 0. Exactly 180 is not above the limit and stays 180 with polarity 0.
            EXPECT_EQ(state(fmt::format("QORSPH0{}", output)), fmt::format("{}", f > 180.0 ? f - 180.0 : f)) << f;
            EXPECT_EQ(state(fmt::format("QORSPO0{}", output)), f > 180.0 ? "1" : "0") << f;
        }
    }

    void save_and_reopen() {
        const auto folder = log_folder() / "documents";
        std::filesystem::create_directories(folder);
        const std::string path = (folder / "Stereo amplifier.qor3").string();
        file_manager files(folder.string(), pool);
        ASSERT_TRUE(files.save_as(path, doc));
        auto record = files.open(path);
        ASSERT_TRUE(record.has_value());
        file reopened(std::move(*record));
        ASSERT_TRUE(reopened.validate(pool, calc_logger));
        // The filters must come back exactly equal, whereas gains and coefficients may differ by
        // up to 1e-9.
        EXPECT_EQ(reopened.phase_filters, doc.phase_filters);
        for (speaker const* s : slot_speakers) {
            const auto& before = doc.channel_equalizations.at(P1()).at(s).at(rate());
            const auto& after = reopened.channel_equalizations.at(P1()).at(s).at(rate());
            EXPECT_NEAR(after.gain, before.gain, 1e-9) << s->name();
            ASSERT_EQ(after.biquads.size(), before.biquads.size()) << s->name();
            for (std::size_t i = 0; i < before.biquads.size(); ++i) {
                const auto& a = after.biquads[i];
                const auto& b = before.biquads[i];
                // The first element names std::pair so that the type of the list can be deduced;
                // the others then follow as plain braces.
                for (auto [x, y] : {std::pair{a.b0, b.b0}, {a.b1, b.b1}, {a.b2, b.b2}, {a.a1, b.a1}, {a.a2, b.a2}}) {
                    EXPECT_NEAR(x, y, 1e-9) << s->name() << " section " << i;
                }
            }
        }
    }

    // Runs after a failed stage too, when either pointer may be null. The holder is released
    // before the library it came from, and the library while log still exists: log is declared
    // after demo and would otherwise be destroyed first, though the connection's callbacks refer
    // to it.
    void TearDown() override {
        holder.reset();
        demo.reset();
    }

    worker_threadpool pool{2};
    mini_pals::logging::LocalLogger calc_logger{"QORLIB"};
    file doc;

    std::unique_ptr<demo_library> demo;
    event_log log;
    std::shared_ptr<connection_holder> holder;
    std::shared_ptr<recording_connection> connection;
    device_shim::device_shim_lyd_ia* amplifier = nullptr;
    std::string model;
    std::unique_ptr<measurement_context> context;
    profile_measurement measured;
};

// An ASSERT leaves just the method it stands in. The wrappers carry the stop on to the test;
// without them the next stage would go on with null pointers or an empty document.
TEST_F(stereo_amp_demo_correction, whole_correction_with_phase_alignment) {
    ASSERT_NO_FATAL_FAILURE(connect_and_read_context());
    ASSERT_NO_FATAL_FAILURE(measure());
    ASSERT_NO_FATAL_FAILURE(calculate());
    ASSERT_NO_FATAL_FAILURE(upload());
    ASSERT_NO_FATAL_FAILURE(align_the_phase_and_upload_again());
    ASSERT_NO_FATAL_FAILURE(save_and_reopen());
}

}  // namespace
}  // namespace qor::test::road
