// The older USB subwoofers through the application's own road: the discovery procedure over
// the USB finder of the fake bus and a registry of all models, connect_and_query, measurement
// mode, sweeps and the upload procedure, with the real decorator and engine in between.

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "device/target_profile_manager.h"
#include "file_management/file.h"
#include "foundation/crc32.h"
#include "older_subwoofer_rig.h"
#include "procedures/discovery_and_query_proc.h"
#include "procedures/upload_proc.h"
#include "profiles/common/all_families.h"
#include "profiles/legacy_usb_subwoofers/usb_subs_image.h"
#include "support/fakes/test_dispatcher.h"
#include "support/gate.h"

namespace qor {
namespace {

using namespace std::chrono_literals;
using proc_t = discovery_and_query_proc;

usb_subs const& model(std::string_view code) {
    for (auto const* p : usb_subs::models()) {
        if (p->name() == code) return dynamic_cast<usb_subs const&>(*p);
    }
    throw std::runtime_error("no model " + std::string(code));
}

// What the callbacks saw, under one lock.
struct journal {
    std::mutex mutex;
    std::vector<std::string> events;
    std::map<std::string, std::shared_ptr<dev_info_t>> found;
    std::shared_ptr<connection_holder> holder;

    void add(std::string e) {
        std::lock_guard<std::mutex> lock(mutex);
        events.push_back(std::move(e));
    }
    bool has(std::string const& e) {
        std::lock_guard<std::mutex> lock(mutex);
        return std::find(events.begin(), events.end(), e) != events.end();
    }
    std::size_t devices() {
        std::lock_guard<std::mutex> lock(mutex);
        return found.size();
    }
};

class usb_subs_road : public ::testing::Test {
protected:
    void SetUp() override {
        // A second device, of the other memory map, on the same bus.
        auto const& second = model("HS112");
        second_device = std::make_shared<test::fake_older_subwoofer>(second.normal_mode_id, second.programming_mode_id);
        auto usb = test::make_older_subwoofer(0x1B35, 0x1002, 0x010F, 2, 8, "OLD-8");
        usb->respond = test::fake_older_subwoofer::responder(second_device);
        bus.usb->attached.push_back(usb);

        discovery_settings settings;
        settings.clock.sleep = [](std::chrono::milliseconds) { std::this_thread::sleep_for(100us); };
        settings.finder_config = [this] {
            mini_pals::discovery_and_connection::finder_config config;
            config.usb = [this](std::size_t index) { return bus.make_finder(index); };
            return config;
        };
        proc = create_discovery_and_query_proc(&dispatcher, &registry, {AppConnection::usb}, {}, "", settings);
        proc->start_discovery(
            [this](std::shared_ptr<dev_info_t> d) {
                // Keyed by the code the finder reported, which the registry resolved.
                auto const* listed = dynamic_cast<dev_info_impl const*>(d.get());
                const std::string code = listed != nullptr ? listed->descriptor().code_name : "?";
                std::lock_guard<std::mutex> lock(log.mutex);
                log.found[code] = d;
            },
            [](auto) {}, [](auto) {}, [this](proc_t::err_t e) { log.add("discovery error " + std::to_string(e)); },
            [this] { log.add("stopped"); });
        ASSERT_TRUE(test::eventually([this] { return log.devices() >= 2; }));
    }

    void TearDown() override {
        if (proc && proc->cancel()) {
            EXPECT_TRUE(test::eventually([this] { return log.has("stopped"); }));
        }
        dispatcher.drain();
        log.holder.reset();
        proc.reset();
    }

    std::shared_ptr<dev_info_t> found(std::string const& code) {
        std::lock_guard<std::mutex> lock(log.mutex);
        auto it = log.found.find(code);
        return it == log.found.end() ? nullptr : it->second;
    }

    std::shared_ptr<connection_holder> connect(dev_info_t const& device) {
        proc->connect_and_query(
            device, false, [](std::string, std::string, std::function<void(proc_t::firmware_prompt_result_t)> a) {
                a(proc_t::ignore);
            },
            [] {}, [](std::string, std::string) {}, [](unsigned) {}, [](std::function<void(std::string)> a) { a(""); },
            [this](proc_t::err_t e) { log.add("connect error " + std::to_string(e)); },
            [this] { log.add("connect canceled"); },
            [this](std::shared_ptr<connection_holder> h) {
                {
                    std::lock_guard<std::mutex> lock(log.mutex);
                    log.holder = std::move(h);
                }
                log.add("connected");
            });
        EXPECT_TRUE(test::eventually([this] {
            return log.has("connected") || log.has("connect error 2") || log.has("connect canceled");
        }));
        std::lock_guard<std::mutex> lock(log.mutex);
        return log.holder;
    }

    const profile_families families = profiles::make_profile_families();
    const target_profile_manager registry{AppType::all_models, families};
    test::older_subwoofer_bus bus{model("HS101"), 0x0101};
    std::shared_ptr<test::fake_older_subwoofer> second_device;
    test::test_dispatcher dispatcher;
    std::shared_ptr<proc_t> proc;
    journal log;
};

TEST_F(usb_subs_road, both_memory_maps_are_found_connected_measured_and_corrected) {
    struct row {
        const char* code;
        std::shared_ptr<test::fake_older_subwoofer> device;
        std::vector<std::string> memory_set_up;
    };
    const std::vector<row> rows = {
        {"HS101", bus.device, {"h0;", "H;", "s70;", "S;", "a0;", "A;", "u100;"}},
        {"HS112", second_device, {"h0;", "H;", "s1e;", "S;", "a80;", "A;", "M;", "u70;"}},
    };
    for (auto const& r : rows) {
        SCOPED_TRACE(r.code);
        auto device = found(r.code);
        ASSERT_NE(device, nullptr) << "listed under its release row's code";
        EXPECT_EQ(device->model_name(), model(r.code).friendly_name());
        EXPECT_TRUE(device->supports_correction());
        EXPECT_FALSE(device->supports_firmware_update());
        auto holder = connect(*device);
        ASSERT_NE(holder, nullptr);
        ASSERT_EQ(holder->profile, &model(r.code));
        auto const& m = model(r.code);
        r.device->commands.clear();

        // Measurement mode in, a sweep of each speaker, measurement mode out.
        auto [pre, context] = m.pre_measurement_commands();
        std::vector<target_profile::generator> steps;
        steps.push_back(m.exclusive_control_commands(true, true, context.get()));
        for (speaker const* s : {basic_speaker::subwoofer(), usb_subs::qor_on_speaker(), basic_speaker::not_a_speaker()}) {
            steps.push_back(m.chirp_commands(*context, s, false));
        }
        steps.push_back(m.exclusive_control_commands(false, true, context.get()));
        for (auto& g : steps) {
            ASSERT_NE(g, nullptr);
            ASSERT_TRUE(holder->engine->execute(g.get()));
        }
        EXPECT_EQ(r.device->commands,
                  (std::vector<std::string>{"V2;", "t4;", "t3;", "t2;", "t4;", "V2;", "t1;", "t0;"}));

        // The upload procedure: under exclusive control, the whole image.
        r.device->commands.clear();
        file doc;
        doc.measurement_metadata = audio_measurements_metadata(m.name(), std::move(context));
        channel_equalization_t eq;
        eq.gain = 0.5;
        for (int k = 0; k < 10; ++k) eq.biquads.push_back({1.0 + 0.1 * k, -1.2, 0.4, -1.5, 0.6});
        doc.channel_equalizations[&basic_speaker_profile::profile1][basic_speaker::subwoofer()].insert_or_assign(
            &basic_sampling_frequency::f3000, eq);
        doc.speaker_mapping.profile_enables.insert_or_assign(&basic_speaker_profile::profile1, true);
        std::atomic<bool> done{false};
        auto upload = upload_proc::build_upload_proc(
            holder, "Den", doc, [this](upload_proc::err_t e) { log.add("upload error " + std::to_string(e)); },
            [this] { log.add("upload canceled"); }, [&done] { done = true; }, [](std::uint64_t, std::uint64_t) {});
        upload->start();
        ASSERT_TRUE(test::eventually([&done] { return done.load(); }));
        upload.reset();
        dispatcher.drain();

        std::vector<std::string> sent = {"V2;", "t4;", "V2;", "b;", "V2;"};
        sent.insert(sent.end(), r.memory_set_up.begin(), r.memory_set_up.end());
        for (const char* t : {"m;", "V2;", "B;", "t0;", "V2;", "t1;", "t0;"}) sent.push_back(t);
        EXPECT_EQ(r.device->commands, sent);
        ASSERT_EQ(r.device->blocks.size(), 1u);
        auto const& block = r.device->blocks.front();
        const std::vector<std::uint8_t> expected = usb_subs_detail::build_correction_image(*m.memory, eq);
        ASSERT_EQ(block.size(), expected.size() + 4);
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), block.begin()));
        const std::uint32_t outer = crc32_uint8(block.data(), expected.size());
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(block[expected.size() + i], (outer >> (8 * i)) & 0xFFu) << i;
        }
        std::lock_guard<std::mutex> lock(log.mutex);
        log.holder.reset();
        log.events.clear();
    }
}

}  // namespace
}  // namespace qor
