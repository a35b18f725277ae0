// The device tools with the real speaker-pair model over the fake USB bus: the pairing tool
// reads the speaker's row, plays its tone and re-pairs it as the other side with a new name,
// re-opening the connection after each of the first three steps; the firmware update procedure
// updates a single speaker, or both speakers of a pair through the connected one (its own
// update, the partner's, then its finishing command), and finds it again after the reboot. A
// speaker found over Bluetooth LE is not offered to the pairing tool.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "support/firmware_test_files.h"
#include "support/tool_test_support.h"
#include "procedures/firmware_update_proc.h"
#include "procedures/pairing_tool_proc.h"
#include "profiles/speaker_pair/tallow_55k.h"
#include "speaker_pair_road.h"
#include "support/temp_folder.h"

namespace qor {
namespace {

using transport = test::speaker_pair_road::transport;
using row_name = basic_text_type_erased_binding;
using row_type = basic_ranged_type_erased_binding<unsigned long>;
using row_paired = basic_bool_type_erased_binding;

// Runs the pairing and firmware procedures from discovery onwards and judges them by what the
// simulated speaker received and by the callbacks noted in a journal. Work happens on other
// threads, so a test first waits for its journal entry, or for the procedure to end, and only then
// reads results. Sleeps are replaced by empty functions where a procedure is built directly. The
// road's after_answer hook sees each command text on the connection's thread, which lets one test
// count re-opens and others restart the speaker in the middle of an update.
TEST(tallow_55k_tools, the_pairing_tool_is_offered_over_usb_only) {
    for (auto over : {transport::usb, transport::ble}) {
        SCOPED_TRACE(over == transport::usb ? "usb" : "ble");
        test::speaker_pair_road road(over, true);
        auto found = road.road->found("T55K");
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->supports_pairing(), over == transport::usb);
        EXPECT_TRUE(found->supports_firmware_update());
    }
}

// Holds a connected left speaker of a pair and a pairing tool built on it. The tool's callbacks
// write into this object from outside the test's thread, which is why the rooms have a lock and
// why teardown has a fixed order.
class tallow_55k_pairing_tool : public ::testing::Test {
protected:
    void SetUp() override {
        auto found = road.road->found("T55K");
        ASSERT_NE(found, nullptr);
        holder = road.road->connect(*found);
        ASSERT_NE(holder, nullptr);
        pairing_tool_timing timing;
        timing.sleep = [](std::chrono::milliseconds) {};
        tool = pairing_tool_proc::build_pairing_tool_proc(
            holder, [this](pairing_tool_proc::err_t e) { events.add(fmt::format("error {}", int(e))); },
            [this] { events.add("canceled"); }, timing);
    }
    void TearDown() override {
        // GoogleTest calls this even after a fatal failure in SetUp, so the tool may never have
        // been built.
        if (tool) {
            tool->cancel();
            // The journal and the rooms are declared after the tool and would be destroyed before
            // it. Ending the tool here, then draining the dispatcher, lets remaining callbacks run
            // while the members they write to still exist.
            tool.reset();
        }
        road.road->dispatcher.drain();
        holder.reset();
    }

    pairing_tool_proc::rooms_callback keep_rooms(const char* what) {
        // The rooms are stored before the event is added, so a test woken by the event finds the
        // new list in place.
        return [this, what](std::vector<te_speaker_room> r) {
            {
                std::lock_guard<std::mutex> lock(rooms_mutex);
                rooms = std::move(r);
            }
            events.add(what);
        };
    }
    template <class B>
    B& setting(std::size_t i) {
        // The index fixes the order of settings: 0 is the name, 1 the side, 2 the paired flag. A
        // missing row or another binding type throws instead of giving a wrong reference.
        return dynamic_cast<B&>(*rooms.at(0).settings.at(i));
    }
    bool was_written(std::string const& text) const {
        const auto all = road.written();
        // Whole texts are compared, including side prefix and closing semicolon, so "TSS1;" would
        // not match "lTSS1;".
        return std::find(all.begin(), all.end(), text) != all.end();
    }

    // Declared first and so destroyed last, after the holder and tool that use it. The name is
    // padded on the left to 14 characters, 11 spaces and "Den", the form in which the speaker
    // keeps it.
    test::speaker_pair_road road{transport::usb, true, {{"CHAN", "L"}, {"IDF", "           Den"}}};
    std::shared_ptr<connection_holder> holder;
    std::unique_ptr<pairing_tool_proc> tool;
    test::tool_journal events;
    std::mutex rooms_mutex;
    std::vector<te_speaker_room> rooms;
    std::mutex opens_mutex;
    std::map<std::string, int> opens_at;
};

TEST_F(tallow_55k_pairing_tool, the_row_the_tone_and_a_new_side_and_name_read_back) {
    tool->customize(keep_rooms("rooms"));
    ASSERT_TRUE(events.wait_for("rooms"));
    road.road->dispatcher.drain();
    ASSERT_EQ(rooms.size(), 1u);
    // The padding is removed for display, and the length limit of 14 is the width of the padded
    // field.
    EXPECT_EQ(setting<row_name>(0).value.get(), "Den");
    EXPECT_EQ(setting<row_name>(0).allowed_length.maximum, 14u);
    EXPECT_EQ(setting<row_type>(1).value.get(), 0u);
    EXPECT_EQ(setting<row_type>(1).labels.get(), (std::vector<std::string>{"Left", "Right"}));
    EXPECT_TRUE(setting<row_paired>(2).value.get());
    EXPECT_EQ(rooms[0].speakers->get(), std::vector<Speaker_ID>{Speaker_ID::FRONT_LEFT});

    tool->play_id_tone([this] { events.add("tone"); });
    ASSERT_TRUE(events.wait_for("tone"));
    // The tone is addressed to the side the speaker reported, L, hence the prefix "l"; it is
    // switched on and off again, and the partner stays silent.
    EXPECT_TRUE(was_written("lZ1POW1;"));
    EXPECT_TRUE(was_written("lTSS1;"));
    EXPECT_TRUE(was_written("lTSS0;"));
    EXPECT_FALSE(was_written("rTSS1;"));

    // Choosing index 1, "Right", changes the room's speaker at once, before anything is sent to
    // the device.
    setting<row_type>(1).index.set(1);
    EXPECT_EQ(rooms[0].speakers->get(), std::vector<Speaker_ID>{Speaker_ID::FRONT_RIGHT});
    setting<row_name>(0).value.set("Hall");
    road.after_answer = [this](std::string const& text) {
        // On the connection's thread, whose re-opens are counted apart from the discovery's.
        const int opens = road.switchable->opens_on_this_thread();
        std::lock_guard<std::mutex> lock(opens_mutex);
        if (text == "CHANR;" || text == "IDF          Hall;" || text == "BTRST;" || text == "BTPAIR?;") {
            // emplace keeps the first count for each text, so a later repeat of the same command
            // cannot shift the comparison below.
            opens_at.emplace(text, opens);
        }
    };
    tool->set_name_and_type(keep_rooms("new rooms"));
    ASSERT_TRUE(events.wait_for("new rooms"));
    road.road->dispatcher.drain();
    // The exact list also shows that no error or cancel callback came in between.
    EXPECT_EQ(events.get(), (std::vector<std::string>{"rooms", "tone", "new rooms"}));
    // Each step went out on a connection opened after the step before.
    std::lock_guard<std::mutex> lock(opens_mutex);
    // Stops here if a step was never seen, as the lookups below would throw.
    ASSERT_EQ(opens_at.size(), 4u);
    // If the side went out on opening n, the name must go on n + 1, the restart on n + 2 and the
    // pairing query on n + 3: exactly one re-open between neighbours, neither none nor two.
    EXPECT_EQ(opens_at.at("IDF          Hall;"), opens_at.at("CHANR;") + 1);
    EXPECT_EQ(opens_at.at("BTRST;"), opens_at.at("IDF          Hall;") + 1);
    EXPECT_EQ(opens_at.at("BTPAIR?;"), opens_at.at("BTRST;") + 1);
    EXPECT_TRUE(was_written("CHANR;"));
    EXPECT_TRUE(was_written("IDF          Hall;"));
    EXPECT_TRUE(was_written("BTRST;"));
    EXPECT_EQ(road.speaker()->read_value("CHAN"), "R");
    // The new name is padded to the same 14 characters, 10 spaces and "Hall".
    EXPECT_EQ(road.speaker()->read_value("IDF"), "          Hall");
    // The row is built again from what the speaker reports now.
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(setting<row_name>(0).value.get(), "Hall");
    EXPECT_EQ(setting<row_type>(1).value.get(), 1u);
    EXPECT_EQ(rooms[0].speakers->get(), std::vector<Speaker_ID>{Speaker_ID::FRONT_RIGHT});
}

// ---- firmware update

struct update_case {
    const char* name;
    bool paired;
    // The side the simulated speaker reports; for a pair it decides which prefix the primary's
    // commands carry.
    const char* chan;
    char primary;  // 0: unprefixed
    // Stays 0 for a single speaker, where the order check returns before using it.
    char partner;
};

// The temporary folder base is already a test class, so only the parameter interface is added;
// TestWithParam would bring in a second test base.
class tallow_55k_firmware_update : public test::temp_folder_test,
                                   public ::testing::WithParamInterface<update_case> {
protected:
    void SetUp() override {
        test::temp_folder_test::SetUp();
        // The same name the firmware managers expect, so the update offered on connecting can find
        // the file in this folder.
        path = (tmp / "T55K v0.2.7268.upd").string();
        test::write_file(path, test::multi_part_file(7268, tallow_55k::firmware_product,
                                                     {test::sub_payload(300, 0xC0DE0001), test::sub_payload(200, 0xC0DE0002)}));
    }

    // The connected speaker restarts on its finishing command: it is off the bus for a while
    // and comes back at the new version.
    void reboot_on_finishing(test::speaker_pair_road& road) {
        road.after_answer = [this, &road](std::string const& text) {
            // Matches by prefix, as the command may carry more text. The flag lets the restart
            // happen once only, even if the command is seen again.
            if (text.rfind(finishing(), 0) == 0 && !rebooted) {
                rebooted = true;
                // The absence is set up before the restart, so the search for the speaker has to
                // miss at least once; the tests check that through missed().
                road.switchable->leave_for(2);
                road.reboot_speaker({{"IDS", "0.2.7268"}}, GetParam().paired);
            }
        };
    }

    std::string finishing() const {
        // A primary of 'r' gives "rPRGF01"; 0 gives plain "PRGF01".
        return (GetParam().primary != 0 ? std::string(1, GetParam().primary) : std::string()) + "PRGF01";
    }

    // The firmware commands written from `from` on: the primary's update but its finishing
    // command, the partner's whole update, then the primary's finishing command.
    void expect_merged_order(std::vector<std::string> const& all, std::size_t from) const {
        auto const& c = GetParam();
        std::vector<std::string> upload;
        for (std::size_t i = from; i < all.size(); ++i) {
            // Keeps upload commands and drops queries, which contain a question mark and may fall
            // anywhere between them.
            if (all[i].find("PRG") != std::string::npos && all[i].find('?') == std::string::npos) upload.push_back(all[i]);
        }
        ASSERT_FALSE(upload.empty());
        // Everything before "PRG" is the side: "lPRGS01;" gives "l", an unprefixed command gives
        // an empty string.
        const auto head = [](std::string const& t) { return t.substr(0, t.find("PRG")); };
        const std::string primary = c.primary != 0 ? std::string(1, c.primary) : std::string();
        EXPECT_EQ(upload.back().rfind(finishing(), 0), 0u) << "the primary's finishing command last";
        if (!c.paired) {
            for (auto const& t : upload) EXPECT_EQ(head(t), "") << t;
            return;
        }
        const std::string partner(1, c.partner);
        const auto first_partner =
            std::find_if(upload.begin(), upload.end(), [&](auto const& t) { return head(t) == partner; });
        ASSERT_NE(first_partner, upload.end());
        // With a right primary the list must read r...r, l...l, r. Everything before the first
        // partner command belongs to the primary, and everything after it but the last entry to
        // the partner.
        for (auto it = upload.begin(); it != first_partner; ++it) EXPECT_EQ(head(*it), primary) << *it;
        for (auto it = first_partner; it != upload.end() - 1; ++it) EXPECT_EQ(head(*it), partner) << *it;
        // Both sides receive the same number of commands, the primary's held-back finishing
        // command included, so neither update is cut short.
        EXPECT_EQ(std::count_if(upload.begin(), upload.end(), [&](auto const& t) { return head(t) == primary; }),
                  std::count_if(upload.begin(), upload.end(), [&](auto const& t) { return head(t) == partner; }));
        EXPECT_EQ(*first_partner, partner + "PRGS01;");
    }

    std::string path;
    // Atomic because the hook sets it on the connection's thread and the test reads it on its own.
    std::atomic<bool> rebooted{false};
};

std::string case_name(::testing::TestParamInfo<update_case> const& info) { return info.param.name; }

void PrintTo(update_case const& c, std::ostream* os) { *os << c.name; }

TEST_P(tallow_55k_firmware_update, through_the_procedure_the_primary_finishes_last_and_comes_back_updated) {
    test::speaker_pair_road road(transport::usb, GetParam().paired, {{"CHAN", GetParam().chan}});
    reboot_on_finishing(road);
    auto found = road.road->found("T55K");
    ASSERT_NE(found, nullptr);
    auto holder = road.road->connect(*found);
    ASSERT_NE(holder, nullptr);
    // Marks the end of the connecting traffic, so that the order check sees only what the
    // procedure writes.
    const auto before = road.written().size();

    test::tool_journal events;
    firmware_update_timing timing;
    timing.sleep = [](std::chrono::milliseconds) {};
    auto proc = firmware_update_proc::build_firmware_update_proc(
        holder, path, [&](firmware_update_proc::err_t e) { events.add(fmt::format("error {}", int(e))); },
        [&] { events.add("canceled"); },
        [&](version_t v) { events.add(fmt::format("version {}.{}.{}", v.major, v.minor, v.patch)); },
        [](double) {}, timing);
    // A fatal failure inside a helper only leaves the helper; this wrapper ends the test as well.
    ASSERT_NO_FATAL_FAILURE(test::run_to_end(std::move(proc), events, road.road->dispatcher, "version 0.2.7268"));
    EXPECT_EQ(events.get(), std::vector<std::string>{"version 0.2.7268"});
    EXPECT_TRUE(rebooted);
    EXPECT_GE(road.switchable->missed(), 1) << "the speaker left the bus before it was found again";
    EXPECT_EQ(road.speaker()->read_value("IDS"), "0.2.7268");
    expect_merged_order(road.written(), before);
}

TEST_P(tallow_55k_firmware_update, the_connections_offer_installs_the_carried_file_on_every_side) {
    test::speaker_pair_road road(transport::usb, GetParam().paired, {{"CHAN", GetParam().chan}}, tmp.str());
    reboot_on_finishing(road);
    // Answers the firmware question with yes, so the whole update, restart included, runs inside
    // connect.
    road.road->firmware_answer = discovery_and_query_proc::update;
    auto found = road.road->found("T55K");
    ASSERT_NE(found, nullptr);
    auto holder = road.road->connect(*found);
    ASSERT_NE(holder, nullptr) << "connected once the update is in";
    EXPECT_TRUE(rebooted);
    EXPECT_GE(road.switchable->missed(), 1);
    EXPECT_EQ(road.speaker()->read_value("IDS"), "0.2.7268");
    // Starts at 0, since the update was already written by the time connect returned.
    expect_merged_order(road.written(), 0);
}

INSTANTIATE_TEST_SUITE_P(sides, tallow_55k_firmware_update,
                         ::testing::Values(update_case{"paired_right_primary", true, "R", 'r', 'l'},
                                           update_case{"paired_left_primary", true, "L", 'l', 'r'},
                                           update_case{"single", false, "L", 0, 0}),
                         case_name);

}  // namespace
}  // namespace qor
