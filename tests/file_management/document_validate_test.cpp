// A document read from a file made usable again: the model looked up, the customisations held
// to what the device allows, the derived members rebuilt as far as each profile got.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "file_management/document_snapshot.h"
#include "file_management/file.h"
#include "file_management/small_room_document.h"

namespace qor {
namespace {

// Profiles are identified by address: these pointers are the keys of the document's maps.
speaker_profile const* const P1 = &basic_speaker_profile::profile1;
speaker_profile const* const P2 = &basic_speaker_profile::profile2;
using fp = file_progress;

// Most tests start from reopened(), so whatever derived data they find afterwards was put there by
// validate and not carried over from the finished document.
class document_validate : public ::testing::Test {
protected:
    // The finished document as the reader leaves it: the record alone.
    static file reopened(const file& doc) { return file(persisted_file(doc)); }
    worker_threadpool pool{4};
};

TEST_F(document_validate, a_document_without_measurement_context_is_usable_with_no_progress) {
    test::install_room_family();
    persisted_file record;
    record.measurement_metadata.set_code_name(test::room_family_model);
    // The record claims that P1 is done though it holds nothing to back this, so the empty
    // progress map after validate shows that the claim was dropped.
    record.profile_progress.insert({P1, fp::done});
    file doc(std::move(record));
    EXPECT_TRUE(doc.validate(pool, test::LOG_SMALL_ROOM));
    EXPECT_TRUE(doc.profile_progress.empty());
    EXPECT_EQ(doc.capabilities, &test::room_model().capabilities());
    EXPECT_EQ(doc.current_profile, nullptr);
}

TEST_F(document_validate, an_unknown_model_fails_and_leaves_the_document_as_read) {
    file doc = reopened(test::small_room_document(pool));
    // The snapshot is taken before the model name is spoiled, and the name is put back before the
    // comparison, so a difference can only come from validate.
    const auto before = test::document_snapshot(doc);
    doc.measurement_metadata.set_code_name("NO-SUCH-MODEL");
    EXPECT_FALSE(doc.validate(pool, test::LOG_SMALL_ROOM));
    EXPECT_EQ(doc.capabilities, nullptr);
    doc.measurement_metadata.set_code_name(test::room_family_model);
    EXPECT_EQ(test::document_snapshot(doc), before);
}

TEST_F(document_validate, stored_crossovers_and_qs_are_snapped_to_the_allowed_values) {
    file doc = reopened(test::small_room_document(pool));
    // The stored stage decides how far validate rebuilds. Lowered to customizing_targets, P1 gets
    // its curves and targets but no equalization_results.
    doc.profile_progress.at(P1) = fp::customizing_targets;  // no optimisation needed
    auto& c = doc.target_customizations_map.at(P1);
    auto& fronts = c.speaker_combination_infos.at(basic_speaker_combination::fronts());
    // Both values lie off the allowed steps, one on each side: 95 must go up to 100 and 0.98 down
    // to 0.97. max_eq_fs is carried over unchanged.
    fronts = {95, speaker_info_t::small, 0.98, fronts.max_eq_fs};
    // 55 is as far from 50 as from 60, and the tie must go to the lower value, 50. The Q of 40.0
    // must come back as 32.5. insert_or_assign works whether or not the document already has a
    // centre group.
    c.speaker_combination_infos.insert_or_assign(basic_speaker_combination::centers(),
                                                 speaker_info_t{55, speaker_info_t::order_1, 40.0, 18000});
    c.subwoofer_combination_infos.at(basic_speaker_combination::subwoofers()).fx = 70;

    ASSERT_TRUE(doc.validate(pool, test::LOG_SMALL_ROOM));
    const auto& snapped = doc.target_customizations_map.at(P1);
    EXPECT_EQ(snapped.speaker_combination_infos.at(basic_speaker_combination::fronts()).fx, 100u);
    EXPECT_EQ(snapped.speaker_combination_infos.at(basic_speaker_combination::fronts()).low_pass_q, 0.97);
    // A sloped group is snapped against the full-range list (30, 40, 50, 60, 80, 100): a tie.
    EXPECT_EQ(snapped.speaker_combination_infos.at(basic_speaker_combination::centers()).fx, 50u);
    EXPECT_EQ(snapped.speaker_combination_infos.at(basic_speaker_combination::centers()).low_pass_q, 32.5);
    EXPECT_EQ(snapped.subwoofer_combination_infos.at(basic_speaker_combination::subwoofers()).fx, 60u);
    // Rebuilt to the profile's stage: curves and targets, no equaliser.
    EXPECT_EQ(doc.profile_progress.at(P1), fp::customizing_targets);
    EXPECT_TRUE(doc.bass_managed_measurements.contains(P1));
    EXPECT_TRUE(doc.targets.contains(P1));
    EXPECT_FALSE(doc.equalization_results.contains(P1));
    EXPECT_EQ(doc.current_profile, P1);
}

// One profile that is still measuring holds back the mapping work of the whole document, the
// finished P1 included.
TEST_F(document_validate, a_profile_still_measuring_is_resumed_without_mapping_work) {
    file doc = reopened(test::small_room_document(pool, true));
    // The right speaker keeps its key but loses its curves, so P2 counts as incomplete although
    // the speaker is still listed.
    doc.measurements.at(P2).at(basic_speaker::right()) = {};
    ASSERT_TRUE(doc.validate(pool, test::LOG_SMALL_ROOM));
    EXPECT_EQ(doc.profile_progress.at(P2), fp::measuring);
    EXPECT_EQ(doc.current_profile, P2);
    // Combining is done for each profile by itself, so P1 has its curves. The remapped, balanced
    // and equalised maps stay empty for both profiles.
    EXPECT_TRUE(doc.combined_measurements.contains(P1));
    EXPECT_FALSE(doc.combined_measurements.contains(P2));
    EXPECT_TRUE(doc.remapped_measurements.empty());
    EXPECT_TRUE(doc.balanced_measurements.empty());
    EXPECT_TRUE(doc.equalization_results.empty());
}

// Unlike an unknown model, this failure comes after validate has begun to change the document:
// progress and current profile are cleared and the crossovers are already snapped.
TEST_F(document_validate, a_mapping_without_enabled_profiles_fails_with_no_current_profile) {
    file doc = reopened(test::small_room_document(pool));
    doc.speaker_mapping.profile_enables.at(P1) = false;
    // Set beforehand, so that the null pointer expected below shows the profile being cleared and
    // not merely left unset.
    doc.current_profile = P1;
    doc.target_customizations_map.at(P1).subwoofer_combination_infos.at(basic_speaker_combination::subwoofers()).fx =
        90;
    EXPECT_FALSE(doc.validate(pool, test::LOG_SMALL_ROOM));
    EXPECT_TRUE(doc.profile_progress.empty());
    EXPECT_EQ(doc.current_profile, nullptr);
    // By then the customisations were snapped.
    EXPECT_EQ(
        doc.target_customizations_map.at(P1).subwoofer_combination_infos.at(basic_speaker_combination::subwoofers()).fx,
        80u);
}

TEST_F(document_validate, a_document_without_delays_leaves_the_remapped_delays_alone) {
    file doc = reopened(test::small_room_document(pool));
    doc.measure_delays_ms = false;
    doc.delays_ms = {};
    // A stage past the mapping, so validate does run the step that balances the levels, here
    // without delays to work from.
    doc.profile_progress.at(P1) = fp::customizing_levels;
    ASSERT_TRUE(doc.validate(pool, test::LOG_SMALL_ROOM));
    EXPECT_TRUE(doc.remapped_delays.empty());
    EXPECT_TRUE(doc.normalized_delays.empty());
    EXPECT_TRUE(doc.balanced_measurements.contains(P1));

    // The same rule is checked on the direct path. Progress is set back to customizing_enables,
    // and auto_level must move it on to customizing_levels without creating remapped delays.
    const calculations::calculator_base_args args = test::document_args(pool, doc);
    doc.profile_progress.at(P1) = fp::customizing_enables;
    doc.auto_level(args, P1);
    EXPECT_TRUE(doc.remapped_delays.empty());
    EXPECT_EQ(doc.profile_progress.at(P1), fp::customizing_levels);
}

// A damaged file can lack what a profile's stage needs; recalculating would throw halfway. It
// fails instead, with the reason logged, and the document stays as it was read.
TEST_F(document_validate, a_profile_lacking_an_entry_of_its_stage_fails_and_leaves_the_document_as_read) {
    // Each row removes one thing that the finished profile's stage depends on. The change is
    // applied to a freshly built document, so the rows do not affect one another.
    struct damage {
        const char* what;
        std::function<void(file&)> apply;
    };
    const damage cases[] = {
        {"levels", [](file& d) { d.levels = {}; }},
        {"target customisation", [](file& d) { d.target_customizations_map = {}; }},
        {"speaker enables", [](file& d) { d.speaker_mapping.spkr_enables = {}; }},
        {"source measurements", [](file& d) { d.speaker_mapping.source_measurements = {}; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        file doc = reopened(test::small_room_document(pool));
        c.apply(doc);
        // Taken after the damage, so the comparison shows what validate changed and not what the
        // row removed.
        const auto before = test::document_snapshot(doc);
        // Starts as true, so the false expected below has to come from validate.
        bool usable = true;
        ASSERT_NO_THROW(usable = doc.validate(pool, test::LOG_SMALL_ROOM));
        EXPECT_FALSE(usable);
        EXPECT_EQ(doc.capabilities, nullptr);
        EXPECT_EQ(test::document_snapshot(doc), before);
    }
}

// Entries that are there but do not fit the curves still make the recalculation throw (the
// opening step answers it); the document is not half rebuilt.
TEST_F(document_validate, levels_lacking_a_speaker_throw_and_leave_the_document_as_read) {
    file doc = reopened(test::small_room_document(pool));
    // P1 still has its levels entry and only the speakers inside it are gone. The entry is
    // therefore found, and the failure comes later, as std::out_of_range from the recalculation.
    doc.levels.at(P1).speaker_level = {};
    const auto before = test::document_snapshot(doc);
    EXPECT_THROW(doc.validate(pool, test::LOG_SMALL_ROOM), std::out_of_range);
    EXPECT_EQ(doc.capabilities, nullptr);
    EXPECT_EQ(test::document_snapshot(doc), before);
}

}  // namespace
}  // namespace qor
