// The electrostatic firmware manager: a pair's update built from one firmware file, and the
// version checks.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "support/firmware_test_files.h"
#include "device/basic_command_generator.h"
#include "device/resummable_updates_command_generator.h"
#include "support/profiles/command_texts.h"
#include "profiles/electrostatic/sc_esl.h"
#include "profiles/electrostatic/sc_esl_synced_firmware_manager.h"
#include "support/temp_folder.h"

namespace qor {
namespace {

using merged = sc_esl_synced_firmware_manager::merged_command_generator;
using test::setters_of;

// Checks how the firmware manager judges a device version and builds the update commands, for a
// single speaker and for a pair. The fixture writes a small update file to a temporary folder, and
// the tests ask a model's manager for a generator and compare the setters it yields. A single
// model gets the main manager's own commands, while a pair gets a merged generator that joins two
// updates made from the same file. A file for the wrong product ends in an exception before a
// generator exists.
sc_esl const& single() { return dynamic_cast<sc_esl const&>(*sc_esl::models().at(0)); }
sc_esl const& pair() { return dynamic_cast<sc_esl const&>(*sc_esl::models().at(1)); }

TEST(sc_esl_firmware, success_only_at_the_carried_build_and_an_update_below_it) {
    auto const& fw = *pair().lookup_firmware_manager();
    struct row {
        version_t device;
        bool needed;
        bool successful;
    };
    // The carried version is 0.1.9434. 0.1.9433 and 0.0.0 lie below it and need the update; 0.2.0
    // lies above it and needs none, yet it doesn't count as a success either, because success asks
    // for equality.
    for (const row r : {row{{0, 1, 9434}, false, true}, row{{0, 1, 9433}, true, false}, row{{0, 2, 0}, false, false},
                        row{{0, 0, 0}, true, false}}) {
        SCOPED_TRACE(fmt::format("{}.{}.{}", r.device.major, r.device.minor, r.device.patch));
        EXPECT_EQ(fw.check_if_successful(property_value{r.device}), r.successful);
        const auto check = fw.check_if_needs_update(property_value{r.device});
        EXPECT_EQ(check.needed, r.needed);
        if (r.needed) {
            EXPECT_EQ(check.device_version, fmt::format("{}.{}.{}", r.device.major, r.device.minor, r.device.patch));
            EXPECT_EQ(check.required_version, "0.1.9434");
        }
    }
    // A version given as text isn't parsed: the manager reads the version_t alternative, and the
    // variant throws when it holds a string.
    EXPECT_THROW((void)fw.check_if_successful(property_value{std::string("0.1.9434")}), std::bad_variant_access);
    EXPECT_TRUE(fw.offers_file_update());
    EXPECT_FALSE(fw.has_minimum_version_check());
}

TEST(sc_esl_firmware, the_set_up_enters_qor_mode_on_each_speaker_and_a_failed_update_leaves_it) {
    for (auto const* m : {&single(), &pair()}) {
        auto [start, stop, context] = m->lookup_firmware_manager()->get_update_setup();
        ASSERT_NE(start, nullptr);
        ASSERT_NE(stop, nullptr);
        EXPECT_NE(dynamic_cast<base_firmware_update_context*>(context.get()), nullptr);
        std::vector<test::sent_command> expected{{"Entering QOR mode", "QORREQ1;", "QORREQ?;"}};
        if (m->is_paired()) expected.push_back({"Entering QOR mode", "F1QORREQ1;", "F1QORREQ?;"});
        EXPECT_EQ(test::texts_of(*start), expected);
        std::vector<test::sent_command> leaving{{"Exiting QOR mode", "QORREQ0;", "QORREQ?;"}};
        if (m->is_paired()) leaving.push_back({"Exiting QOR mode", "F1QORREQ0;", "F1QORREQ?;"});
        EXPECT_EQ(test::texts_of(*stop), leaving);
    }
}

class sc_esl_firmware_file : public test::temp_folder_test {
protected:
    std::string write(std::uint32_t product, std::uint32_t bytes) {
        const auto path = tmp / "SE1 v0.1.9434.upd";
        test::write_file(path, test::firmware_header(2, 9434, product) + test::sub_payload(bytes, 0x600DF00D));
        return path.string();
    }

    // Asks for the update of a device at 0.1.9000, below the file's build. The build field is
    // cleared first, so a value found there afterwards was set by this call. The context is a
    // local and is gone before the caller reads the generator.
    std::unique_ptr<command_generator> update(sc_esl const& m, std::string const& path) {
        std::unique_ptr<firmware_update_context> context = std::make_unique<base_firmware_update_context>();
        build = 0;
        return m.lookup_firmware_manager()->get_firmware_update_commands_from_file(
            path, property_value{version_t{0, 1, 9000}}, build, context);
    }

    std::uint32_t build = 0;
};

// The length field of a programming block ("PRGB0" and an 8-digit offset before it).
std::size_t block_length(std::string const& text, std::size_t prefix_length) {
    // With no prefix the four hex digits start at index 13, so "0080" gives 128; with "F1" they
    // start at 15, where "002C" gives 44.
    return std::stoul(text.substr(prefix_length + 5 + 8, 4), nullptr, 16);
}

TEST_F(sc_esl_firmware_file, a_pair_runs_the_main_update_but_its_start_up_then_the_whole_partner_update) {
    const auto path = write(1, 300);
    auto g = update(pair(), path);
    ASSERT_NE(dynamic_cast<merged*>(g.get()), nullptr);
    EXPECT_EQ(build, 9434u);
    const auto sent = setters_of(*g);
    // Main: erase, 3 blocks of at most 128 bytes, start-up. Partner: erase, 5 blocks of at most 64.
    ASSERT_EQ(sent.size(), 5u + 7u);
    EXPECT_EQ(sent[0], "PRGS01;");
    for (std::size_t i = 1; i <= 3; ++i) {
        EXPECT_EQ(sent[i].rfind("PRGB0", 0), 0u) << sent[i];
        // 300 bytes split into 128 + 128 + 44 for the main speaker and 4 x 64 + 44 for the
        // partner, so the last block is the short one in both.
        EXPECT_EQ(block_length(sent[i], 0), i < 3 ? 128u : 44u) << sent[i];
    }
    EXPECT_EQ(sent[4], "F1PRGS01;");
    for (std::size_t i = 5; i <= 9; ++i) {
        EXPECT_EQ(sent[i].rfind("F1PRGB0", 0), 0u) << sent[i];
        EXPECT_EQ(block_length(sent[i], 2), i < 9 ? 64u : 44u) << sent[i];
    }
    EXPECT_EQ(sent[10].rfind("F1PRGF01000001", 0), 0u) << sent[10];
    // 300 prints as 0000012C, so the command reads "PRGF010000012C600DF00D;". It closes the
    // sequence: the main start-up is held back until the partner's start-up has been sent.
    EXPECT_EQ(sent[11], "PRGF01" + fmt::format("{:08X}{:08X}", 300, 0x600DF00D) + ";");
    EXPECT_EQ(sent[10], "F1" + sent[11]);
}

TEST_F(sc_esl_firmware_file, the_carried_file_in_the_firmware_folder_gives_the_same_update) {
    const auto path = write(1, 300);
    for (auto const* m : {&single(), &pair()}) {
        // The context starts out null here, while the fixture's update passes a ready one; the
        // commands are expected to be the same.
        std::unique_ptr<firmware_update_context> context;
        auto from_folder = m->lookup_firmware_manager()->get_firmware_update_commands(
            tmp.str(), property_value{version_t{0, 1, 9000}}, context);
        ASSERT_NE(from_folder, nullptr);
        EXPECT_EQ(setters_of(*from_folder), setters_of(*update(*m, path))) << m->name();
    }
}

TEST_F(sc_esl_firmware_file, a_single_speakers_update_is_the_main_managers_own) {
    auto g = update(single(), write(1, 300));
    EXPECT_NE(dynamic_cast<resummable_updates_command_generator*>(g.get()), nullptr);
    std::unique_ptr<firmware_update_context> context;
    std::uint32_t main_build = 0;
    // Goes past the synced manager to its main member, to show that a single speaker's update
    // gains no commands on the way.
    auto own = dynamic_cast<sc_esl_synced_firmware_manager const&>(*single().lookup_firmware_manager())
                   .main.get_firmware_update_commands_from_file((tmp / "SE1 v0.1.9434.upd").string(),
                                                                property_value{version_t{0, 1, 9000}}, main_build,
                                                                context);
    EXPECT_EQ(setters_of(*g), setters_of(*own));
    for (auto const& s : setters_of(*g)) EXPECT_NE(s.rfind("F1", 0), 0u) << s;
    // Erase, three blocks and start-up make five. The generator is read for the third time here,
    // so setters_of has to leave its commands in place.
    EXPECT_EQ(setters_of(*g).size(), 5u);
}

TEST_F(sc_esl_firmware_file, a_file_of_another_product_is_refused_before_any_generator) {
    const auto path = write(2, 300);
    for (auto const* m : {&single(), &pair()}) {
        // The call itself has to throw, and with this exact text; an exception of another type
        // would escape the loop and fail the test.
        try {
            (void)update(*m, path);
            ADD_FAILURE() << "accepted on " << m->name();
        } catch (std::invalid_argument const& e) {
            EXPECT_STREQ(e.what(),
                         "Invalid firmware update file (the firmware update file is meant for a different product)");
        }
    }
}

}  // namespace
}  // namespace qor
