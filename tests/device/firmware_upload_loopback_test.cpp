// A firmware upload run by the command engine over TCP against a loopback device that programs
// blocks, checks each one as a device would and reports where an interrupted update stopped.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>

#include "device/base_firmware_manager.h"
#include "device/connection_helper.h"
#include "support/firmware_test_files.h"
#include "pals/common/discovery_and_connection/network_device_connection.h"
#include "support/fakes/fake_network_device.h"
#include "support/temp_folder.h"

namespace qor {
namespace {

namespace dc = mini_pals::discovery_and_connection;
using test::reply_chunk;

// The device side of the "PRG" protocol.
struct programmable_device {
    std::mutex m;
    std::string held;  // the image bytes programmed so far
    std::string resume_reply;  // the value answered to the resume query
    std::size_t blocks_received = 0;
    std::size_t blocks_failed = 0;  // wrong place, length or check value
    std::size_t erases = 0;
    bool finished = false;
    // Starts at the largest value so that min() takes over the first offset that arrives; the
    // tests put it back before each run.
    std::uint32_t first_offset = 0xFFFFFFFFu;

    static std::uint32_t hex(const std::string& s) { return static_cast<std::uint32_t>(std::stoul(s, nullptr, 16)); }

    std::vector<reply_chunk> answer(const std::string& request) {
        std::lock_guard<std::mutex> lock(m);
        auto echo = [&] { return std::vector<reply_chunk>{{request + ";"}}; };
        // The prepared text goes out as it stands, malformed or not, which lets a test choose what
        // the uploader reads.
        if (request == "PRGR0?") {
            return {{"PRGR0" + resume_reply + ";"}};
        }
        // Erasing drops the held bytes, so the next block must be for offset 0. A resumed upload
        // that sent this would lose its progress.
        if (request == "PRGS01") {
            ++erases;
            held.clear();
            return echo();
        }
        if (request == "PRGS0?") {
            return {{"PRGS01;"}};
        }
        if (request.rfind("PRGB0", 0) == 0) {
            ++blocks_received;
            // After the five-character prefix come 8 hex digits of offset, 4 of length, two per
            // data byte and 8 of check value. A block of 128 bytes therefore makes a request of 17
            // + 256 + 8 = 281 characters.
            const std::uint32_t offset = hex(request.substr(5, 8));
            const std::uint32_t length = hex(request.substr(13, 4));
            const std::string data_hex = request.substr(17, 2 * length);
            const std::uint32_t check = hex(request.substr(17 + 2 * length, 8));
            std::string data;
            for (std::size_t i = 0; i < data_hex.size(); i += 2) {
                data.push_back(static_cast<char>(hex(data_hex.substr(i, 2))));
            }
            first_offset = std::min(first_offset, offset);
            // Comparing the offset with the held size forces blocks to arrive in order, without
            // gap or repeat. The test on the request size catches surplus characters after the
            // check value.
            const bool ok = offset == held.size() && data.size() == length &&
                            request.size() == 17 + 2 * length + 8 && test::reference_check_value(data) == check;
            if (!ok) {
                // A refused block leaves held untouched, so the same offset is still the one
                // expected next.
                ++blocks_failed;
                return {{"!" + request + ";"}};
            }
            held += data;
            return echo();
        }
        if (request.rfind("PRGF01", 0) == 0) {
            finished = true;
            return echo();
        }
        return {{"!" + request + ";"}};
    }
};

class firmware_upload_loopback : public test::temp_folder_test {
protected:
    void SetUp() override {
        image = test::sub_payload(640, 0x600DF00D);  // five blocks of 128
        test::write_file(tmp / "fw.upd", test::firmware_header(2, 12, 0x33) + image);
        device.set_responder([this](const std::string& r) { return state.answer(r); });
    }

    // Runs the whole upload for a device at `version`; true when the engine reports success.
    bool run(version_t version) {
        // The 2 and 0x33 repeat the values in the header that SetUp writes, and 128 is the block
        // size that splits the 640-byte image into five.
        const base_firmware_manager m(version_t{0, 2, 0}, "fw.upd", version_t{1, 0, 0}, 2, 0x33, 128, nullptr, {});
        std::unique_ptr<firmware_update_context> ctx;
        std::uint32_t build = 0;
        auto g = m.get_firmware_update_commands_from_file((tmp / "fw.upd").string(), property_value{version}, build,
                                                          ctx);
        dc::hdevice_descriptor_t d;
        d.path = "127.0.0.1";
        d.port = device.tcp_port();
        dc::device_connection_interruption_hook hook;
        auto connection = std::make_shared<dc::network_device_connection>(d, hook);
        connection_helper engine(connection);
        auto quiet = engine.apply_settings({nullptr, false, false});
        return engine.execute(g);
    }

    // k counts blocks from 1 and names the next one due. For k = 3 the offset is 256, held gets
    // the first 256 bytes, and the report is "00000100" followed by eight digits of the CRC
    // register over them. An override changes the report alone, and an empty one means no
    // override.
    void device_holds_blocks_before(std::size_t k, std::string reply_override = {}) {
        const std::size_t offset = 128 * (k - 1);
        state.held = image.substr(0, offset);
        state.resume_reply = reply_override.empty()
                                 ? fmt::format("{:08X}{:08X}", offset, test::reference_crc_register(state.held))
                                 : reply_override;
    }

    std::string image;
    programmable_device state;
    // Declared after state, so it is destroyed first, while the state its responder uses still
    // exists.
    test::fake_network_device device;
};

TEST_F(firmware_upload_loopback, a_device_that_reports_its_place_gets_only_the_rest) {
    for (std::size_t k : {1u, 2u, 4u, 5u}) {
        SCOPED_TRACE(k);
        // The fixture serves all passes of the loop, so the counters have to be cleared by hand.
        state.erases = state.blocks_received = state.blocks_failed = 0;
        state.first_offset = 0xFFFFFFFFu;
        state.finished = false;
        device_holds_blocks_before(k);
        ASSERT_TRUE(run(version_t{0, 2, 0}));
        EXPECT_EQ(state.erases, 0u);
        EXPECT_EQ(state.first_offset, 128 * (k - 1));
        // For k = 4 the first offset is 384 and two blocks remain. With k = 1 nothing is held, yet
        // a valid report of offset 0 still has to spare the erase.
        EXPECT_EQ(state.blocks_received, 5 - (k - 1));
        EXPECT_EQ(state.blocks_failed, 0u);
        EXPECT_EQ(state.held, image);
        EXPECT_TRUE(state.finished);
    }
}

TEST_F(firmware_upload_loopback, anything_but_an_exact_report_gives_the_full_run) {
    const std::string at3 = fmt::format("{:08X}", test::reference_crc_register(image.substr(0, 256)));
    struct row {
        const char* name;
        std::string reply;
        version_t version;
    };
    // Each malformed reply departs from the valid 16-character report for offset 256 in one
    // respect. The first row keeps the offset but takes the register over 255 bytes, so form alone
    // cannot be enough to resume.
    const std::vector<row> rows = {
        {"another register value", "00000100" + fmt::format("{:08X}", test::reference_crc_register(image.substr(0, 255))),
         version_t{0, 2, 0}},
        {"15 characters", "0000100" + at3, version_t{0, 2, 0}},
        {"17 characters", "000000100" + at3, version_t{0, 2, 0}},
        {"not hexadecimal", "0000010X" + at3, version_t{0, 2, 0}},
        {"a device too old to resume", "", version_t{0, 1, 9}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        state.erases = state.blocks_received = state.blocks_failed = 0;
        state.first_offset = 0xFFFFFFFFu;
        state.finished = false;
        // The helper reads an empty text as no override and would prepare a valid report, so the
        // last row passes "x" instead.
        device_holds_blocks_before(3, r.reply.empty() ? "x" : r.reply);
        // The request log grows from row to row, so the count before the run is subtracted from
        // the count after it.
        const std::size_t resume_queries_before = [&] {
            std::size_t n = 0;
            for (const auto& q : device.requests()) n += q == "PRGR0?";
            return n;
        }();
        ASSERT_TRUE(run(r.version));
        std::size_t resume_queries = 0;
        for (const auto& q : device.requests()) resume_queries += q == "PRGR0?";
        // A device at 0.2.0 is asked once; one at 0.1.9 must not be asked at all.
        EXPECT_EQ(resume_queries - resume_queries_before, (r.version >= version_t{0, 2, 0} ? 1u : 0u));
        // The 256 bytes held beforehand make the erase necessary: without it, a block for offset 0
        // would not match the held size and would be counted as failed.
        EXPECT_EQ(state.erases, 1u);
        EXPECT_EQ(state.first_offset, 0u);
        EXPECT_EQ(state.blocks_received, 5u);
        EXPECT_EQ(state.blocks_failed, 0u);
        EXPECT_EQ(state.held, image);
        EXPECT_TRUE(state.finished);
    }
}

}  // namespace
}  // namespace qor
