// The speaker pair's synchronised firmware manager (the prepare commands against the simulated
// speakers, the merge of the two sides' updates, the version checks) and its pairing manager
// (the state queries, the identify tone and the four pairing steps).

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "support/firmware_test_files.h"
#include "support/profiles/command_texts.h"
#include "device/basic_command_generator.h"
#include "device/special_commands.h"
#include "profiles/speaker_pair/tallow_55k.h"
#include "profiles/speaker_pair/tallow_55k_pairing_manager.h"
#include "profiles/speaker_pair/tallow_55k_synced_firmware_manager.h"
#include "speaker_pair_fixture.h"
#include "support/temp_folder.h"

namespace qor {
namespace {

using tallow_55k_detail::t55k_firmware_update_context;
using tallow_55k_detail::t55k_pairing_manager;
using tallow_55k_detail::t55k_pairing_manager_context;
using tallow_55k_detail::t55k_synced_firmware_manager;
using mode = basic_command::validate_mode;

// Tests the two managers that the profile hands out. The firmware tests write an update file to a
// temporary folder, build the commands from it and compare their texts, then run the prepare and
// finish generators on the simulated speakers. The pairing tests check the pure lookups on a
// hand-made context, then the four steps of a renaming, and finally run the reader and the
// identify tone on a simulated pair. In both managers a context starts with the left side as
// default and takes the speaker's real state only once its query commands have run.
t55k_synced_firmware_manager const& firmware() {
    return dynamic_cast<t55k_synced_firmware_manager const&>(*tallow_55k::T55K().lookup_firmware_manager());
}

// Casts to a reference, so a manager of another type ends the test with std::bad_cast instead of
// giving a null pointer.
t55k_pairing_manager const& pairing() {
    return dynamic_cast<t55k_pairing_manager const&>(*tallow_55k::T55K().lookup_pairing_manager());
}

// ---- synchronised firmware manager

TEST(t55k_synced_firmware, success_only_at_the_carried_version_and_an_update_below_it) {
    EXPECT_TRUE(firmware().check_if_successful(version_t{0, 2, 7268}));
    // One build below and one above both count as not successful: the check is for equality, not
    // for a minimum.
    EXPECT_FALSE(firmware().check_if_successful(version_t{0, 2, 7267}));
    EXPECT_FALSE(firmware().check_if_successful(version_t{0, 2, 7269}));
    const auto below = firmware().check_if_needs_update(version_t{0, 2, 7000});
    EXPECT_TRUE(below.needed);
    EXPECT_EQ(below.device_version, "0.2.7000");
    EXPECT_EQ(below.required_version, "0.2.7268");
    const auto at = firmware().check_if_needs_update(version_t{0, 2, 7268});
    EXPECT_FALSE(at.needed);
    // The required version is filled in only when an update is needed; at the carried version it
    // stays empty.
    EXPECT_EQ(at.required_version, "");
    EXPECT_TRUE(firmware().offers_file_update());
}

class t55k_firmware_files : public test::temp_folder_test {
protected:
    void SetUp() override {
        // The base has to run first, because the path below is built from the folder it provides.
        test::temp_folder_test::SetUp();
        path = (tmp / "T55K v0.2.7268.upd").string();
        // Two parts of 300 bytes: three blocks each side.
        test::write_file(path, test::multi_part_file(7268, tallow_55k::firmware_product,
                                                     {test::sub_payload(200, 0xC0DE0001), test::sub_payload(100, 0xC0DE0002)}));
    }

    // Builds the update for a device at 0.2.7000 and returns the setter texts in order. The build
    // number is handed out only if the caller passes a pointer.
    std::vector<std::string> texts_for(bool paired, char side, std::uint32_t* build = nullptr) {
        std::unique_ptr<firmware_update_context> context;
        // The unpaired left case goes through a context nobody has touched, so it also pins the
        // defaults: no pair, left side. Every other combination sets both fields itself.
        if (paired || side != 'L') {
            auto c = std::make_unique<t55k_firmware_update_context>();
            c->pair = paired;
            c->primary_side = side;
            context = std::move(c);
        } else {
            context = std::make_unique<t55k_firmware_update_context>();
        }
        // The manager writes the build through a reference, so it needs a real variable even when
        // the caller passed no pointer.
        std::uint32_t b = 0;
        auto g = firmware().get_firmware_update_commands_from_file(path, version_t{0, 2, 7000}, b, context);
        if (build != nullptr) *build = b;
        return test::setters_of(*g);
    }

    std::string path;
};

// The side prefixes are lower-case and the codes upper-case, so comparing the first character is
// enough: "lPRGS01;" counts for 'l' and "PRGS01;" for neither side. The empty check comes before
// the index.
std::vector<std::string> with_prefix(std::vector<std::string> const& texts, char p) {
    std::vector<std::string> out;
    for (auto const& t : texts) {
        if (!t.empty() && t[0] == p) out.push_back(t);
    }
    return out;
}

TEST_F(t55k_firmware_files, unpaired_the_single_managers_update_without_prefix) {
    std::uint32_t build = 0;
    const auto texts = texts_for(false, 'L', &build);
    EXPECT_EQ(build, 7268u);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "PRGS01;");
    // Finding the text at position 0 is a prefix test; what follows PRGF01 in the last command is
    // left open.
    EXPECT_EQ(texts.back().rfind("PRGF01", 0), 0u);
    EXPECT_TRUE(with_prefix(texts, 'l').empty());
    EXPECT_TRUE(with_prefix(texts, 'r').empty());
}

// chan is the side stored in the context; primary and partner are the prefixes expected to result
// from it.
struct side_case {
    char chan;
    char primary;
    char partner;
};

TEST_F(t55k_firmware_files, paired_the_primary_side_goes_first_and_finishes_last) {
    // The length of the unprefixed sequence is the measure for the paired one, which must hold
    // exactly one copy for each side.
    const std::size_t one_side = texts_for(false, 'L').size();
    // A side that is neither 'R' nor 'L', here 'x', is treated as left.
    for (auto const& c : std::vector<side_case>{{'R', 'r', 'l'}, {'L', 'l', 'r'}, {'x', 'l', 'r'}}) {
        SCOPED_TRACE(c.chan);
        const auto texts = texts_for(true, c.chan);
        ASSERT_EQ(texts.size(), 2 * one_side);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // The primary sends all but its last text, then the partner sends its whole sequence,
            // then the primary sends its last one. If one side had 5 texts, indexes 0 to 3 would
            // be primary, 4 to 8 partner and 9 primary again.
            const char expected = i < one_side - 1 || i == texts.size() - 1 ? c.primary : c.partner;
            EXPECT_EQ(texts[i][0], expected) << i << ": " << texts[i];
        }
        EXPECT_EQ(texts.back(), std::string(1, c.primary) + texts_for(false, 'L').back());
        // The partner's start sits at the index where the primary's last text would otherwise be,
        // which shows that this text was held back.
        EXPECT_EQ(texts[one_side - 1], std::string(1, c.partner) + "PRGS01;");
    }
}

TEST_F(t55k_firmware_files, the_carried_file_in_the_firmware_folder_is_taken_for_both_sides) {
    // Declared as the base type because the call takes a reference to exactly this pointer type;
    // the cast on the next line reaches the pair flag.
    std::unique_ptr<firmware_update_context> context = std::make_unique<t55k_firmware_update_context>();
    dynamic_cast<t55k_firmware_update_context&>(*context).pair = true;
    auto g = firmware().get_firmware_update_commands(tmp.str(), version_t{0, 2, 7000}, context);
    ASSERT_NE(g, nullptr);
    const auto texts = test::setters_of(*g);
    EXPECT_EQ(with_prefix(texts, 'l').size(), with_prefix(texts, 'r').size());
    // The side was left at its default, so the left speaker is the primary and sends the closing
    // command.
    EXPECT_EQ(texts.back().rfind("lPRGF01", 0), 0u);
}

TEST_F(t55k_firmware_files, a_file_of_another_product_stops_the_build_before_any_command) {
    // Overwrites the valid file from SetUp at the same path, with the same build but another
    // product number, so the product is what gets it refused.
    test::write_file(path, test::multi_part_file(7268, 0x1B35101Eu, {test::sub_payload(200, 1)}));
    std::unique_ptr<firmware_update_context> context = std::make_unique<t55k_firmware_update_context>();
    dynamic_cast<t55k_firmware_update_context&>(*context).pair = true;
    std::uint32_t build = 0;
    EXPECT_THROW(firmware().get_firmware_update_commands_from_file(path, version_t{0, 2, 7000}, build, context),
                 std::invalid_argument);
}

class t55k_firmware_prepare : public test::speaker_pair_fixture {};

TEST_F(t55k_firmware_prepare, the_prepare_commands_read_the_pair_and_side_and_take_only_the_meant_speakers) {
    // setters are the texts expected from the prepare run and released those from the finish run;
    // side is what the context must hold in between.
    struct row {
        bool paired;
        const char* chan;
        std::vector<std::string> setters;
        char side;
        std::vector<std::string> released;
    };
    for (auto const& r : std::vector<row>{{true, "R", {"lCTRL1;", "rCTRL1;"}, 'R', {"lCTRL0;", "rCTRL0;"}},
                                          {false, "L", {"CTRL1;"}, 'L', {"CTRL0;"}}}) {
        SCOPED_TRACE(r.paired);
        open(r.paired, {{"CHAN", r.chan}});
        // The three parts belong together: running prepare fills the context, and finish gives
        // back the control that prepare took.
        auto [prepare, finish, context] = firmware().get_update_setup();
        ASSERT_TRUE(run(prepare.get()));
        // Reads the written list anew on each call, so it serves both the prepare run and, after
        // the clear, the finish run.
        const auto setters_written = [this] {
            std::vector<std::string> setters;
            for (auto const& w : written) {
                if (w.find('?') == std::string::npos) setters.push_back(w);
            }
            return setters;
        };
        EXPECT_EQ(setters_written(), r.setters);
        auto const& c = dynamic_cast<t55k_firmware_update_context const&>(*context);
        EXPECT_EQ(c.pair, r.paired);
        EXPECT_EQ(c.primary_side, r.side);
        // An update that does not complete gives the same speakers back, also once its context
        // is gone.
        context.reset();
        // Without this the setters of the prepare run would still be in the list and the
        // comparison with the released ones would fail.
        written.clear();
        ASSERT_TRUE(run(finish.get()));
        EXPECT_EQ(setters_written(), r.released);
        TearDown();
    }
}

TEST_F(t55k_firmware_prepare, a_side_of_more_than_one_character_fails_the_prepare_and_keeps_the_default) {
    open(true, {{"CHAN", "LR"}});
    auto [prepare, finish, context] = firmware().get_update_setup();
    EXPECT_FALSE(run(prepare.get()));
    EXPECT_EQ(dynamic_cast<t55k_firmware_update_context const&>(*context).primary_side, 'L');
    // The side is read before control is taken, so a bad answer ends the run with no speaker held
    // and nothing to release.
    EXPECT_FALSE(was_written("lCTRL1;"));
}

// ---- pairing manager

TEST(t55k_pairing, types_names_and_places) {
    // The position in this list is the type number used everywhere else: 0 is left, 1 is right.
    EXPECT_EQ(pairing().type_names(), (std::vector<std::string>{"Left", "Right"}));
    t55k_pairing_manager_context c;
    EXPECT_EQ(pairing().name_of(c), "t55k");
    EXPECT_EQ(pairing().max_name_length(c), 14u);
    EXPECT_FALSE(pairing().is_paired(c));
    // Only an upper-case 'R' gives type 1; a lower-case 'r' and an unknown 'x' both fall back to
    // left.
    for (auto const& [side, type] : std::vector<std::pair<char, unsigned long>>{{'L', 0}, {'R', 1}, {'r', 0}, {'x', 0}}) {
        c.side = side;
        EXPECT_EQ(pairing().type_of(c), type) << side;
    }
    // Only leading spaces are removed, since that is where the padding goes; trailing ones belong
    // to the name. A name of nothing but spaces comes out empty and does not return to the default
    // "t55k".
    for (auto const& [name, shown] : std::vector<std::pair<std::string, std::string>>{
             {std::string(14, ' '), ""}, {"  Den", "Den"}, {"", ""}, {"Den  ", "Den  "}}) {
        c.name = name;
        EXPECT_EQ(pairing().name_of(c), shown) << "'" << name << "'";
    }
    EXPECT_EQ(pairing().speakers_for_type(1), std::vector<Speaker_ID>{Speaker_ID::FRONT_RIGHT});
    EXPECT_EQ(pairing().speakers_for_type(0), std::vector<Speaker_ID>{Speaker_ID::FRONT_LEFT});
    // A type outside the list is answered as left, here and for the channels below.
    EXPECT_EQ(pairing().speakers_for_type(7), std::vector<Speaker_ID>{Speaker_ID::FRONT_LEFT});
    EXPECT_EQ(t55k_pairing_manager::channels_of_type(1), std::vector<int>{5});
    EXPECT_EQ(t55k_pairing_manager::channels_of_type(0), std::vector<int>{4});
    EXPECT_EQ(t55k_pairing_manager::channels_of_type(7), std::vector<int>{4});
}

TEST(t55k_pairing, the_steps_send_the_side_the_padded_name_and_the_unpair_then_read_back) {
    auto [reader, context] = pairing().make_context();
    auto steps = pairing().set_name_and_type_commands(*context, "Den", 1);
    ASSERT_EQ(steps.size(), 4u);
    // The name is padded on the left to 14 characters: "Den" has 3, so 11 spaces go before it.
    const std::vector<std::vector<std::string>> setters{{"CHANR;"}, {"IDF" + std::string(11, ' ') + "Den;"}, {"BTRST;"}};
    // Each pair is (reconnect_after, may_fail). The three setting steps ask for a reconnect, and
    // only BTRST may fail; the final read-back does neither.
    const std::vector<std::pair<bool, bool>> flags{{true, false}, {true, false}, {true, true}, {false, false}};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(steps[i].reconnect_after, flags[i].first);
        EXPECT_EQ(steps[i].may_fail, flags[i].second);
        if (i < 3) {
            const auto texts = test::texts_of(*steps[i].commands);
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_EQ(texts[0].setter, setters[i][0]);
            EXPECT_EQ(texts[0].getter, "") << "nothing asked back";
            steps[i].commands->restart();
            // Mode none goes with the empty getter: these steps check no answer, and the new state
            // is read back in the fourth step.
            EXPECT_EQ(dynamic_cast<basic_command&>(*steps[i].commands->pop()).mode, mode::none);
        }
    }
    // The read-back opens with a wait of 3000 ms, itself carrying an IDS query, before it asks for
    // the pairing state and the name.
    auto& last = *steps[3].commands;
    last.restart();
    auto* wait = dynamic_cast<sleep_command*>(last.pop());
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->sleep_for, std::chrono::milliseconds(3000));
    EXPECT_EQ(wait->getter().text, "IDS?;");
    EXPECT_EQ(test::texts_of(last).size(), 4u);
    EXPECT_EQ(test::texts_of(last).at(1).getter, "BTPAIR?;");
    EXPECT_EQ(test::texts_of(last).at(3).getter, "IDF?;");
    // Padding only fills up to 14 characters, so a name of 14 goes out unchanged and one of 20 is
    // not cut.
    for (std::size_t length : {14u, 20u}) {
        const std::string name(length, 'n');
        auto s = pairing().set_name_and_type_commands(*context, name, 0);
        EXPECT_EQ(test::setters_of(*s.at(1).commands), std::vector<std::string>{"IDF" + name + ";"});
        EXPECT_EQ(test::setters_of(*s.at(0).commands), std::vector<std::string>{"CHANL;"});
    }
}

class t55k_pairing_device : public test::speaker_pair_fixture {};

TEST_F(t55k_pairing_device, the_queries_fill_the_context_and_the_tone_plays_on_the_reported_side) {
    open(true, {{"CHAN", "R"}, {"IDF", "           Den"}});
    auto [reader, context] = pairing().make_context();
    // Built before the reader has run, so the tone goes to the default left side. It is only
    // walked, not sent, and the IDS query in it comes from the wait between tone on and tone off.
    auto fresh_tone = pairing().identify_commands(*context);
    auto fresh_codes = test::codes_of(*fresh_tone);
    EXPECT_EQ(fresh_codes, (std::vector<test::code_and_value>{{"lZ1POW", "1"}, {"lTSS", "1"}, {"IDS", "?"}, {"lTSS", "0"}}));
    ASSERT_TRUE(run(reader.get()));
    EXPECT_TRUE(pairing().is_paired(*context));
    EXPECT_EQ(pairing().type_of(*context), 1u);
    EXPECT_EQ(pairing().name_of(*context), "Den");
    // Has to be built again after the reader has run: the side prefix is fixed when the commands
    // are made, and the speaker reported "R".
    auto tone = pairing().identify_commands(*context);
    tone->restart();
    auto* power = dynamic_cast<basic_command*>(tone->pop());
    EXPECT_EQ(power->code, "rZ1POW");
    EXPECT_EQ(power->delay, std::chrono::milliseconds(30000));
    auto* start = dynamic_cast<basic_command*>(tone->pop());
    EXPECT_EQ(start->code, "rTSS");
    EXPECT_EQ(start->mode, mode::getter_only);
    auto* wait = dynamic_cast<sleep_command*>(tone->pop());
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->sleep_for, std::chrono::milliseconds(1500));
    written.clear();
    // Three commands were popped above, yet rTSS1 is expected among the written texts, so the
    // engine has to start the generator from its beginning.
    ASSERT_TRUE(run(tone.get()));
    // The tone ends switched off, so this value alone would not show that it ever played; the
    // written rTSS1 below does.
    EXPECT_EQ(value("rTSS"), "0");
    EXPECT_EQ(value("rZ1POW"), "1");
    EXPECT_TRUE(was_written("rTSS1;"));
}

}  // namespace
}  // namespace qor
