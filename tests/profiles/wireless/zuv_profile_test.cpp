// The wireless family's models, capabilities, speaker names and firmware managers.

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/firmware_test_files.h"
#include "support/profiles/command_texts.h"
#include "device/base_firmware_manager.h"
#include "support/temp_folder.h"
#include "support/profiles/zuv_models.h"

namespace qor {
namespace {

using test::sent_command;
using test::texts_of;
using test::zuv_model;
using test::zuv_multi;
using test::zuv_single;

// Pins the fixed facts of the wireless models: brands, firmware identity, update behaviour,
// speaker names, capabilities and crossover lists. A test takes a model from the family list, or
// by way of zuv_model, zuv_multi or zuv_single, and fw_of turns its firmware manager into the base
// type whose fields can be read. A manager of another type makes that cast throw std::bad_cast,
// which fails the test. The file checks write an update file with a chosen header into a temporary
// folder and hand its path to the manager. The expected values are literals, so a new model or
// firmware version has to be entered here too.
base_firmware_manager const& fw_of(target_profile const& p) {
    return dynamic_cast<base_firmware_manager const&>(*p.lookup_firmware_manager());
}

TEST(zuv_models, eight_models_two_brands_one_single_speaker) {
    const auto& models = ZuvBase::models();
    ASSERT_EQ(models.size(), 8u);
    // The entries are pointers, so the family registry must hold the same model objects in the
    // same order, not equal copies.
    EXPECT_EQ(profiles::make_profile_families().wireless, models);
    // A set drops duplicates. With eight models, the comparison with 1 to 8 after the loop
    // therefore also proves that no two models share a product id.
    std::set<std::uint32_t> products;
    int holmund = 0, selcourt = 0, single = 0;
    for (auto const* p : models) {
        SCOPED_TRACE(std::string(p->name()));
        // The reference form of the cast throws when an entry is not a ZuvBase, so a foreign model
        // in the list fails here.
        auto const& z = dynamic_cast<ZuvBase const&>(*p);
        EXPECT_EQ(&zuv_model(p->name()), &z) << "the registry finds the model by its name";
        (p->brand() == Brand::HOLMUND ? holmund : selcourt) += 1;
        if (p->brand() == Brand::HOLMUND) {
            EXPECT_EQ(p->name(), p->friendly_name()) << "the first brand goes by its display name";
        } else {
            EXPECT_NE(p->name(), p->friendly_name()) << "the second brand goes by a model code";
        }
        single += z.single_speaker ? 1 : 0;
        auto const& fw = fw_of(*p);
        products.insert(fw.product_id);
        EXPECT_EQ(fw.variant_id, 2u);
        EXPECT_EQ(fw.block_size, 128u);
        EXPECT_EQ(fw.resume_from, (version_t{999, 999, 999}));
        // The single-speaker model has its own version line. These numbers also appear in the
        // update file names checked in the next test.
        EXPECT_EQ(fw.target_version, z.single_speaker ? (version_t{0, 1, 9532}) : (version_t{1, 6, 6894}));
        // Null is how a model says that it has no such manager, so callers have to test for it.
        EXPECT_EQ(p->lookup_pairing_manager(), nullptr);
        EXPECT_EQ(p->lookup_auto_phase_manager(), nullptr);
        EXPECT_EQ(p->make_self_update_firmware_manager(), nullptr);
    }
    EXPECT_EQ(holmund, 5);
    EXPECT_EQ(selcourt, 3);
    EXPECT_EQ(single, 1);
    EXPECT_EQ(products, (std::set<std::uint32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    // Ties the helper to the one model counted above, since other tests take zuv_single() as the
    // single-speaker case.
    EXPECT_TRUE(zuv_single().single_speaker);
    EXPECT_EQ(zuv_single().brand(), Brand::HOLMUND);
}

// A file name is a stem, " v", the target version and ".upd". The stem is not always the model
// name: SW1 gives ONE, SWSUB gives SUB and Holmund Wave Mini gives HWMINI.
TEST(zuv_models, firmware_file_names_follow_the_stem_rule) {
    struct row {
        const char* name;
        const char* file;
    };
    for (const row& r : std::vector<row>{
             {"Holmund Wave One", "Holmund Wave One v1.6.6894.upd"},
             {"Holmund Wave Two Plus", "Holmund Wave Two Plus v1.6.6894.upd"},
             {"Holmund Wave Mini", "HWMINI v0.1.9532.upd"},
             {"SW1", "ONE v1.6.6894.upd"},
             {"SWSUB", "SUB v1.6.6894.upd"},
         }) {
        EXPECT_EQ(fw_of(zuv_model(r.name)).file_name, r.file) << r.name;
    }
}

TEST(zuv_models, the_update_takes_exclusive_control_alone_and_gives_it_back_when_it_fails) {
    auto [start, finish, context] = zuv_multi().lookup_firmware_manager()->get_update_setup();
    ASSERT_NE(start, nullptr);
    ASSERT_NE(finish, nullptr);
    EXPECT_NE(context, nullptr);
    // Each entry holds the message, the setter and the getter. Comparing the whole list also
    // proves that nothing else is sent before the update; the next line does the same for the
    // release.
    EXPECT_EQ(texts_of(*start), (std::vector<sent_command>{{"Acquiring exclusive control...", "CTRL1;", "CTRL?;"}}));
    EXPECT_EQ(texts_of(*finish), (std::vector<sent_command>{{"Releasing exclusive control...", "CTRL0;", "CTRL?;"}}));
    // Only the last number differs: 6000 is below the target's 6894 and asks for an update, while
    // the equal version does not.
    EXPECT_TRUE(zuv_multi().lookup_firmware_manager()->check_if_needs_update(version_t{1, 6, 6000}).needed);
    EXPECT_FALSE(zuv_multi().lookup_firmware_manager()->check_if_needs_update(version_t{1, 6, 6894}).needed);
}

class zuv_firmware_files : public test::temp_folder_test {
protected:
    std::string put(const std::string& bytes) {
        const auto path = tmp / "fw.upd";
        test::write_file(path, bytes);
        return path.string();
    }
    // Returns void because ASSERT_NE may only be used in such a function. An exception from the
    // manager passes through to the caller, which the rejection rows below depend on.
    void plan(const std::string& bytes) {
        // Starts at 0 so that the 7 expected below can only have been written by the manager, from
        // the build number in the header.
        std::uint32_t build = 0;
        std::unique_ptr<firmware_update_context> context;
        auto const& fw = *zuv_multi().lookup_firmware_manager();
        auto g = fw.get_firmware_update_commands_from_file(put(bytes), version_t{1, 0, 0}, build, context);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(build, 7u);
    }
};

TEST_F(zuv_firmware_files, a_product_4_model_takes_only_files_of_product_4_variant_2) {
    // The same body serves the accepted and the rejected files, so only the header can decide the
    // outcome.
    const std::string body = test::sub_payload(300, 0xCAFEF00D);
    ASSERT_EQ(fw_of(zuv_multi()).product_id, 4u);
    plan(test::firmware_header(2, 7, 4) + body);
    struct row {
        std::uint32_t variant;
        std::uint32_t product;
        const char* message;
    };
    // Each row breaks one field: the first has the right variant and a wrong product, the second
    // the right product and a wrong variant. This shows that the two are checked separately, each
    // with its own message.
    for (const row& r : std::vector<row>{
             {2, 5, "Invalid firmware update file (the firmware update file is meant for a different product)"},
             {4, 4,
              "Invalid firmware update file (the firmware update file is meant for a different product variant)"},
         }) {
        try {
            // firmware_header takes variant, build and product in that order.
            plan(test::firmware_header(r.variant, 7, r.product) + body);
            ADD_FAILURE() << "taken: variant " << r.variant << ", product " << r.product;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), r.message);
        }
    }
}

TEST(zuv_profile, speaker_names_resolve_by_model) {
    // One name leads to different speakers: the single-speaker model answers with its own speaker
    // object, the others with the common subwoofer.
    EXPECT_EQ(zuv_single().speaker_from("Subwoofer"), basic_speaker::zuv_model_speaker());
    EXPECT_EQ(zuv_multi().speaker_from("Subwoofer"), basic_speaker::subwoofer());
    // This includes the single-speaker model, so a name can resolve to a speaker that the model's
    // capabilities do not list.
    for (auto const* p : ZuvBase::models()) {
        EXPECT_EQ(p->speaker_from("Front Left"), basic_speaker::left()) << p->name();
    }
    EXPECT_ANY_THROW((void)zuv_single().speaker_from("No Such Speaker"));
}

TEST(zuv_profile, the_short_form_builds_a_multi_speaker_model_of_the_first_brand) {
    const ZuvBase made(nullptr, "Bench Wave");
    EXPECT_FALSE(made.single_speaker);
    EXPECT_EQ(made.brand(), Brand::HOLMUND);
    EXPECT_EQ(made.name(), "Bench Wave");
    // The one name given serves as both names, as with the other models of this brand.
    EXPECT_EQ(made.friendly_name(), "Bench Wave");
    EXPECT_EQ(made.capabilities(), zuv_multi().capabilities());
}

TEST(zuv_profile, capabilities_by_model) {
    auto const& multi = zuv_multi().capabilities();
    // The lists hold pointers and are compared in order, so reordering them in the profile fails
    // the test even when the content is the same.
    EXPECT_EQ(multi.sampling_frequencies, (std::vector<sampling_frequency const*>{&basic_sampling_frequency::f44100,
                                                                                   &basic_sampling_frequency::f48000}));
    EXPECT_EQ(multi.combinations, (std::vector<speaker_combination const*>{basic_speaker_combination::subwoofers(),
                                                                            basic_speaker_combination::fronts()}));
    EXPECT_EQ(multi.speakers,
              (std::vector<speaker const*>{basic_speaker::left(), basic_speaker::right(), basic_speaker::subwoofer()}));
    // The subwoofer is a speaker of the model but not a reference speaker. On the single-speaker
    // model the two lists are equal.
    EXPECT_EQ(multi.reference_speakers, (std::vector<speaker const*>{basic_speaker::left(), basic_speaker::right()}));
    EXPECT_EQ(multi.max_eq_frequency, 20000.0);
    EXPECT_EQ(multi.biquads_per_channel, 10);
    EXPECT_EQ(multi.level_steps_per_db, 1.0);
    EXPECT_EQ(multi.distance_table, distance_unit_table{});

    auto const& single = zuv_single().capabilities();
    EXPECT_EQ(single.sampling_frequencies, (std::vector<sampling_frequency const*>{&basic_sampling_frequency::f48000}));
    EXPECT_EQ(single.combinations, (std::vector<speaker_combination const*>{basic_speaker_combination::subwoofers()}));
    EXPECT_EQ(single.speakers, (std::vector<speaker const*>{basic_speaker::zuv_model_speaker()}));
    EXPECT_EQ(single.reference_speakers, single.speakers);
    EXPECT_EQ(single.max_eq_frequency, 200.0);
}

TEST(zuv_profile, crossover_settings_fill_every_member) {
    struct row {
        speaker_combination_capabilities const& settings;
        freq_t first;
        freq_t last;
    };
    for (const row& r : std::vector<row>{{ZuvBase::multi_speaker_settings(), 20, 200},
                                         {ZuvBase::single_speaker_settings(), 250, 350}}) {
        SCOPED_TRACE(r.first);
        std::vector<freq_t> every;
        // Builds the expected list in steps of 1 with both ends included: 20 to 200 gives 181
        // entries, 250 to 350 gives 101.
        for (freq_t f = r.first; f <= r.last; ++f) every.push_back(f);
        EXPECT_TRUE(r.settings.full_range_without_sub);
        EXPECT_EQ(r.settings.crossovers, every);
        EXPECT_EQ(r.settings.full_range_crossovers, every);
        // The limit is 80 for both kinds of model and is not taken from the list, whose last
        // entries are 200 and 350.
        EXPECT_EQ(r.settings.max_crossover, 80u);
    }
}

}  // namespace
}  // namespace qor
