/*
 * Checks where a firmware upload resumes after the device reports how far it got. A manager builds
 * the generator from an image on disk; its first command asks for an offset and a checksum
 * register, and judging the reply moves the generator's position. Only a pair matching a recorded
 * block start skips ahead, and anything else leaves the upload to run from the beginning. The
 * parser for the eight-digit words is tested on its own.
 */
#include "device/resummable_updates_command_generator.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cctype>

#include "device/base_firmware_manager.h"
#include "support/firmware_test_files.h"
#include "support/temp_folder.h"

namespace qor {
namespace {

using test::firmware_header;
using test::reference_crc_register;
using test::sub_payload;

class resume_reply_test : public test::temp_folder_test {
protected:
    void SetUp() override {
        // Four full blocks make 512 bytes, and the fifth holds the remaining 88.
        image = sub_payload(600, 0xABCD0123);  // five blocks of 128
        test::write_file(tmp / "fw.upd", firmware_header(2, 9, 77) + image);
        const base_firmware_manager m("F2", version_t{0, 2, 0}, "fw.upd", version_t{1, 0, 0}, 2, 77, 128, nullptr, {});
        std::uint32_t build = 0;
        std::unique_ptr<firmware_update_context> ctx;
        auto g = m.get_firmware_update_commands_from_file((tmp / "fw.upd").string(), property_value{version_t{0, 3, 0}},
                                                          build, ctx);
        // Takes ownership under the concrete type. The manager ends with SetUp while the generator
        // is used afterwards.
        generator.reset(dynamic_cast<resummable_updates_command_generator*>(g.release()));
        ASSERT_NE(generator, nullptr);
    }

    // The register covers only the bytes ahead of the offset, in the eight upper-case digits of a
    // report.
    std::string register_before(std::uint32_t offset) const {
        return fmt::format("{:08X}", reference_crc_register(image.substr(0, offset)));
    }

    std::string image;
    std::unique_ptr<resummable_updates_command_generator> generator;
};

TEST_F(resume_reply_test, only_an_exact_report_of_a_recorded_point_skips_ahead) {
    struct row {
        const char* name;
        std::string reply;
        VGR verdict;
        std::size_t next;  // the position after the resume query has been judged
    };
    // Blocks are 128 bytes, so block 3 starts at 2 * 128 = 256, or 0x100.
    const std::string at3 = register_before(256);
    const std::string at3_lower = [&] {
        std::string s = at3;
        for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    }();
    // A report is the code "F2PRGR0", eight digits of offset and eight of register. Block n sits
    // at position n + 1, so resuming at block 3 gives 4. At offset 0 no bytes have been summed
    // yet, and the register is all ones. A malformed or mismatched report still counts as done: it
    // costs the shortcut, not the update.
    const std::vector<row> rows = {
        {"block 3 and its register", "F2PRGR000000100" + at3, VGR::done, 4},
        {"block 1 and all ones", "F2PRGR000000000FFFFFFFF", VGR::done, 2},
        {"lower-case digits", "F2PRGR000000100" + at3_lower, VGR::done, 4},
        {"another register value", "F2PRGR000000100" + register_before(128), VGR::done, 1},
        {"an offset that is not a block start", "F2PRGR000000101" + at3, VGR::done, 1},
        {"an offset past the image", "F2PRGR000000300" + at3, VGR::done, 1},
        {"15 characters", "F2PRGR00000100" + at3, VGR::done, 1},
        {"17 characters", "F2PRGR0000000100" + at3, VGR::done, 1},
        {"a character that is not a digit", "F2PRGR00000010G" + at3, VGR::done, 1},
        {"a sign inside", "F2PRGR0+0000100" + at3, VGR::done, 1},
        {"empty value", "F2PRGR0", VGR::done, 1},
        {"unrelated line", "PRGR000000100" + at3, VGR::unrelated, 1},
        {"refusal", "!F2PRGR0?", VGR::failed, 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // The rows share one generator, so the position left by the previous row must be reset.
        generator->restart();
        command* query = generator->pop();
        ASSERT_EQ(query->getter().text, "F2PRGR0?;");
        EXPECT_EQ(query->verify_getter(r.reply), r.verdict);
        // It is verify_getter that moves the position; popping the query alone leaves it at 1.
        EXPECT_EQ(generator->approxPos(), r.next);
        EXPECT_EQ(generator->approxCount(), 8u);
        if (r.next == 4) {
            EXPECT_EQ(generator->pop()->description(), "Programming block 3");
        }
    }
}

TEST(parse_hex_word, exactly_eight_digits) {
    std::uint32_t v = 1;
    EXPECT_TRUE(parse_hex_word("00000100", v));
    EXPECT_EQ(v, 0x100u);
    EXPECT_TRUE(parse_hex_word("FFFFFFFF", v));
    EXPECT_EQ(v, 0xFFFFFFFFu);
    // Spaces, prefixes and stray letters are listed because a lenient number parser would accept
    // them or stop early.
    for (const char* bad : {"", "0000010", "000001000", " 0000100", "0x000100", "0000010z"}) {
        EXPECT_FALSE(parse_hex_word(bad, v)) << bad;
    }
}

}  // namespace
}  // namespace qor
