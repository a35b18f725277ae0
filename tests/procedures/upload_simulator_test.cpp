// The upload and erase procedures against the simulated subwoofer, over the real command engine
// and the subwoofer family's commands, with the wire recorded: the image decoded from the
// recording must be the one the document's equalisers make, and the device must keep what was
// last sent. Connection drops are injected by the recording connection.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "file_management/file.h"
#include "logging/local_logger.h"
#include "procedures/upload_proc.h"
#include "profiles/common/coefficient_upload.h"
#include "profiles/registry/all_families.h"
#include "profiles/subwoofers/ozb_subs.h"
#include "simulator/device_shim_ozb.h"
#include "support/coefficient_stream.h"
#include "support/log_capture.h"
#include "support/profiles/calculated_document.h"
#include "support/rooms/pipeline_room.h"
#include "support/fakes/recording_connection.h"
#include "support/devices/subwoofers.h"
#include "support/subwoofer_channel_words.h"
#include "support/rooms/synthetic_room.h"
#include "support/temp_folder.h"
#include "support/profiles/test_families.h"
#include "support/fakes/test_dispatcher.h"
#include "support/tool_test_support.h"

namespace qor {
namespace {

using device_shim::device_shim_ozb;
using device_shim::OZB_TYPES;

const bool capture = test::install_log_capture();
// The procedures' loggers are made now, over the capture: a test that initialises the
// application's logging later in the same process replaces the sinks of loggers made after it.
const bool loggers_made = [] {
    for (const char* name : {"UPLOAD", "ERASE_QOR"}) {
        mini_pals::logging::LocalLogger(name).get();
    }
    return capture;
}();

mini_pals::logging::LocalLogger UPLOAD_TEST("UPLOAD_TEST");

// The device's own measurement plan measured in the virtual room (every planned speaker is the
// band-limited subwoofer of the 5.1 layout) and taken through the wizard to "done".
file calculated_sub_document(ozb_subs const& model) {
    auto [pre, context] = model.pre_measurement_commands();
    test::virtual_room sub_room;
    for (auto const& placed : test::layout_5_1()) {
        if (placed.spkr == basic_speaker::subwoofer()) sub_room = placed.room;
    }
    std::vector<test::placed_speaker> layout;
    for (auto const& step : context->get_measurement_plan()) {
        const bool known = std::any_of(layout.begin(), layout.end(),
                                       [&](auto const& placed) { return placed.spkr == step.speaker; });
        if (!known) layout.push_back({step.speaker, sub_room, 0.0});
    }
    worker_threadpool pool{4};
    return test::calculated_document(pool, UPLOAD_TEST, model, std::move(context), layout);
}

// A cheaper equaliser of the same shape, for the tests about the procedure rather than the image.
channel_equalization_t known_equaliser(double fs, std::size_t biquads) {
    channel_equalization_t eq;
    eq.gain = 0.9;
    for (std::size_t i = 0; i < biquads; ++i) {
        eq.biquads.push_back(test::peaking_section({30.0 + 11.0 * static_cast<double>(i), i % 2 ? -4.0 : 3.0, 4.0}, fs));
    }
    return eq;
}

std::size_t count_of(std::vector<std::string> const& sent, std::string const& text) {
    return static_cast<std::size_t>(std::count(sent.begin(), sent.end(), text));
}

class upload_simulator : public test::temp_folder_test {
protected:
    // With `calculated` the document is calculated through the wizard, otherwise it holds a known
    // equaliser for the subwoofer.
    void start(OZB_TYPES kind, bool calculated = false) {
        ASSERT_TRUE(loggers_made);
        test::install_families_for_tests();
        test::clear_captured_log();
        simulated = std::make_unique<test::simulated_subwoofer>(tmp / "sub.json", kind);
        sub = simulated->device;
        ASSERT_TRUE(simulated->find());
        profile = dynamic_cast<ozb_subs const*>(simulated->profile());
        ASSERT_NE(profile, nullptr) << simulated->descriptor.code_name;
        // The wrapper sits between the command engine and the simulated device's connection.
        connection = simulated->connect_recorded();
        holder = test::make_holder(&dispatcher, profile, connection);
        if (calculated) {
            doc = calculated_sub_document(*profile);
        } else {
            make_document();
        }
    }

    void TearDown() override {
        dispatcher.drain();
        holder.reset();
        connection.reset();
        simulated.reset();
        sub.reset();
    }

    // A finished correction for the device's one profile: a known equaliser for its subwoofer
    // at the device's rate.
    void make_document() {
        auto const& caps = profile->capabilities();
        auto [pre, context] = profile->pre_measurement_commands();
        doc.measurement_metadata = audio_measurements_metadata(profile->name(), std::move(context));
        doc.capabilities = &caps;
        auto const* p = caps.profiles.front();
        auto const* rate = caps.sampling_frequencies.front();
        doc.speaker_mapping.profile_enables.insert_or_assign(p, true);
        doc.speaker_mapping.profile_names.insert_or_assign(p, "Movies");
        doc.profile_progress.insert_or_assign(p, file_progress::done);
        const auto biquads = static_cast<std::size_t>(caps.biquads_per_channel);
        doc.channel_equalizations[p][basic_speaker::subwoofer()].insert_or_assign(rate,
                                                                                   known_equaliser(rate->hz(), biquads));
    }

    std::unique_ptr<upload_proc> upload() {
        return upload_proc::build_upload_proc(
            holder, "Living room", doc, [this](upload_proc::err_t e) { events.add(fmt::format("error {}", int(e))); },
            [this] { events.add("canceled"); }, [this] { events.add("done"); },
            [this](std::uint64_t done, std::uint64_t total) { add_progress(done, total); });
    }
    std::unique_ptr<upload_proc> erase() {
        return upload_proc::build_erase_qor_proc(
            holder, [this](upload_proc::err_t e) { events.add(fmt::format("error {}", int(e))); },
            [this] { events.add("canceled"); }, [this] { events.add("done"); },
            [this](std::uint64_t done, std::uint64_t total) { add_progress(done, total); });
    }

    void run_to_end(std::unique_ptr<upload_proc> p, const std::string& last) {
        test::run_to_end(std::move(p), events, dispatcher, last);
    }

    void add_progress(std::uint64_t done, std::uint64_t total) {
        std::lock_guard lock(progress_mutex);
        progress.emplace_back(done, total);
    }
    std::vector<std::pair<std::uint64_t, std::uint64_t>> progress_seen() {
        std::lock_guard lock(progress_mutex);
        return progress;
    }

    // The recording holds exactly the image the document's equalisers make, and the device kept
    // the last block and the finish of it.
    void expect_document_image_on_the_wire() {
        auto const& caps = profile->capabilities();
        const auto stream = test::decode_coefficient_stream(connection->sent());
        ASSERT_TRUE(stream.ok()) << stream.fault;
        const auto encoder = profile->newer_dsp != 0 ? coefficient_encoder::imxrt() : coefficient_encoder::adi();
        const auto expected =
            build_coefficient_image(caps, doc.channel_equalizations, doc.speaker_mapping.profile_enables, encoder);
        EXPECT_EQ(stream.image, expected);
        // Independently of the shared image code: the subwoofer channel's own words.
        const auto& channel = doc.channel_equalizations.at(caps.profiles.front())
                                  .at(basic_speaker::subwoofer())
                                  .at(caps.sampling_frequencies.front());
        ASSERT_NO_FATAL_FAILURE(test::expect_image_holds_words(stream.image, test::subwoofer_channel_words(*profile, channel)));
        const std::uint32_t check = crc32_uint8(stream.image.data(), stream.image.size());
        const std::size_t total = stream.image.size() + 12;
        EXPECT_EQ(test::le32_at(stream.header, 0), check);
        EXPECT_EQ(test::le32_at(stream.header, 4), total);
        EXPECT_EQ(test::le32_at(stream.header, 8), 2u);
        EXPECT_EQ(stream.finish, fmt::format("PRGF11{:08X}{:08X};", total, check));
        EXPECT_EQ(sub->read_value("PRGB1"), stream.last_block);
        EXPECT_EQ(sub->read_value("PRGF1"), fmt::format("1{:08X}{:08X}", total, check));
    }

    // Control is taken first and given back last.
    void expect_exclusive_control_around_the_stream() {
        const auto sent = connection->sent();
        ASSERT_GE(sent.size(), 4u);
        EXPECT_EQ(sent.front(), "CTRL1;");
        EXPECT_EQ(sent[sent.size() - 2], "CTRL0;");
        EXPECT_EQ(sent.back(), "CTRL?;");
        EXPECT_EQ(sub->read_value("CTRL"), "0");
    }

    test::test_dispatcher dispatcher;
    test::tool_journal events;
    std::unique_ptr<test::simulated_subwoofer> simulated;
    std::shared_ptr<device_shim_ozb> sub;
    std::shared_ptr<test::recording_connection> connection;
    std::shared_ptr<connection_holder> holder;
    ozb_subs const* profile = nullptr;
    file doc;
    std::mutex progress_mutex;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> progress;
};

// Both DSP generations: the older stores its equalisers in the adi, the newer in the imxrt
// encoding.
class upload_simulator_generations : public upload_simulator, public ::testing::WithParamInterface<OZB_TYPES> {};

TEST_P(upload_simulator_generations, a_calculated_document_reaches_the_device_as_the_image_of_its_equalisers) {
    start(GetParam(), true);
    auto const& caps = profile->capabilities();
    EXPECT_EQ(profile->newer_dsp, GetParam() == device_shim::OZB_HOLMUND ? 0 : 1);
    ASSERT_EQ(doc.get_min_progress(), file_progress::done);
    ASSERT_EQ(doc.channel_equalizations.at(caps.profiles.front())
                  .at(basic_speaker::subwoofer())
                  .at(caps.sampling_frequencies.front())
                  .biquads.size(),
              static_cast<std::size_t>(caps.biquads_per_channel));
    ASSERT_NO_FATAL_FAILURE(run_to_end(upload(), "done"));
    EXPECT_EQ(events.get(), std::vector<std::string>{"done"});
    EXPECT_TRUE(test::log_contains("[UPLOAD] Upload start"));
    EXPECT_TRUE(test::log_contains("[UPLOAD] Upload completed"));
    EXPECT_TRUE(test::log_contains("[UPLOAD] ~upload_proc_impl()"));

    const auto seen = progress_seen();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().first, seen.back().second);  // 100 %
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i].first, seen[i - 1].first);

    expect_document_image_on_the_wire();
    expect_exclusive_control_around_the_stream();
    EXPECT_EQ(count_of(connection->sent(), "PRGS11;"), 1u);
}

INSTANTIATE_TEST_SUITE_P(dsp, upload_simulator_generations,
                         ::testing::Values(device_shim::OZB_HOLMUND, device_shim::OZB_HOLMUND_SECOND));

// The engine's own rerun after a reconnect overcomes one drop; a drop that comes again in the
// rerun is the user's to retry, and the retry sends the whole stream from its first command.
TEST_F(upload_simulator, connection_drops_mid_upload) {
    struct row {
        const char* what;
        int drops;
        std::vector<std::string> events;
        std::size_t streams;
    };
    const std::vector<row> rows = {
        {"one drop, overcome by the engine's rerun", 1, {"done"}, 2},
        {"a drop that outlasts the rerun", 2, {"error 0", "done"}, 3},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        events.events.clear();
        progress.clear();
        start(device_shim::OZB_HOLMUND_SECOND);
        int blocks = 0;
        connection->drop_on(
            [&blocks](std::string_view text) { return text.rfind("PRGB1", 0) == 0 && text[5] != '?' && ++blocks % 3 == 0; },
            r.drops);
        auto p = upload();
        p->start();
        std::size_t sent_at_error = 0;
        if (r.drops > 1) {
            ASSERT_TRUE(events.wait_for("error 0"));
            EXPECT_TRUE(test::log_contains("Critical network error - couldn't send upload commands to target"));
            sent_at_error = connection->sent().size();
            p->resume();
        }
        ASSERT_TRUE(events.wait_for("done"));
        p.reset();
        dispatcher.drain();
        EXPECT_EQ(events.get(), r.events);
        EXPECT_EQ(connection->drops(), r.drops);
        const auto sent = connection->sent();
        EXPECT_EQ(count_of(sent, "PRGS11;"), r.streams);
        if (r.drops > 1) {
            // After the resume: the reconnect takes control again, then the stream starts over.
            const std::vector<std::string> after(sent.begin() + static_cast<std::ptrdiff_t>(sent_at_error), sent.end());
            ASSERT_GE(after.size(), 5u);
            EXPECT_EQ(after[0], "CTRL1;");
            EXPECT_EQ(after[2], "Z1POW1;");
            EXPECT_EQ(after[4], "PRGS11;");
            EXPECT_EQ(count_of(after, "PRGS11;"), 1u);
        }
        expect_document_image_on_the_wire();
        expect_exclusive_control_around_the_stream();
        TearDown();
    }
}

TEST_F(upload_simulator, erase_sends_its_one_command_and_leaves_the_stored_blocks) {
    start(device_shim::OZB_HOLMUND);
    auto p = upload();
    p->start();
    ASSERT_TRUE(events.wait_for("done"));
    p.reset();
    const std::string block = sub->read_value("PRGB1");
    const std::string finish = sub->read_value("PRGF1");
    ASSERT_FALSE(block.empty());
    ASSERT_FALSE(finish.empty());

    events.events.clear();
    progress.clear();
    connection->clear();
    test::clear_captured_log();
    ASSERT_NO_FATAL_FAILURE(run_to_end(erase(), "done"));
    EXPECT_EQ(events.get(), std::vector<std::string>{"done"});
    EXPECT_EQ(connection->sent(), (std::vector<std::string>{"CTRL1;", "CTRL?;", "Z1POW1;", "Z1POW?;", "PRGS11;",
                                                             "PRGS1?;", "CTRL0;", "CTRL?;"}));
    EXPECT_TRUE(test::log_contains("[ERASE_QOR] Upload start"));
    EXPECT_TRUE(test::log_contains("[ERASE_QOR] QOR erase completed"));
    EXPECT_TRUE(test::log_contains("[ERASE_QOR] ~erase_qor_proc_impl()"));
    EXPECT_EQ(progress_seen(), (std::vector<std::pair<std::uint64_t, std::uint64_t>>{{1, 1}}));
    EXPECT_EQ(sub->read_value("PRGS1"), "1");
    // The simulated device only stores the commands: the last upload is still there.
    EXPECT_EQ(sub->read_value("PRGB1"), block);
    EXPECT_EQ(sub->read_value("PRGF1"), finish);
    EXPECT_EQ(sub->read_value("CTRL"), "0");
}

// A document the family cannot encode is no connection problem: the task ends as canceled,
// sends nothing of the stream and gives control back.
TEST_F(upload_simulator, a_document_the_family_cannot_encode_ends_canceled_without_an_error) {
    struct row {
        const char* what;
        void (*spoil)(file&, target_capabilities const&);
        const char* logged;
    };
    const std::vector<row> rows = {
        {"an equaliser with too few biquads",
         [](file& d, target_capabilities const& caps) {
             auto& eq = d.channel_equalizations[caps.profiles.front()][basic_speaker::subwoofer()].at(
                 caps.sampling_frequencies.front());
             eq.biquads.pop_back();
         },
         "EQ capability mismatch"},
        {"no enable for the profile",
         [](file& d, target_capabilities const&) { d.speaker_mapping.profile_enables = {}; }, "Task ended by an unexpected error"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        events.events.clear();
        start(device_shim::OZB_HOLMUND_SECOND);
        r.spoil(doc, profile->capabilities());
        ASSERT_NO_FATAL_FAILURE(run_to_end(upload(), "canceled"));
        EXPECT_EQ(events.get(), std::vector<std::string>{"canceled"});
        EXPECT_TRUE(test::log_contains(r.logged));
        EXPECT_FALSE(test::log_contains("Upload completed"));
        EXPECT_EQ(connection->sent(),
                  (std::vector<std::string>{"CTRL1;", "CTRL?;", "Z1POW1;", "Z1POW?;", "CTRL0;", "CTRL?;"}));
        EXPECT_EQ(sub->read_value("CTRL"), "0");
        TearDown();
    }
}

}  // namespace
}  // namespace qor
