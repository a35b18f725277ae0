// Every accept, update and stage operation of the open document is all or nothing: when it fails
// part-way, the document is exactly as it was before the call, context object included, and a
// retry starts from that state.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "calc/level_calculators.h"
#include "file_management/document_snapshot.h"
#include "file_management/file.h"
#include "file_management/small_room_document.h"

namespace qor {
namespace {

using calculations::calculator_base_args;
speaker_profile const* const P1 = &basic_speaker_profile::profile1;
speaker_profile const* const P2 = &basic_speaker_profile::profile2;

// A context that fails where the distances are worked out, late in every operation that
// touches them.
class failing_context : public test::planned_context {
public:
    // Takes over the settings of a planned context, so the two differ in behaviour and not in
    // configuration.
    explicit failing_context(const planned_context& base) : planned_context(base) {}
    // Overridden so that a clone fails as well; the inherited one could not produce a
    // failing_context.
    std::unique_ptr<measurement_context> clone() const override { return std::make_unique<failing_context>(*this); }
    distance_norm get_distance_norm(speaker_profile const*) const override {
        throw std::runtime_error("injected failure");
    }
};

// args and failing_args are public because the operations below reach them through a
// document_transactions reference, where protected access would not be allowed.
class document_transactions : public ::testing::Test {
public:
    calculator_base_args args(const file& doc) {
        return test::document_args(pool, doc);
    }
    // Like args, but with the failing context in place of the document's own; the document itself
    // keeps a working one.
    calculator_base_args failing_args(const file& doc) {
        return {pool, test::LOG_SMALL_ROOM, *doc.capabilities, failing};
    }

protected:

    worker_threadpool pool{4};
    const file& finished = test::small_room_document(pool);
    // Initialised last, since it copies the context of finished. The cast to a reference throws
    // std::bad_cast if the context is of another type.
    failing_context failing{
        dynamic_cast<const test::planned_context&>(*finished.measurement_metadata.get_measurement_context())};
};

// The name is not just a label: names beginning with perform_all skip the outer comparison in the
// loop.
struct failing_operation {
    std::string name;
    std::function<void(file&, document_transactions&)> run;
};

TEST_F(document_transactions, a_failing_operation_leaves_the_document_as_it_was) {
    const std::vector<failing_operation> operations = {
        {"enables: a measured group left out of the enables (remapping fails)",
         [](file& doc, document_transactions& t) {
             auto enables = doc.speaker_mapping.spkr_enables.at(P1);
             calculations::group_enables without_subwoofers;
             for (const auto& [group, on] : enables) {
                 // Besides leaving the subwoofers out, the other groups are inverted, so enables
                 // stored before the failure would show in the snapshot.
                 if (group != basic_speaker_combination::subwoofers()) without_subwoofers.insert({group, !on});
             }
             doc.accept_and_update_enables(t.args(doc), P1, std::move(without_subwoofers));
         }},
        {"enables: the distances fail",
         [](file& doc, document_transactions& t) {
             // The enables are an equal copy, and the distances are worked out all the same, so
             // the failure is reached.
             doc.accept_and_update_enables(t.failing_args(doc), P1,
                                           calculations::group_enables(doc.speaker_mapping.spkr_enables.at(P1)));
         }},
        {"levels: the distances fail",
         [](file& doc, document_transactions& t) {
             // Offset, balanced curves and unit are all handed in anew, so one of them left behind
             // by the failed call would change the snapshot. The balancing uses the working
             // arguments; the failure must come from the accept call.
             levels_t lv = doc.levels.at(P1);
             lv.reference_level.db_offset += 3.0;
             auto balanced = calculations::balance_all(t.args(doc))(doc.remapped_measurements.at(P1), lv, P1);
             doc.accept_and_update_levels(t.failing_args(doc), P1, std::move(lv), std::move(balanced),
                                          distance_units::Imperial);
         }},
        {"measurement complete: a profile without progress",
         [](file& doc, document_transactions& t) {
             // P1's measurements are valid input; what fails is P2, which has no progress entry in
             // this one-profile document.
             doc.profile_measurement_complete(t.args(doc), P2, audio_measurements_metadata(doc.measurement_metadata),
                                              calculations::speaker_position_curves(doc.measurements.at(P1)),
                                              calculations::speaker_values(doc.delays_ms.at(P1)));
         }},
        {"targets: a profile without balanced curves",
         [](file& doc, document_transactions& t) {
             doc.accept_and_update_targets(t.args(doc), P2, customization_info(doc.target_customizations_map.at(P1)));
         }},
        {"auto_level: the distances fail",
         [](file& doc, document_transactions& t) { doc.auto_level(t.failing_args(doc), P1); }},
        {"perform_all_calculations_to: the distances fail",
         [](file& doc, document_transactions& t) {
             // Set back so that all stages have to run. This changes the document before the
             // operation, so the loop's snapshot no longer fits and a second one is taken here.
             doc.profile_progress.at(P1) = file_progress::customizing_enables;
             const auto before = test::document_snapshot(doc);
             try {
                 doc.perform_all_calculations_to(t.failing_args(doc), P1, file_progress::done);
             } catch (const std::runtime_error&) {
                 EXPECT_EQ(test::document_snapshot(doc), before);
                 // Passed on after the comparison, because the loop takes a normal return to mean
                 // that the operation did not fail.
                 throw;
             }
         }},
        {"perform_all_calculations: the distances fail",
         [](file& doc, document_transactions& t) {
             doc.profile_progress.at(P1) = file_progress::customizing_enables;
             // Taken after the stage was set back, as in the operation above.
             const auto before = test::document_snapshot(doc);
             try {
                 doc.perform_all_calculations(t.failing_args(doc));
             } catch (const std::runtime_error&) {
                 EXPECT_EQ(test::document_snapshot(doc), before);
                 throw;
             }
         }},
    };
    for (const auto& op : operations) {
        SCOPED_TRACE(op.name);
        file doc = finished;
        const auto before = test::document_snapshot(doc);
        try {
            op.run(doc, *this);
            // Records the error without leaving the loop, so the remaining operations still run.
            ADD_FAILURE() << "did not fail";
        } catch (const std::exception& e) {
            SCOPED_TRACE(e.what());
            // rfind with position 0 tests for a prefix. The two operations left out here changed
            // the progress themselves and made their own comparison.
            if (op.name.rfind("perform_all", 0) != 0) {
                EXPECT_EQ(test::document_snapshot(doc), before);
            }
        }
    }
}

TEST_F(document_transactions, a_failed_context_change_is_retried_in_full) {
    file doc = finished;
    const measurement_context* kept = doc.measurement_metadata.get_measurement_context();
    const auto before = test::document_snapshot(doc);

    // A changed setting is needed to reach the failure: an equal context leaves the document as it
    // is. The offset goes down by 3.0, and the retry below uses the same value.
    auto changed = std::make_unique<failing_context>(failing);
    changed->chirp_level_offset -= 3.0;
    // The arguments are the normal ones, so the exception comes from the new context: the results
    // are worked out with the context handed in, not the old one.
    EXPECT_THROW(doc.accept_and_update_measurement_context(args(doc), std::move(changed)), std::runtime_error);
    EXPECT_EQ(doc.measurement_metadata.get_measurement_context(), kept);
    EXPECT_EQ(test::document_snapshot(doc), before);

    // The same new configuration, now without the failure: it differs from the document's, so the
    // derived results are rebuilt and the finished profile must be optimised again.
    auto retry = test::room_context(test::fronts_and_subwoofer(), 1);
    retry->biquads = 2;
    retry->chirp_level_offset = failing.chirp_level_offset - 3.0;
    measurement_context* taken = retry.get();
    doc.accept_and_update_measurement_context(args(doc), std::move(retry));
    EXPECT_EQ(doc.measurement_metadata.get_measurement_context(), taken);
    EXPECT_EQ(doc.profile_progress.at(P1), file_progress::calculate);
    EXPECT_EQ(doc.current_profile, P1);
}

TEST_F(document_transactions, an_equal_context_keeps_the_document_and_its_context) {
    file doc = finished;
    const auto before = test::document_snapshot(doc);
    doc.accept_and_update_measurement_context(args(doc), doc.measurement_metadata.get_measurement_context()->clone());
    // The snapshot holds the context's address, so equality also shows that the clone was dropped
    // and the old object kept.
    EXPECT_EQ(test::document_snapshot(doc), before);
    EXPECT_EQ(doc.profile_progress.at(P1), file_progress::done);
}

TEST_F(document_transactions, remeasuring_a_speaker_without_curves_throws_and_changes_nothing) {
    file doc = finished;
    const auto before = test::document_snapshot(doc);
    const auto* position = basic_measurement_position::positions()[0];
    file::remeasure_choice choice;
    choice[basic_speaker::left()][position] = true;   // present: would be dropped first
    choice[basic_speaker::center()][position] = true;  // never measured
    // The left speaker alone could be remeasured; the unmeasured centre must make the whole call
    // fail without the left one losing its curve.
    EXPECT_THROW(doc.accept_remeasurements(P1, choice), std::out_of_range);
    EXPECT_EQ(test::document_snapshot(doc), before);
}

TEST_F(document_transactions, remeasuring_drops_the_chosen_curves_and_goes_back_to_measuring) {
    file doc = finished;
    const auto* position = basic_measurement_position::positions()[0];
    file::remeasure_choice choice;
    choice[basic_speaker::left()][position] = true;
    choice[basic_speaker::right()][position] = false;
    choice[basic_speaker::center()][position] = false;  // not measured, but not chosen either
    doc.accept_remeasurements(P1, choice);
    // at() still finds the left speaker, so only the curve of this position is removed and not the
    // speaker's entry.
    EXPECT_FALSE(doc.measurements.at(P1).at(basic_speaker::left()).contains(position));
    EXPECT_TRUE(doc.measurements.at(P1).at(basic_speaker::right()).contains(position));
    EXPECT_EQ(doc.profile_progress.at(P1), file_progress::measuring);
    EXPECT_EQ(doc.current_profile, P1);
    // Delays and derived results wait for the next completion.
    EXPECT_EQ(doc.delays_ms, finished.delays_ms);
    EXPECT_TRUE(doc.equalization_results.contains(P1));
}

}  // namespace
}  // namespace qor
