// The open document driven through the whole wizard over curves from the virtual room, then
// saved, reopened and validated: the reopened document must reach the same equalisers.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "file_management/file.h"
#include "file_management/file_manager.h"
#include "support/profiles/calculated_document.h"
#include "support/profiles/stand_in_profile.h"
#include "support/temp_folder.h"
#include "support/profiles/user_context_kept.h"

namespace qor {
namespace {

qor::mini_pals::logging::LocalLogger LOG_WIZARD_TEST("DOCUMENT_WIZARD_TEST");

speaker_profile const* const P1 = &basic_speaker_profile::profile1;
speaker_profile const* const P2 = &basic_speaker_profile::profile2;
// Filters per speaker: enough for a real fit, few enough for a short test.
constexpr std::int32_t filters = 3;

// Walks a and looks each key up in b. With equal sizes at every level, finding all of a's keys
// means that b has no others. A failed ASSERT leaves this helper only, so the calling test goes on
// with its next line.
void expect_same_equalizations(const file::channel_equalizations_map& a, const file::channel_equalizations_map& b) {
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [profile, speakers] : a) {
        ASSERT_TRUE(b.contains(profile)) << profile->name();
        const auto& other = b.at(profile);
        ASSERT_EQ(speakers.size(), other.size());
        for (const auto& [spkr, rates] : speakers) {
            ASSERT_TRUE(other.contains(spkr)) << spkr->name();
            ASSERT_EQ(rates.size(), other.at(spkr).size());
            for (const auto& [rate, eq] : rates) {
                // A rate missing from b makes at() throw, which ends the test with a failure, so
                // no separate check is made here.
                const auto& theirs = other.at(spkr).at(rate);
                SCOPED_TRACE(std::string(profile->name()) + " " + std::string(spkr->name()) + " " +
                             std::to_string(rate->hz()));
                EXPECT_NEAR(eq.gain, theirs.gain, 1e-9);
                // Must be fatal: the loop below indexes both vectors with the same i.
                ASSERT_EQ(eq.biquads.size(), theirs.biquads.size());
                for (std::size_t i = 0; i < eq.biquads.size(); ++i) {
                    const auto& x = eq.biquads[i];
                    const auto& y = theirs.biquads[i];
                    EXPECT_NEAR(x.b0, y.b0, 1e-9);
                    EXPECT_NEAR(x.b1, y.b1, 1e-9);
                    EXPECT_NEAR(x.b2, y.b2, 1e-9);
                    EXPECT_NEAR(x.a1, y.a1, 1e-9);
                    EXPECT_NEAR(x.a2, y.a2, 1e-9);
                }
            }
        }
    }
}

// Fronts and the subwoofer of the 5.1 room: every kind of group, at a fraction of the time.
std::vector<test::placed_speaker> small_layout() {
    // Left, right, centre and the one subwoofer remain, four speakers in the order of the full
    // layout. Tests that compare with layout.size() follow this choice.
    std::vector<test::placed_speaker> kept;
    for (auto& placed : test::layout_5_1()) {
        if (placed.spkr == basic_speaker::left() || placed.spkr == basic_speaker::right() ||
            placed.spkr == basic_speaker::center() || placed.spkr->isSub()) {
            kept.push_back(placed);
        }
    }
    return kept;
}

class document_wizard : public test::temp_folder_test {
protected:
    // The documents it reads leave their profile current: put back as found when the test ends.
    qor::test::user_context_kept user_context;
    static void SetUpTestSuite() { test::install_room_family(); }
    // Declared after the context guard and so destroyed before it: the pool is gone by the time
    // the user context is put back.
    worker_threadpool pool{4};
};

TEST_F(document_wizard, every_profile_reaches_done_with_equalisers_for_every_device_rate) {
    const auto layout = small_layout();
    file doc = test::calculated_room_document(pool, LOG_WIZARD_TEST, layout, 2, {P1, P2}, filters);

    ASSERT_NE(doc.capabilities, nullptr);
    EXPECT_EQ(doc.capabilities, &test::room_model().capabilities());
    ASSERT_EQ(doc.profile_progress.size(), 2u);
    for (const auto& [profile, progress] : doc.profile_progress) {
        EXPECT_EQ(progress, file_progress::done) << profile->name();
        const auto& per_speaker = doc.channel_equalizations.at(profile);
        EXPECT_EQ(per_speaker.size(), layout.size());
        for (const auto& [spkr, rates] : per_speaker) {
            // Equal counts together with the contains check below mean that each speaker has
            // exactly the device's rates, with none missing and none extra.
            ASSERT_EQ(rates.size(), doc.capabilities->sampling_frequencies.size()) << spkr->name();
            EXPECT_FALSE(rates.begin()->second.biquads.empty()) << spkr->name();
            for (auto* rate : doc.capabilities->sampling_frequencies) EXPECT_TRUE(rates.contains(rate));
        }
        EXPECT_EQ(doc.equalizer_curves.at(profile).size(), layout.size());
        EXPECT_EQ(doc.equalized_measurements.at(profile).size(), layout.size());
        EXPECT_EQ(doc.targets.at(profile).size(), layout.size());
        EXPECT_EQ(doc.normalized_delays.at(profile).size(), layout.size());
    }
    // Both profiles went through the wizard, and the first one must be current at the end.
    EXPECT_EQ(doc.current_profile, P1);
    EXPECT_EQ(doc.get_min_progress(), file_progress::done);
}

TEST_F(document_wizard, saving_reopening_and_validating_give_the_same_equalisers) {
    const auto layout = test::layout_5_1();
    // The full 5.1 layout with one profile, so that the fit repeated after reopening covers all
    // the speaker groups.
    file doc = test::calculated_room_document(pool, LOG_WIZARD_TEST, layout, 2, {P1}, filters);

    file_manager files(tmp.str(), pool);
    const std::string path = (tmp / "room.qor3").string();
    ASSERT_TRUE(files.save_as(path, doc));
    auto record = files.open(path);
    ASSERT_TRUE(record.has_value());

    // The record is moved into the document, so the optional's content must not be used after this
    // line.
    file reopened(std::move(*record));
    // The capabilities are a pointer to the model's own object and are not part of the saved
    // record. They stay null until validate looks the model up.
    EXPECT_EQ(reopened.capabilities, nullptr);
    ASSERT_TRUE(reopened.validate(pool, LOG_WIZARD_TEST));

    // Compares addresses: both documents must point to the one capabilities object of the
    // registered model.
    EXPECT_EQ(reopened.capabilities, doc.capabilities);
    // Stored choices must come back exactly. The equalisers and the final error are calculated
    // again from the saved curves, so they are compared within 1e-9.
    EXPECT_EQ(reopened.profile_progress, doc.profile_progress);
    EXPECT_EQ(reopened.target_customizations_map, doc.target_customizations_map);
    EXPECT_EQ(reopened.levels, doc.levels);
    EXPECT_EQ(reopened.current_profile, doc.current_profile);
    expect_same_equalizations(reopened.channel_equalizations, doc.channel_equalizations);
    const auto& ours = doc.equalization_results.at(P1);
    const auto& theirs = reopened.equalization_results.at(P1);
    EXPECT_NEAR(ours.rms_error_final, theirs.rms_error_final, 1e-9);
}

TEST_F(document_wizard, a_model_outside_the_registry_gives_its_capabilities_straight_to_the_document) {
    // One subwoofer, one profile, no delays: the shape of a powered subwoofer's correction.
    test::stand_in_profile model(Brand::ALL, "UNREGISTERED-SUB", "Unregistered Subwoofer");
    // The capabilities are copied before they are changed, so the room model used by the other
    // tests keeps its delays and profiles.
    model.caps = test::room_model().capabilities();
    model.caps.measure_delays = false;
    model.caps.profiles = {P1};
    std::vector<test::placed_speaker> layout;
    for (auto& placed : test::layout_5_1()) {
        if (placed.spkr->isSub()) layout.push_back(placed);
    }
    auto context = test::room_context(layout, 1);
    // The filter count is set on the context by hand, because calculated_document takes a finished
    // context where calculated_room_document takes the count as an argument.
    context->biquads = filters;
    file doc = test::calculated_document(pool, LOG_WIZARD_TEST, model, std::move(context), layout);

    // The document points into model, so model has to outlive it. Here it does, because locals are
    // destroyed in reverse order of declaration.
    EXPECT_EQ(doc.capabilities, &model.caps);
    EXPECT_FALSE(doc.measure_delays_ms);
    // Without delay measurement P1 still has an entry in delays_ms, but an empty one, while
    // normalized_delays gets no entry at all.
    EXPECT_TRUE(doc.delays_ms.at(P1).empty());
    EXPECT_TRUE(doc.normalized_delays.empty());
    EXPECT_EQ(doc.profile_progress.at(P1), file_progress::done);
    EXPECT_EQ(doc.channel_equalizations.at(P1).size(), 1u);
    EXPECT_EQ(doc.info.model_name, "UNREGISTERED-SUB");
}

// A document left at an early stage is what an interrupted session saves: it must reopen no
// further on than it was left (a mapping not yet accepted is taken as validate makes it).
TEST_F(document_wizard, a_document_stopped_at_an_early_stage_reopens_at_that_stage) {
    // stop_at is the stage asked of the wizard, p1 and p2 are the stages each profile must then
    // show, and reopened is the lowest stage after saving, opening and validating.
    struct stage_case {
        file_progress stop_at;
        file_progress p1, p2, reopened;
    };
    // In the first row P1 has all its curves and waits at the mappings while P2 is still
    // measuring, so the document as a whole reopens as measuring. In the second row validate makes
    // the mapping itself, which brings both profiles one stage on, to customizing_enables.
    const stage_case cases[] = {
        {file_progress::measuring, file_progress::customizing_mappings, file_progress::measuring,
         file_progress::measuring},
        {file_progress::customizing_mappings, file_progress::customizing_mappings,
         file_progress::customizing_mappings, file_progress::customizing_enables},
        {file_progress::customizing_enables, file_progress::customizing_enables, file_progress::customizing_enables,
         file_progress::customizing_enables},
    };
    const auto layout = small_layout();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(file_progress_name(c.stop_at)));
        test::wizard_choices choices;
        choices.stop_at = c.stop_at;
        file doc = test::calculated_room_document(pool, LOG_WIZARD_TEST, layout, 1, {P1, P2}, filters, choices);
        EXPECT_EQ(doc.profile_progress.at(P1), c.p1);
        EXPECT_EQ(doc.profile_progress.at(P2), c.p2);
        if (c.stop_at == file_progress::measuring) {
            // P2 is stopped one speaker short: of the four speakers in the small layout it has
            // three, while P1 has all four.
            EXPECT_EQ(doc.measurements.at(P2).size(), layout.size() - 1);
            EXPECT_EQ(doc.measurements.at(P1).size(), layout.size());
        }
        // Each of the three stops lies before the levels are set, so no row may have any.
        EXPECT_TRUE(doc.levels.empty());

        file_manager files(tmp.str(), pool);
        // Every row writes the same file, so each save after the first replaces the document of
        // the row before.
        const std::string path = (tmp / "early.qor3").string();
        ASSERT_TRUE(files.save_as(path, doc));
        auto record = files.open(path);
        ASSERT_TRUE(record.has_value());
        file reopened(std::move(*record));
        ASSERT_TRUE(reopened.validate(pool, LOG_WIZARD_TEST));
        // The lowest stage over the profiles is what counts, so a single unfinished P2 is enough
        // to give measuring.
        EXPECT_EQ(reopened.get_min_progress(), c.reopened);
    }
}

}  // namespace
}  // namespace qor
