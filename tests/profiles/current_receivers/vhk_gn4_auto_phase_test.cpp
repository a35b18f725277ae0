// The current receivers' automatic phase alignment: which subwoofers are aligned, the commands
// of one trial and of the stop, and the check for an uploaded correction.

#include <gtest/gtest.h>

#include "device/special_commands.h"
#include "support/profiles/gn4_test_support.h"
#include "profiles/current_receivers/vhk_gn4_contexts.h"
#include "profiles/current_receivers/vhk_gn4_tables.h"

namespace {

using namespace std::chrono_literals;
using namespace qor;
using qor::test::engine_over_device;
using qor::test::gn4_model;
using t = gn4_model_type;
using texts = std::vector<std::string>;
using s = basic_speaker;
using g = basic_speaker_combination;
using p = basic_speaker_profile;

// The fronts crossed over at `fronts` Hz and `subwoofers` subwoofer groups.
customization_info customization(freq_t fronts, std::size_t subwoofers) {
    customization_info c;
    c.speaker_combination_infos.insert({g::fronts(), {fronts, speaker_info_t::small}});
    // The centres cross at 100 Hz and the subwoofers at 120 Hz, apart from the 80 and 150 Hz that
    // the item test expects, so a frequency read from the wrong entry would show there.
    c.speaker_combination_infos.insert({g::centers(), {100, speaker_info_t::small}});
    // `subwoofers` may run from 0, which adds no group, to 5, the length of this array; a larger
    // count would read past its end.
    speaker_combination const* groups[] = {g::subwoofer1(), g::subwoofer2(), g::subwoofer3(), g::subwoofer4(),
                                           g::subwoofers()};
    for (std::size_t i = 0; i < subwoofers; ++i) {
        c.subwoofer_combination_infos.insert({groups[i], {120}});
    }
    return c;
}

// The cast to a reference throws std::bad_cast when the model's manager has another type, so a
// test stops here instead of calling into a wrong object.
vhk_gn4_auto_phase_manager const& manager(t type = t::processor) {
    return dynamic_cast<vhk_gn4_auto_phase_manager const&>(*gn4_model(type).lookup_auto_phase_manager());
}

struct sent_command {
    std::string description;
    std::string request;
    bool operator==(const sent_command&) const = default;
};

// GoogleTest finds this operator through the argument's namespace and prints the commands
// themselves when two lists differ.
std::ostream& operator<<(std::ostream& os, const sent_command& c) {
    return os << "{" << c.description << ", " << c.request << "}";
}

// Description and first request of each command, without running them.
std::vector<sent_command> commands(command_generator& gen) {
    std::vector<sent_command> out;
    gen.restart();
    while (gen.hasMore()) {
        command* c = gen.pop();
        // A command with both texts is listed by its setter, so a setting appears once here
        // although a run also sends its query. A command with an empty setter, such as the wait
        // for the sweep start, is listed as its query "IDS?;".
        const std::string request{c->setter().text.empty() ? c->getter().text : c->setter().text};
        out.push_back({std::string(c->description()), request});
    }
    // The generator is left at its end. The tests then run the same generator on a device and
    // expect the whole sequence again.
    return out;
}

// Profile 1 gives three items, profiles 2 and 3 none, and profile 4 four of its five groups, so 3
// + 0 + 0 + 4 makes the seven rows, in order of profile and then of subwoofer.
TEST(vhk_gn4_auto_phase, each_subwoofer_of_a_crossed_over_profile_is_an_item_up_to_four) {
    auto_phase::customizations_map map;
    map.insert({&p::profile1, customization(80, 3)});
    map.insert({&p::profile2, customization(0, 2)});    // full-range fronts
    map.insert({&p::profile3, customization(30, 0)});   // no subwoofer
    map.insert({&p::profile4, customization(150, 5)});  // a stored document can hold five
    gn4_priv::vhk_gn4_measurement_context context(t::processor);
    const auto items = manager().items(context, map);

    struct expected {
        speaker_profile const* profile;
        speaker const* subwoofer;
        double frequency;
    };
    const expected rows[] = {
        {&p::profile1, s::subwoofer1(), 80.0}, {&p::profile1, s::subwoofer2(), 80.0},
        {&p::profile1, s::subwoofer3(), 80.0}, {&p::profile4, s::subwoofer1(), 150.0},
        {&p::profile4, s::subwoofer2(), 150.0}, {&p::profile4, s::subwoofer3(), 150.0},
        {&p::profile4, s::subwoofer4(), 150.0},
    };
    // The size is asserted, since the loop indexes both lists with the same i and a longer result
    // would run past `rows`.
    ASSERT_EQ(items.size(), std::size(rows));
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i].profile, rows[i].profile);
        EXPECT_EQ(items[i].speakers, (std::vector<speaker const*>{s::left(), s::right()}));
        EXPECT_EQ(items[i].speaker, rows[i].subwoofer);
        EXPECT_EQ(items[i].resolution, 1.0);
        // An item keeps the fronts' crossover as it is: 150 Hz stays 150, while the trial commands
        // for the same crossover send 120.
        EXPECT_EQ(items[i].frequency, rows[i].frequency);
    }
}

struct step_row {
    speaker_profile const* profile;
    speaker const* subwoofer;
    freq_t fronts;
    std::size_t subwoofers;
    double phase;
    std::vector<sent_command> sent;
};

TEST(vhk_gn4_auto_phase, a_trial_sets_the_subwoofer_up_then_sweeps_it_with_the_front_pair) {
    const auto setting = [](std::string d, std::string r) { return sent_command{std::move(d), std::move(r)}; };
    // The "BMSP" settings carry the profile number, the subwoofer code and then 0 for frequency, 1
    // for phase or 2 for polarity before the value: "BMSP12040;" sets profile 1, subwoofer 2 to 40
    // Hz. The rows put the front crossover inside and outside the range sent: 30 becomes 40, 80
    // stays and 150 becomes 120. In the sweep codes the front pair gives 30, and subwoofers 2, 3
    // and 4 add 2, 4 and 8, as in 38 for subwoofer 4.
    const step_row rows[] = {
        // Subwoofer 1 adds no bit; with two subwoofer groups only the first plays.
        {&p::profile1, s::subwoofer1(), 80, 2, 22.5,
         {setting("Enable/Disable EQ", "Z1QORMEN0;"), setting("Enable/Disable Processing", "Z1QORPRC0;"),
          setting("Temp Setting num subs to 1", "SSSP111;"), setting("Setting frequency to 80", "BMSP11080;"),
          setting("Setting phase to 22.5", "BMSP11122.5;"), setting("Setting polarity to 0", "BMSP1120;"),
          setting("Enable/Disable EQ", "Z1QORMEN1;"), setting("Enable/Disable Processing", "Z1QORPRC1;"),
          setting("Starting the QOR sweep for 'Profile 1', speaker 'Front Left'", "Z1QORCRP00000030;"),
          setting("Wait for sweep start", "IDS?;")}},
        {&p::profile1, s::subwoofer2(), 30, 2, 0.0,
         {setting("Enable/Disable EQ", "Z1QORMEN0;"), setting("Enable/Disable Processing", "Z1QORPRC0;"),
          setting("Setting num subs to 2", "SSSP112;"), setting("Setting frequency to 40", "BMSP12040;"),
          setting("Setting phase to 0", "BMSP1210;"), setting("Setting polarity to 0", "BMSP1220;"),
          setting("Enable/Disable EQ", "Z1QORMEN1;"), setting("Enable/Disable Processing", "Z1QORPRC1;"),
          setting("Starting the QOR sweep for 'Profile 1', speaker 'Front Left'", "Z1QORCRP00000032;"),
          setting("Wait for sweep start", "IDS?;")}},
        // One subwoofer group: no count is sent.
        {&p::profile2, s::subwoofer3(), 150, 1, 60.0,
         {setting("Enable/Disable EQ", "Z1QORMEN0;"), setting("Enable/Disable Processing", "Z1QORPRC0;"),
          setting("Setting frequency to 120", "BMSP230120;"), setting("Setting phase to 60", "BMSP23160;"),
          setting("Setting polarity to 0", "BMSP2320;"), setting("Enable/Disable EQ", "Z1QORMEN2;"),
          setting("Enable/Disable Processing", "Z1QORPRC2;"),
          setting("Starting the QOR sweep for 'Profile 2', speaker 'Front Left'", "Z1QORCRP00000034;"),
          setting("Wait for sweep start", "IDS?;")}},
        {&p::profile4, s::subwoofer4(), 80, 4, 180.0,
         {setting("Enable/Disable EQ", "Z1QORMEN0;"), setting("Enable/Disable Processing", "Z1QORPRC0;"),
          setting("Setting num subs to 4", "SSSP414;"), setting("Setting frequency to 80", "BMSP44080;"),
          setting("Setting phase to 180", "BMSP441180;"), setting("Setting polarity to 0", "BMSP4420;"),
          setting("Enable/Disable EQ", "Z1QORMEN4;"), setting("Enable/Disable Processing", "Z1QORPRC4;"),
          setting("Starting the QOR sweep for 'Profile 4', speaker 'Front Left'", "Z1QORCRP00000038;"),
          setting("Wait for sweep start", "IDS?;")}},
    };
    for (const step_row& r : rows) {
        SCOPED_TRACE(std::string(r.profile->name()) + " " + std::string(r.subwoofer->name()));
        auto_phase::customizations_map map;
        map.insert({r.profile, customization(r.fronts, r.subwoofers)});
        // The measurement holds a pointer to the map, so the map is built first and must live
        // while the commands are made.
        auto_phase::measurement m{r.profile, {s::left(), s::right()}, r.subwoofer, r.phase, nullptr, &map};
        auto gen = manager().step_commands(m);
        EXPECT_EQ(commands(*gen), r.sent);

        // On the device: every setting is confirmed by its query, and the sweep is given its
        // time to start once the device answers.
        engine_over_device device(qor::test::scripted_processor());
        // This key prefix is shared by the three settings of one subwoofer, "BMSP12" for profile 1
        // and subwoofer 2. Each key gets a starting value before the trial sets and queries it.
        const std::string bm = "BMSP" + std::to_string(gn4_priv::profile_index(r.profile)) +
                               gn4_priv::speaker_table_lookup(gn4_priv::speaker_code_table(), r.subwoofer);
        for (const char* suffix : {"0", "1", "2"}) {
            device.device->set(bm + suffix, "0");
        }
        bool ok = false;
        const texts heard = device.run(*gen, &ok);
        EXPECT_TRUE(ok);
        // Each setting is heard twice, setter then query, and the closing wait once as a query:
        // ten commands give 19 texts, nine give 17. The length is asserted because the next lines
        // index the list.
        ASSERT_EQ(heard.size(), 2 * r.sent.size() - 1);
        EXPECT_EQ(heard[1], "Z1QORMEN?;");
        EXPECT_EQ(heard.back(), "IDS?;");
        EXPECT_EQ(device.clock->sleeps(), (std::vector<std::chrono::milliseconds>{3000ms}));
        // Processing is switched to 0 at the start of a trial and must end on the trial's own
        // profile, 4 for the last row.
        EXPECT_EQ(device.device->value("Z1QORPRC"),
                  std::to_string(gn4_priv::profile_index(r.profile)));
    }
}

TEST(vhk_gn4_auto_phase, the_stop_only_stops_the_sweep_and_waits_for_nothing) {
    auto_phase::customizations_map map;  // the stop reads no customisation
    // The phase of 90 and the profile missing from the map would show if the stop shared the
    // trial's path: the first as a phase setting, the second as an out_of_range exception.
    auto_phase::measurement m{&p::profile1, {s::not_a_speaker()}, s::not_a_speaker(), 90.0, nullptr, &map};
    auto gen = manager().step_commands(m);
    EXPECT_EQ(commands(*gen), (std::vector<sent_command>{{"", "Z1QORCRP00000000;"}}));
    engine_over_device device(qor::test::scripted_processor());
    device.device->set("Z1QORCRP", "00000030");
    bool ok = false;
    EXPECT_EQ(device.run(*gen, &ok), (texts{"Z1QORCRP00000000;", "Z1QORCRP?;"}));
    EXPECT_TRUE(ok);
    EXPECT_TRUE(device.clock->sleeps().empty());
}

TEST(vhk_gn4_auto_phase, a_trial_outside_the_tables_or_the_customisations_builds_nothing) {
    auto_phase::customizations_map map;
    map.insert({&p::profile1, customization(80, 2)});
    try {
        // The exception comes while the generator is built, before a command could be sent. The
        // try block lets the message be checked too, and ADD_FAILURE covers the case where nothing
        // is thrown.
        manager().step_commands({&p::profile2, {s::left(), s::right()}, s::subwoofer2(), 0.0, nullptr, &map});
        ADD_FAILURE() << "a profile without customisation was accepted";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "container does not have an element with the specified key");
    }
    // The shared subwoofer of other families is in none of this family's tables.
    try {
        manager().step_commands({&p::profile1, {s::left(), s::right()}, s::subwoofer(), 0.0, nullptr, &map});
        ADD_FAILURE() << "a speaker without a code was accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "invalid T specified");
    }
    EXPECT_THROW(manager().step_commands({&p::profile1, {s::left(), s::subwoofer()}, s::subwoofer2(), 0.0,
                                          nullptr, &map}),
                 std::invalid_argument);
}

TEST(vhk_gn4_auto_phase, the_upload_check_reads_the_validity_flag_as_hexadecimal) {
    struct row {
        const char* value;
        bool completes;
        bool uploaded;
    };
    // "A" is hexadecimal 10, not zero and so an uploaded correction; "X" does not parse, which
    // fails the run and leaves the flag false.
    const row rows[] = {{"1", true, true}, {"0", true, false}, {"A", true, true}, {"X", false, false}};
    gn4_priv::vhk_gn4_measurement_context context(t::processor);
    for (const row& r : rows) {
        SCOPED_TRACE(r.value);
        engine_over_device device(qor::test::scripted_processor());
        device.device->set("Z1QORVAL", r.value);
        // The answer is written through a reference to this variable during the run, so it must
        // outlive the use of `gen`; it stays false until a reply has been read.
        bool uploaded = false;
        auto gen = manager().uploaded_check_commands(context, uploaded);
        EXPECT_EQ(commands(*gen), (std::vector<sent_command>{{"Check if QOR has been uploaded", "Z1QORVAL?;"}}));
        bool ok = false;
        EXPECT_EQ(device.run(*gen, &ok), (texts{"Z1QORVAL?;"}));
        EXPECT_EQ(ok, r.completes);
        EXPECT_EQ(uploaded, r.uploaded);
    }
}

}  // namespace
