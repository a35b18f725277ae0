// The earlier family's eleven models: their capabilities, the unit tables, the shared commands,
// the property names and the poke, and how the registry finds them.

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/profiles/command_texts.h"
#include "device/target_profile_manager.h"
#include "profiles/registry/all_families.h"
#include "profiles/earlier_receivers/vhk_gn2.h"
#include "profiles/earlier_receivers/vhk_gn2_tables.h"
#include "simulator/receiver_demo_models.h"
#include "support/profiles/gn2_models.h"

namespace qor {
namespace {

using test::gn2_of_type;
using f = basic_sampling_frequency;
using p = basic_speaker_profile;
using s = basic_speaker;
using g = basic_speaker_combination;

using speakers = std::vector<speaker const*>;
using groups = std::vector<speaker_combination const*>;
using profile_list = std::vector<speaker_profile const*>;

// Pins down a family of receiver and sound bar models as a set of expected tables. The lambda
// registers the families while globals are initialised, before gtest runs a test, because the
// lookups below go through that registry. The shared lists that follow hold pointers to rates,
// speakers, groups and profiles, so comparing them checks identity and order, not equal content.
// The tests then walk rows by model type, fetch the model through gn2_of_type and compare what it
// reports with the row.
const bool installed = [] {
    profiles::install_all_families();
    return true;
}();

// The order is part of the expectation: 48, 44.1 and 32 kHz, then their doubles, then their
// quadruples. The capabilities are compared with this list element by element, and so are the rows
// of the heights' shelf table.
const std::vector<sampling_frequency const*> nine_rates = {&f::f48000, &f::f44100, &f::f32000,
                                                          &f::f96000, &f::f88200, &f::f64000,
                                                          &f::f192000, &f::f176400, &f::f128000};
const std::vector<sampling_frequency const*> two_rates = {&f::f48000, &f::f44100};

// The subwoofer comes last here, after the surrounds, and stays behind the backs in the longer
// list. A model that lists the same speakers in another order fails.
const speakers five_one = {s::left(), s::center(), s::right(), s::surround_left(), s::surround_right(), s::subwoofer()};
const speakers seven_one = {s::left(),      s::center(),     s::right(),     s::surround_left(),
                            s::surround_right(), s::back_left(), s::back_right(), s::subwoofer()};
// Twelve entries: the eight of seven_one in the same order, then the two height pairs. The count
// of 12 expected of the demo model rests on this list.
const speakers with_heights = {s::left(),          s::center(),         s::right(),         s::surround_left(),
                               s::surround_right(), s::back_left(),      s::back_right(),    s::subwoofer(),
                               s::height_1_left(), s::height_1_right(), s::height_2_left(), s::height_2_right()};
// Groups name pairs or single channels, so six speakers make four groups. The subwoofers follow
// the surrounds, or the backs where a model has them.
const groups five_one_groups = {g::fronts(), g::centers(), g::surrounds(), g::subwoofers()};
const groups seven_one_groups = {g::fronts(), g::centers(), g::surrounds(), g::backs(), g::subwoofers()};
const groups height_groups = {g::fronts(),     g::centers(),   g::surrounds(), g::backs(),
                              g::subwoofers(), g::heights_1(), g::heights_2()};
const profile_list four_profiles = {&p::profile1, &p::profile2, &p::profile3, &p::profile4};
const profile_list two_profiles = {&p::profile1, &p::profile2};
const profile_list one_profile = {&p::profile1};

TEST(vhk_gn2_models, capabilities_of_every_model_type) {
    ASSERT_TRUE(installed);
    // The four list members are references, bound to the lists at the top of the file, which
    // outlive the rows. The reference speakers are held by value because many rows give them as an
    // empty brace.
    struct row {
        gn2_model_type type;
        Brand brand;
        const std::vector<sampling_frequency const*>& rates;
        const profile_list& profiles;
        const speakers& speaker_list;
        const groups& group_list;
        std::int32_t level_mode;
        speakers reference;
    };
    const speakers lcr = {s::left(), s::center(), s::right()};
    // Types 4 to 7 differ from the others in several columns at once: two rates, one profile,
    // level mode 0 and three reference speakers. Types 8 to 10 share the nine rates of 0 to 3 but
    // have two profiles instead of four.
    const std::vector<row> rows = {
        {0, Brand::VERRIN, nine_rates, four_profiles, five_one, five_one_groups, 1, {}},
        {1, Brand::VERRIN, nine_rates, four_profiles, with_heights, height_groups, 1, {}},
        {2, Brand::VERRIN, nine_rates, four_profiles, with_heights, height_groups, 1, {}},
        {3, Brand::VERRIN, nine_rates, four_profiles, with_heights, height_groups, 1, {}},
        {4, Brand::HOLMUND, two_rates, one_profile, five_one, five_one_groups, 0, lcr},
        {5, Brand::HOLMUND, two_rates, one_profile, five_one, five_one_groups, 0, lcr},
        {6, Brand::SELCOURT, two_rates, one_profile, five_one, five_one_groups, 0, lcr},
        {7, Brand::SELCOURT, two_rates, one_profile, five_one, five_one_groups, 0, lcr},
        {8, Brand::VERRIN, nine_rates, two_profiles, five_one, five_one_groups, 1, {}},
        {9, Brand::VERRIN, nine_rates, two_profiles, seven_one, seven_one_groups, 1, {}},
        {10, Brand::VERRIN, nine_rates, two_profiles, seven_one, seven_one_groups, 1, {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.type);
        auto const& model = gn2_of_type(r.type);
        auto const& c = model.capabilities();
        // Two calls must give the same object, so a caller may keep the reference instead of
        // copying the structure.
        EXPECT_EQ(&c, &model.capabilities());
        EXPECT_EQ(model.brand(), r.brand);
        EXPECT_EQ(model.name(), model.friendly_name());
        EXPECT_EQ(c.chirp.length, 65536u);
        EXPECT_EQ(c.chirp.sample_rate, 48000u);
        // Exact comparison of doubles works here because both sweep limits are whole multiples of
        // 48000 / 65536 = 0.732421875 Hz, which binary floating point holds exactly: 17 steps give
        // 12.451171875 and 31569 steps give 23121.826171875.
        EXPECT_EQ(c.chirp.f_start, 12.451171875);
        EXPECT_EQ(c.chirp.f_stop, 23121.826171875);
        EXPECT_EQ(c.level_mode, r.level_mode);
        EXPECT_EQ(c.trim_limit_db, 24.0);
        EXPECT_EQ(c.level_reserve_db, 6.0);
        EXPECT_EQ(c.reference_level_db, 75.0);
        EXPECT_EQ(c.level_steps_per_db, 1.0);
        // Empty for the receivers; left, center and right, in that order, for types 4 to 7.
        EXPECT_EQ(c.reference_speakers, r.reference);
        EXPECT_EQ(c.min_eq_frequency, 15.0);
        EXPECT_EQ(c.max_eq_frequency, 20000.0);
        EXPECT_TRUE(c.distance_table.ids.empty());
        EXPECT_EQ(c.biquads_per_channel, 8);
        EXPECT_TRUE(c.supports_correction);
        EXPECT_FALSE(c.supports_phase_filter);
        EXPECT_FALSE(c.shows_phase_filter);
        EXPECT_FALSE(c.measure_delays);
        EXPECT_EQ(c.max_profile_name_length, 8);
        // From here on the lists are compared pointer by pointer, so an equal but separately built
        // rate or speaker would not match.
        EXPECT_EQ(c.sampling_frequencies, r.rates);
        EXPECT_EQ(c.profiles, r.profiles);
        EXPECT_EQ(c.speakers, r.speaker_list);
        EXPECT_EQ(c.combinations, r.group_list);
    }
}

TEST(vhk_gn2_models, the_registry_groups_and_finds_every_model) {
    std::vector<gn2_model_type> receivers;
    for (auto const* m : vhk_gn2_base::receiver_models()) {
        // The cast is to a reference, so a model of another family throws std::bad_cast and fails
        // the test instead of yielding a null pointer.
        receivers.push_back(dynamic_cast<vhk_gn2_base const&>(*m).model_type);
    }
    std::vector<gn2_model_type> soundbars;
    for (auto const* m : vhk_gn2_base::soundbar_models()) {
        soundbars.push_back(dynamic_cast<vhk_gn2_base const&>(*m).model_type);
    }
    // The family's own list starts with types 8 to 10, whereas the edition's list checked further
    // down starts with 0 to 3. The two orders are independent, and changing one must not be taken
    // as a reason to change the other.
    EXPECT_EQ(receivers, (std::vector<gn2_model_type>{8, 9, 10, 0, 1, 2, 3}));
    EXPECT_EQ(soundbars, (std::vector<gn2_model_type>{4, 5, 6, 7}));

    // Every code the simulator knows finds the model of its type.
    std::set<std::string_view> names;
    for (gn2_model_type t = 0; t <= 10; ++t) {
        auto const& model = gn2_of_type(t);
        // The model type doubles as the index into the code table, so the table must stay sorted
        // by type. A table that is too short makes at() throw.
        const auto code = device_shim::EARLIER_RECEIVER_MODEL_CODES.at(static_cast<std::size_t>(t));
        names.insert(model.name());
        EXPECT_EQ(model.name(), code);
        // Compares addresses: the lookup by code must return the very model that gn2_of_type
        // returns.
        EXPECT_EQ(target_profile_manager::LookupAnyByModel(code), &model) << code;
    }
    // The set drops duplicates, so a size of 11 shows that no two types share a name.
    EXPECT_EQ(names.size(), 11u);
    EXPECT_EQ(gn2_of_type(device_shim::EARLIER_RECEIVER_DEMO_TYPE).capabilities().speakers.size(), 12u);

    // The receivers' edition opens with the family's current models, then its oldest.
    const target_profile_manager receivers_edition(AppType::receivers_and_amplifiers);
    const auto& listed = receivers_edition.get_all_supported_target_devices();
    // Stops the test here if the list is short, since the loop below indexes its first seven
    // entries without a check.
    ASSERT_GE(listed.size(), 7u);
    std::vector<gn2_model_type> opening;
    for (std::size_t i = 0; i < 7; ++i) {
        opening.push_back(dynamic_cast<vhk_gn2_base const&>(*listed[i]).model_type);
    }
    EXPECT_EQ(opening, (std::vector<gn2_model_type>{0, 1, 2, 3, 8, 9, 10}));
}

TEST(vhk_gn2_models, unit_tables) {
    using namespace gn2_priv;
    struct speaker_row {
        speaker const* spkr;
        std::int32_t index;
        std::int32_t bit;
    };
    // Each bit is 1 shifted left by the index, so index 7 gives 128 and index 11 gives 2048. A new
    // speaker needs both numbers to keep that relation.
    const std::vector<speaker_row> rows = {
        {s::left(), 0, 1},           {s::center(), 1, 2},           {s::right(), 2, 4},
        {s::surround_left(), 3, 8},  {s::surround_right(), 4, 16},  {s::back_left(), 5, 32},
        {s::back_right(), 6, 64},    {s::subwoofer(), 7, 128},      {s::height_1_left(), 8, 256},
        {s::height_1_right(), 9, 512}, {s::height_2_left(), 10, 1024}, {s::height_2_right(), 11, 2048},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.spkr->name()));
        EXPECT_EQ(speaker_table_lookup(speaker_index_table(), r.spkr), r.index);
        EXPECT_EQ(speaker_table_lookup(speaker_bit_table(), r.spkr), r.bit);
    }
    // The placeholder speaker has an entry in the bit table, where it adds no bit, but none in the
    // index table, where looking it up throws.
    EXPECT_EQ(speaker_table_lookup(speaker_bit_table(), s::not_a_speaker()), 0);
    // Only std::invalid_argument with this exact text passes. A lookup that returns normally
    // reaches ADD_FAILURE, and another exception type leaves the lambda and fails the test through
    // gtest.
    auto expect_invalid = [](auto&& lookup) {
        try {
            lookup();
            ADD_FAILURE() << "no exception";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "invalid T specified");
        }
    };
    expect_invalid([] { speaker_table_lookup(speaker_index_table(), s::not_a_speaker()); });
    expect_invalid([] { speaker_table_lookup(speaker_bit_table(), s::height_3_left()); });
    expect_invalid([] { combination_index(g::wides()); });
    expect_invalid([] { profile_index(nullptr); });

    const groups group_order = {g::fronts(),     g::centers(),   g::surrounds(), g::backs(),
                                g::subwoofers(), g::heights_1(), g::heights_2()};
    // The position in the list is the expected number: fronts 0, subwoofers 4, second heights 6.
    // The numbers stay the same on models without backs or heights, so a 5.1 model skips 3.
    for (std::size_t i = 0; i < group_order.size(); ++i) {
        EXPECT_EQ(combination_index(group_order[i]), static_cast<std::int32_t>(i));
    }
    for (std::size_t i = 0; i < four_profiles.size(); ++i) {
        EXPECT_EQ(profile_index(four_profiles[i]), static_cast<std::int32_t>(i));
    }

    // The heights' shelf has a row for each rate the family computes for, in the same order.
    std::vector<sampling_frequency const*> shelf_rates;
    for (const auto& [rate, biquads] : height_shelf_table()) {
        shelf_rates.push_back(rate);
    }
    EXPECT_EQ(shelf_rates, nine_rates);
}

TEST(vhk_gn2_models, shared_commands) {
    using namespace gn2_priv;
    struct row {
        // A bare pointer taken from the handle that the factory returns. It stays valid after that
        // expression because the command is shared and has another owner, which the identity check
        // after the loop confirms.
        command* c;
        const char* description;
        const char* setter;
    };
    const std::vector<row> rows = {
        {power_on_command().get(), "power on", "Z1POW1;"},
        {mute_command().get(), "mute", "Z1MUT1;"},
        {unmute_command().get(), "un-mute", "Z1MUT0;"},
        {enter_qor_mode_command().get(), "enter QOR mode", "QORREQ1;"},
        {exit_qor_mode_command().get(), "exit QOR mode", "QORREQ0;"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.description);
        EXPECT_EQ(r.c->description(), r.description);
        EXPECT_EQ(r.c->setter().text, r.setter);
        // Derives the query from the setter by cutting the one-digit value and the semicolon:
        // "Z1POW1;" becomes "Z1POW" and then "Z1POW?;". A setter with a longer value would not fit
        // this rule.
        EXPECT_EQ(r.c->getter().text, std::string(r.setter).substr(0, std::string(r.setter).size() - 2) + "?;");
        EXPECT_EQ(r.c->setter().delay.count(), 5000);
    }
    EXPECT_EQ(power_on_command(), power_on_command());  // one object for every generator

    // Leaving the correction mode takes the device's first line as its answer; entering it does not.
    EXPECT_EQ(exit_qor_mode_command()->verify_setter("Z1VOL-40"), VSR::accepted);
    EXPECT_EQ(exit_qor_mode_command()->verify_setter("QORREQ0"), VSR::accepted);
    EXPECT_EQ(enter_qor_mode_command()->verify_setter("Z1VOL-40"), VSR::unrelated);
    // Compares the two verdicts on a line starting with an exclamation mark without fixing which
    // verdict it is. The leniency of the exit command must not extend to such lines.
    EXPECT_EQ(exit_qor_mode_command()->verify_setter("!QORREQ0"),
              enter_qor_mode_command()->verify_setter("!QORREQ1"));
}

TEST(vhk_gn2_models, property_names_count_their_nul) {
    const auto names = gn2_of_type(2).property_names();
    // 137 is 13 names before the inputs, 30 inputs with four names each, and 4 names at the end.
    ASSERT_EQ(names.size(), 137u);
    struct row {
        std::size_t index;
        const char* text;
    };
    // Input k starts at 13 + 4k, with its n, dv, dvl and sp names in that order: i10n is at 53 and
    // i29sp at 13 + 116 + 3 = 132. The sp names follow from 133.
    for (const row& r : std::vector<row>{{0, "qor_eq"},
                                         {5, "power"},
                                         {12, "brightness"},
                                         {13, "i0n"},
                                         {14, "i0dv"},
                                         {15, "i0dvl"},
                                         {16, "i0sp"},
                                         {17, "i1n"},
                                         {53, "i10n"},
                                         {132, "i29sp"},
                                         {133, "sp0n"},
                                         {136, "sp3n"}}) {
        SCOPED_TRACE(r.text);
        const std::string_view name = names.at(r.index);
        // The view's length includes the terminating nul, so "power" has size 6. The text is
        // therefore compared without its last character, which is checked separately.
        ASSERT_EQ(name.size(), std::string_view(r.text).size() + 1);
        EXPECT_EQ(name.substr(0, name.size() - 1), r.text);
        EXPECT_EQ(name.back(), '\0');
    }
    EXPECT_EQ(names[0].size(), 7u);
    EXPECT_EQ(names[132].size(), 6u);
    EXPECT_EQ(names[136].size(), 5u);
    EXPECT_EQ(std::set<std::string_view>(names.begin(), names.end()).size(), 137u);
    // A sound bar lists the same names as a receiver, even for channels it lacks.
    EXPECT_EQ(gn2_of_type(5).property_names(), names);
}

TEST(vhk_gn2_models, the_poke_asks_for_the_controller_version_and_the_family_has_no_other_sequence_or_manager) {
    auto const& model = gn2_of_type(8);
    auto poke = model.get_poke_commands();
    ASSERT_NE(poke, nullptr);
    EXPECT_EQ(test::texts_of(*poke), (std::vector<test::sent_command>{{"poke", "", "IDS?;"}}));
    // Rewinds the sequence so that pop() yields its first command, whatever the listing of its
    // texts above left behind.
    poke->restart();
    command* c = poke->pop();
    EXPECT_EQ(c->verify_getter("IDS1.5.3"), VGR::done);
    EXPECT_EQ(c->getter().delay.count(), 5000);

    // Null stands for a sequence or manager this family does not have, so a caller has to test the
    // result before using it.
    EXPECT_EQ(model.calibrate(), nullptr);
    EXPECT_EQ(model.power_on_commands(), nullptr);
    EXPECT_EQ(model.reserved_commands(), nullptr);
    EXPECT_EQ(model.lookup_firmware_manager(), nullptr);
    EXPECT_EQ(model.make_self_update_firmware_manager(), nullptr);
    EXPECT_EQ(model.lookup_pairing_manager(), nullptr);
    EXPECT_EQ(model.lookup_auto_phase_manager(), nullptr);
}

}  // namespace
}  // namespace qor
