/*
 * Checks the metadata that ties measurements to the plan they follow: which steps are still open,
 * which profiles are complete, and which curves and delays the plan no longer names. A small
 * context returns a plan chosen by the test. Queries read that plan through the context the
 * metadata owns and compare it with maps passed in by the caller. Copying, moving and replacing
 * the context are covered too, since the plan queries depend on it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "file_management/audio_measurements_metadata.h"
#include "support/fakes/fake_measurement_context.h"

namespace {

using qor::audio_measurements_metadata;
using qor::measurement_info;
using metadata = audio_measurements_metadata;

// A context whose plan a test sets.
class plan_context : public qor::test::fake_measurement_context {
public:
    explicit plan_context(std::vector<measurement_info> steps = {}) : plan(std::move(steps)) {}

    // Copies the plan along, so equals holds between a clone and its source.
    std::unique_ptr<qor::measurement_context> clone() const override { return std::make_unique<plan_context>(*this); }
    std::vector<measurement_info> get_measurement_plan() const override { return plan; }
    bool equals(qor::measurement_context const& other) const override {
        // The pointer form of the cast gives null for another context type, which then counts as
        // unequal instead of throwing.
        auto* o = dynamic_cast<plan_context const*>(&other);
        return o != nullptr && o->plan == plan;
    }

    std::vector<measurement_info> plan;
};

auto* const P1 = &qor::basic_speaker_profile::profile1;
auto* const P2 = &qor::basic_speaker_profile::profile2;
auto* const P3 = &qor::basic_speaker_profile::profile3;
auto* const Pos1 = &qor::basic_measurement_position::position1;
auto* const Pos2 = &qor::basic_measurement_position::position2;
auto* const Pos3 = &qor::basic_measurement_position::position3;
qor::speaker const* const S1 = qor::basic_speaker::left();
qor::speaker const* const S2 = qor::basic_speaker::right();
qor::speaker const* const S3 = qor::basic_speaker::center();

// Two speakers at two positions, listed position by position: both at Pos1, then both at Pos2. The
// expected step lists below keep this order.
const std::vector<measurement_info> plan_of_p1 = {{P1, S1, Pos1}, {P1, S2, Pos1}, {P1, S1, Pos2}, {P1, S2, Pos2}};

metadata with_plan(std::vector<measurement_info> plan) {
    return metadata("MODEL", std::make_unique<plan_context>(std::move(plan)));
}

metadata::position_curves curves_at(std::initializer_list<qor::measurement_position const*> positions) {
    metadata::position_curves out;
    // The curves are empty. For the queries it counts that a position has an entry, not what its
    // curve contains.
    for (auto* p : positions) out.insert({p, qor::CCurve()});
    return out;
}

TEST(audio_measurements_metadata, a_default_one_has_no_context_and_the_default_range) {
    const metadata m;
    EXPECT_FALSE(m.verify_measurement_context());
    EXPECT_EQ(m.get_measurement_context(), nullptr);
    EXPECT_TRUE(m.get_code_name().empty());
    EXPECT_EQ(m.get_measurement_date().time_since_epoch().count(), 0);
    EXPECT_EQ(m.get_mic_eq_range(), (qor::frequency_range_t{5.0, 20000.0}));
    EXPECT_TRUE(m.get_measured_profiles().empty());
    metadata::measurements_t all;
    all[P1][S1] = curves_at({Pos1});
    // Curves are present, but without a plan to compare them with, no profile counts as complete.
    // This query answers with an empty list where the ones below throw.
    EXPECT_TRUE(m.get_completed_profiles(nullptr, all, {}, false).empty());
    // The operations that need a plan refuse instead of guessing one.
    EXPECT_THROW(m.filter_measurement_list_from_context(nullptr, P1, {}, true, {}, true), std::runtime_error);
    EXPECT_THROW(m.discard_unused_measurements(all), std::runtime_error);
    EXPECT_THROW(m.discard_unused_delays({}), std::runtime_error);
}

TEST(audio_measurements_metadata, a_new_one_is_dated_now) {
    const auto before = std::chrono::system_clock::now();
    const metadata m = with_plan(plan_of_p1);
    const auto after = std::chrono::system_clock::now();
    EXPECT_EQ(m.get_code_name(), "MODEL");
    // The date is kept in whole microseconds, so before is cut down the same way: if it was taken
    // at 10.7 us, a stored 10 us is still correct.
    EXPECT_GE(m.get_measurement_date(), std::chrono::time_point_cast<std::chrono::microseconds>(before));
    EXPECT_LE(m.get_measurement_date(), after);
}

TEST(audio_measurements_metadata, copies_own_a_clone_and_moves_take_everything) {
    metadata first = with_plan(plan_of_p1);
    first.set_mic_eq_range({10.0, 18000.0});
    {
        // Lives in its own block so that its destructor runs before the checks below. If the two
        // shared one context, first would be left with a dangling pointer.
        const metadata copy(first);
        ASSERT_TRUE(copy.verify_measurement_context());
        EXPECT_NE(copy.get_measurement_context(), first.get_measurement_context());
        EXPECT_TRUE(copy.get_measurement_context()->equals(*first.get_measurement_context()));
        EXPECT_EQ(copy.get_code_name(), "MODEL");
        EXPECT_EQ(copy.get_measurement_date(), first.get_measurement_date());
        EXPECT_EQ(copy.get_mic_eq_range(), first.get_mic_eq_range());
    }
    // The copy is gone; the first object's context is intact.
    ASSERT_TRUE(first.verify_measurement_context());
    EXPECT_EQ(first.get_measured_profiles(), (std::vector<qor::speaker_profile const*>{P1}));

    metadata assigned;
    assigned = first;
    EXPECT_NE(assigned.get_measurement_context(), first.get_measurement_context());
    metadata& same = assigned;
    // Releasing the old context before cloning the source would leave nothing to clone, as both
    // sides are one object.
    assigned = same;  // assigning itself keeps everything
    EXPECT_TRUE(assigned.verify_measurement_context());

    // Taken before the move, to show that the same context object changes owner instead of being
    // cloned.
    auto* context = first.get_measurement_context();
    metadata moved(std::move(first));
    EXPECT_EQ(moved.get_measurement_context(), context);
    EXPECT_FALSE(first.verify_measurement_context());  // NOLINT: the moved-from state is specified
    EXPECT_TRUE(first.get_code_name().empty());
    EXPECT_EQ(moved.get_mic_eq_range(), (qor::frequency_range_t{10.0, 18000.0}));

    // Starts with a context of its own, which the move assignment has to replace.
    metadata target = with_plan({});
    target = std::move(moved);
    EXPECT_EQ(target.get_measurement_context(), context);
    EXPECT_EQ(target.get_code_name(), "MODEL");
    EXPECT_TRUE(moved.get_code_name().empty());  // NOLINT
    EXPECT_FALSE(moved.verify_measurement_context());
}

TEST(audio_measurements_metadata, setters_replace_their_values) {
    metadata m;
    const metadata::time_point date{std::chrono::microseconds(1234567)};
    m.set_measurment_context_and_date(std::make_unique<plan_context>(plan_of_p1), date);
    m.set_code_name("OTHER");
    m.set_mic_eq_range({1.0, 2.0});
    EXPECT_TRUE(m.verify_measurement_context());
    EXPECT_EQ(m.get_measurement_date(), date);
    EXPECT_EQ(m.get_code_name(), "OTHER");
    EXPECT_EQ(m.get_mic_eq_range(), (qor::frequency_range_t{1.0, 2.0}));
}

TEST(audio_measurements_metadata, steps_still_to_take) {
    const metadata m = with_plan(plan_of_p1);
    metadata::speaker_curves s1_only;
    s1_only[S1] = curves_at({Pos1, Pos2});
    metadata::speaker_curves all_four;
    all_four[S1] = curves_at({Pos1, Pos2});
    // Entered in the opposite order to the plan, which must make no difference to what counts as
    // taken.
    all_four[S2] = curves_at({Pos2, Pos1});
    const metadata::speaker_delays both{{S1, 0.5}, {S2, 1.5}};
    const metadata::speaker_delays s1_delay{{S1, 0.5}};
    struct row {
        const char* what;
        const metadata::speaker_curves* curves;
        bool check_measurements;
        metadata::speaker_delays delays;
        bool check_delays;
        std::vector<measurement_info> steps;
    };
    const metadata::speaker_curves none;
    // A step is open when its curve is missing or when its speaker still needs a delay. In the
    // second row S1 has both curves but no delay, so it gets one extra step at Pos1, while the
    // steps for S2's curves cover its delay too. The delays-only row shows that a speaker gets one
    // step for its delay, not one per position.
    const std::vector<row> rows = {
        {"S2 missing, all delays", &s1_only, true, both, true, {{P1, S2, Pos1}, {P1, S2, Pos2}}},
        {"S2 missing, no delays", &s1_only, true, {}, true, {{P1, S1, Pos1}, {P1, S2, Pos1}, {P1, S2, Pos2}}},
        {"all curves, delay of S1 only", &all_four, true, s1_delay, true, {{P1, S2, Pos1}}},
        {"delays only", &none, false, {}, true, {{P1, S1, Pos1}, {P1, S2, Pos1}}},
        {"no curves, delays not asked for", &none, true, {}, false, plan_of_p1},
        {"nothing asked for", &none, false, {}, false, {}},
        {"everything there", &all_four, true, both, true, {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(m.filter_measurement_list_from_context(nullptr, P1, *r.curves, r.check_measurements, r.delays,
                                                         r.check_delays),
                  r.steps);
    }
    // Another profile's steps are never listed.
    EXPECT_TRUE(m.filter_measurement_list_from_context(nullptr, P2, none, true, {}, true).empty());
}

TEST(audio_measurements_metadata, a_missing_delay_is_taken_at_the_position_of_the_last_step_taken) {
    const metadata m = with_plan({{P1, S1, Pos2}, {P1, S2, Pos1}, {P1, S2, Pos2}});
    metadata::speaker_curves curves;
    curves[S2] = curves_at({Pos1, Pos2});
    // S1 at Pos2 is taken for its missing curve. S2 lacks just a delay: its Pos1 step comes first
    // but is passed over, because the last step taken was at Pos2, and its Pos2 step is listed
    // instead.
    EXPECT_EQ(m.filter_measurement_list_from_context(nullptr, P1, curves, true, {{S1, 0.1}}, true),
              (std::vector<measurement_info>{{P1, S1, Pos2}, {P1, S2, Pos2}}));
}

TEST(audio_measurements_metadata, profiles_named_and_completed) {
    const metadata m = with_plan({{P2, S1, Pos1}, {P1, S1, Pos1}, {P2, S2, Pos1}, {P3, S1, Pos1}, {P1, S1, Pos2}});
    // Order of first appearance in the plan; P1 and P2 are listed once although each has two
    // steps.
    EXPECT_EQ(m.get_measured_profiles(), (std::vector<qor::speaker_profile const*>{P2, P1, P3}));

    metadata::measurements_t all;
    all[P1][S1] = curves_at({Pos1, Pos2});
    all[P2][S1] = curves_at({Pos1});  // S2 missing
    all[P3][S1] = curves_at({Pos1});
    metadata::delays_t delays;
    delays[P1] = {{S1, 1.0}};
    delays[P2] = {{S1, 1.0}, {S2, 2.0}};
    // P3 has no delay table.
    EXPECT_EQ(m.get_completed_profiles(nullptr, all, delays, true), (std::vector<qor::speaker_profile const*>{P1}));
    // Without the delay check P3 passes too, while P2 still fails for want of S2's curve.
    EXPECT_EQ(m.get_completed_profiles(nullptr, all, delays, false),
              (std::vector<qor::speaker_profile const*>{P1, P3}));
    // An empty table lacks S1's delay, so P1 now fails just as P3 does without a table.
    delays[P1] = {};
    EXPECT_TRUE(m.get_completed_profiles(nullptr, all, delays, true).empty());
    EXPECT_EQ(m.get_completed_profiles(nullptr, all, {}, false), (std::vector<qor::speaker_profile const*>{P1, P3}));
    // The plan asks for S1 at Pos1 and Pos2 under P1, and one missing position is enough to make
    // the profile incomplete.
    all.at(P1).at(S1) = curves_at({Pos2});
    EXPECT_EQ(m.get_completed_profiles(nullptr, all, {}, false), (std::vector<qor::speaker_profile const*>{P3}));
}

TEST(audio_measurements_metadata, what_the_plan_no_longer_names_is_dropped_in_order) {
    // Filtering goes by the pair of profile and speaker, not by position. (P1, S1) stays although
    // its one curve is at the unplanned Pos2, and (P2, S1) goes although S1 is planned for P1.
    const metadata m = with_plan({{P1, S1, Pos1}, {P1, S3, Pos1}, {P2, S2, Pos1}});
    metadata::measurements_t all;
    all[P3][S1] = curves_at({Pos1});              // profile no longer planned
    all[P1][S3] = curves_at({Pos1, Pos3});        // Pos3 no longer planned: kept
    all[P1][S2] = curves_at({Pos1});              // (P1, S2) not planned
    all[P1][S1] = curves_at({Pos2});
    all[P2][S1] = curves_at({Pos1});              // S1 planned, but not for P2
    all[P2][S2] = curves_at({Pos1});
    const auto kept = m.discard_unused_measurements(all);
    ASSERT_EQ(kept.size(), 2u);
    auto it = kept.begin();
    EXPECT_EQ(it->first, P1);
    ASSERT_EQ(it->second.size(), 2u);
    // S3 comes first, as it was inserted, although the plan names S1 first: the result follows the
    // order of the input.
    EXPECT_EQ(it->second.begin()->first, S3);
    EXPECT_EQ(it->second.at(S3).size(), 2u);
    EXPECT_TRUE(it->second.at(S3).contains(Pos3));
    EXPECT_EQ(std::next(it->second.begin())->first, S1);
    ++it;
    EXPECT_EQ(it->first, P2);
    ASSERT_EQ(it->second.size(), 1u);
    EXPECT_EQ(it->second.begin()->first, S2);

    metadata::delays_t delays;
    delays[P3] = {{S1, 1.0}};
    delays[P1] = {{S2, 2.0}, {S3, 3.0}, {S1, 4.0}};
    // Planned but empty: P2 stays in the result with its empty table, whereas P3 disappears
    // together with its delay.
    delays[P2] = {};
    const auto kept_delays = m.discard_unused_delays(delays);
    metadata::delays_t expected;
    expected[P1] = {{S3, 3.0}, {S1, 4.0}};
    expected[P2] = {};
    EXPECT_EQ(kept_delays, expected);
}

}  // namespace
