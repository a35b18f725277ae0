// The firmware update of a firmware-only model over the loopback network device: exclusive
// control, the resume query its manager allows at every version, the erase, the blocks and
// the start-up information; control is given back by the set-up's finishing command when the
// upload fails (after a successful one the device reboots and nothing more is sent to it).

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "support/firmware_test_files.h"
#include "pals/common/discovery_and_connection/network_device_connection.h"
#include "procedures/firmware_update_proc.h"
#include "profiles/firmware_only/fw_only.h"
#include "support/fakes/fake_network_device.h"
#include "support/fakes/updatable_device.h"
#include "support/temp_folder.h"
#include "support/tool_test_support.h"

namespace qor {
namespace {

namespace dc = mini_pals::discovery_and_connection;
using test::reply_chunk;

fw_only const& selcourt_unit() { return dynamic_cast<fw_only const&>(*fw_only::models().at(1)); }

class firmware_only_update : public test::temp_folder_test {
protected:
    // Answers through the updatable device; from block `refuse_block` on (1 the first, 0 none)
    // every block is refused.
    void serve(int refuse_block = 0) {
        fake.set_responder([this, refuse_block](const std::string& r) {
            std::vector<reply_chunk> out;
            if (r.rfind("PRGB0", 0) == 0 && refuse_block > 0 && ++blocks_seen >= refuse_block) {
                out.push_back({"!" + r + ";"});
                return out;
            }
            for (auto& line : device.answer(r)) out.push_back({line});
            if (r.rfind("PRGF01", 0) == 0) {
                std::lock_guard<std::mutex> lock(device.m);
                device.version = "0.0.5";
            }
            return out;
        });
        dc::hdevice_descriptor_t d;
        d.path = "127.0.0.1";
        d.port = fake.tcp_port();
        dc::device_connection_interruption_hook hook;
        holder =
            test::make_holder(&dispatcher, &selcourt_unit(), std::make_shared<dc::network_device_connection>(d, hook));
    }

    void run(std::string const& path, std::string const& last) {
        firmware_update_timing timing;
        timing.sleep = [](std::chrono::milliseconds) {};
        auto p = firmware_update_proc::build_firmware_update_proc(
            holder, path, [this](firmware_update_proc::err_t e) { events.add(fmt::format("error {}", int(e))); },
            [this] { events.add("canceled"); },
            [this](version_t v) { events.add(fmt::format("version {}.{}.{}", v.major, v.minor, v.patch)); },
            [](double) {}, timing);
        p->start();
        ASSERT_TRUE(events.wait_for(last));
        if (last.rfind("error", 0) == 0) {
            ASSERT_TRUE(p->cancel());
            ASSERT_TRUE(events.wait_for("canceled"));
        }
        p.reset();
        dispatcher.drain();
    }

    // The requests up to the first after the upload that is not a block, in short form.
    std::vector<std::string> requests() {
        std::vector<std::string> out;
        for (auto const& r : fake.requests()) out.push_back(r.rfind("PRGB0", 0) == 0 ? "PRGB0" : r.substr(0, 6));
        return out;
    }

    std::string write_update(std::uint32_t product) {
        const auto path = tmp / "SFW1 v0.0.5.upd";
        test::write_file(path, test::firmware_header(2, 5, product) + test::sub_payload(300, 0x600DF00D));
        return path.string();
    }

    test::fake_network_device fake;
    test::updatable_device device;
    test::test_dispatcher dispatcher;
    test::tool_journal events;
    std::shared_ptr<connection_holder> holder;
    std::atomic<int> blocks_seen{0};
};

TEST_F(firmware_only_update, takes_control_resumes_erases_writes_and_starts_up) {
    serve();
    run(write_update(0x24F3004C), "version 0.0.5");
    EXPECT_EQ(events.get(), std::vector<std::string>{"version 0.0.5"});
    const auto sent = requests();
    const std::vector<std::string> expected{"IDS?",   "CTRL1", "CTRL?", "PRGR0?", "PRGS01",
                                            "PRGS0?", "PRGB0", "PRGB0", "PRGB0",  "PRGF01"};
    ASSERT_GE(sent.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + 10), expected);
    // After the start-up the device reboots: only its version is asked again.
    for (std::size_t i = 10; i < sent.size(); ++i) EXPECT_EQ(sent[i], "IDS?") << i;
    EXPECT_EQ(device.blocks, 3);
    EXPECT_TRUE(device.finished);
}

TEST_F(firmware_only_update, a_failed_upload_gives_control_back) {
    serve(2);
    run(write_update(0x24F3004C), "error 2");
    const auto sent = requests();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), "CTRL?");
    EXPECT_EQ(sent[sent.size() - 2], "CTRL0");
    EXPECT_FALSE(device.finished);
    EXPECT_EQ(device.control, '0');
}

TEST_F(firmware_only_update, the_other_models_file_is_refused_before_any_update_command) {
    serve();
    run(write_update(0x1B351020), "error 1");
    for (auto const& r : requests()) EXPECT_EQ(r.rfind("PRG", 0), std::string::npos) << r;
    EXPECT_EQ(device.erases, 0);
}

}  // namespace
}  // namespace qor
