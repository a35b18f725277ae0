#include "device/base_target_profile.h"

#include <gtest/gtest.h>

#include "device/base_firmware_manager.h"
#include "device/basic_command_generator.h"
#include "support/profiles/stand_in_profile.h"
#include "support/fakes/fake_measurement_context.h"
#include "support/fakes/scripted_pairing_manager.h"

namespace qor {
namespace {

using test::stand_in_profile;

TEST(base_target_profile, names_and_brands) {
    struct row {
        Brand brand;
        const char* text;
    };
    // The cast to 7 matches none of the named brands in this table; its text must fall back to
    // "unknown", while brand() still returns the raw value unchanged.
    for (const row& r : {row{Brand::ALL, "All"}, row{Brand::SELCOURT, "Selcourt"}, row{Brand::HOLMUND, "Holmund"},
                         row{Brand::VERRIN, "Verrin"}, row{static_cast<Brand>(7), "unknown"}}) {
        const stand_in_profile p(r.brand, "CODE1", "Friendly One");
        EXPECT_EQ(p.brand(), r.brand);
        EXPECT_EQ(p.brand_name(), r.text);
        EXPECT_EQ(p.name(), "CODE1");
        EXPECT_EQ(p.friendly_name(), "Friendly One");
    }
}

TEST(base_target_profile, defaults_of_the_optional_slots) {
    const stand_in_profile p(Brand::VERRIN, "X", "Y");
    EXPECT_EQ(p.calibrate(), nullptr);
    EXPECT_EQ(p.lookup_firmware_manager(), nullptr);
    EXPECT_EQ(p.lookup_pairing_manager(), nullptr);
    EXPECT_EQ(p.make_self_update_firmware_manager(), nullptr);
    EXPECT_EQ(p.lookup_auto_phase_manager(), nullptr);
    const test::fake_measurement_context context;
    EXPECT_EQ(p.get_auto_level_manager(context), nullptr);
    auto poke = p.get_poke_commands();
    ASSERT_NE(poke, nullptr);
    EXPECT_NE(dynamic_cast<basic_command_generator*>(poke.get()), nullptr);
    EXPECT_FALSE(poke->hasMore());
    // The first generator is still held in poke here, so a second one cannot reuse its address and
    // the comparison really tells two objects apart.
    EXPECT_NE(p.get_poke_commands(), poke);  // a new one every time
}

// The list of names lives outside the inner block because the destructors write into it by
// reference when the profile dies at the closing brace.
TEST(base_target_profile, owns_its_managers_and_drops_the_pairing_manager_first) {
    std::vector<std::string> order;
    struct firmware : base_firmware_manager {
        explicit firmware(std::vector<std::string>& o)
            : base_firmware_manager(version_t{}, "f.upd", version_t{1, 0, 0}, 2, 1, 128, nullptr, {}), order(o) {}
        ~firmware() override { order.push_back("firmware"); }
        std::vector<std::string>& order;
    };
    struct pairing : test::scripted_pairing_manager {
        explicit pairing(std::vector<std::string>& o) : order(o) {}
        ~pairing() override { order.push_back("pairing"); }
        std::vector<std::string>& order;
    };
    {
        auto fm = std::make_unique<firmware>(order);
        // The raw pointers are taken before the moves, since both unique pointers are empty once
        // the profile has been built.
        auto* fm_raw = fm.get();
        auto pm = std::make_unique<pairing>(order);
        auto* pm_raw = pm.get();
        const stand_in_profile p(std::move(fm), std::move(pm), Brand::HOLMUND, "SUB", "Sub");
        EXPECT_EQ(p.lookup_firmware_manager().get(), fm_raw);
        EXPECT_EQ(p.lookup_pairing_manager().get(), pm_raw);
        EXPECT_EQ(p.brand_name(), "Holmund");
        const target_profile& through_interface = p;
        EXPECT_EQ(through_interface.lookup_firmware_manager().get(), fm_raw);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"pairing", "firmware"}));
}

TEST(base_target_profile, name_lookups) {
    const stand_in_profile p(Brand::VERRIN, "X", "Y");
    const target_profile_serializer& s = p;
    EXPECT_EQ(s.sampling_frequency_from("48 kHz"), &basic_sampling_frequency::f48000);
    struct rate {
        const char* name;
        sampling_frequency const* singleton;
    };
    for (const rate& r :
         {rate{"32 kHz", &basic_sampling_frequency::f32000}, rate{"44.1 kHz", &basic_sampling_frequency::f44100},
          rate{"64 kHz", &basic_sampling_frequency::f64000}, rate{"88.2 kHz", &basic_sampling_frequency::f88200},
          rate{"96 kHz", &basic_sampling_frequency::f96000}, rate{"128 kHz", &basic_sampling_frequency::f128000},
          rate{"176.4 kHz", &basic_sampling_frequency::f176400}, rate{"192 kHz", &basic_sampling_frequency::f192000},
          rate{"46.875 kHz", &basic_sampling_frequency::f46875}, rate{"3 kHz", &basic_sampling_frequency::f3000}}) {
        EXPECT_EQ(s.sampling_frequency_from(r.name), r.singleton) << r.name;
    }
    // Matching is exact: a missing space, an empty name, a lower-case unit and a trailing space
    // each have to throw.
    for (const char* bad : {"48kHz", "", "48 khz", "48 kHz "}) {
        try {
            s.sampling_frequency_from(bad);
            // Reached if the lookup returns normally. An exception of another type is not caught
            // here and fails the test by itself.
            ADD_FAILURE() << bad;
        } catch (const lookup_error& e) {
            EXPECT_STREQ(e.what(), "Invalid name lookup in basic_sampling_frequency::lookup");
            EXPECT_EQ(e.name(), bad);
        }
    }
    EXPECT_EQ(s.speaker_from("Center"), basic_speaker::center());
    EXPECT_EQ(s.speaker_combination_from("Fronts"), basic_speaker_combination::fronts());
    EXPECT_EQ(s.speaker_profile_from(basic_speaker_profile::profile2.name()), &basic_speaker_profile::profile2);
    EXPECT_EQ(s.measurement_position_from(basic_measurement_position::position3.name()),
              &basic_measurement_position::position3);
    EXPECT_THROW(s.speaker_from("Nobody"), lookup_error);
}

TEST(base_target_profile, crossover_lists) {
    using v = std::vector<unsigned>;
    // Both ends belong to the list and the step defaults to 1, so equal ends give a single entry.
    EXPECT_EQ(base_target_profile::crossovers(40, 45), (v{40, 41, 42, 43, 44, 45}));
    EXPECT_EQ(base_target_profile::crossovers(40, 40), (v{40}));
    EXPECT_EQ(base_target_profile::crossovers(40, 100, 20, {150, 200}), (v{40, 60, 80, 100, 150, 200}));
    // Stepping by 20 from 40 reaches 100; the next value, 120, is past 110, and the upper limit
    // itself is not added.
    EXPECT_EQ(base_target_profile::crossovers(40, 110, 20, {}), (v{40, 60, 80, 100}));
    // A start above the end yields an empty range, but the extra values are still appended.
    EXPECT_EQ(base_target_profile::crossovers(120, 100, 20, {150}), (v{150}));
    // After 4294967294 another step of 4 would wrap to 2 in 32 bits, which is below the limit
    // again, so a plain "add and compare" loop would not stop here.
    EXPECT_EQ(base_target_profile::crossovers(4294967290u, 4294967295u, 4, {}), (v{4294967290u, 4294967294u}));
}

}  // namespace
}  // namespace qor
