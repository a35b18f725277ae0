// The upload procedure against the simulated earlier receiver, found as discovery finds it and
// over the real command engine, with the wire recorded: the words the device keeps in its pages
// must be the ones the test builds from the document's equalisers, and the settings after the
// stream must have landed in the device's tables.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "device/target_profile_manager.h"
#include "file_management/file.h"
#include "procedures/upload_proc.h"
#include "profiles/earlier_receivers/vhk_gn2.h"
#include "profiles/earlier_receivers/vhk_gn2_contexts.h"
#include "profiles/earlier_receivers/vhk_gn2_tables.h"
#include "simulator/device_shim_vhk.h"
#include "simulator/shim_finder.h"
#include "support/block_word_stream.h"
#include "support/earlier_receiver_words.h"
#include "support/fakes/connection_holder_for_tests.h"
#include "support/fakes/recording_connection.h"
#include "support/fakes/test_dispatcher.h"
#include "support/profiles/test_families.h"
#include "support/temp_folder.h"
#include "support/tool_test_support.h"

namespace qor {
namespace {

namespace dc = mini_pals::discovery_and_connection;
using device_shim::device_shim_vhk;
using gn2_priv::vhk_measurement_context;

// A biquad of its own for each channel, so that a channel written into another's slot shows.
biquad own_biquad(std::size_t channel, std::size_t stage) {
    const double k = static_cast<double>(channel * 8 + stage);
    return biquad{0.9 + 0.0007 * k, -0.3 + 0.0003 * k, 0.05 + 0.0001 * k, -0.4 + 0.0002 * k, 0.1 - 0.0001 * k};
}

bool is_height_1(speaker const* x) {
    return x == basic_speaker::height_1_left() || x == basic_speaker::height_1_right();
}

// Passes every text on to the device, except that one word of the chosen block command arrives
// with a digit changed each time it is sent, as a faulty line would deliver it.
class garbling_connection : public dc::device_connection {
public:
    garbling_connection(std::shared_ptr<dc::device_connection> inner, int garbled) : inner_(std::move(inner)), garbled_(garbled) {}

    dc::hdevice_descriptor_t getInfo() override { return inner_->getInfo(); }
    std::size_t sendBytes(void const* data, std::size_t length) override {
        std::string text(static_cast<const char*>(data), length);
        if (text.rfind("QORBLK", 0) == 0 && blocks_++ == garbled_) chosen_ = text;
        if (text == chosen_) text[20] = text[20] == '0' ? '1' : '0';
        inner_->sendBytes(text.data(), text.size());
        return length;
    }
    std::size_t readBytes(void* buffer, std::size_t capacity, std::chrono::milliseconds timeout) override {
        return inner_->readBytes(buffer, capacity, timeout);
    }
    bool is_open() override { return inner_->is_open(); }
    void close(dc::device_connection_interruption_hook& h) override { inner_->close(h); }
    void reconnect(dc::device_connection_interruption_hook& h) override { inner_->reconnect(h); }

private:
    std::shared_ptr<dc::device_connection> inner_;
    const int garbled_;
    // Only the engine's thread sends.
    int blocks_ = 0;
    std::string chosen_;
};

class upload_earlier_receiver_simulator : public test::temp_folder_test {
protected:
    void SetUp() override {
        test::temp_folder_test::SetUp();
        test::install_families_for_tests();
        device = std::make_shared<device_shim_vhk>((tmp / "receiver.json").string(), std::istringstream("{}"), false,
                                                   false);
        finder = std::make_shared<device_shim::shim_finder>(std::vector<std::shared_ptr<device_shim::device_shim>>{device});
        dc::hdevice_descriptor_t descriptor;
        ASSERT_TRUE(finder->check_once(descriptor));
        profile = dynamic_cast<vhk_gn2_base const*>(target_profile_manager::LookupAnyByModel(descriptor.code_name));
        ASSERT_NE(profile, nullptr) << descriptor.code_name;
        ASSERT_EQ(profile->model_type, 2);
        dc::device_connection_interruption_hook hook;
        // The 40th block command is the eighth of the second block.
        connection = std::make_shared<test::recording_connection>(
            garble ? std::make_shared<garbling_connection>(finder->connect(descriptor, hook), 39)
                   : finder->connect(descriptor, hook));
        holder = test::make_holder(&dispatcher, profile, connection);
        make_document();
    }

    void TearDown() override {
        dispatcher.drain();
        holder.reset();
        connection.reset();
        finder.reset();
        device.reset();
    }

    // Every profile enabled and named, Dolby front heights with six stages of their own, every
    // other channel with eight; a trim on the centre and a reference level off by 2 dB.
    void make_document() {
        auto const& caps = profile->capabilities();
        auto [pre, context] = profile->pre_measurement_commands();
        dynamic_cast<vhk_measurement_context&>(*context).height1_selection =
            gn2_priv::GN2Height1Selection::front_dolby;
        doc.measurement_metadata = audio_measurements_metadata(profile->name(), std::move(context));
        doc.capabilities = &caps;
        std::size_t channel = 0;
        for (auto const* p : caps.profiles) {
            doc.speaker_mapping.profile_enables.insert_or_assign(p, true);
            doc.speaker_mapping.profile_names.insert_or_assign(p, fmt::format("Room {}", gn2_priv::profile_index(p)));
            doc.profile_progress.insert_or_assign(p, file_progress::done);
            doc.target_customizations_map.insert_or_assign(p, customization_info{});
            doc.levels[p].reference_level = {73.0, 0.0};
            doc.levels[p].speaker_level.insert_or_assign(basic_speaker::center(), reference_level_t{80.0, -3.4});
            for (auto const* f : caps.sampling_frequencies) {
                for (auto const* x : caps.speakers) {
                    channel_equalization_t eq;
                    eq.gain = 1.0;
                    for (std::size_t s = 0; s < (is_height_1(x) ? 6u : 8u); ++s) eq.biquads.push_back(own_biquad(channel, s));
                    doc.channel_equalizations[p][x].insert_or_assign(f, eq);
                    ++channel;
                }
            }
        }
    }

    // One profile's data words, written from the format.
    std::vector<std::uint32_t> expected_words(speaker_profile const* p) const {
        return test::earlier_receiver_words(profile->capabilities(), doc.channel_equalizations.at(p), is_height_1);
    }

    std::unique_ptr<upload_proc> upload() {
        return upload_proc::build_upload_proc(
            holder, "Den", doc, [this](upload_proc::err_t e) { events.add(fmt::format("error {}", int(e))); },
            [this] { events.add("canceled"); }, [this] { events.add("done"); }, [](std::uint64_t, std::uint64_t) {});
    }

    bool garble = false;
    test::test_dispatcher dispatcher;
    test::tool_journal events;
    std::shared_ptr<device_shim_vhk> device;
    std::shared_ptr<device_shim::shim_finder> finder;
    std::shared_ptr<test::recording_connection> connection;
    std::shared_ptr<connection_holder> holder;
    vhk_gn2_base const* profile = nullptr;
    file doc;
};

TEST_F(upload_earlier_receiver_simulator, the_device_keeps_the_words_of_the_document_and_its_settings) {
    ASSERT_NO_FATAL_FAILURE(test::run_to_end(upload(), events, dispatcher, "done"));
    EXPECT_EQ(events.get(), std::vector<std::string>{"done"});
    auto const& caps = profile->capabilities();
    const auto sent = connection->sent();

    // Every block the upload wrote, as the device holds it.
    const auto written = static_cast<std::size_t>(
        std::count_if(sent.begin(), sent.end(), [](std::string const& t) { return t.rfind("QORBWR", 0) == 0 && t[6] != '?'; }));
    ASSERT_EQ(written, 5 * caps.profiles.size());
    std::vector<std::uint32_t> held;
    for (std::size_t page = 0; page < written; ++page) {
        const auto block = device->page(page);
        held.insert(held.end(), block.begin(), block.end());
    }
    const auto kept = test::decode_block_words(held);
    ASSERT_TRUE(kept.ok()) << kept.fault;
    ASSERT_EQ(kept.profiles.size(), caps.profiles.size());
    // What went over the wire is what the device holds.
    const auto wire = test::decode_block_word_stream(sent);
    ASSERT_TRUE(wire.ok()) << wire.fault;
    for (std::size_t i = 0; i < caps.profiles.size(); ++i) {
        SCOPED_TRACE(i);
        const auto expected = expected_words(caps.profiles[i]);
        ASSERT_EQ(kept.profiles[i].data.size(), expected.size());
        EXPECT_TRUE(kept.profiles[i].data == expected);
        EXPECT_TRUE(wire.profiles.at(i).data == expected);
        EXPECT_EQ(kept.profiles[i].first_word, 4322u + 136u);
    }

    // The settings after the stream, in the device's tables.
    const int center = gn2_priv::speaker_table_lookup(gn2_priv::speaker_index_table(), basic_speaker::center());
    for (auto const* p : caps.profiles) {
        const int n = gn2_priv::profile_index(p);
        SCOPED_TRACE(n);
        EXPECT_EQ(device->read_value(fmt::format("QORPNM{}", n)), fmt::format("Room {}", n));
        EXPECT_EQ(device->read_value(fmt::format("QORSLS{}{:X}", n, center)), "-3");
        EXPECT_EQ(device->read_value(fmt::format("QORCLS{}", n)), "2");
        EXPECT_EQ(device->read_value(fmt::format("QORXOS{}4", n)), "120");
    }
    EXPECT_EQ(device->read_value("QORH1S"), "1");
    EXPECT_EQ(device->read_value("QORNAM"), "Den");
    EXPECT_EQ(device->read_value("QORVAL"), "1");
    EXPECT_EQ(device->read_value("QORREQ"), "0");
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[sent.size() - 2], "QORREQ0;");
}

class upload_earlier_receiver_simulator_garbled : public upload_earlier_receiver_simulator {
protected:
    void SetUp() override {
        garble = true;
        upload_earlier_receiver_simulator::SetUp();
    }
};

// The device's check value of the spoiled block is not the one computed from the words sent:
// that block is never written and the upload never declares the correction valid.
TEST_F(upload_earlier_receiver_simulator_garbled, a_block_the_device_received_wrongly_stops_the_upload_before_it_is_written) {
    auto p = upload();
    p->start();
    ASSERT_TRUE(events.wait_for(1));
    const auto seen = events.get();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen.front().rfind("error", 0), 0u) << seen.front();
    p.reset();
    dispatcher.drain();
    const auto sent = connection->sent();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "QORBWR00000000;"), sent.end());
    EXPECT_EQ(std::find(sent.begin(), sent.end(), "QORBWR00000001;"), sent.end());
    EXPECT_EQ(std::find(sent.begin(), sent.end(), "QORVAL1;"), sent.end());
    EXPECT_EQ(device->read_value("QORVAL"), "0");
    const auto untouched = device->page(1);
    EXPECT_TRUE(std::all_of(untouched.begin(), untouched.end(), [](std::uint32_t w) { return w == 0; }));
}

}  // namespace
}  // namespace qor
