// After construction every mode's table holds exactly the screens its controller made, each
// with its options and its Cancel and Continue targets; the wizard's device banner empties once.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMetaEnum>
#include <QSignalSpy>

#include <functional>
#include <string>
#include <vector>

#include "support/back_end/back_end_fixture.h"
#include "support/gui_wait.h"
#include "screens/tools/tool_screen_fixture.h"
#include "ui/screens/base/qsub_screen.h"
#include "wizard_facts.h"

namespace {

using namespace qor3_qml_cpp;
using RQ = RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE;
using APP = APP_STATE_WRAPPER::APP_STATE;
using QM = QUICK_MEASURE_STATE_WRAPPER::QUICK_MEASURE_STATE;
using RE = RESET_EQUALIZATION_STATE_WRAPPER::RESET_EQUALIZATION_STATE;
using FU = FIRMWARE_UPDATE_STATE_WRAPPER::FIRMWARE_UPDATE_STATE;
using PT = PAIRING_TOOL_STATE_WRAPPER::PAIRING_TOOL_STATE;
using DT = DATA_TERMINAL_STATE_WRAPPER::DATA_TERMINAL_STATE;

// Where an action leads, as the back-end reports it after it ran (and what it posted).
struct place {
    APP mode;
    int step;  // the mode's step value; -1 for the modes without steps
    // Compares mode and step together, so the right step number in the wrong mode still fails.
    bool operator==(const place&) const = default;
};

// Lets a failed expectation print the mode's name and step instead of raw bytes. It sits in the
// same namespace as place so that argument-dependent lookup finds it. valueToKey returns null for
// a value without a key, so the mode has to be a declared enumerator.
std::ostream& operator<<(std::ostream& os, const place& p) {
    return os << QMetaEnum::fromType<APP>().valueToKey(static_cast<int>(p.mode)) << "/" << p.step;
}

// What one screen is expected to be. The options and both targets are read only when step is true;
// rows for other screens fill them with empty values that are never compared.
struct screen_row {
    const char* what;
    qscreen_base* screen;
    const char* class_name;
    bool step;  // a qsub_screen
    sub_screen_options options;
    place back_to;
    place next_to;
};

// The tool steps the actions lead into start scripted procedures: the facts' connection is no
// device the core could talk to.
class flow_controllers : protected qor::test::tool_scripts, public qor::test::back_end_test {
protected:
    // The fakes go in before a test body runs, because running a screen's action may start a tool
    // procedure at once. tool_scripts is the first base, so it is constructed before the back-end
    // fixture and destroyed after it; keep that order, as the fakes are used while the back-end
    // runs.
    flow_controllers() {
        qor::test::use_tool_fakes(procedures, quick, erase, terminal);
        qor::test::use_device_tool_fakes(procedures, firmware, pairing);
        qor::test::use_finishing_upload(procedures);
    }

    // Looks at the mode first and asks only that mode's getter for a step, so a step remembered by
    // another mode cannot slip into the answer. The step is the enumerator's number: a quick
    // measure run standing at step 2 gives {QUICK_MEASURE, 2}.
    place where() {
        auto& b = back();
        switch (b.get_current_state()) {
            case APP::RUN_QOR: return {APP::RUN_QOR, static_cast<int>(b.get_run_qor_state())};
            case APP::QUICK_MEASURE: return {APP::QUICK_MEASURE, static_cast<int>(b.get_quick_measure_state())};
            case APP::RESET_EQUALIZATION:
                return {APP::RESET_EQUALIZATION, static_cast<int>(b.get_reset_equalization_state())};
            case APP::FIRMWARE_UPDATE:
                return {APP::FIRMWARE_UPDATE, static_cast<int>(b.get_firmware_update_state())};
            case APP::PAIRING_TOOL: return {APP::PAIRING_TOOL, static_cast<int>(b.get_pairing_tool_state())};
            case APP::DATA_TERMINAL: return {APP::DATA_TERMINAL, static_cast<int>(b.get_data_terminal_state())};
            // Modes without a case of their own, the launch screen among them, get -1, which is
            // what the expected launch place holds.
            default: return {b.get_current_state(), -1};
        }
    }
    // Runs the action from a neutral place in the wizard where every step is entered as asked.
    place after(const std::function<void()>& action) {
        // The firmware step waits, busy, for the answer to its file dialog, and lets nothing else
        // in meanwhile: the dialog is rejected, as the user would.
        auto* firmware = back().get_firmware_update_controller()->get_update_firmware_screen();
        // The calls share one back-end, so each starts where the last action ended. The Continue
        // of the firmware connecting row, for example, ends in the firmware step, and the next
        // call finds that screen current and has to release it before it can move anywhere.
        if (back().get_current_screen() == firmware && firmware->get_busy()) {
            firmware->file_dialog_closed();
            // Lets whatever the rejected dialog queued be handled now, before the facts and the
            // state are set, rather than in the middle of the action under test.
            QCoreApplication::processEvents();
        }
        // The facts come before the step change, because they are what allows the wizard to enter
        // LEVELS as asked. The wizard is then left at LEVELS with the first profile while the
        // launch screen is shown, so each action starts from the same step, profile and mode.
        qor::test::everything_there().apply(back());
        back().get_file().current_profile = qor::test::profile(1);
        back().set_current_run_qor_state(RQ::LEVELS, qor::test::profile(1));
        back().set_current_ui_state(APP::LAUNCH);
        // The launch screen closes the open document when it is shown: put the facts back.
        qor::test::everything_there().apply(back());
        back().get_file().current_profile = qor::test::profile(1);
        action();
        // Handles the events the action queued, so that the place is read after those have taken
        // effect. It does not wait for work still running on other threads.
        QCoreApplication::processEvents();
        return where();
    }
};

// Splits a table into its screens, returned, and its states, appended to the given vector, which
// should therefore start empty. Both follow the table's own order, so equal positions belong
// together.
template <class State>
std::vector<qscreen_base*> screens_of(const back_end_base::screen_table<State>& table, std::vector<State>* states) {
    std::vector<qscreen_base*> out;
    for (const auto& [state, screen] : table) {
        states->push_back(state);
        out.push_back(screen);
    }
    return out;
}

// Comparing whole vectors checks number, order and identity at once: a missing, extra or swapped
// screen fails. The entries are pointers, so it is not enough for a table to hold a screen of the
// right class. Each mode has its own discovery and connecting screen, and one taken from another
// mode's controller would fail too.
TEST_F(flow_controllers, each_modes_table_holds_exactly_its_controllers_screens_in_order) {
    auto& b = back();
    const auto& t = b.get_screen_tables();
    auto* w = b.get_run_qor_controller();

    // Only the modes that consist of a single screen are listed in this table; the modes with
    // steps have tables of their own, checked below.
    std::vector<APP> app_states;
    EXPECT_EQ(screens_of(t.app, &app_states),
              (std::vector<qscreen_base*>{b.get_app_mode_selection_screen(), b.get_launch_screen()}));
    EXPECT_EQ(app_states, (std::vector<APP>{APP::APP_MODE_SELECTION, APP::LAUNCH}));

    std::vector<RQ> wizard_states;
    EXPECT_EQ(screens_of(t.run_qor, &wizard_states),
              (std::vector<qscreen_base*>{w->get_discovery_screen(), w->get_connecting_screen(),
                                          w->get_open_file_screen(), w->get_reconnecting_to_screen(),
                                          w->get_microphone_selection_screen(), w->get_configuration_screen(),
                                          w->get_measurement_screen(), w->get_measurement_review_screen(),
                                          w->get_speaker_profiles_screen(), w->get_speaker_enables_screen(),
                                          w->get_levels_screen(), w->get_targets_screen(), w->get_calculate_screen(),
                                          w->get_review_screen(), w->get_upload_screen(),
                                          w->get_phase_adjust_screen()}));
    EXPECT_EQ(wizard_states,
              (std::vector<RQ>{RQ::DISCOVERY, RQ::CONNECTING, RQ::OPENING_FILE, RQ::RECONNECTING_TO,
                               RQ::MICROPHONE_SELECTION, RQ::CONFIGURATION, RQ::MEASUREMENT, RQ::MEASUREMENT_REVIEW,
                               RQ::SPEAKER_PROFILES, RQ::SPEAKER_ENABLES, RQ::LEVELS, RQ::TARGETS, RQ::CALCULATING,
                               RQ::REVIEW, RQ::UPLOAD, RQ::PHASE_ADJUST}));
    // Works on a copy because std::unique finds only neighbouring duplicates and needs sorted
    // input. It returns the end when nothing repeats; with {LEVELS, LEVELS, TARGETS} it would
    // return one position earlier and the check would fail.
    std::vector<RQ> sorted = wizard_states;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end()) << "one screen per wizard step";
    EXPECT_EQ(sorted.size(), 16u);

    auto* q = b.get_run_quick_measure_controller();
    std::vector<QM> qm;
    EXPECT_EQ(screens_of(t.quick_measure, &qm),
              (std::vector<qscreen_base*>{q->get_discovery_screen(), q->get_connecting_screen(),
                                          q->get_microphone_selection_screen(), q->get_quick_measure_screen()}));
    EXPECT_EQ(qm, (std::vector<QM>{QM::DISCOVERY, QM::CONNECTING, QM::MICROPHONE_SELECTION, QM::QUICK_MEASURE}));

    auto* r = b.get_reset_equalization_controller();
    std::vector<RE> re;
    EXPECT_EQ(screens_of(t.reset_equalization, &re),
              (std::vector<qscreen_base*>{r->get_discovery_screen(), r->get_connecting_screen(),
                                          r->get_reset_equalization_screen()}));
    EXPECT_EQ(re, (std::vector<RE>{RE::DISCOVERY, RE::CONNECTING, RE::RESET_EQUALIZATION}));

    auto* f = b.get_firmware_update_controller();
    std::vector<FU> fu;
    EXPECT_EQ(screens_of(t.firmware_update, &fu),
              (std::vector<qscreen_base*>{f->get_discovery_screen(), f->get_connecting_screen(),
                                          f->get_update_firmware_screen()}));
    EXPECT_EQ(fu, (std::vector<FU>{FU::DISCOVERY, FU::CONNECTING, FU::FIRMWARE_UPDATE}));

    auto* p = b.get_pairing_tool_controller();
    std::vector<PT> pt;
    EXPECT_EQ(screens_of(t.pairing_tool, &pt),
              (std::vector<qscreen_base*>{p->get_discovery_screen(), p->get_connecting_screen(),
                                          p->get_pairing_tool_screen()}));
    EXPECT_EQ(pt, (std::vector<PT>{PT::DISCOVERY, PT::CONNECTING, PT::PAIRING_TOOL}));

    auto* d = b.get_data_terminal_controller();
    std::vector<DT> dt;
    EXPECT_EQ(screens_of(t.data_terminal, &dt),
              (std::vector<qscreen_base*>{d->get_discovery_screen(), d->get_connecting_screen(),
                                          d->get_data_terminal_screen()}));
    EXPECT_EQ(dt, (std::vector<DT>{DT::DISCOVERY, DT::CONNECTING, DT::DATA_TERMINAL}));
}

// Runs the real Cancel and Continue actions of each sub-screen instead of inspecting them, and
// compares where the back-end ends up. All rows share one back-end, and after() brings it back to
// the same starting place before each action, so a row does not depend on the one before it.
TEST_F(flow_controllers, every_screen_has_its_class_options_and_targets) {
    auto& b = back();
    auto* w = b.get_run_qor_controller();
    auto* q = b.get_run_quick_measure_controller();
    auto* r = b.get_reset_equalization_controller();
    auto* f = b.get_firmware_update_controller();
    auto* p = b.get_pairing_tool_controller();
    auto* d = b.get_data_terminal_controller();
    // Shortens the expected places inside the wizard: wiz(RQ::UPLOAD) is the mode RUN_QOR with the
    // number of UPLOAD as its step.
    const auto wiz = [](RQ s) { return place{APP::RUN_QOR, static_cast<int>(s)}; };
    const place launch{APP::LAUNCH, -1};
    // From LEVELS with everything present the wizard's Back ends at the launch screen and its
    // Continue enters the levels of the second profile... of a one-profile pass: LEVELS again
    // with the next profile, so Continue shows as the wizard's step after LEVELS.
    const place wizard_back = launch;
    // These two targets depend on the wizard's current step and not on the screen holding the
    // action. Since after() leaves the wizard at LEVELS, the connecting and calculate rows expect
    // the same places as the levels row. Changing the starting step in after() would change what
    // all these rows have to expect.
    const place wizard_next = wiz(RQ::LEVELS);
    // Fills the options column for screens that are not sub-screens; the loop leaves such rows
    // before it compares options.
    const sub_screen_options none{};
    // The screen pointers are collected once and used while the actions switch modes and steps, so
    // the table relies on the controllers keeping their screens alive throughout. Targets outside
    // the wizard give the step as a plain number: the quick connecting row goes back to step 0 and
    // on to step 2.
    const screen_row rows[] = {
        {"wizard discovery", w->get_discovery_screen(), "qor3_qml_cpp::qdiscovery_screen", false, none, {}, {}},
        {"wizard connecting", w->get_connecting_screen(), "qor3_qml_cpp::qconnecting_screen", true, {0, 5, 0},
         wizard_back, wizard_next},
        {"opening a file", w->get_open_file_screen(), "qor3_qml_cpp::qopen_file_screen", true, {0, 0, 0}, launch,
         wizard_next},
        {"reconnecting", w->get_reconnecting_to_screen(), "qor3_qml_cpp::qreconnecting_to_screen", false, none, {},
         {}},
        {"wizard microphone", w->get_microphone_selection_screen(), "qor3_qml_cpp::qmicrophone_selection_screen",
         true, {0, 0, 0}, wizard_back, wizard_next},
        {"configuration", w->get_configuration_screen(), "qor3_qml_cpp::qconfiguration_screen", true, {0, 0, -1},
         wizard_back, wizard_next},
        {"measurement", w->get_measurement_screen(), "qor3_qml_cpp::qmeasurement_screen", true, {1, 5, 2}, launch,
         wiz(RQ::REVIEW)},
        {"measurement review", w->get_measurement_review_screen(), "qor3_qml_cpp::qmeasurement_review_screen", true,
         {0, 0, 0}, wizard_back, wizard_next},
        {"speaker profiles", w->get_speaker_profiles_screen(), "qor3_qml_cpp::qspeaker_profiles_screen", true,
         {0, 0, -1}, wizard_back, wizard_next},
        {"speaker enables", w->get_speaker_enables_screen(), "qor3_qml_cpp::qspeaker_enables_screen", true,
         {0, 0, -1}, wizard_back, wizard_next},
        {"levels", w->get_levels_screen(), "qor3_qml_cpp::qlevels_screen", true, {0, 0, -1}, wizard_back,
         wizard_next},
        {"targets", w->get_targets_screen(), "qor3_qml_cpp::qtargets_screen", true, {0, 0, -1}, wizard_back,
         wizard_next},
        {"calculate", w->get_calculate_screen(), "qor3_qml_cpp::qcalculate_screen", true, {0, 0, -1}, wizard_back,
         wizard_next},
        {"review", w->get_review_screen(), "qor3_qml_cpp::qreview_screen", true, {0, 0, 0}, wiz(RQ::TARGETS),
         wiz(RQ::UPLOAD)},
        {"upload", w->get_upload_screen(), "qor3_qml_cpp::qupload_screen", true, {0, 0, 0}, wiz(RQ::REVIEW),
         wiz(RQ::REVIEW)},
        {"phase adjustment", w->get_phase_adjust_screen(), "qor3_qml_cpp::qphase_adjust_screen", true, {1, 0, 0},
         wiz(RQ::REVIEW), wizard_next},
        {"quick discovery", q->get_discovery_screen(), "qor3_qml_cpp::qdiscovery_screen", false, none, {}, {}},
        {"quick connecting", q->get_connecting_screen(), "qor3_qml_cpp::qconnecting_screen", true, {0, 5, 2},
         {APP::QUICK_MEASURE, 0}, {APP::QUICK_MEASURE, 2}},
        {"quick microphone", q->get_microphone_selection_screen(), "qor3_qml_cpp::qmicrophone_selection_screen",
         true, {0, 0, 0}, {APP::QUICK_MEASURE, 0}, {APP::QUICK_MEASURE, 3}},
        {"quick measure", q->get_quick_measure_screen(), "qor3_qml_cpp::qquick_measure_screen", false, none, {}, {}},
        {"reset discovery", r->get_discovery_screen(), "qor3_qml_cpp::qdiscovery_screen", false, none, {}, {}},
        {"reset connecting", r->get_connecting_screen(), "qor3_qml_cpp::qconnecting_screen", true, {0, 5, 2},
         {APP::RESET_EQUALIZATION, 0}, {APP::RESET_EQUALIZATION, 2}},
        {"reset equalization", r->get_reset_equalization_screen(), "qor3_qml_cpp::qreset_equalization_screen", true,
         {0, 0, 0}, launch, launch},
        {"firmware discovery", f->get_discovery_screen(), "qor3_qml_cpp::qdiscovery_screen", false, none, {}, {}},
        {"firmware connecting", f->get_connecting_screen(), "qor3_qml_cpp::qconnecting_screen", true, {0, 5, 2},
         {APP::FIRMWARE_UPDATE, 0}, {APP::FIRMWARE_UPDATE, 2}},
        {"firmware update", f->get_update_firmware_screen(), "qor3_qml_cpp::qupdate_firmware_screen", true,
         {0, 0, 0}, launch, launch},
        {"pairing discovery", p->get_discovery_screen(), "qor3_qml_cpp::qdiscovery_screen", false, none, {}, {}},
        {"pairing connecting", p->get_connecting_screen(), "qor3_qml_cpp::qconnecting_screen", true, {0, 5, 2},
         {APP::PAIRING_TOOL, 0}, {APP::PAIRING_TOOL, 2}},
        {"pairing tool", p->get_pairing_tool_screen(), "qor3_qml_cpp::qpairing_tool_screen", false, none, {}, {}},
        {"terminal discovery", d->get_discovery_screen(), "qor3_qml_cpp::qdiscovery_screen", false, none, {}, {}},
        {"terminal connecting", d->get_connecting_screen(), "qor3_qml_cpp::qconnecting_screen", true, {0, 5, 2},
         {APP::DATA_TERMINAL, 0}, {APP::DATA_TERMINAL, 2}},
        {"data terminal", d->get_data_terminal_screen(), "qor3_qml_cpp::qdata_terminal_screen", false, none, {},
         {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Has to stop the test rather than merely record a failure, because the next line
        // dereferences the pointer.
        ASSERT_NE(row.screen, nullptr);
        // The meta-object gives the class name with its namespace, which is why the rows spell it
        // out. It names the object's own class although the pointer is to the base, so it tells
        // apart screens that share a base class. The texts are compared by content, not by
        // address.
        EXPECT_STREQ(row.screen->metaObject()->className(), row.class_name);
        auto* step = qobject_cast<qsub_screen*>(row.screen);
        // Checks both directions: a row marked as a step must be a qsub_screen, and a row not
        // marked must not be one.
        EXPECT_EQ(step != nullptr, row.step);
        // Other screens have no options or actions to check. If a row marked as a step fails the
        // cast, the failure is already recorded above, and skipping it here avoids a null
        // dereference while the remaining rows still run.
        if (step == nullptr) {
            continue;
        }
        EXPECT_EQ(step->get_options().pausable, row.options.pausable);
        EXPECT_EQ(step->get_options().continue_countdown, row.options.continue_countdown);
        EXPECT_EQ(step->get_options().cancel_countdown, row.options.cancel_countdown);
        // Each action gets its own reset through after(), so where Cancel led has no influence on
        // Continue. For the review screen the two calls must give TARGETS and then UPLOAD, both
        // starting from LEVELS.
        EXPECT_EQ(after(step->get_back_action()), row.back_to) << "Cancel";
        EXPECT_EQ(after(step->get_next_action()), row.next_to) << "Continue";
    }
}

// Presses the measurement screen's Continue under different progress lists and compares the step
// the wizard enters. While a profile is still to be measured the answer is another measurement;
// otherwise it is a calculation on the way to the review.
TEST_F(flow_controllers, the_measurements_continue_follows_the_progress_until_every_profile_is_measured) {
    auto* measuring = back().get_run_qor_controller()->get_measurement_screen();
    const auto* calculating = back().get_run_qor_controller()->get_calculate_screen();
    const auto continue_with = [&](std::vector<qor::file_progress> progress) {
        // A calculation entered by the call before copies the document on a pool thread: the
        // facts change only once its end has been handled here.
        EXPECT_TRUE(qor::test::pump_until([&] { return !calculating->has_pending_result(); }));
        // Starts from a full set of facts in each call and replaces only the progress, so nothing
        // but the progress differs between the cases.
        qor::test::wizard_facts facts = qor::test::everything_there();
        facts.progress = std::move(progress);
        facts.apply(back());
        // Starting at LEVELS keeps an earlier call's step from passing as this one's result: a
        // Continue that did nothing would return LEVELS, which no case expects.
        back().set_current_run_qor_state(RQ::LEVELS, qor::test::profile(1));
        // The first pair of parentheses fetches the action, the second runs it.
        measuring->get_next_action()();
        // Read before any further event is handled. The end of a calculation is processed in the
        // event loop, so CALCULATING is still the current step here and has not yet given way to
        // the one after it.
        return back().get_run_qor_state();
    };
    using P = qor::file_progress;
    EXPECT_EQ(continue_with({P::measuring, P::done}), RQ::MEASUREMENT) << "profile 1 still to measure";
    // Measured: the review, which calculates first (the progress itself would ask for the
    // speaker profiles).
    EXPECT_EQ(continue_with({P::customizing_mappings, P::done}), RQ::CALCULATING);
    // The calculation is only a detour: its origin records REVIEW as the step that was asked for,
    // which CALCULATING alone would not show.
    EXPECT_EQ(back().get_detour().origin, RQ::REVIEW);
    EXPECT_EQ(continue_with({}), RQ::CALCULATING) << "no profile: by the file, which reviews after calculating";
}

// Resets twice to pin down the signal as well as the values: one change for all the fields
// together, and another even when there is nothing left to empty.
TEST_F(flow_controllers, reset_device_empties_the_banner_with_one_change_even_when_already_empty) {
    auto* w = back().get_run_qor_controller();
    auto* device = w->get_device();
    // Filled before the spy is attached, so that only changes made by the resets are counted. The
    // texts are not empty, so the empty values read later must come from the reset.
    device->identity = {"Living Room", "Model 1", "Verrin", "SN1"};
    QSignalSpy changed(device, &qt_device_information::changed);
    w->reset_device();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(device->friendly_name(), "");
    EXPECT_EQ(device->model_name(), "");
    EXPECT_EQ(device->brand_name(), "");
    EXPECT_EQ(device->serial_number(), "");
    w->reset_device();
    // The spy's count keeps adding up, so 2 here means exactly one more signal from the second
    // reset.
    EXPECT_EQ(changed.count(), 2);
}

// Each expectation compares a controller's prompt with the back-end's own, so these modes have to
// share one prompt.
TEST_F(flow_controllers, the_controllers_hand_out_the_back_ends_prompt) {
    EXPECT_EQ(back().get_run_qor_controller()->get_prompt(), back().get_prompt());
    EXPECT_EQ(back().get_run_quick_measure_controller()->get_prompt(), back().get_prompt());
    EXPECT_EQ(back().get_reset_equalization_controller()->get_prompt(), back().get_prompt());
    EXPECT_EQ(back().get_data_terminal_controller()->get_prompt(), back().get_prompt());
}

}  // namespace
