// What the wizard's profile, measurement and configuration steps do to the document's progress,
// mapping and derived curves.

#include <gtest/gtest.h>

#include <vector>

#include "file_management/file.h"
#include "file_management/small_room_document.h"

namespace qor {
namespace {

using calculations::calculator_base_args;
using fp = file_progress;
speaker_profile const* const P1 = &basic_speaker_profile::profile1;
speaker_profile const* const P2 = &basic_speaker_profile::profile2;
speaker_profile const* const P3 = &basic_speaker_profile::profile3;

// Returns the keys in the table's own iteration order, so that a test can check the sequence of
// the profiles and not only which ones are there.
std::vector<speaker_profile const*> progress_order(const file& doc) {
    std::vector<speaker_profile const*> order;
    for (const auto& entry : doc.profile_progress) order.push_back(entry.first);
    return order;
}

class document_mapping : public ::testing::Test {
protected:
    calculator_base_args args(const file& doc) {
        return test::document_args(pool, doc);
    }
    worker_threadpool pool{4};
    // Declared after pool because its initialiser uses it. The reference is const, so a test
    // copies the document before changing it.
    const file& two = test::small_room_document(pool, true);
};

TEST_F(document_mapping, disabling_a_profile_removes_its_progress_and_remapped_data) {
    file doc = two;
    // P2 is made the current profile so that disabling it forces a change; the P1 expected at the
    // end could otherwise have been there from the start.
    doc.current_profile = P2;
    ASSERT_TRUE(doc.remapped_delays.contains(P2));
    qor::speaker_mapping mapping = doc.speaker_mapping;
    mapping.profile_enables.at(P2) = false;
    doc.accept_and_update_mappings(args(doc), std::move(mapping));
    EXPECT_EQ(progress_order(doc), std::vector<speaker_profile const*>{P1});
    EXPECT_EQ(doc.profile_progress.at(P1), fp::done);
    EXPECT_FALSE(doc.remapped_measurements.contains(P2));
    EXPECT_FALSE(doc.remapped_delays.contains(P2));
    EXPECT_TRUE(doc.remapped_measurements.contains(P1));
    EXPECT_EQ(doc.current_profile, P1);
}

// Two rules meet here: a changed source sends a profile back to customizing_enables, and a
// disabled profile has no progress entry. The second one wins, so P2 must not come back at its
// enables.
TEST_F(document_mapping, a_disabled_profile_whose_source_changed_stays_out_of_the_progress) {
    file doc = two;
    qor::speaker_mapping mapping = doc.speaker_mapping;
    mapping.profile_enables.at(P2) = false;
    mapping.source_measurements.at(P2) = P1;
    doc.accept_and_update_mappings(args(doc), std::move(mapping));
    EXPECT_EQ(progress_order(doc), std::vector<speaker_profile const*>{P1});
    EXPECT_FALSE(doc.remapped_measurements.contains(P2));
}

TEST_F(document_mapping, a_profile_taking_another_measurement_goes_back_to_its_enables) {
    file doc = two;
    qor::speaker_mapping mapping = doc.speaker_mapping;
    mapping.source_measurements.at(P2) = P1;
    doc.accept_and_update_mappings(args(doc), std::move(mapping));
    // P2's remapped curves came from its own measurement and no longer fit the new source, so they
    // are dropped and its stage goes back. P1, whose source is unchanged, stays done.
    EXPECT_EQ(doc.profile_progress.at(P1), fp::done);
    EXPECT_EQ(doc.profile_progress.at(P2), fp::customizing_enables);
    EXPECT_FALSE(doc.remapped_measurements.contains(P2));
    // From there the stages take P1's curves for it.
    doc.perform_all_calculations_to(args(doc), P2, fp::customizing_enables);
    EXPECT_EQ(doc.profile_progress.at(P2), fp::customizing_levels);
    EXPECT_EQ(doc.remapped_measurements.at(P2).size(), doc.combined_measurements.at(P1).size());
}

TEST_F(document_mapping, after_a_mapping_change_the_progress_follows_the_device_profile_order) {
    file doc = two;
    // Stored the wrong way round on purpose. The mapping handed in below is an equal copy, so the
    // order is put right even when no profile changed.
    doc.profile_progress = {{P2, fp::done}, {P1, fp::done}};
    doc.accept_and_update_mappings(args(doc), qor::speaker_mapping(doc.speaker_mapping));
    EXPECT_EQ(progress_order(doc), (std::vector<speaker_profile const*>{P1, P2}));
    EXPECT_EQ(doc.profile_progress.at(P2), fp::done);  // unchanged profiles keep their stage

    // A profile newly enabled comes in at its enables, in its place in the device's order.
    qor::speaker_mapping mapping = doc.speaker_mapping;
    // P3 may have no entry yet, so the tables are filled with insert_or_assign. Its source is P1,
    // which has been measured.
    mapping.profile_enables.insert_or_assign(P3, true);
    mapping.source_measurements.insert_or_assign(P3, P1);
    mapping.profile_names.insert_or_assign(P3, "Third");
    doc.accept_and_update_mappings(args(doc), std::move(mapping));
    EXPECT_EQ(progress_order(doc), (std::vector<speaker_profile const*>{P1, P2, P3}));
    EXPECT_EQ(doc.profile_progress.at(P3), fp::customizing_enables);
}

TEST_F(document_mapping, a_mapping_without_enabled_profiles_leaves_no_progress_and_no_current_profile) {
    file doc = two;
    qor::speaker_mapping mapping = doc.speaker_mapping;
    for (auto& [profile, on] : mapping.profile_enables) on = false;
    doc.accept_and_update_mappings(args(doc), std::move(mapping));
    EXPECT_TRUE(doc.profile_progress.empty());
    EXPECT_EQ(doc.current_profile, nullptr);
    // With no entries to compare, the lowest progress falls back to customizing_context instead of
    // failing.
    EXPECT_EQ(doc.get_min_progress(), fp::customizing_context);
}

TEST_F(document_mapping, completing_the_last_unmeasured_profile_builds_the_default_mapping) {
    file doc;
    auto context = test::room_context(test::fronts_and_subwoofer(), 1, {P1, P2});
    // Cloned before the original is moved away. The document first takes the original, then is
    // given this equal configuration through the update call, after which both profiles are in the
    // progress and P1 is at measuring.
    auto configured = context->clone();
    doc.accept_initial_measurement_context(std::move(context), test::room_family_model);
    ASSERT_EQ(doc.capabilities, &test::room_model().capabilities());
    EXPECT_TRUE(doc.measure_delays_ms);
    doc.accept_and_update_measurement_context(args(doc), std::move(configured));
    EXPECT_EQ(progress_order(doc), (std::vector<speaker_profile const*>{P1, P2}));
    EXPECT_EQ(doc.profile_progress.at(P1), fp::measuring);

    // Feeds a profile the curves and delays of the finished document. They go in as copies, so
    // that document stays intact.
    auto complete = [&](speaker_profile const* p) {
        doc.profile_measurement_complete(args(doc), p, audio_measurements_metadata(doc.measurement_metadata),
                                         calculations::speaker_position_curves(two.measurements.at(p)),
                                         calculations::speaker_values(two.delays_ms.at(p)));
    };
    complete(P1);
    // One profile is still unmeasured, so P1 waits at customizing_mappings, the mapping is still
    // empty and the current profile moves on to P2. P1's combined curves are there already.
    EXPECT_EQ(doc.profile_progress.at(P1), fp::customizing_mappings);
    EXPECT_TRUE(doc.speaker_mapping.profile_enables.empty());
    EXPECT_TRUE(doc.combined_measurements.contains(P1));
    EXPECT_EQ(doc.current_profile, P2);
    complete(P2);
    EXPECT_EQ(doc.get_min_progress(), fp::customizing_mappings);
    // The last completion fills the mapping with an entry for each of the two profiles, P2 taking
    // its own measurement, and the current profile goes back to P1.
    EXPECT_EQ(doc.speaker_mapping.profile_enables.size(), 2u);
    EXPECT_EQ(doc.speaker_mapping.source_measurements.at(P2), P2);
    EXPECT_EQ(doc.current_profile, P1);
}

TEST_F(document_mapping, a_context_that_drops_a_profile_drops_its_data_and_recalculates_the_rest) {
    file doc = two;
    auto narrower = test::room_context(test::fronts_and_subwoofer(), 1, {P1});
    // A second change besides the missing profile. P1 has its bass-managed curves and targets
    // after the call but drops from done to calculate, so that only the optimisation is left to
    // do.
    narrower->biquads = 2;
    doc.accept_and_update_measurement_context(args(doc), std::move(narrower));
    EXPECT_FALSE(doc.measurements.contains(P2));
    EXPECT_FALSE(doc.delays_ms.contains(P2));
    EXPECT_EQ(progress_order(doc), std::vector<speaker_profile const*>{P1});
    EXPECT_EQ(doc.profile_progress.at(P1), fp::calculate);
    EXPECT_EQ(doc.current_profile, P1);
    EXPECT_TRUE(doc.bass_managed_measurements.contains(P1));
    EXPECT_TRUE(doc.targets.contains(P1));
    // The optimisation runs again from there.
    doc.perform_all_calculations(args(doc));
    EXPECT_EQ(doc.profile_progress.at(P1), fp::done);
}

TEST_F(document_mapping, the_first_context_of_an_unknown_model_leaves_capabilities_and_delays_as_they_were) {
    file doc;
    auto context = test::room_context(test::fronts_and_subwoofer(), 1);
    // A code name without a known model is no error: name, context and unit are taken, while
    // capabilities and the delay switch keep their defaults.
    doc.accept_initial_measurement_context(std::move(context), "NO-SUCH-MODEL");
    EXPECT_EQ(doc.capabilities, nullptr);
    EXPECT_FALSE(doc.measure_delays_ms);
    EXPECT_EQ(doc.measurement_metadata.get_code_name(), "NO-SUCH-MODEL");
    EXPECT_NE(doc.measurement_metadata.get_measurement_context(), nullptr);
    EXPECT_EQ(doc.distance_units, distance_units::Metric);  // the context's unit
    EXPECT_TRUE(doc.profile_progress.empty());
}

TEST_F(document_mapping, a_context_change_without_a_context_takes_the_new_one) {
    file doc;
    doc.capabilities = &test::room_model().capabilities();
    auto context = test::room_context(test::fronts_and_subwoofer(), 2, {P1, P2});
    // Noted before the move, to show that the document keeps this very object and not a clone.
    measurement_context* given = context.get();
    // doc has no context yet to build the arguments from, so the finished document lends its own.
    doc.accept_and_update_measurement_context(args(two), std::move(context));
    EXPECT_EQ(doc.measurement_metadata.get_measurement_context(), given);
    EXPECT_EQ(progress_order(doc), (std::vector<speaker_profile const*>{P1, P2}));
    EXPECT_EQ(doc.profile_progress.at(P2), fp::measuring);
    EXPECT_EQ(doc.current_profile, P1);
}

}  // namespace
}  // namespace qor
