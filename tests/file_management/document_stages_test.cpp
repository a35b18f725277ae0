// Which calculation stages perform_all_calculations_to runs for a profile at each stage, and
// perform_all_calculations over several profiles.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "file_management/document_snapshot.h"
#include "file_management/file.h"
#include "file_management/small_room_document.h"

namespace qor {
namespace {

using calculations::calculator_base_args;
using fp = file_progress;
speaker_profile const* const P1 = &basic_speaker_profile::profile1;
speaker_profile const* const P2 = &basic_speaker_profile::profile2;

class document_stages : public ::testing::Test {
protected:
    calculator_base_args args(const file& doc) {
        return test::document_args(pool, doc);
    }
    worker_threadpool pool{4};
};

// Markers in results that only one stage writes: the distances (levels), the balanced curves'
// names (targets) and the equaliser curves (optimisation).
void mark(file& doc) {
    // The distances and equaliser curves can simply be emptied, but the balanced curves are input
    // for later stages, so only their text is overwritten and the numbers stay.
    doc.normalized_delays = {};
    for (auto& [spkr, curve] : doc.balanced_measurements.at(P1)) curve.SetText("marker");
    doc.equalizer_curves = {};
}
bool levelled(const file& doc) { return doc.normalized_delays.contains(P1); }
// mark labels each balanced curve of P1, so the first one serves as a sample.
bool targeted(const file& doc) { return doc.balanced_measurements.at(P1).begin()->second.GetText() != "marker"; }
bool optimised(const file& doc) { return doc.equalizer_curves.contains(P1); }

TEST_F(document_stages, perform_all_calculations_to_runs_only_the_stages_up_to_the_wanted_one) {
    struct row {
        fp start, wanted, after;
        bool level, target, optimise;
        bool without_levels = false;
    };
    // The wanted stage itself is run and the profile then waits at the next one: enables to levels
    // runs levelling and targeting and ends at customizing_targets. Completing customizing_targets
    // runs the optimisation at once and ends at done, without stopping at calculate. A wanted
    // stage before the start runs nothing and leaves the progress where it is.
    const std::vector<row> rows = {
        {fp::customizing_enables, fp::customizing_enables, fp::customizing_levels, true, false, false},
        {fp::customizing_enables, fp::customizing_levels, fp::customizing_targets, true, true, false},
        {fp::customizing_enables, fp::customizing_targets, fp::done, true, true, true},
        {fp::customizing_levels, fp::customizing_levels, fp::customizing_targets, false, true, false},
        {fp::customizing_levels, fp::customizing_enables, fp::customizing_levels, false, false, false},
        {fp::customizing_targets, fp::customizing_targets, fp::done, false, false, true},
        {fp::calculate, fp::customizing_levels, fp::calculate, false, false, false},
        {fp::calculate, fp::calculate, fp::done, false, false, true},
        {fp::done, fp::customizing_enables, fp::done, false, false, false},
        {fp::done, fp::calculate, fp::done, false, false, false},
        // A stage's missing result makes the stage run again, and those after it.
        {fp::customizing_targets, fp::done, fp::done, true, true, true, true},
    };
    const file& finished = test::small_room_document(pool);
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(file_progress_name(r.start)) + " to " + std::string(file_progress_name(r.wanted)));
        file doc = finished;
        doc.profile_progress.at(P1) = r.start;
        // Marked before the snapshot below is taken, so the markers belong to the state that must
        // stay unchanged.
        mark(doc);
        if (r.without_levels) {
            // Kept aside because the whole levels table is emptied next. Although the profile
            // starts at customizing_targets, levelling has to run again, and the targets and the
            // optimisation built on it follow.
            levels_t kept = doc.levels.at(P1);
            doc.levels = {};
            doc.perform_all_calculations_to(args(doc), P1, r.wanted);
            EXPECT_EQ(doc.levels.at(P1), kept);  // measured again, manual offsets kept
        } else {
            const auto before = test::document_snapshot(doc);
            doc.perform_all_calculations_to(args(doc), P1, r.wanted);
            // When no stage may run, the three markers are not enough: the whole document has to
            // equal the earlier snapshot.
            if (!r.level && !r.target && !r.optimise) {
                EXPECT_EQ(test::document_snapshot(doc), before);
            }
        }
        EXPECT_EQ(doc.profile_progress.at(P1), r.after);
        EXPECT_EQ(levelled(doc), r.level);
        EXPECT_EQ(targeted(doc), r.target);
        EXPECT_EQ(optimised(doc), r.optimise);
    }
}

TEST_F(document_stages, a_profile_without_progress_is_an_out_of_range_error) {
    file doc = test::small_room_document(pool);
    // The document holds one profile, P1; P2 has no progress entry.
    EXPECT_THROW(doc.perform_all_calculations_to(args(doc), P2, fp::done), std::out_of_range);
}

TEST_F(document_stages, perform_all_calculations_finishes_every_profile_past_the_mapping_and_leaves_the_others) {
    file doc = test::small_room_document(pool, true);
    ASSERT_EQ(doc.profile_progress.size(), 2u);
    // The two profiles start at different stages, and the equaliser curves of both are emptied, so
    // finding them again below proves that each profile was optimised in this call.
    doc.profile_progress.at(P1) = fp::customizing_enables;
    doc.profile_progress.at(P2) = fp::customizing_levels;
    doc.equalizer_curves = {};
    doc.perform_all_calculations(args(doc));
    EXPECT_EQ(doc.profile_progress.at(P1), fp::done);
    EXPECT_EQ(doc.profile_progress.at(P2), fp::done);
    EXPECT_TRUE(doc.equalizer_curves.contains(P1));
    EXPECT_TRUE(doc.equalizer_curves.contains(P2));

    // A profile back at the mapping is left alone: the mapping change sends it to its enables,
    // from where it is calculated like the others.
    file mapped = test::small_room_document(pool, true);
    // P2 is switched off in the mapping directly, without accept_and_update_mappings. The
    // calculation itself then removes it from the progress and drops its remapped curves, while P1
    // goes on from calculate to done.
    mapped.speaker_mapping.profile_enables.at(P2) = false;
    mapped.profile_progress.at(P1) = fp::calculate;
    mapped.perform_all_calculations(args(mapped));
    EXPECT_EQ(mapped.profile_progress.size(), 1u);
    EXPECT_EQ(mapped.profile_progress.at(P1), fp::done);
    EXPECT_FALSE(mapped.remapped_measurements.contains(P2));
}

TEST_F(document_stages, the_progress_queries_of_an_empty_document_are_at_the_context) {
    const file empty;
    EXPECT_EQ(empty.get_min_progress(), fp::customizing_context);
    EXPECT_EQ(empty.get_max_progress(), fp::customizing_context);
    file doc = test::small_room_document(pool, true);
    // P2 stays at done, so the lowest and the highest stage differ and each query has to pick its
    // own end.
    doc.profile_progress.at(P1) = fp::customizing_targets;
    EXPECT_EQ(doc.get_min_progress(), fp::customizing_targets);
    EXPECT_EQ(doc.get_max_progress(), fp::done);
}

}  // namespace
}  // namespace qor
