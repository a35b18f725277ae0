/*
 * Turns small firmware files built in memory into upload plans and compares them command by
 * command with expected texts. A file is written to a temporary folder, a manager reads it and
 * returns a command generator, and the generator is drained into plain strings for comparison. The
 * cases cover resuming, single and multi-part files, combined blocks, statistics queries and the
 * refusal of malformed files. Check values and registers are compared with the reference functions
 * of the test support. The last tests need no file and look at version comparison and the fixed
 * answers.
 */
#include "device/base_firmware_manager.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <variant>

#include "support/firmware_test_files.h"
#include "support/temp_folder.h"

namespace qor {
namespace {

using test::firmware_header;
using test::hex_upper;
using test::multi_part_file;
using test::put_le32;
using test::reference_check_value;
using test::reference_crc_register;
using test::sub_payload;

constexpr std::uint32_t product = 0x51;
// Written into the header of the generated files; the plans must report it back.
constexpr std::uint32_t build = 4711;

// The texts of one command; an empty setter or getter means that the command has none.
struct planned {
    std::string description;
    std::string setter;
    std::string getter;
};

// Drains the generator into copies of its texts, so the result may outlive a temporary generator.
// The restart at the start makes the plan complete wherever the generator stood, and the one at
// the end puts it back for callers that check its position.
std::vector<planned> plan_of(command_generator& g) {
    std::vector<planned> out;
    g.restart();
    while (g.hasMore()) {
        command* c = g.pop();
        out.push_back({std::string(c->description()), std::string(c->setter().text), std::string(c->getter().text)});
    }
    g.restart();
    return out;
}

// The manager allows resuming from device version 0.2.0 and carries version 1.10.0 as fw_4711.upd.
// It has no set-up function, so asking it for an update set-up throws.
base_firmware_manager make_manager(std::uint32_t variant, std::string prefix = {}, base_firmware_manager_args args = {},
                                   std::uint32_t block = 128) {
    return base_firmware_manager(std::move(prefix), version_t{0, 2, 0}, "fw_4711.upd", version_t{1, 10, 0}, variant,
                                 product, block, nullptr, args);
}

// Exactly the lowest version that may resume, and below it one that may not.
const property_value can_resume = version_t{0, 2, 0};
const property_value cannot_resume = version_t{0, 1, 9};

// The expected block command: eight hex digits of offset, four of length, the data, and eight of
// check value. The second block of 128 bytes thus starts with PRGB0, 00000080 and 0080. The
// closing semicolon is left to the caller, as combined commands string several of these together.
std::string block_line(const std::string& prefix, std::uint32_t offset, const std::string& bytes) {
    return fmt::format("{}PRGB0{:08X}{:04X}{}{:08X}", prefix, offset, bytes.size(), hex_upper(bytes),
                       reference_check_value(bytes));
}

class firmware_plan_test : public test::temp_folder_test {
protected:
    // Writes the bytes under the test's temporary folder and returns the full path; a second call
    // with the same name replaces the file.
    std::string put(const std::string& name, const std::string& bytes) {
        test::write_file(tmp / name, bytes);
        return (tmp / name).string();
    }

    // Writes the file and asks the manager for its plan. The update context ends with this
    // function, so the returned generator has to work without it.
    std::unique_ptr<command_generator> plan(const base_firmware_manager& m, const std::string& bytes,
                                            const property_value& device = can_resume) {
        const std::string path = put("fw_4711.upd", bytes);
        // Starts at zero, so the build number checked below must have been read from the file.
        std::uint32_t build_out = 0;
        std::unique_ptr<firmware_update_context> ctx;
        auto g = m.get_firmware_update_commands_from_file(path, device, build_out, ctx);
        EXPECT_EQ(build_out, build);
        return g;
    }
};

// The plans of small files, command by command, against what an independent reading of the
// format gives.
TEST_F(firmware_plan_test, plans_follow_the_file_and_the_resume_rule) {
    // 300 bytes split into blocks of 128, 128 and 44, and 300 is the 0000012C in the start-up
    // command.
    const std::string one = sub_payload(300, 0xCAFEF00D);
    const std::string a = sub_payload(200, 0x11111111, 3);
    const std::string b = sub_payload(60, 0x22222222, 9);
    // The parts are uploaded as one run of 260 bytes without the file's count and size table. The
    // blocks are 128, 128 and 4 bytes, so the second one crosses from the first part into the
    // second at byte 200. The start-up command lists C8 (200) and 3C (60), each followed by that
    // part's value.
    const std::string ab = a + b;
    struct row {
        const char* name;
        std::uint32_t variant;
        std::string prefix;
        std::string file;
        property_value device;
        std::vector<planned> expected;
    };
    // A device that may resume is asked first how far it got; an older one starts with the erase.
    // Variant 4 fills the place of a missing second part with zeros when there is one part, but
    // sends a bare PRGF01 when there are none.
    const std::vector<row> rows = {
        {"variant 2, resuming",
         2,
         "",
         firmware_header(2, build, product) + one,
         can_resume,
         {{"resumed update", "", "PRGR0?;"},
          {"Erasing application...", "PRGS01;", "PRGS0?;"},
          {"Programming block 1", block_line("", 0, one.substr(0, 128)) + ";", ""},
          {"Programming block 2", block_line("", 128, one.substr(128, 128)) + ";", ""},
          {"Programming block 3", block_line("", 256, one.substr(256)) + ";", ""},
          {"Setting startup information...", "PRGF010000012CCAFEF00D;", ""}}},
        {"variant 2, too old to resume, with a prefix",
         2,
         "F1",
         firmware_header(2, build, product) + one,
         cannot_resume,
         {{"Erasing application...", "F1PRGS01;", "F1PRGS0?;"},
          {"Programming block 1", block_line("F1", 0, one.substr(0, 128)) + ";", ""},
          {"Programming block 2", block_line("F1", 128, one.substr(128, 128)) + ";", ""},
          {"Programming block 3", block_line("F1", 256, one.substr(256)) + ";", ""},
          {"Setting startup information...", "F1PRGF010000012CCAFEF00D;", ""}}},
        {"variant 4, two parts uploaded back to back with their heads",
         4,
         "",
         multi_part_file(build, product, {a, b}),
         cannot_resume,
         {{"Erasing application...", "PRGS01;", "PRGS0?;"},
          {"Programming block 1", block_line("", 0, ab.substr(0, 128)) + ";", ""},
          {"Programming block 2", block_line("", 128, ab.substr(128, 128)) + ";", ""},
          {"Programming block 3", block_line("", 256, ab.substr(256)) + ";", ""},
          {"Setting startup information...", "PRGF01000000C8111111110000003C22222222;", ""}}},
        {"variant 4, one part: sixteen zeros follow",
         4,
         "",
         multi_part_file(build, product, {b}),
         cannot_resume,
         {{"Erasing application...", "PRGS01;", "PRGS0?;"},
          {"Programming block 1", block_line("", 0, b) + ";", ""},
          {"Setting startup information...", "PRGF010000003C222222220000000000000000;", ""}}},
        {"variant 4, no parts: no blocks",
         4,
         "",
         multi_part_file(build, product, {}),
         cannot_resume,
         {{"Erasing application...", "PRGS01;", "PRGS0?;"}, {"Setting startup information...", "PRGF01;", ""}}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const auto m = make_manager(r.variant, r.prefix);
        auto g = plan(m, r.file, r.device);
        const auto got = plan_of(*g);
        // Stops here on a different length, because the loop below indexes both lists.
        ASSERT_EQ(got.size(), r.expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(got[i].description, r.expected[i].description);
            EXPECT_EQ(got[i].setter, r.expected[i].setter);
            EXPECT_EQ(got[i].getter, r.expected[i].getter);
        }
        EXPECT_EQ(g->approxCount(), r.expected.size());
        // The generator is back at its start because `plan_of` restarts it after reading.
        EXPECT_EQ(g->approxPos(), 0u);
    }
}

TEST_F(firmware_plan_test, resume_points_hold_the_register_before_each_block) {
    const std::string one = sub_payload(300, 0xCAFEF00D);
    const auto m = make_manager(2);
    auto g = plan(m, firmware_header(2, build, product) + one);
    // Casting to a reference throws if the plan is of another type, so the test cannot go on with
    // a wrong generator.
    auto& r = dynamic_cast<resummable_updates_command_generator&>(*g);
    EXPECT_EQ(r.build_number, build);
    EXPECT_EQ(r.block_size, 128u);
    ASSERT_EQ(r.resume_points.size(), 3u);
    for (std::uint32_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        // Resume points are keyed by the offset of their block: 0, 128 and 256.
        const auto& p = r.resume_points.at(128 * k);
        EXPECT_EQ(p.offset, 128 * k);
        EXPECT_EQ(p.index, 2 + k);  // after the resume query and the erase
        // The register covers the bytes before the block, not the block itself. At offset 0 it is
        // the register of an empty input.
        EXPECT_EQ(p.running_crc, reference_crc_register(one.substr(0, 128 * k)));
    }
}

// Only ids and sizes are checked: a damaged image byte is uploaded as it is, and the block's
// check value is the one of the damaged bytes, so the device is the one to notice.
TEST_F(firmware_plan_test, a_damaged_image_byte_is_carried_with_its_own_check_value) {
    std::string one = sub_payload(300, 0xCAFEF00D);
    // Byte 150 lies in the second block, which covers 128 to 255; the exclusive or with a nonzero
    // value is sure to change it.
    one[150] = static_cast<char>(one[150] ^ 0x5A);
    const auto m = make_manager(2);
    auto g = plan(m, firmware_header(2, build, product) + one, cannot_resume);
    const auto got = plan_of(*g);
    ASSERT_EQ(got.size(), 5u);
    // Without a resume query the erase is command 0, so the second block is command 2.
    EXPECT_EQ(got[2].setter, block_line("", 128, one.substr(128, 128)) + ";");
}

TEST_F(firmware_plan_test, statistics_queries_and_combined_blocks) {
    // Five blocks of 16 bytes.
    const std::string one = sub_payload(80, 0x01020304);
    const std::string file = firmware_header(2, build, product) + one;
    auto line = [&](int k) { return block_line("", 16 * k, one.substr(16 * k, 16)); };
    {
        SCOPED_TRACE("a statistics query after every second block");
        // The arguments are the switch for combining blocks and the number of blocks between
        // statistics queries.
        const auto m = make_manager(2, "", {false, 2}, 16);
        const auto got = plan_of(*plan(m, file, cannot_resume));
        std::vector<std::string> kinds;
        for (const auto& p : got) {
            kinds.push_back(p.description);
        }
        // The fifth block does not complete a pair, so no query follows it.
        EXPECT_EQ(kinds, (std::vector<std::string>{"Erasing application...", "Programming block 1",
                                                   "Programming block 2", "check stats", "Programming block 3",
                                                   "Programming block 4", "check stats", "Programming block 5",
                                                   "Setting startup information..."}));
        EXPECT_EQ(got[3].getter, "IDS?;");
        EXPECT_EQ(got[3].setter, "");
    }
    {
        SCOPED_TRACE("blocks combined two at a time, the rest sent at the end");
        const auto m = make_manager(2, "P", {true, 2}, 16);
        auto g = plan(m, file, cannot_resume);
        const auto got = plan_of(*g);
        // Erase, blocks 1 and 2, query, blocks 3 and 4, query, block 5 as the final commands, and
        // the start-up information.
        ASSERT_EQ(got.size(), 7u);
        // Inside a combined command the prefix is repeated for every block, not sent once at the
        // front.
        auto pline = [&](int k) { return block_line("P", 16 * k, one.substr(16 * k, 16)); };
        (void)line;
        // A combined command is named after the last block it holds.
        EXPECT_EQ(got[1].description, "Programming block 2");
        EXPECT_EQ(got[1].setter, pline(0) + ";" + pline(1) + ";");
        EXPECT_EQ(got[2].getter, "PIDS?;");
        EXPECT_EQ(got[3].setter, pline(2) + ";" + pline(3) + ";");
        EXPECT_EQ(got[5].description, "final commands");
        EXPECT_EQ(got[5].setter, pline(4) + ";");
        auto& r = dynamic_cast<resummable_updates_command_generator&>(*g);
        // One resume point per full pair, keyed by the offset of the pair's last block: 16 for
        // blocks 1 and 2, 48 for blocks 3 and 4. The leftover block in the final commands has
        // none.
        ASSERT_EQ(r.resume_points.size(), 2u);
        EXPECT_EQ(r.resume_points.at(16).index, 1u);
        EXPECT_EQ(r.resume_points.at(48).index, 3u);
    }
    {
        SCOPED_TRACE("combined with no interval: four at a time");
        const auto m = make_manager(2, "", {true, 0}, 16);
        const auto got = plan_of(*plan(m, file, cannot_resume));
        ASSERT_EQ(got.size(), 5u);
        // An interval of zero falls back to groups of four, so the fifth block is left for the
        // final commands at position 3.
        EXPECT_EQ(got[1].setter, line(0) + ";" + line(1) + ";" + line(2) + ";" + line(3) + ";");
        EXPECT_EQ(got[3].setter, line(4) + ";");
    }
}

// Each row damages a file in one way and names the exception type and the message it must give. No
// generator may come back for such a file.
TEST_F(firmware_plan_test, bad_files_are_refused_before_any_command) {
    const std::string good = sub_payload(40, 7);
    std::string oversized_count = firmware_header(4, build, product);
    // At four bytes per listed size this count needs 0x100000000 bytes, which is zero in 32 bits;
    // the file must be refused all the same.
    put_le32(oversized_count, 0x40000000u);
    oversized_count += good;
    std::string huge_count = firmware_header(4, build, product);
    put_le32(huge_count, 0xFFFFFFFFu);
    // Lists parts of 4 and 40 bytes and really holds 44, so the sum agrees and the refusal must
    // come from the part too small for its head.
    std::string tiny_part = firmware_header(4, build, product);
    put_le32(tiny_part, 2);
    put_le32(tiny_part, 4);
    put_le32(tiny_part, 40);
    tiny_part += std::string("\x01\x02\x03\x04", 4) + good;
    std::string wrong_head = firmware_header(2, build, product) + good;
    // The header takes 12 bytes, so this changes byte 4 of the part, which then states 41 bytes
    // where 40 are present.
    wrong_head[12 + 4] = 41;

    struct row {
        const char* name;
        std::string bytes;
        bool runtime;  // std::runtime_error (unreadable) or std::invalid_argument (inconsistent)
        std::string message;
    };
    const std::string bad = "Firmware update stream ({}) - bad file contents";
    // The row with a foreign product and a foreign variant expects the product message, so the
    // product is judged before the variant.
    const std::vector<row> rows = {
        {"12 bytes", firmware_header(2, build, product), true, bad},
        {"header cut short", firmware_header(2, build, product).substr(0, 7), true, bad},
        {"one part shorter than its head", firmware_header(2, build, product) + "abcde", true, bad},
        {"variant 4 without a whole count", firmware_header(4, build, product) + "ab", true, bad},
        {"a count the file cannot hold", oversized_count, true, bad},
        {"the largest count", huge_count, true, bad},
        {"size table cut short", multi_part_file(build, product, {good, good}).substr(0, 20), true, bad},
        {"other product and variant", firmware_header(3, build, product + 1) + good, false,
         "Invalid firmware update file (the firmware update file is meant for a different product)"},
        {"other variant", firmware_header(3, build, product) + good, false,
         "Invalid firmware update file (the firmware update file is meant for a different product variant)"},
        {"sizes sum to one byte more", multi_part_file(build, product, {good, good}, 1), false,
         "Invalid firmware update file (sub payload size missmatch)"},
        {"sizes sum to one byte less", multi_part_file(build, product, {good, good}, -1), false,
         "Invalid firmware update file (sub payload size missmatch)"},
        {"a listed size with no room for its head", tiny_part, false, "Invalid firmware update file"},
        {"a head that disagrees with the table", multi_part_file(build, product, {good, wrong_head.substr(12)}),
         false, "Invalid firmware update file"},
        {"a head that disagrees with the file", wrong_head, false, "Invalid firmware update file"},
        {"a truncated single part", firmware_header(2, build, product) + good.substr(0, 30), false,
         "Invalid firmware update file"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const std::string path = put("fw_4711.upd", r.bytes);
        // The pattern is known at run time only. Messages without a placeholder ignore the path
        // passed along.
        const std::string expected = fmt::format(fmt::runtime(r.message), path);
        // The manager expects the file's own variant, or variant 2 for files of a foreign one.
        const auto m = make_manager(r.bytes[0] == 4 ? 4 : 2);
        std::uint32_t build_out = 0;
        std::unique_ptr<firmware_update_context> ctx;
        try {
            auto g = m.get_firmware_update_commands_from_file(path, can_resume, build_out, ctx);
            // Reached when nothing was thrown, which is a failure for each of these rows.
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            // The two exception types are not related, so the handler that runs tells which one
            // was thrown. Another type would escape both and fail the test.
            EXPECT_FALSE(r.runtime);
            EXPECT_EQ(e.what(), expected);
        } catch (const std::runtime_error& e) {
            EXPECT_TRUE(r.runtime);
            EXPECT_EQ(e.what(), expected);
        }
    }
}

TEST_F(firmware_plan_test, the_carried_file_is_opened_under_the_directory) {
    const auto m = make_manager(2);
    put("fw_4711.upd", firmware_header(2, build, product) + sub_payload(20, 1));
    std::unique_ptr<firmware_update_context> ctx;
    auto g = m.get_firmware_update_commands(tmp.str() + "/", cannot_resume, ctx);
    ASSERT_NE(g, nullptr);
    // 20 bytes fit into one block, so the plan is the erase, that block and the start-up
    // information.
    EXPECT_EQ(g->approxCount(), 3u);
    // The directory is accepted without its closing slash too.
    EXPECT_EQ(m.get_firmware_update_commands(tmp.str(), cannot_resume, ctx)->approxCount(), 3u);
    const std::string missing = tmp.str() + "/nothing/";
    // The inner handler checks the message and throws again, so that the macro still sees the
    // exception and can check its type.
    EXPECT_THROW(
        {
            try {
                m.get_firmware_update_commands(missing, cannot_resume, ctx);
            } catch (const std::runtime_error& e) {
                EXPECT_EQ(std::string(e.what()), "Firmware update stream (" + missing + "fw_4711.upd) could not be opened");
                throw;
            }
        },
        std::runtime_error);
}

TEST(base_firmware_manager, versions) {
    const auto m = make_manager(2);
    struct row {
        version_t device;
        bool needed;
        std::string device_text;
        std::string required_text;
        bool successful;
        bool resumable;
    };
    // Versions are compared number by number: 1.9.99 is older than 1.10.0, although as text it
    // would sort after it. A newer 2.0.0 needs no update, yet does not count as a successful one,
    // since success asks for exactly the carried version. The version texts stay empty when no
    // update is needed.
    const std::vector<row> rows = {
        {{1, 2, 3}, true, "1.2.3", "1.10.0", false, true},
        {{1, 10, 0}, false, "", "", true, true},
        {{1, 9, 99}, true, "1.9.99", "1.10.0", false, true},
        {{2, 0, 0}, false, "", "", false, true},
        {{0, 2, 0}, true, "0.2.0", "1.10.0", false, true},
        {{0, 1, 9}, true, "0.1.9", "1.10.0", false, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.device_text);
        const auto result = m.check_if_needs_update(r.device);
        EXPECT_EQ(result.needed, r.needed);
        EXPECT_EQ(result.device_version, r.device_text);
        EXPECT_EQ(result.required_version, r.required_text);
        EXPECT_EQ(m.check_if_successful(r.device), r.successful);
        EXPECT_EQ(m.resume_allowed(r.device), r.resumable);
    }
    // A property holding text is not read as a version, even if the text looks like one.
    const property_value not_a_version = std::string("1.2.3");
    EXPECT_THROW(m.check_if_needs_update(not_a_version), std::bad_variant_access);
    EXPECT_THROW(m.check_if_successful(not_a_version), std::bad_variant_access);
    std::unique_ptr<firmware_update_context> ctx;
    // The directory does not exist either, so this exception shows that the version is read before
    // the file is opened.
    EXPECT_THROW(m.get_firmware_update_commands("/nonexistent/", not_a_version, ctx), std::bad_variant_access);
}

TEST(base_firmware_manager, fixed_answers_and_set_up) {
    const auto m = make_manager(2);
    EXPECT_TRUE(m.offers_file_update());
    EXPECT_FALSE(m.has_minimum_version_check());
    // Starts as true, so the false below must have been written by the call.
    bool fulfilled = true;
    EXPECT_EQ(m.get_minimum_version_commands(fulfilled), nullptr);
    EXPECT_FALSE(fulfilled);
    // The manager was made with an empty function, and calling that throws.
    EXPECT_THROW(m.get_update_setup(), std::bad_function_call);

    // Counts the runs of the set-up function: it has to run once, on request, and not already in
    // the constructor.
    int calls = 0;
    const base_firmware_manager with_setup(version_t{}, "f.upd", version_t{1, 0, 0}, 2, product, 64,
                                           [&calls]() -> firmware_manager::update_setup {
                                               ++calls;
                                               return {std::make_unique<basic_command_generator>(), nullptr,
                                                       std::make_unique<base_firmware_update_context>()};
                                           },
                                           {});
    auto [start, stop, ctx] = with_setup.get_update_setup();
    EXPECT_NE(start, nullptr);
    EXPECT_EQ(stop, nullptr);
    EXPECT_NE(ctx, nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(with_setup.prefix, "");
    EXPECT_EQ(with_setup.block_size, 64u);
    // A block size of zero is refused at construction, as blocks of no bytes would never get
    // through a file.
    EXPECT_THROW(make_manager(2, "", {}, 0), std::invalid_argument);
}

}  // namespace
}  // namespace qor
