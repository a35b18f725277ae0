// The multi-zone family's models, capabilities, code tables and properties.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "device/target_profile_manager.h"
#include "profiles/registry/all_families.h"
#include "support/profiles/command_texts.h"
#include "profiles/multizone_amplifiers/rzm.h"
#include "profiles/multizone_amplifiers/rzm_detail.h"

namespace qor {
namespace {

using test::texts_of;

// The view takes in the terminating NUL, so "qor_eq" becomes seven characters. A std::string_view
// compares by length as well as content, hence a name without the NUL would be unequal to the same
// name with it. The name must be NUL-terminated and outlive the view, as the string literals
// passed below do.
std::string_view with_nul(const char* name) { return std::string_view(name, std::char_traits<char>::length(name) + 1); }

// An index past the end throws from at(), and a model of another type throws from the reference
// cast, so a wrong entry fails the test instead of being used.
rzm const& model(std::size_t i) { return dynamic_cast<rzm const&>(*rzm::models().at(i)); }

TEST(rzm_profile, four_models_two_of_each_brand_four_zones_before_eight) {
    ASSERT_EQ(rzm::models().size(), 4U);
    const std::vector<Brand> brands{Brand::VERRIN, Brand::VERRIN, Brand::SELCOURT, Brand::SELCOURT};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(model(i).brand(), brands[i]);
        // Indices 0 and 2 are the four-zone models, 1 and 3 the eight-zone ones.
        EXPECT_EQ(model(i).zone_count(), i % 2 == 0 ? 4U : 8U);
        // Comparing with model 0 shows that the capabilities depend on neither the brand nor the
        // zone count.
        EXPECT_EQ(model(i).capabilities(), model(0).capabilities());
        EXPECT_EQ(model(i).power_on_commands(), nullptr);
        EXPECT_EQ(model(i).calibrate(), nullptr);
        EXPECT_EQ(model(i).lookup_firmware_manager(), nullptr);
        EXPECT_EQ(model(i).lookup_pairing_manager(), nullptr);
    }
    profiles::install_all_families();
    for (auto const* m : rzm::models()) {
        // Pointers are compared, so the lookup must return the very object in models() and not an
        // equal one.
        EXPECT_EQ(target_profile_manager::LookupAnyByModel(m->name()), m) << m->name();
    }
}

TEST(rzm_profile, capabilities_of_a_zone) {
    auto const& c = model(1).capabilities();
    // Both sweep bounds are whole multiples of 1/512, which a double holds exactly, so plain
    // equality works here.
    EXPECT_EQ(c.chirp.f_start, 12.451171875);
    EXPECT_EQ(c.chirp.f_stop, 23121.826171875);
    EXPECT_EQ(c.level_mode, 1);
    // Two steps per decibel is a grid of 0.5 dB, the same one on which the upload sends its
    // levels.
    EXPECT_EQ(c.level_steps_per_db, 2.0);
    EXPECT_TRUE(c.reference_speakers.empty());
    EXPECT_EQ(c.max_eq_frequency, 20000.0);
    EXPECT_EQ(c.biquads_per_channel, 10);
    EXPECT_TRUE(c.supports_correction);
    EXPECT_FALSE(c.measure_delays);
    EXPECT_EQ(c.speakers, (std::vector<speaker const*>{basic_speaker::left_speaker(), basic_speaker::right_speaker(),
                                                       basic_speaker::subwoofer()}));
    EXPECT_EQ(c.combinations, (std::vector<speaker_combination const*>{basic_speaker_combination::fronts(),
                                                                       basic_speaker_combination::subwoofers()}));
    auto const& groups = rzm::combination_settings();
    EXPECT_TRUE(groups.full_range_without_sub);
    EXPECT_EQ(groups.crossovers.size(), 17U);  // 20 to 180 in tens
    EXPECT_EQ(groups.crossovers.back(), 180U);
    EXPECT_EQ(groups.full_range_crossovers.front(), 15U);
    EXPECT_EQ(groups.full_range_crossovers.size(), 166U);
    EXPECT_EQ(groups.max_crossover, 80U);
}

TEST(rzm_profile, speaker_codes) {
    using namespace rzm_internal;
    struct row {
        speaker const* spkr;
        int sweep;  // -1: not in the table
        int level;
    };
    const std::vector<row> rows{
        {basic_speaker::left_speaker(), 1, 3},     {basic_speaker::combined_speaker(), 1, -1},
        {basic_speaker::right_speaker(), 2, 2},    {basic_speaker::subwoofer(), 4, 0},
        {basic_speaker::not_a_speaker(), 0, -1},   {basic_speaker::center(), -1, -1},
    };
    // Turns the exception for a speaker missing from a table into -1, which no expected code uses,
    // so hits and misses can share one list of rows. An exception of another type is not caught
    // and fails the test.
    auto code = [](speaker const* s, code_table const& t) {
        try {
            return code_for(s, t);
        } catch (std::invalid_argument const& e) {
            EXPECT_STREQ(e.what(), "invalid T specified");
            return -1;
        }
    };
    for (auto const& r : rows) {
        // The same speaker has different codes in the two tables: the left one is 1 for the sweep
        // but 3 for the level, so swapping the tables would show.
        EXPECT_EQ(code(r.spkr, sweep_channel_codes()), r.sweep) << r.spkr->name();
        EXPECT_EQ(code(r.spkr, level_channel_codes()), r.level) << r.spkr->name();
    }
}

TEST(rzm_profile, properties_address_the_whole_device) {
    auto const& m = model(0);
    EXPECT_EQ(m.property_names(), (std::vector<std::string_view>{with_nul("qor_eq"), with_nul("qor_val"),
                                                                 with_nul("firmware_version"),
                                                                 with_nul("supports_qor_mobile")}));
    const std::vector<std::pair<const char*, const char*>> queries{
        {"qor_eq", "QOREN?;"}, {"qor_val", "QORVAL?;"}, {"firmware_version", "IDS?;"}};
    for (auto const& [name, query] : queries) {
        auto p = m.lookup_property(with_nul(name));
        // A missing property must end the test here, because the next statement dereferences the
        // pointer.
        ASSERT_NE(p, nullptr) << name;
        auto g = p->check_value();
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(texts_of(*g).at(0).getter, query);
    }
    EXPECT_NE(m.lookup_property(with_nul("qor_eq"))->set_value(true), nullptr);
    // A null result means there are no commands for writing this property, unlike qor_eq just
    // above.
    EXPECT_EQ(m.lookup_property(with_nul("qor_val"))->set_value(true), nullptr);
    // std::get throws if the value is held as anything but a bool, so the type is checked along
    // with the value.
    EXPECT_EQ(std::get<bool>(m.lookup_property(with_nul("supports_qor_mobile"))->get_value()), false);
    // "qor_valid" begins with "qor_val", so a lookup that matched on a prefix would wrongly find a
    // property here.
    EXPECT_EQ(m.lookup_property(with_nul("qor_valid")), nullptr);
}

TEST(rzm_profile, the_poke_asks_for_the_version) {
    auto g = model(2).get_poke_commands();
    ASSERT_NE(g, nullptr);
    // Exactly one command is expected, and its setter is empty: the poke asks and changes nothing.
    EXPECT_EQ(texts_of(*g), (std::vector<test::sent_command>{{"poke", "", "IDS?;"}}));
    EXPECT_NE(model(2).erase_commands(), nullptr);
}

}  // namespace
}  // namespace qor
