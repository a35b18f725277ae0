// The older USB subwoofers through the application's own road: the discovery procedure over
// the USB finder of the fake bus and a registry of all models, connect_and_query, measurement
// mode, sweeps and the upload procedure, with the real decorator and engine in between.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/profiles/discovery_road.h"
#include "foundation/crc32.h"
#include "support/profiles/older_subwoofer_rig.h"
#include "profiles/legacy_usb_subwoofers/usb_subs_image.h"

namespace qor {
namespace {

// Finds a model by its code and throws for an unknown one, so a mistyped code ends the test with a
// message and never returns a wrong model.
usb_subs const& model(std::string_view code) {
    for (auto const* p : usb_subs::models()) {
        if (p->name() == code) return dynamic_cast<usb_subs const&>(*p);
    }
    throw std::runtime_error("no model " + std::string(code));
}

TEST(usb_subs_road, both_memory_maps_are_found_connected_measured_and_corrected) {
    test::older_subwoofer_bus bus{model("HS101"), 0x0101};
    // A second device, of the other memory map, on the same bus.
    auto const& second = model("HS112");
    auto second_device = std::make_shared<test::fake_older_subwoofer>(second.normal_mode_id, second.programming_mode_id);
    auto usb = test::make_older_subwoofer(0x1B35, 0x1002, 0x010F, 2, 8, "OLD-8");
    // Ties the USB-level fake to second_device, whose commands and blocks the test reads later.
    // Without a responder of its own the second row would have nothing to compare.
    usb->respond = test::fake_older_subwoofer::responder(second_device);
    bus.usb->attached.push_back(usb);
    test::discovery_road road(
        [&bus] {
            mini_pals::discovery_and_connection::finder_config config;
            // The lambda refers to bus, which is declared before the road and so is destroyed
            // after it.
            config.usb = [&bus](std::size_t index) { return bus.make_finder(index); };
            return config;
        },
        2);

    struct row {
        const char* code;
        std::shared_ptr<test::fake_older_subwoofer> device;
        std::vector<std::string> memory_set_up;
    };
    // The set-up commands depend on the memory map: the second map uses other values and sends an
    // additional "M;" before the last command.
    const std::vector<row> rows = {
        {"HS101", bus.device, {"h0;", "H;", "s70;", "S;", "a0;", "A;", "u100;"}},
        {"HS112", second_device, {"h0;", "H;", "s1e;", "S;", "a80;", "A;", "M;", "u70;"}},
    };
    for (auto const& r : rows) {
        SCOPED_TRACE(r.code);
        auto const& m = model(r.code);
        auto device = road.found(r.code);
        ASSERT_NE(device, nullptr) << "listed under its release row's code";
        EXPECT_EQ(device->model_name(), m.friendly_name());
        EXPECT_TRUE(device->supports_correction());
        EXPECT_FALSE(device->supports_firmware_update());
        auto holder = road.connect(*device);
        ASSERT_NE(holder, nullptr);
        ASSERT_EQ(holder->profile, &m);
        // Forgets what discovery and connecting sent, because the lists below are compared in
        // full.
        r.device->commands.clear();

        // Measurement mode in, a sweep of each speaker, measurement mode out.
        auto [pre, context] = m.pre_measurement_commands();
        // All the steps are built before the first one runs, in the order in which the engine then
        // executes them.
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
        // "V2;" and "t4;" enter, the next three are the sweeps, and the last three leave.
        // exclusive_control_commands also contains "B;", yet it does not reach the device here; in
        // the upload below it does, once "b;" has gone out.
        EXPECT_EQ(r.device->commands,
                  (std::vector<std::string>{"V2;", "t4;", "t3;", "t2;", "t4;", "V2;", "t1;", "t0;"}));

        // The upload procedure: under exclusive control, the whole image.
        r.device->commands.clear();
        channel_equalization_t eq;
        eq.gain = 0.5;
        // Ten sections, the biquads_per_channel of this family.
        for (int k = 0; k < 10; ++k) eq.biquads.push_back({1.0 + 0.1 * k, -1.2, 0.4, -1.5, 0.6});
        file doc = test::subwoofer_document(m, &basic_sampling_frequency::f3000, eq);
        ASSERT_TRUE(road.run_upload(holder, &doc));

        // The first two commands take control and the last three give it back. The set-up of the
        // memory map must stand between them, before "m;" and the image.
        std::vector<std::string> sent = {"V2;", "t4;", "V2;", "b;", "V2;"};
        sent.insert(sent.end(), r.memory_set_up.begin(), r.memory_set_up.end());
        for (const char* t : {"m;", "V2;", "B;", "t0;", "V2;", "t1;", "t0;"}) sent.push_back(t);
        EXPECT_EQ(r.device->commands, sent);
        ASSERT_EQ(r.device->blocks.size(), 1u);
        auto const& block = r.device->blocks.front();
        // The expected image comes from the profile's own builder, so this part checks that it
        // arrives whole and unchanged, not what the builder puts into it.
        const std::vector<std::uint8_t> expected = usb_subs_detail::build_correction_image(*m.memory, eq);
        // The block is the image followed by four checksum bytes. The size is settled first,
        // because the comparisons below index into both.
        ASSERT_EQ(block.size(), expected.size() + 4);
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), block.begin()));
        // The checksum covers the image part alone, without the four bytes that carry it.
        const std::uint32_t outer = crc32_uint8(block.data(), expected.size());
        for (std::size_t i = 0; i < 4; ++i) {
            // The least significant byte comes first: a checksum of 0x11223344 would arrive as 44
            // 33 22 11.
            EXPECT_EQ(block[expected.size() + i], (outer >> (8 * i)) & 0xFFu) << i;
        }
    }
}

}  // namespace
}  // namespace qor
