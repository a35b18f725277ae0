// The wizard's detours over a real back-end: a step whose prerequisites are missing is replaced
// by the steps that provide them, and the wizard comes back to the step first asked for; Back
// inside a detour returns to the detour's step before without losing that way back.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include <QMetaEnum>

#include "support/back_end/back_end_fixture.h"
#include "test_screens.h"
#include "wizard_facts.h"

namespace {

using qor3_qml_cpp::APP_STATE_WRAPPER;
using qor3_qml_cpp::RUN_QOR_STATE_WRAPPER;
using RUN_QOR_STATE = RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE;
using APP_STATE = APP_STATE_WRAPPER::APP_STATE;
using progress = qor::file_progress;
using qor::test::wizard_facts;

// The argument must be a declared enumerator: valueToKey() returns a null pointer for any other
// value, and a std::string can't be built from null.
std::string name(RUN_QOR_STATE s) {
    return QMetaEnum::fromType<RUN_QOR_STATE>().valueToKey(static_cast<int>(s));
}

// Writes a list as one string, with a space after each name, so that a failed comparison prints
// both sequences in words. An empty list gives an empty string.
std::string names(const std::vector<RUN_QOR_STATE>& steps) {
    std::string text;
    for (auto s : steps) {
        text += name(s) + " ";
    }
    return text;
}

// The pending steps as they will be shown: top of the stack first.
std::vector<RUN_QOR_STATE> shown_order(const std::vector<RUN_QOR_STATE>& stack) {
    // The last element is the top of the stack, so the copy runs backwards: a stack of
    // CONFIGURATION, CONNECTING, DISCOVERY comes out as DISCOVERY, CONNECTING, CONFIGURATION, the
    // order in which the tables write it.
    return {stack.rbegin(), stack.rend()};
}

// The rows of a test share one back-end. Each row sets its facts, acts, compares through
// expect_on() or its own checks, and ends with reset_file() before the next row starts.
class wizard_detour : public qor::test::back_end_test {
protected:
    // The recording screens go to the front of the wizard table, which lets expect_on() recognise
    // the current screen by its address.
    void SetUp() override { screens = std::make_unique<qor::test::wizard_screens>(back()); }
    // The screens were built with a reference to the back-end, so they are destroyed here, while
    // the base fixture still exists.
    void TearDown() override { screens.reset(); }

    // Enters `step` with everything present, so that no detour is involved, then sets the facts.
    void stand_on(RUN_QOR_STATE step, const wizard_facts& facts) {
        qor::test::everything_there().apply(back());
        back().set_current_run_qor_state(step, nullptr);
        // A failed ASSERT returns from this helper only. The calling test goes on with its
        // request, but without the row's facts, so the first failure reported for a row is the one
        // to look at.
        ASSERT_EQ(back().get_run_qor_state(), step);
        ASSERT_FALSE(back().get_detour().active);
        facts.apply(back());
    }

    // Origin and pending steps are compared only when a detour is expected. That is why rows
    // without a detour can leave both as {}, and why the defaults here carry no meaning of their
    // own.
    void expect_on(RUN_QOR_STATE step, bool detour, RUN_QOR_STATE origin = RUN_QOR_STATE::DISCOVERY,
                   std::vector<RUN_QOR_STATE> pending = {}) {
        EXPECT_EQ(back().get_current_state(), APP_STATE::RUN_QOR);
        EXPECT_EQ(name(back().get_run_qor_state()), name(step));
        // Compares addresses, not contents. The index works because wizard_screens creates one
        // screen per enumerator value, from 0 up to PHASE_ADJUST, in that order.
        EXPECT_EQ(back().get_current_screen(), &(*screens)[step]) << "the step's screen is shown";
        const auto& d = back().get_detour();
        EXPECT_EQ(d.active, detour);
        if (detour) {
            EXPECT_EQ(name(d.origin), name(origin));
            // The list normally still contains the step being shown: on DISCOVERY in a new
            // document it reads DISCOVERY, CONNECTING, CONFIGURATION, and DISCOVERY drops out only
            // when the wizard moves on.
            EXPECT_EQ(names(shown_order(d.pending)), names(pending));
        }
    }

    std::unique_ptr<qor::test::wizard_screens> screens;
};

// One row stands on `current` with `facts`, asks for `request` and expects `entered`. The step
// entered differs from the one requested when a detour starts, but also when a step is simply
// replaced by an earlier one.
struct detour_row {
    const char* what;
    wizard_facts facts;
    RUN_QOR_STATE current;
    RUN_QOR_STATE request;
    RUN_QOR_STATE entered;
    bool detour;
    // The step the detour has to come back to. It need not be the requested one: asking for
    // MEASUREMENT_REVIEW in an empty document records MEASUREMENT, because the review is first
    // replaced by measuring, which then lacks its own prerequisites.
    RUN_QOR_STATE origin;
    std::vector<RUN_QOR_STATE> pending;
};

// Covers single requests only; how a started detour continues is left to the walks below.
TEST_F(wizard_detour, one_request_enters_its_step_or_starts_the_detour_that_provides_what_is_missing) {
    using S = RUN_QOR_STATE;
    using P = progress;
    // connected, chosen, microphone, context, progress per profile
    const wizard_facts nothing{false, false, false, false, {}};
    const wizard_facts context_only{false, false, false, true, {P::done}};
    const wizard_facts chosen_only{false, true, false, false, {P::done}};
    const wizard_facts no_microphone{true, true, false, true, {P::done}};
    const wizard_facts all{true, true, true, true, {P::done, P::done}};
    // The only profile is still being measured, so there is nothing to review yet. With device,
    // microphone and context present, the request lands on MEASUREMENT directly and no detour is
    // recorded.
    const wizard_facts measuring{true, true, true, true, {P::measuring}};
    const wizard_facts mapped{true, true, true, true, {P::customizing_mappings}};
    // A single unfinished profile is enough to send REVIEW through CALCULATING, whether it comes
    // last, as here, or first, as in the next-but-one line but one profile earlier in progress.
    const wizard_facts one_at_targets{true, true, true, true, {P::done, P::customizing_targets}};
    const wizard_facts one_at_calculate{true, true, true, true, {P::calculate, P::done}};
    // An empty progress list doesn't count as "every profile done": REVIEW is still expected to go
    // through CALCULATING.
    const wizard_facts no_profiles{true, true, true, true, {}};
    const detour_row rows[] = {
        {"measuring without device or context", nothing, S::LEVELS, S::MEASUREMENT, S::DISCOVERY, true,
         S::MEASUREMENT, {S::DISCOVERY, S::CONNECTING, S::CONFIGURATION}},
        {"measuring with the document's context, not connected", context_only, S::LEVELS, S::MEASUREMENT,
         S::RECONNECTING_TO, true, S::MEASUREMENT, {S::RECONNECTING_TO, S::CONNECTING}},
        {"measuring connected, without microphone", no_microphone, S::LEVELS, S::MEASUREMENT,
         S::MICROPHONE_SELECTION, true, S::MEASUREMENT, {S::MICROPHONE_SELECTION}},
        {"measuring with everything", all, S::LEVELS, S::MEASUREMENT, S::MEASUREMENT, false, {}, {}},
        {"connecting a chosen device", chosen_only, S::LEVELS, S::CONNECTING, S::CONNECTING, false, {}, {}},
        {"reviewing measurements before any was made", measuring, S::LEVELS, S::MEASUREMENT_REVIEW,
         S::MEASUREMENT, false, {}, {}},
        {"reviewing measurements of an empty document", nothing, S::LEVELS, S::MEASUREMENT_REVIEW, S::DISCOVERY,
         true, S::MEASUREMENT, {S::DISCOVERY, S::CONNECTING, S::CONFIGURATION}},
        {"reviewing measurements once mapped", mapped, S::LEVELS, S::MEASUREMENT_REVIEW, S::MEASUREMENT_REVIEW,
         false, {}, {}},
        {"choosing the microphone without device", context_only, S::LEVELS, S::MICROPHONE_SELECTION,
         S::RECONNECTING_TO, true, S::MICROPHONE_SELECTION, {S::RECONNECTING_TO, S::CONNECTING}},
        {"choosing the microphone connected", no_microphone, S::LEVELS, S::MICROPHONE_SELECTION,
         S::MICROPHONE_SELECTION, false, {}, {}},
        {"uploading with a chosen device, not connected", chosen_only, S::REVIEW, S::UPLOAD, S::RECONNECTING_TO,
         true, S::UPLOAD, {S::RECONNECTING_TO, S::CONNECTING}},
        {"uploading connected", all, S::REVIEW, S::UPLOAD, S::UPLOAD, false, {}, {}},
        {"reviewing with one profile at targets", one_at_targets, S::TARGETS, S::REVIEW, S::CALCULATING, true,
         S::REVIEW, {S::CALCULATING}},
        {"reviewing with one profile at calculate", one_at_calculate, S::TARGETS, S::REVIEW, S::CALCULATING, true,
         S::REVIEW, {S::CALCULATING}},
        {"reviewing a document without profiles", no_profiles, S::TARGETS, S::REVIEW, S::CALCULATING, true,
         S::REVIEW, {S::CALCULATING}},
        {"reviewing with every profile done", all, S::TARGETS, S::REVIEW, S::REVIEW, false, {}, {}},
        {"phase adjustment with everything", all, S::REVIEW, S::PHASE_ADJUST, S::PHASE_ADJUST, false, {}, {}},
        {"phase adjustment without microphone", no_microphone, S::REVIEW, S::PHASE_ADJUST, S::MICROPHONE_SELECTION,
         true, S::PHASE_ADJUST, {S::MICROPHONE_SELECTION}},
        {"phase adjustment without device", context_only, S::REVIEW, S::PHASE_ADJUST, S::RECONNECTING_TO, true,
         S::PHASE_ADJUST, {S::RECONNECTING_TO, S::CONNECTING}},
        {"a settings step needs nothing", nothing, S::CONFIGURATION, S::LEVELS, S::LEVELS, false, {}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        stand_on(row.current, row.facts);
        back().set_current_run_qor_state(row.request, nullptr);
        expect_on(row.entered, row.detour, row.origin, row.pending);
        // The row may have left a detour active, and the next stand_on() asserts that there is
        // none.
        back().reset_file();
    }
}

// A walk through the wizard: each step changes the facts, then presses Continue or Back.
struct walk_step {
    // cont calls next_screen(), back calls previous_screen(), and request goes through the
    // header's navigate function with request_step.
    enum { cont, back, request } press;
    // Runs before the press, so that the press already sees the changed facts. It must hold a
    // function, because calling an empty std::function throws; steps that change no fact pass
    // `nothing`.
    std::function<void(qor3_qml_cpp::back_end_base&)> before;
    RUN_QOR_STATE entered;
    bool detour;
    RUN_QOR_STATE origin = RUN_QOR_STATE::DISCOVERY;
    std::vector<RUN_QOR_STATE> pending = {};
    // Read only when press is request. It stands last so that the other steps can leave it out.
    RUN_QOR_STATE request_step = RUN_QOR_STATE::DISCOVERY;
};

void choose(qor3_qml_cpp::back_end_base& b) { b.set_target(std::make_shared<qor::test::listed_device>()); }
void connect(qor3_qml_cpp::back_end_base& b) { b.set_connection(std::make_shared<qor::connection_holder>()); }
void microphone(qor3_qml_cpp::back_end_base& b) { b.set_microphone(std::make_shared<qor::microphone_handle>()); }
// Takes away the connection but not the chosen device. After Back, the walks can therefore press
// Continue on the discovery or reconnecting step without choosing again.
void cancel_connection(qor3_qml_cpp::back_end_base& b) { b.set_connection(nullptr); }
// Fills `before` where no fact changes. In the first test a local wizard_facts of the same name
// hides this function.
void nothing(qor3_qml_cpp::back_end_base&) {}

// `start` is applied first, then `begin` makes the request that opens the walk. The state reached
// by `begin` is checked only when `steps` is empty.
struct walk_row {
    const char* what;
    wizard_facts start;
    std::function<void(qor3_qml_cpp::back_end_base&)> begin;
    std::vector<walk_step> steps;
};

// The steps of a row build on each other, so one wrong transition usually makes the later steps of
// the same row fail as well.
TEST_F(wizard_detour, walks_through_the_detours_come_back_to_the_step_first_asked_for) {
    using S = RUN_QOR_STATE;
    using W = walk_step;
    const auto new_document = [](qor3_qml_cpp::back_end_base& b) { b.new_file_clicked(); };
    const auto upload = [](qor3_qml_cpp::back_end_base& b) { b.set_current_run_qor_state(S::UPLOAD, nullptr); };
    const auto review = [](qor3_qml_cpp::back_end_base& b) { b.set_current_run_qor_state(S::REVIEW, nullptr); };
    // Stands in for the calculation: it marks every profile of the current document as done, so
    // that the next Continue finds nothing left to calculate.
    const auto all_done = [](qor3_qml_cpp::back_end_base& b) {
        for (auto& entry : b.get_file().profile_progress) {
            entry.second = progress::done;
        }
    };
    // The microphone is not in this list. Once the list is used up, measuring still lacks it, and
    // a second list with only MICROPHONE_SELECTION follows under the same origin.
    const std::vector<S> first_detour{S::DISCOVERY, S::CONNECTING, S::CONFIGURATION};
    const wizard_facts opened{false, false, false, true, {progress::done}};
    const wizard_facts calculated{true, true, true, true, {progress::done, progress::customizing_targets}};
    // Connected but without a microphone, so a request for measuring stops at
    // MICROPHONE_SELECTION. Asking for CONFIGURATION there enters it while the microphone step
    // stays pending, the one case here where the shown step is not in the list.
    const wizard_facts measured{true, true, false, true, {progress::done}};
    // The connection already exists when the new document is made, yet the full list from
    // DISCOVERY on is expected.
    const wizard_facts left_open{true, true, true, true, {progress::done}};
    const walk_row rows[] = {
        {"a new document: discovery, connecting, configuration, microphone, measuring",
         {},
         new_document,
         {{W::cont, choose, S::CONNECTING, true, S::MEASUREMENT, {S::CONNECTING, S::CONFIGURATION}},
          {W::cont, connect, S::CONFIGURATION, true, S::MEASUREMENT, {S::CONFIGURATION}},
          {W::cont, nothing, S::MICROPHONE_SELECTION, true, S::MEASUREMENT, {S::MICROPHONE_SELECTION}},
          {W::cont, microphone, S::MEASUREMENT, false}}},
        {"a new document whose connection was cancelled goes on to measuring after Back",
         {},
         new_document,
         {{W::cont, choose, S::CONNECTING, true, S::MEASUREMENT, {S::CONNECTING, S::CONFIGURATION}},
          {W::back, cancel_connection, S::DISCOVERY, true, S::MEASUREMENT, first_detour},
          {W::cont, nothing, S::CONNECTING, true, S::MEASUREMENT, {S::CONNECTING, S::CONFIGURATION}},
          {W::cont, connect, S::CONFIGURATION, true, S::MEASUREMENT, {S::CONFIGURATION}},
          {W::cont, nothing, S::MICROPHONE_SELECTION, true, S::MEASUREMENT, {S::MICROPHONE_SELECTION}},
          {W::cont, microphone, S::MEASUREMENT, false}}},
        {"an opened document uploads after reconnecting",
         opened,
         upload,
         {{W::cont, choose, S::CONNECTING, true, S::UPLOAD, {S::CONNECTING}},
          {W::cont, connect, S::UPLOAD, false}}},
        {"an upload whose connection was cancelled goes on to the upload after Back",
         opened,
         upload,
         {{W::cont, choose, S::CONNECTING, true, S::UPLOAD, {S::CONNECTING}},
          {W::back, cancel_connection, S::RECONNECTING_TO, true, S::UPLOAD, {S::RECONNECTING_TO, S::CONNECTING}},
          {W::cont, nothing, S::CONNECTING, true, S::UPLOAD, {S::CONNECTING}},
          {W::cont, connect, S::UPLOAD, false}}},
        {"review calculates first, then reviews",
         calculated,
         review,
         {{W::cont, all_done, S::REVIEW, false}}},
        {"a header click on the shown detour step advances the detour",
         {},
         new_document,
         {{W::request, choose, S::CONNECTING, true, S::MEASUREMENT, {S::CONNECTING, S::CONFIGURATION}, S::LEVELS}}},
        {"the configuration asked for on the microphone step is entered as it is",
         measured,
         [](qor3_qml_cpp::back_end_base& b) { b.set_current_run_qor_state(S::MEASUREMENT, nullptr); },
         {{W::request, nothing, S::CONFIGURATION, true, S::MEASUREMENT, {S::MICROPHONE_SELECTION},
           S::CONFIGURATION}}},
        {"a new document with a connection left open starts at discovery",
         left_open,
         new_document,
         {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        row.start.apply(back());
        row.begin(back());
        // A row without steps tests only what `begin` led to, which for such a row must be the
        // first detour of a new document.
        if (row.steps.empty()) {
            expect_on(S::DISCOVERY, true, S::MEASUREMENT, first_detour);
        }
        int n = 0;
        for (const auto& step : row.steps) {
            SCOPED_TRACE("step " + std::to_string(++n));
            step.before(back());
            switch (step.press) {
                case W::cont: back().next_screen(); break;
                case W::back: back().previous_screen(); break;
                // Takes the same route as a click in the header, instead of calling the back-end's
                // setter directly.
                case W::request: back().get_header()->get_navigate()(step.request_step, nullptr); break;
            }
            expect_on(step.entered, step.detour, step.origin, step.pending);
        }
        back().reset_file();
    }
}

// `mode` tells whether Back stays in the wizard or leaves it; `entered` is the wizard step
// afterwards.
struct back_row {
    const char* what;
    wizard_facts facts;
    RUN_QOR_STATE request;
    APP_STATE mode;
    RUN_QOR_STATE entered;
};

// Where Back leads depends on the origin: UPLOAD and PHASE_ADJUST fall back to REVIEW, MEASUREMENT
// and MICROPHONE_SELECTION to CONFIGURATION. Outside a detour it leaves for LAUNCH, and the wizard
// step stays RECONNECTING_TO.
TEST_F(wizard_detour, back_on_reconnecting_ends_the_detour_by_its_origin) {
    using S = RUN_QOR_STATE;
    // The document has its context but no device, so each of the four requests made with these
    // facts is diverted to RECONNECTING_TO.
    const wizard_facts unconnected{false, false, false, true, {progress::done}};
    const wizard_facts connected{true, true, false, true, {progress::done}};
    const back_row rows[] = {
        {"upload", unconnected, S::UPLOAD, APP_STATE::RUN_QOR, S::REVIEW},
        {"phase adjustment", unconnected, S::PHASE_ADJUST, APP_STATE::RUN_QOR, S::REVIEW},
        {"measuring", unconnected, S::MEASUREMENT, APP_STATE::RUN_QOR, S::CONFIGURATION},
        {"microphone selection", unconnected, S::MICROPHONE_SELECTION, APP_STATE::RUN_QOR, S::CONFIGURATION},
        {"outside a detour", connected, S::RECONNECTING_TO, APP_STATE::LAUNCH, S::RECONNECTING_TO},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        stand_on(S::LEVELS, row.facts);
        back().set_current_run_qor_state(row.request, nullptr);
        // All rows must start on this step, or Back would test something else. Here the ASSERT
        // stands in the test body, so a failure ends the whole test and skips the remaining rows.
        ASSERT_EQ(name(back().get_run_qor_state()), name(S::RECONNECTING_TO));
        back().previous_screen();
        EXPECT_EQ(back().get_current_state(), row.mode);
        EXPECT_EQ(name(back().get_run_qor_state()), name(row.entered));
        EXPECT_FALSE(back().get_detour().active);
        back().reset_file();
    }
}

}  // namespace
