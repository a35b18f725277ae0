// What the main window shows, over the back-end's states.

#include <gtest/gtest.h>

#include <QMetaEnum>

#include <set>
#include <string>

#include "ui/shell/main_window_rules.h"

namespace {

namespace mw = qor3_qml_cpp::main_window;
using APP_STATE = mw::APP_STATE;
using RUN_QOR_STATE = mw::RUN_QOR_STATE;

// Checks the functions that turn a shown_state into what the main window offers: its menus, its
// visibility, its background, the save-as dialog and the view path of a step. The two helpers
// below fill in a state, the tests pass it to the mw functions and compare the results with
// tables, and no window or QML engine is involved. Most tables are walked under SCOPED_TRACE, so a
// failure names its row. The step loops cast plain integers to the enums, so they depend on the
// steps being numbered from 0 without gaps.
mw::shown_state wizard(RUN_QOR_STATE step) {
    mw::shown_state s;
    s.state = APP_STATE::RUN_QOR;
    s.run_qor = step;
    return s;
}

// Sets the mode alone and leaves the step fields at shown_state's defaults. A test whose result
// depends on a step has to set that step afterwards, as the background test does.
mw::shown_state mode(APP_STATE state) {
    mw::shown_state s;
    s.state = state;
    return s;
}

// The step has to be a declared key: valueToKey gives a null pointer for any other value, and a
// std::string cannot be built from that.
std::string name_of(RUN_QOR_STATE step) {
    return QMetaEnum::fromType<RUN_QOR_STATE>().valueToKey(static_cast<int>(step));
}

TEST(main_window_rules_test, file_menu_over_every_wizard_step) {
    struct row {
        RUN_QOR_STATE step;
        bool open;
        bool save;
    };
    // The steps fall into three groups. DISCOVERY and RECONNECTING_TO allow opening but have
    // nothing to save; CONNECTING, CALCULATING, OPENING_FILE and UPLOAD allow neither; the other
    // ten allow both.
    const row rows[] = {
        {RUN_QOR_STATE::DISCOVERY, true, false},         {RUN_QOR_STATE::RECONNECTING_TO, true, false},
        {RUN_QOR_STATE::CONNECTING, false, false},       {RUN_QOR_STATE::CALCULATING, false, false},
        {RUN_QOR_STATE::OPENING_FILE, false, false},     {RUN_QOR_STATE::UPLOAD, false, false},
        {RUN_QOR_STATE::CONFIGURATION, true, true},      {RUN_QOR_STATE::MICROPHONE_SELECTION, true, true},
        {RUN_QOR_STATE::MEASUREMENT, true, true},        {RUN_QOR_STATE::MEASUREMENT_REVIEW, true, true},
        {RUN_QOR_STATE::SPEAKER_PROFILES, true, true},   {RUN_QOR_STATE::SPEAKER_ENABLES, true, true},
        {RUN_QOR_STATE::LEVELS, true, true},             {RUN_QOR_STATE::TARGETS, true, true},
        {RUN_QOR_STATE::REVIEW, true, true},             {RUN_QOR_STATE::PHASE_ADJUST, true, true},
    };
    // A step added to the enum without a row stops the test here. Only the number is compared, so
    // a row entered twice could hide a missing one.
    ASSERT_EQ(std::size(rows), static_cast<std::size_t>(QMetaEnum::fromType<RUN_QOR_STATE>().keyCount()));
    for (const auto& r : rows) {
        SCOPED_TRACE(name_of(r.step));
        const auto s = wizard(r.step);
        EXPECT_EQ(mw::open_enabled(s), r.open);
        EXPECT_EQ(mw::save_enabled(s), r.save);
        // Closing stays possible in every step, even in those such as UPLOAD where opening and
        // saving are both off.
        EXPECT_TRUE(mw::close_enabled(s));
        EXPECT_FALSE(mw::tools_shown(s));
        EXPECT_TRUE(mw::window_shown(s.state));
    }
}

TEST(main_window_rules_test, menus_and_window_over_the_other_modes) {
    struct row {
        APP_STATE state;
        bool shown;
        bool open;
        bool tools;
    };
    // LAUNCH is the one mode here that offers opening and the tools. RUN_QOR is left out because
    // its menus depend on the step, which the test above covers. Nothing compares this table with
    // the enum, so a new mode needs its row added by hand.
    const row rows[] = {
        {APP_STATE::APP_MODE_SELECTION, false, false, false}, {APP_STATE::LAUNCH, true, true, true},
        {APP_STATE::QUICK_MEASURE, true, false, false},       {APP_STATE::RESET_EQUALIZATION, true, false, false},
        {APP_STATE::DEVELOPER, true, false, false},           {APP_STATE::FIRMWARE_UPDATE, true, false, false},
        {APP_STATE::PAIRING_TOOL, true, false, false},        {APP_STATE::DATA_TERMINAL, true, false, false},
        {APP_STATE::CLOSING, false, false, false},            {APP_STATE::INVALID, false, false, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(QMetaEnum::fromType<APP_STATE>().valueToKey(static_cast<int>(r.state)));
        const auto s = mode(r.state);
        EXPECT_EQ(mw::window_shown(r.state), r.shown);
        EXPECT_EQ(mw::open_enabled(s), r.open);
        // Saving and closing belong to the wizard, so they are expected off in every row, LAUNCH
        // included.
        EXPECT_FALSE(mw::save_enabled(s));
        EXPECT_FALSE(mw::close_enabled(s));
        EXPECT_EQ(mw::tools_shown(s), r.tools);
    }
}

TEST(main_window_rules_test, background_follows_the_device_finding_steps) {
    using QM = mw::QUICK_MEASURE_STATE;
    using FW = mw::FIRMWARE_UPDATE_STATE;
    using PT = mw::PAIRING_TOOL_STATE;
    using DT = mw::DATA_TERMINAL_STATE;
    using RE = mw::RESET_EQUALIZATION_STATE;
    // Six of the sixteen steps keep the background. The loop expects false for any step not
    // listed, so a new step counts as having no background until it is added here.
    const std::set<RUN_QOR_STATE> wizard_with_background{RUN_QOR_STATE::DISCOVERY,    RUN_QOR_STATE::CONNECTING,
                                                         RUN_QOR_STATE::CALCULATING,  RUN_QOR_STATE::UPLOAD,
                                                         RUN_QOR_STATE::OPENING_FILE, RUN_QOR_STATE::RECONNECTING_TO};
    // PHASE_ADJUST has to stay the highest value, since a step numbered after it would not be
    // visited.
    for (int i = 0; i <= static_cast<int>(RUN_QOR_STATE::PHASE_ADJUST); ++i) {
        const auto step = static_cast<RUN_QOR_STATE>(i);
        SCOPED_TRACE(name_of(step));
        EXPECT_EQ(mw::background_shown(wizard(step)), wizard_with_background.contains(step));
    }

    EXPECT_TRUE(mw::background_shown(mode(APP_STATE::LAUNCH)));
    // Reset equalization keeps the background in its own working step too, unlike quick measure,
    // firmware update and the pairing tool in the table below.
    for (auto step : {RE::DISCOVERY, RE::CONNECTING, RE::RESET_EQUALIZATION}) {
        auto s = mode(APP_STATE::RESET_EQUALIZATION);
        s.reset_equalization = step;
        EXPECT_TRUE(mw::background_shown(s));
    }
    struct row {
        mw::shown_state s;
        bool shown;
    };
    // The setter works on a state local to this call, so each row holds its own and no step
    // carries over to the next.
    auto with = [](APP_STATE state, auto setter) {
        auto s = mode(state);
        setter(s);
        return s;
    };
    // The data terminal shows no background even in DISCOVERY, where quick measure and the pairing
    // tool do.
    const row rows[] = {
        {with(APP_STATE::QUICK_MEASURE, [](auto& s) { s.quick_measure = QM::DISCOVERY; }), true},
        {with(APP_STATE::QUICK_MEASURE, [](auto& s) { s.quick_measure = QM::CONNECTING; }), true},
        {with(APP_STATE::QUICK_MEASURE, [](auto& s) { s.quick_measure = QM::MICROPHONE_SELECTION; }), false},
        {with(APP_STATE::QUICK_MEASURE, [](auto& s) { s.quick_measure = QM::QUICK_MEASURE; }), false},
        {with(APP_STATE::FIRMWARE_UPDATE, [](auto& s) { s.firmware_update = FW::CONNECTING; }), true},
        {with(APP_STATE::FIRMWARE_UPDATE, [](auto& s) { s.firmware_update = FW::FIRMWARE_UPDATE; }), false},
        {with(APP_STATE::PAIRING_TOOL, [](auto& s) { s.pairing_tool = PT::DISCOVERY; }), true},
        {with(APP_STATE::PAIRING_TOOL, [](auto& s) { s.pairing_tool = PT::PAIRING_TOOL; }), false},
        {with(APP_STATE::DATA_TERMINAL, [](auto& s) { s.data_terminal = DT::DISCOVERY; }), false},
        {with(APP_STATE::DATA_TERMINAL, [](auto& s) { s.data_terminal = DT::DATA_TERMINAL; }), false},
        // Another mode's step does not count: the wizard's discovery behind the data terminal.
        {with(APP_STATE::DATA_TERMINAL, [](auto& s) { s.run_qor = RUN_QOR_STATE::DISCOVERY; }), false},
        {mode(APP_STATE::APP_MODE_SELECTION), false},
        {mode(APP_STATE::DEVELOPER), false},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        // The rows have no names, so the trace gives the index: 3, for example, is quick measure's
        // own step.
        SCOPED_TRACE(i);
        EXPECT_EQ(mw::background_shown(rows[i].s), rows[i].shown);
    }
}

TEST(main_window_rules_test, save_as_dialog_only_over_the_wizard_and_the_launch_screen) {
    // Both the mode and the flag have to agree. REVIEW with false shows that the mode alone is not
    // enough, and the last two lines show the same for the flag.
    EXPECT_TRUE(mw::save_as_dialog_shown(mode(APP_STATE::LAUNCH), true));
    EXPECT_TRUE(mw::save_as_dialog_shown(wizard(RUN_QOR_STATE::REVIEW), true));
    EXPECT_FALSE(mw::save_as_dialog_shown(wizard(RUN_QOR_STATE::REVIEW), false));
    EXPECT_FALSE(mw::save_as_dialog_shown(mode(APP_STATE::APP_MODE_SELECTION), true));
    EXPECT_FALSE(mw::save_as_dialog_shown(mode(APP_STATE::QUICK_MEASURE), true));
}

// Every step a loader knows has its view, and unknown steps give none.
TEST(main_window_rules_test, every_known_step_has_a_view) {
    // A set, so that a view used by several modes counts once. The loops and the launch view make
    // 33 calls (16 + 4 + 4 * 3 + 1) and leave 22 different paths.
    std::set<std::string> views;
    auto keep = [&views](const QString& v) {
        EXPECT_FALSE(v.isEmpty());
        views.insert(v.toStdString());
    };
    for (int i = 0; i <= static_cast<int>(RUN_QOR_STATE::PHASE_ADJUST); ++i) {
        keep(mw::run_qor_view(static_cast<RUN_QOR_STATE>(i)));
    }
    // The bounds written as numbers here and in the next loop are the highest known steps. A step
    // added to one of these enums needs its bound raised, and the matching out-of-range value at
    // the end of the test as well.
    for (int i = 0; i <= 3; ++i) keep(mw::quick_measure_view(static_cast<mw::QUICK_MEASURE_STATE>(i)));
    for (int i = 0; i <= 2; ++i) {
        keep(mw::reset_equalization_view(static_cast<mw::RESET_EQUALIZATION_STATE>(i)));
        keep(mw::firmware_update_view(static_cast<mw::FIRMWARE_UPDATE_STATE>(i)));
        keep(mw::pairing_tool_view(static_cast<mw::PAIRING_TOOL_STATE>(i)));
        keep(mw::data_terminal_view(static_cast<mw::DATA_TERMINAL_STATE>(i)));
    }
    keep(mw::launch_view());
    // 16 wizard views, three shared ones among them, and the tools' own five plus the launch view.
    EXPECT_EQ(views.size(), 16u + 5u + 1u);
    EXPECT_EQ(mw::run_qor_view(RUN_QOR_STATE::REVIEW), "../qor/summary/Review.qml");
    EXPECT_EQ(mw::quick_measure_view(mw::QUICK_MEASURE_STATE::MICROPHONE_SELECTION), "../shared/MicrophoneSelection.qml");

    // Each cast is one past the last known step, except firmware update's -1, which tries the
    // lower end. An empty string is the answer for an unknown step, so a caller can tell it from a
    // path.
    EXPECT_TRUE(mw::run_qor_view(static_cast<RUN_QOR_STATE>(16)).isEmpty());
    EXPECT_TRUE(mw::quick_measure_view(static_cast<mw::QUICK_MEASURE_STATE>(4)).isEmpty());
    EXPECT_TRUE(mw::reset_equalization_view(static_cast<mw::RESET_EQUALIZATION_STATE>(3)).isEmpty());
    EXPECT_TRUE(mw::firmware_update_view(static_cast<mw::FIRMWARE_UPDATE_STATE>(-1)).isEmpty());
    EXPECT_TRUE(mw::pairing_tool_view(static_cast<mw::PAIRING_TOOL_STATE>(3)).isEmpty());
    EXPECT_TRUE(mw::data_terminal_view(static_cast<mw::DATA_TERMINAL_STATE>(3)).isEmpty());
}

}  // namespace
