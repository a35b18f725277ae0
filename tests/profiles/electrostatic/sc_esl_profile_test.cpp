// The electrostatic models: the eight objects, their capabilities and where the registry and
// the USB device table find them.

#include <gtest/gtest.h>

#include <string>

#include "device/target_profile_manager.h"
#include "pals/common/usb/usb_devices.h"
#include "profiles/registry/all_families.h"
#include "profiles/electrostatic/sc_esl.h"
#include "profiles/electrostatic/sc_esl_synced_firmware_manager.h"

namespace qor {
namespace {

// Checks the fixed order of sc_esl::models(), where a single speaker sits at an even index and its
// pair at the next odd one. The first test walks that order against a table of four products and
// reaches the file names, prefixes and block sizes through manager_of. The second holds the
// capabilities equal across the whole list. The last goes the other way, from the rows of the USB
// table through the registry back to the model objects, so the code names must agree in all three
// places.
sc_esl const& model(std::size_t i) { return dynamic_cast<sc_esl const&>(*sc_esl::models().at(i)); }

// Casting to a reference makes a manager of another type throw std::bad_cast, so the caller never
// reads fields of the wrong class.
sc_esl_synced_firmware_manager const& manager_of(sc_esl const& m) {
    return dynamic_cast<sc_esl_synced_firmware_manager const&>(*m.lookup_firmware_manager());
}

TEST(sc_esl_profile, each_single_model_is_followed_by_its_pair_sharing_product_and_firmware) {
    struct row {
        const char* code;
        const char* friendly;
        std::uint32_t product;
    };
    const row products[] = {
        {"SE1", "Selcourt E1", 1}, {"SE2", "Selcourt E2", 2}, {"SE3", "Selcourt E3", 3}, {"SE4", "Selcourt E4", 4}};
    // An assertion, because the loop below indexes up to 7 and has no use for a shorter list.
    ASSERT_EQ(sc_esl::models().size(), 8u);
    for (std::size_t p = 0; p < 4; ++p) {
        // With p = 2 this takes indices 4 and 5, which are SE3 and SE3x2.
        auto const& single = model(2 * p);
        auto const& pair = model(2 * p + 1);
        SCOPED_TRACE(products[p].code);
        EXPECT_EQ(single.name(), products[p].code);
        EXPECT_EQ(pair.name(), std::string(products[p].code) + "x2");
        EXPECT_FALSE(single.is_paired());
        EXPECT_TRUE(pair.is_paired());
        for (auto const* m : {&single, &pair}) {
            EXPECT_EQ(m->friendly_name(), products[p].friendly);
            EXPECT_EQ(m->brand(), Brand::SELCOURT);
            EXPECT_EQ(m->brand_name(), "Selcourt");
            EXPECT_EQ(m->get_product_id(), products[p].product);
            auto const& fw = manager_of(*m);
            // The pair's file carries the single speaker's code without "x2", so one file serves
            // both models.
            EXPECT_EQ(fw.main.file_name, std::string(products[p].code) + " v0.1.9434.upd");
            EXPECT_EQ(fw.partner.file_name, fw.main.file_name);
            EXPECT_EQ(fw.main.product_id, products[p].product);
            EXPECT_EQ(fw.partner.product_id, products[p].product);
            EXPECT_EQ(fw.main.variant_id, 2u);
            EXPECT_EQ(fw.main.target_version, (version_t{0, 1, 9434}));
            EXPECT_EQ(fw.main.resume_from, (version_t{99, 99, 99}));
            EXPECT_EQ(fw.main.prefix, "");
            EXPECT_EQ(fw.partner.prefix, "F1");
            EXPECT_EQ(fw.main.block_size, 128u);
            // Half the main speaker's block, so the same payload takes more blocks on the partner:
            // 300 bytes go out as 3 blocks of 128 but 5 of 64.
            EXPECT_EQ(fw.partner.block_size, 64u);
            EXPECT_EQ(m->lookup_pairing_manager(), nullptr);
            EXPECT_EQ(m->lookup_auto_phase_manager(), nullptr);
            EXPECT_EQ(m->make_self_update_firmware_manager(), nullptr);
        }
        // A lone speaker counts as the left woofer; the right woofer exists only in a pair, where
        // it is the partner behind the F1 prefix.
        EXPECT_EQ(single.caps.speakers, (std::vector<speaker const*>{basic_speaker::left_woofer()}));
        EXPECT_EQ(pair.caps.speakers,
                  (std::vector<speaker const*>{basic_speaker::left_woofer(), basic_speaker::right_woofer()}));
    }
}

TEST(sc_esl_profile, capabilities_correct_the_woofers_up_to_400_hz_at_48_khz) {
    for (auto const* p : sc_esl::models()) {
        auto const& c = p->capabilities();
        SCOPED_TRACE(std::string(p->name()));
        EXPECT_EQ(c.chirp.length, 65536u);
        EXPECT_EQ(c.chirp.sample_rate, 48000u);
        // Both sweep limits are whole multiples of 48000 / 65536 = 0.732421875 Hz: 17 steps give
        // 12.451171875 and 31569 steps give 23121.826171875. They are exact in binary, so
        // comparing doubles with == holds here.
        EXPECT_EQ(c.chirp.f_start, 12.451171875);
        EXPECT_EQ(c.chirp.f_stop, 23121.826171875);
        EXPECT_EQ(c.level_mode, 0);
        EXPECT_EQ(c.trim_limit_db, 24.0);
        EXPECT_EQ(c.level_reserve_db, 6.0);
        EXPECT_EQ(c.reference_level_db, 75.0);
        EXPECT_EQ(c.level_steps_per_db, 1.0);
        // A single speaker too counts both woofers for the reference.
        EXPECT_EQ(c.reference_speakers,
                  (std::vector<speaker const*>{basic_speaker::left_woofer(), basic_speaker::right_woofer()}));
        EXPECT_EQ(c.min_eq_frequency, 15.0);
        EXPECT_EQ(c.max_eq_frequency, 400.0);
        EXPECT_EQ(c.biquads_per_channel, 10);
        EXPECT_TRUE(c.supports_correction);
        EXPECT_FALSE(c.supports_phase_filter);
        EXPECT_FALSE(c.shows_phase_filter);
        EXPECT_FALSE(c.measure_delays);
        EXPECT_EQ(c.max_profile_name_length, 8);
        EXPECT_EQ(c.sampling_frequencies, (std::vector<sampling_frequency const*>{&basic_sampling_frequency::f48000}));
        EXPECT_EQ(c.profiles, (std::vector<speaker_profile const*>{&basic_speaker_profile::profile1}));
        EXPECT_EQ(c.combinations, (std::vector<speaker_combination const*>{basic_speaker_combination::subwoofers()}));
    }
    auto const& x = sc_esl::combination_settings();
    EXPECT_FALSE(x.full_range_without_sub);
    EXPECT_EQ(x.crossovers, (std::vector<freq_t>{500}));
    EXPECT_TRUE(x.full_range_crossovers.empty());
    EXPECT_EQ(x.max_crossover, 80u);
}

TEST(sc_esl_profile, the_registry_and_the_usb_table_find_every_model_under_its_code) {
    const auto families = profiles::make_profile_families();
    ASSERT_EQ(families.electrostatic, sc_esl::models());
    target_profile_manager registry(AppType::all_models, families);
    int rows = 0;
    for (auto const& row : usb_devices::usb_device_table()) {
        auto const* p = registry.LookupByModel(row.code_name);
        auto const* esl = dynamic_cast<sc_esl const*>(p);
        // Rows of other families, and codes this registry doesn't know, both end up as null here
        // and are passed over.
        if (esl == nullptr) continue;
        ++rows;
        SCOPED_TRACE(std::string(row.code_name));
        EXPECT_EQ(row.vendor_id, usb_devices::sister_vendor_id);
        // Product ids run in twos, the single speaker even and its pair one higher. SE3x2 has
        // product 3, so 0x0044 + 2 * 2 + 1 = 0x0049.
        EXPECT_EQ(row.product_id, 0x0044 + 2 * (esl->get_product_id() - 1) + (esl->is_paired() ? 1 : 0));
        EXPECT_EQ(row.friendly_name, esl->friendly_name());
    }
    // The loop alone would pass if no row matched; the count proves that the eight models were
    // reached.
    EXPECT_EQ(rows, 8);
    // Not in the editions of the subwoofer applications.
    target_profile_manager subwoofers(AppType::selcourt_subwoofers, families);
    EXPECT_EQ(subwoofers.LookupByModel("SE1x2"), nullptr);
}

}  // namespace
}  // namespace qor
