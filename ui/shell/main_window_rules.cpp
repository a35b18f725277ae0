/*
 * Maps the back-end's mode and steps to what the main window shows, as plain functions that keep
 * nothing between calls. The menu and picture rules take the whole shown_state and test the mode
 * first, because it also holds the steps of modes that are not current. The view functions take
 * one step and give a relative QML path, or an empty string for a value without a case.
 */
#include "ui/shell/main_window_rules.h"

namespace qor3_qml_cpp::main_window {

namespace {

// The name arrives at run time and QStringLiteral takes literals only, hence the join: "Discovery"
// gives "../shared/Discovery.qml". Several modes use these views, so renaming such a file touches
// several functions below.
QString shared(const char* name) { return QStringLiteral("../shared/") + QLatin1String(name) + QStringLiteral(".qml"); }

}  // namespace

bool window_shown(APP_STATE state) {
    switch (state) {
        case APP_STATE::RUN_QOR:
        case APP_STATE::QUICK_MEASURE:
        case APP_STATE::RESET_EQUALIZATION:
        case APP_STATE::LAUNCH:
        case APP_STATE::DEVELOPER:
        case APP_STATE::FIRMWARE_UPDATE:
        case APP_STATE::PAIRING_TOOL:
        case APP_STATE::DATA_TERMINAL:
            return true;
        // INVALID, the value a fresh shown_state holds, ends here, as does a mode added later
        // until it gets a case above.
        default:
            return false;
    }
}

bool open_enabled(const shown_state& s) {
    // Answered before run_qor is read: the wizard's step is still held on the launch screen and
    // must not disable the item there.
    if (s.state == APP_STATE::LAUNCH) {
        return true;
    }
    if (s.state != APP_STATE::RUN_QOR) {
        return false;
    }
    switch (s.run_qor) {
        case RUN_QOR_STATE::CONNECTING:
        case RUN_QOR_STATE::CALCULATING:
        case RUN_QOR_STATE::UPLOAD:
        case RUN_QOR_STATE::OPENING_FILE:
            return false;
        // The list above names the steps that block, so DISCOVERY and RECONNECTING_TO leave "Open"
        // enabled, and so does a newly added step.
        default:
            return true;
    }
}

bool save_enabled(const shown_state& s) {
    // Compares enumerator values, so the numbering of RUN_QOR_STATE is part of this rule: a step
    // numbered below CONFIGURATION cannot save, one at or above it can. Renumbering the steps
    // changes the menu.
    return s.state == APP_STATE::RUN_QOR &&
           static_cast<int>(s.run_qor) >= static_cast<int>(RUN_QOR_STATE::CONFIGURATION);
}

bool close_enabled(const shown_state& s) { return s.state == APP_STATE::RUN_QOR; }

bool tools_shown(const shown_state& s) { return s.state == APP_STATE::LAUNCH; }

bool background_shown(const shown_state& s) {
    switch (s.state) {
        case APP_STATE::LAUNCH:
        case APP_STATE::RESET_EQUALIZATION:
            return true;
        case APP_STATE::QUICK_MEASURE:
            // Once connected the picture goes: MICROPHONE_SELECTION and QUICK_MEASURE both give
            // false.
            return s.quick_measure == QUICK_MEASURE_STATE::DISCOVERY ||
                   s.quick_measure == QUICK_MEASURE_STATE::CONNECTING;
        case APP_STATE::FIRMWARE_UPDATE:
            return s.firmware_update == FIRMWARE_UPDATE_STATE::DISCOVERY ||
                   s.firmware_update == FIRMWARE_UPDATE_STATE::CONNECTING;
        case APP_STATE::PAIRING_TOOL:
            return s.pairing_tool == PAIRING_TOOL_STATE::DISCOVERY || s.pairing_tool == PAIRING_TOOL_STATE::CONNECTING;
        case APP_STATE::RUN_QOR:
            // These are the four steps that block open_enabled(), plus DISCOVERY and
            // RECONNECTING_TO. The two lists are separate, so a new waiting step has to be
            // considered in both.
            switch (s.run_qor) {
                case RUN_QOR_STATE::DISCOVERY:
                case RUN_QOR_STATE::CONNECTING:
                case RUN_QOR_STATE::CALCULATING:
                case RUN_QOR_STATE::UPLOAD:
                case RUN_QOR_STATE::OPENING_FILE:
                case RUN_QOR_STATE::RECONNECTING_TO:
                    return true;
                default:
                    return false;
            }
        default:
            // A mode without a case has no picture in any step; DEVELOPER and DATA_TERMINAL are
            // among them.
            return false;
    }
}

bool save_as_dialog_shown(const shown_state& s, bool show_save_as) {
    // The request alone is not enough: in another mode the dialog stays down even while
    // show_save_as is true. LAUNCH counts here although save_enabled() is false there.
    return show_save_as && (s.state == APP_STATE::RUN_QOR || s.state == APP_STATE::LAUNCH);
}

// There is no default case, so a compiler that checks enum switches can point out a step that was
// added without a view.
QString run_qor_view(RUN_QOR_STATE step) {
    switch (step) {
        case RUN_QOR_STATE::DISCOVERY: return shared("Discovery");
        case RUN_QOR_STATE::OPENING_FILE: return QStringLiteral("../qor/OpenFile.qml");
        case RUN_QOR_STATE::CONNECTING: return shared("Connecting");
        case RUN_QOR_STATE::RECONNECTING_TO: return QStringLiteral("../qor/ReconnectingTo.qml");
        case RUN_QOR_STATE::CONFIGURATION: return QStringLiteral("../qor/Configuration.qml");
        case RUN_QOR_STATE::MICROPHONE_SELECTION: return shared("MicrophoneSelection");
        case RUN_QOR_STATE::MEASUREMENT: return QStringLiteral("../qor/measure/Measure.qml");
        case RUN_QOR_STATE::MEASUREMENT_REVIEW: return QStringLiteral("../qor/measure/MeasurementReview.qml");
        case RUN_QOR_STATE::SPEAKER_PROFILES: return QStringLiteral("../qor/customization/SpeakerProfile.qml");
        case RUN_QOR_STATE::SPEAKER_ENABLES: return QStringLiteral("../qor/customization/SpeakerEnables.qml");
        case RUN_QOR_STATE::LEVELS: return QStringLiteral("../qor/customization/Levels.qml");
        case RUN_QOR_STATE::TARGETS: return QStringLiteral("../qor/customization/Targets.qml");
        case RUN_QOR_STATE::CALCULATING: return QStringLiteral("../qor/customization/Calculate.qml");
        case RUN_QOR_STATE::REVIEW: return QStringLiteral("../qor/summary/Review.qml");
        case RUN_QOR_STATE::UPLOAD: return QStringLiteral("../qor/Upload.qml");
        case RUN_QOR_STATE::PHASE_ADJUST: return QStringLiteral("../qor/summary/PhaseAdjust.qml");
    }
    // Reached only by a value that matches no case; the empty result lets a caller tell it from a
    // real path.
    return {};
}

QString quick_measure_view(QUICK_MEASURE_STATE step) {
    switch (step) {
        case QUICK_MEASURE_STATE::DISCOVERY: return shared("Discovery");
        case QUICK_MEASURE_STATE::CONNECTING: return shared("Connecting");
        case QUICK_MEASURE_STATE::MICROPHONE_SELECTION: return shared("MicrophoneSelection");
        case QUICK_MEASURE_STATE::QUICK_MEASURE: return QStringLiteral("../quick_measure/QuickMeasure.qml");
    }
    return {};
}

QString reset_equalization_view(RESET_EQUALIZATION_STATE step) {
    switch (step) {
        case RESET_EQUALIZATION_STATE::DISCOVERY: return shared("Discovery");
        case RESET_EQUALIZATION_STATE::CONNECTING: return shared("Connecting");
        case RESET_EQUALIZATION_STATE::RESET_EQUALIZATION:
            return QStringLiteral("../reset_equalization/ResetEqualization.qml");
    }
    return {};
}

// Only the last step has a view of its own; the two before it reuse the shared ones.
QString firmware_update_view(FIRMWARE_UPDATE_STATE step) {
    switch (step) {
        case FIRMWARE_UPDATE_STATE::DISCOVERY: return shared("Discovery");
        case FIRMWARE_UPDATE_STATE::CONNECTING: return shared("Connecting");
        case FIRMWARE_UPDATE_STATE::FIRMWARE_UPDATE: return QStringLiteral("../firmware_update/FirmwareUpdate.qml");
    }
    return {};
}

QString pairing_tool_view(PAIRING_TOOL_STATE step) {
    switch (step) {
        case PAIRING_TOOL_STATE::DISCOVERY: return shared("Discovery");
        case PAIRING_TOOL_STATE::CONNECTING: return shared("Connecting");
        case PAIRING_TOOL_STATE::PAIRING_TOOL: return QStringLiteral("../pairing_tool/PairingTool.qml");
    }
    return {};
}

QString data_terminal_view(DATA_TERMINAL_STATE step) {
    switch (step) {
        case DATA_TERMINAL_STATE::DISCOVERY: return shared("Discovery");
        case DATA_TERMINAL_STATE::CONNECTING: return shared("Connecting");
        case DATA_TERMINAL_STATE::DATA_TERMINAL: return QStringLiteral("../data_terminal/DataTerminal.qml");
    }
    return {};
}

}  // namespace qor3_qml_cpp::main_window
