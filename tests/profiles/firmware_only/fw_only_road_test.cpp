// A firmware-only unit the way the application reaches one: on the fake USB bus under its
// row's ids, found by the discovery procedure under its code, connected without an update
// offered, and updated through the firmware update procedure.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "support/firmware_test_files.h"
#include "support/profiles/discovery_road.h"
#include "pals/common/usb/usb_device_finder.h"
#include "procedures/firmware_update_proc.h"
#include "profiles/firmware_only/fw_only.h"
#include "support/fakes/fake_usb_backend.h"
#include "support/fakes/updatable_device.h"
#include "support/temp_folder.h"

namespace qor {
namespace {

namespace dac = mini_pals::discovery_and_connection;

// Puts an updatable device behind the fake bus and follows one update from discovery to the new
// version. Written text is gathered in pending, cut into whole requests, answered by the device
// and noted in shortened form in requests, which the test later compares with the expected order.
// The finishing request also changes the device's version, and that is what lets the procedure
// report 0.0.7 at the end.
class fw_only_road : public test::temp_folder_test {
protected:
    void SetUp() override {
        // Requests may span several transfers: answered once whole.
        unit->respond = [this](std::string const& written) {
            std::string replies;
            pending += written;
            for (auto end = pending.find(';'); end != std::string::npos; end = pending.find(';')) {
                const std::string request = pending.substr(0, end);
                // Removes the request with its semicolon, so an unfinished rest stays in pending
                // until the next transfer completes it.
                pending.erase(0, end + 1);
                // Six characters tell the requests apart, such as "PRGS01" from "PRGS0?"; shorter
                // ones like "IDS?" stay whole. Blocks are cut to "PRGB0" so that they all compare
                // equal whatever they carry.
                requests.push_back(request.rfind("PRGB0", 0) == 0 ? "PRGB0" : request.substr(0, 6));
                for (auto const& line : device.answer(request)) replies += line;
                if (request.rfind("PRGF01", 0) == 0) {
                    // The device has already answered the finishing request, so the new version
                    // shows only in later replies.
                    std::lock_guard<std::mutex> lock(device.m);
                    device.version = "0.0.7";
                }
            }
            return replies;
        };
        usb->attached = {unit};
        road = std::make_unique<test::discovery_road>(
            [this] {
                dac::finder_config config;
                config.usb = [this](std::size_t index) {
                    dac::usb_connection_options options;
                    options.legacy_pause = [](std::chrono::milliseconds) {};
                    return std::make_shared<dac::usb_device_finder>(usb, index, options);
                };
                return config;
            },
            1);
    }
    void TearDown() override { road.reset(); }

    test::updatable_device device;
    std::string pending;
    std::vector<std::string> requests;
    std::shared_ptr<test::fake_usb_backend> usb = std::make_shared<test::fake_usb_backend>();
    std::shared_ptr<test::fake_usb_device> unit = test::make_cdc_device(0x1B35, 0x1020, 1, 5, "FW-1");
    std::unique_ptr<test::discovery_road> road;
};

TEST_F(fw_only_road, found_connected_and_updated) {
    auto found = road->found("HFW1");
    ASSERT_NE(found, nullptr) << "listed under its row's code";
    auto const* model = fw_only::models().at(0);
    EXPECT_EQ(road->registry.LookupByModel("HFW1"), model);
    auto holder = road->connect(*found);
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->profile, model);

    const auto path = tmp / "HFW1 v0.0.7.upd";
    // The product number joins the unit's two USB ids: 0x1B35 in the upper half and 0x1020 in the
    // lower.
    test::write_file(path, test::firmware_header(2, 7, 0x1B351020) + test::sub_payload(200, 0x1234ABCD));
    // Drops what discovery and connecting sent, so the list starts with the update's first
    // request.
    requests.clear();
    std::atomic<int> outcome{0};
    firmware_update_timing timing;
    timing.sleep = [](std::chrono::milliseconds) {};
    auto p = firmware_update_proc::build_firmware_update_proc(
        holder, path.string(), [&outcome](firmware_update_proc::err_t e) { outcome = 10 + static_cast<int>(e); },
        [&outcome] { outcome = 2; },
        [&outcome](version_t v) {
            // Any version other than 0.0.7 gives 3, which the check for 1 below then reports.
            outcome = v == version_t{0, 0, 7} ? 1 : 3;
        },
        [](double) {}, timing);
    p->start();
    ASSERT_TRUE(test::eventually([&outcome] { return outcome.load() != 0; }));
    p.reset();
    road->dispatcher.drain();
    EXPECT_EQ(outcome.load(), 1);
    const std::vector<std::string> expected{"IDS?",   "CTRL1", "CTRL?", "PRGR0?", "PRGS01",
                                            "PRGS0?", "PRGB0", "PRGB0", "PRGF01"};
    ASSERT_GE(requests.size(), expected.size());
    // Only the first nine requests are fixed; what follows the finishing one is left open.
    EXPECT_EQ(std::vector<std::string>(requests.begin(), requests.begin() + 9), expected);
    // The 200-byte payload arrives in two blocks, in line with the two PRGB0 entries above.
    EXPECT_EQ(device.blocks, 2);
}

}  // namespace
}  // namespace qor
