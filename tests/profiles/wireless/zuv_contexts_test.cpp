// The wireless family's measurement context (its stored form, plan, channels and customisation
// rows) and its quick-measurement context.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "support/profiles/command_texts.h"
#include "foundation/type_erased_binding.h"
#include "profiles/wireless/zuv_detail.h"
#include "support/profiles/zuv_models.h"

namespace qor {
namespace {

using test::sent_command;
using test::texts_of;
using test::zuv_multi;
using test::zuv_single;
using zuv::zuv_measurement_context;

// Takes nothing but the single-speaker property from the model; the flags and the count are all
// overwritten, so the constructor's defaults do not reach the tests.
zuv_measurement_context context_of(ZuvBase const& model, bool hassub, bool left, bool right, unsigned long num_pos) {
    zuv_measurement_context c(model.single_speaker);
    c.hassub = hassub;
    c.left = left;
    c.right = right;
    c.num_pos = num_pos;
    return c;
}

// Builds the expected plan with positions outside and speakers inside, so all speakers are
// measured at one position before the next. Right and subwoofer over 5 positions give 10 entries:
// right and subwoofer at the first position, then both at the second. With no speakers the plan is
// empty whatever the count.
std::vector<measurement_info> plan_of(std::vector<speaker const*> const& speakers, std::size_t positions) {
    std::vector<measurement_info> out;
    for (std::size_t i = 0; i < positions; ++i) {
        for (auto const* s : speakers) {
            out.push_back({&basic_speaker_profile::profile1, s, basic_measurement_position::positions().at(i)});
        }
    }
    return out;
}

// The single-speaker property is not part of the stored form. It comes back from the model that
// does the reading, so a context has to be read by the same kind of model that wrote it.
TEST(zuv_contexts, the_stored_form_round_trips) {
    for (auto const* model : {&zuv_multi(), &zuv_single()}) {
        SCOPED_TRACE(std::string(model->name()));
        const auto c = context_of(*model, true, false, true, 7);
        const nlohmann::json j = model->measurement_context_to_json(c);
        // JSON objects compare by key and value, so the order in which the members are listed here
        // does not matter.
        EXPECT_EQ(j, (nlohmann::json{{"hassub", true}, {"left", false}, {"num_pos", 7}, {"right", true},
                                     {"version", 1}}));
        auto back = model->measurement_context_from_json(j);
        auto const& b = dynamic_cast<zuv_measurement_context const&>(*back);
        EXPECT_TRUE(b.equals(c));
        EXPECT_EQ(b.single_speaker, model->single_speaker);
        EXPECT_EQ(b.num_pos, 7u);
    }
}

TEST(zuv_contexts, stored_forms_missing_a_member) {
    // The count may be absent and then becomes 5, and a missing version is accepted too. The flags
    // have no such fallback, as the next case shows for left.
    auto read = zuv_multi().measurement_context_from_json({{"hassub", false}, {"left", true}, {"right", false}});
    auto const& c = dynamic_cast<zuv_measurement_context const&>(*read);
    EXPECT_EQ(c.num_pos, 5u);
    EXPECT_FALSE(c.hassub);
    EXPECT_TRUE(c.left);
    EXPECT_FALSE(c.right);

    try {
        (void)zuv_multi().measurement_context_from_json({{"hassub", false}, {"right", false}});
        // Reached when nothing was thrown; without it the test would pass silently on a successful
        // read.
        ADD_FAILURE() << "read without \"left\"";
    } catch (const nlohmann::json::out_of_range& e) {
        // The message is checked as well as the type, to prove that the missing left flag caused
        // the error and not some other key.
        EXPECT_NE(std::string(e.what()).find("key 'left' not found"), std::string::npos) << e.what();
    }
    // The default covers an absent count, not a wrong type: the text "7" is rejected and neither
    // parsed nor replaced by 5.
    try {
        (void)zuv_multi().measurement_context_from_json(
            {{"num_pos", "7"}, {"hassub", false}, {"left", true}, {"right", false}});
        ADD_FAILURE() << "read a text count";
    } catch (const nlohmann::json::type_error& e) {
        EXPECT_NE(std::string(e.what()).find("type must be number, but is string"), std::string::npos) << e.what();
    }
    // A flag must be a real boolean; the number 1 is not converted. The reverse direction, a
    // boolean used as a count, is accepted below.
    EXPECT_THROW((void)zuv_multi().measurement_context_from_json({{"hassub", 1}, {"left", true}, {"right", false}}),
                 nlohmann::json::type_error);
    // A count stored as a boolean reads as 0 or 1.
    auto flagged = zuv_multi().measurement_context_from_json(
        {{"num_pos", true}, {"hassub", false}, {"left", true}, {"right", false}});
    EXPECT_EQ(dynamic_cast<zuv_measurement_context const&>(*flagged).num_pos, 1u);
}

TEST(zuv_contexts, plans_follow_the_flags_position_by_position) {
    auto const* fl = basic_speaker::left();
    auto const* fr = basic_speaker::right();
    auto const* sub = basic_speaker::subwoofer();
    auto const* woofer = basic_speaker::zuv_model_speaker();
    struct row {
        const char* what;
        zuv_measurement_context context;
        std::vector<speaker const*> speakers;
        std::size_t positions;
    };
    // On the multi-speaker model the flags pick the speakers, in the order left, right, subwoofer,
    // so three speakers at 7 positions make 21 entries. The single model ignores the flags: its
    // one speaker is planned with all of them off and with all of them on.
    const std::vector<row> table{
        {"right and subwoofer", context_of(zuv_multi(), true, false, true, 5), {fr, sub}, 5},
        {"all three, seven positions", context_of(zuv_multi(), true, true, true, 7), {fl, fr, sub}, 7},
        {"nothing", context_of(zuv_multi(), false, false, false, 5), {}, 0},
        {"single, no flags", context_of(zuv_single(), false, false, false, 5), {woofer}, 5},
        {"single, every flag", context_of(zuv_single(), true, true, true, 6), {woofer}, 6},
    };
    for (const row& r : table) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(r.context.get_speakers(), r.speakers);
        EXPECT_EQ(r.context.get_measurement_plan(), plan_of(r.speakers, r.positions));
    }
    // The channel depends on the speaker and the model, not on the flags: left is switched off in
    // this context and still maps to 4. Speakers without a channel give 0, as center does here.
    const auto c = context_of(zuv_multi(), true, false, true, 5);
    EXPECT_EQ(c.get_channel_index(fr, nullptr), 5);
    EXPECT_EQ(c.get_channel_index(sub, nullptr), 2);
    EXPECT_EQ(c.get_channel_index(fl, nullptr), 4);
    EXPECT_EQ(c.get_channel_index(basic_speaker::center(), nullptr), 0);
    const auto s = context_of(zuv_single(), true, false, false, 5);
    EXPECT_EQ(s.get_channel_index(woofer, nullptr), 4);
    // The subwoofer has channel 2 on the multi-speaker model but none here, even though the
    // subwoofer flag is set.
    EXPECT_EQ(s.get_channel_index(sub, nullptr), 0);
}

TEST(zuv_contexts, equality_ignores_the_model_and_clones_are_equal) {
    const auto multi = context_of(zuv_multi(), true, true, false, 6);
    const auto single = context_of(zuv_single(), true, true, false, 6);
    // These two differ in nothing but the single-speaker property. Equality is checked in both
    // directions because it has to be symmetric.
    EXPECT_TRUE(multi.equals(single));
    EXPECT_TRUE(single.equals(multi));
    EXPECT_TRUE(multi.clone()->equals(multi));
    // Each variant changes one member against multi, in the order subwoofer, left, right, count,
    // so a member left out of the comparison would show up here.
    for (auto changed : {context_of(zuv_multi(), false, true, false, 6), context_of(zuv_multi(), true, false, false, 6),
                         context_of(zuv_multi(), true, true, true, 6), context_of(zuv_multi(), true, true, false, 7)}) {
        EXPECT_FALSE(changed.equals(multi));
    }
}

TEST(zuv_contexts, one_profile_wide_row_and_the_crossover_settings) {
    auto c = context_of(zuv_multi(), true, false, true, 5);
    auto rows = c.customize();
    // Must hold before rows[0] is read, hence an assertion that ends the test.
    ASSERT_EQ(rows.rows.size(), 1u);
    EXPECT_TRUE(rows.profile_rows.empty());
    // The pointer is borrowed; rows keeps ownership and has to stay alive while row is used.
    auto* row = dynamic_cast<basic_ranged_type_erased_binding<unsigned long>*>(rows.rows[0].get());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->name.get(), "Number of positions");
    EXPECT_TRUE(row->enabled.get());
    // The row is bound to the context, so choosing an entry writes straight into c, which
    // therefore must outlive the rows. The index is not the count itself: entry 3 stands for 8
    // positions.
    row->index.set(3);
    EXPECT_EQ(c.num_pos, 8u);
    ASSERT_NE(rows.measured_speakers, nullptr);
    EXPECT_EQ(rows.measured_speakers->get(), (std::vector<speaker const*>{basic_speaker::right(), basic_speaker::subwoofer()}));

    auto s = context_of(zuv_single(), true, false, false, 5);
    EXPECT_EQ(s.customize().measured_speakers->get(), (std::vector<speaker const*>{basic_speaker::zuv_model_speaker()}));
    // Addresses are compared, so the context must return the model family's shared settings object
    // itself, not an equal copy. The single context gives its own settings even when asked about
    // subwoofers.
    EXPECT_EQ(&s.get_combination_capabilities(nullptr, basic_speaker_combination::subwoofers()),
              &ZuvBase::single_speaker_settings());
    EXPECT_EQ(&c.get_combination_capabilities(nullptr, basic_speaker_combination::fronts()),
              &ZuvBase::multi_speaker_settings());
    EXPECT_EQ(c.get_profile_name(nullptr), "Measurement A");
    // An empty argument still yields the one profile, the same one that the plans use.
    EXPECT_EQ(c.get_profiles({}), (std::vector<speaker_profile const*>{&basic_speaker_profile::profile1}));
}

TEST(zuv_contexts, the_quick_context_sweeps_and_tears_down) {
    auto [ignored, quick] = zuv_multi().pre_quick_measurement_commands();
    ASSERT_NE(quick, nullptr);
    // No speaker queries were sent on this path, so the list is the full set of three and not what
    // the default flags of the other context, which lack the subwoofer, would give.
    EXPECT_EQ(quick->get_measured_speakers(nullptr), (std::vector<speaker const*>{basic_speaker::left(), basic_speaker::right(),
                                                                                  basic_speaker::subwoofer()}));
    EXPECT_EQ(texts_of(*quick->set_up(true, nullptr)),
              (std::vector<sent_command>{{"exclusive control", "CTRL1;", "CTRL?;"}}));
    // The sweep values match those of the full measurement: right is 2 on this model.
    EXPECT_EQ(test::setters_of(*quick->start_sweep(basic_speaker::right())), (std::vector<std::string>{"QORCRP2;"}));
    // Between takes the sweep only stops; the tear-down also gives control back.
    EXPECT_EQ(texts_of(*quick->stop_sweep()),
              (std::vector<sent_command>{{"Starting the QOR sweep for speaker 'None'", "QORCRP0;", "QORCRP?;"}}));
    // The order matters: the sweep is stopped while control is still held, and control is released
    // last.
    EXPECT_EQ(texts_of(*quick->tear_down(false, &basic_speaker_profile::profile1)),
              (std::vector<sent_command>{{"Starting the QOR sweep for speaker 'None'", "QORCRP0;", "QORCRP?;"},
                                         {"exclusive control", "CTRL0;", "CTRL?;"}}));

    auto [none, single_quick] = zuv_single().pre_quick_measurement_commands();
    EXPECT_EQ(single_quick->get_measured_speakers(nullptr),
              (std::vector<speaker const*>{basic_speaker::zuv_model_speaker()}));
    // The single model's speaker uses sweep value 1, as in the full measurement.
    EXPECT_EQ(test::setters_of(*single_quick->start_sweep(basic_speaker::zuv_model_speaker())),
              (std::vector<std::string>{"QORCRP1;"}));
}

}  // namespace
}  // namespace qor
