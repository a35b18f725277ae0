/*
 * Declares holders that carry enumerations across to QML. Q_GADGET gives a holder a static
 * meta-object without making it a QObject, Q_ENUM enters the keys there, and declareQML_enums()
 * registers the holder under the enumeration's own name. The numbers are written out because both
 * languages, and for some enumerations the core, work with them as integers.
 */
#pragma once
// The enumerations that the native side and the QML views share. Each lives in a holder named
// after it with "_WRAPPER"; native code writes APP_STATE_WRAPPER::APP_STATE::LAUNCH, QML writes
// APP_STATE.LAUNCH. REGION_OF_ROOM, BRAND and SPEAKER_ID keep the core's numbering.

#include <QObject>

namespace qor3_qml_cpp {

struct APP_STATE_WRAPPER {
    // The macro leaves the access at private, so the "public:" after it is needed for native code
    // to reach the enumeration.
    Q_GADGET
public:
    enum class APP_STATE : int {
        APP_MODE_SELECTION = 0,
        LAUNCH = 1,
        QUICK_MEASURE = 2,
        RUN_QOR = 3,
        RESET_EQUALIZATION = 4,
        DEVELOPER = 5,
        FIRMWARE_UPDATE = 6,
        PAIRING_TOOL = 7,
        DATA_TERMINAL = 8,
        CLOSING = 9,
        INVALID = 10,
    };
    // Has to follow the enumeration's declaration. Without it the keys would be missing from the
    // meta-object and undefined in QML.
    Q_ENUM(APP_STATE)
};

// Numbered apart from the tool modes below: CONNECTING is 2 here and 1 there, so a number must not
// be carried from one state enumeration to another.
struct RUN_QOR_STATE_WRAPPER {
    Q_GADGET
public:
    enum class RUN_QOR_STATE : int {
        DISCOVERY = 0,
        RECONNECTING_TO = 1,
        CONNECTING = 2,
        CALCULATING = 3,
        OPENING_FILE = 4,
        UPLOAD = 5,
        CONFIGURATION = 6,
        MICROPHONE_SELECTION = 7,
        MEASUREMENT = 8,
        MEASUREMENT_REVIEW = 9,
        SPEAKER_PROFILES = 10,
        SPEAKER_ENABLES = 11,
        LEVELS = 12,
        TARGETS = 13,
        REVIEW = 14,
        PHASE_ADJUST = 15,
    };
    Q_ENUM(RUN_QOR_STATE)
};

// The tool modes start in discovery: START names the same step.
struct QUICK_MEASURE_STATE_WRAPPER {
    Q_GADGET
public:
    enum class QUICK_MEASURE_STATE : int {
        DISCOVERY = 0,
        CONNECTING = 1,
        MICROPHONE_SELECTION = 2,
        QUICK_MEASURE = 3,
        // A second name for 0, not a further state. A switch cannot have a case for both START and
        // DISCOVERY.
        START = DISCOVERY,
    };
    Q_ENUM(QUICK_MEASURE_STATE)
};

// Has no microphone step, so 2 is already the mode's own work, while 2 in QUICK_MEASURE_STATE is
// MICROPHONE_SELECTION.
struct RESET_EQUALIZATION_STATE_WRAPPER {
    Q_GADGET
public:
    enum class RESET_EQUALIZATION_STATE : int {
        DISCOVERY = 0,
        CONNECTING = 1,
        RESET_EQUALIZATION = 2,
        START = DISCOVERY,
    };
    Q_ENUM(RESET_EQUALIZATION_STATE)
};

// Follows the pattern of RESET_EQUALIZATION_STATE: 0 and 1 lead to the device, and 2 is the mode's
// own work.
struct FIRMWARE_UPDATE_STATE_WRAPPER {
    Q_GADGET
public:
    enum class FIRMWARE_UPDATE_STATE : int {
        DISCOVERY = 0,
        CONNECTING = 1,
        FIRMWARE_UPDATE = 2,
        START = DISCOVERY,
    };
    Q_ENUM(FIRMWARE_UPDATE_STATE)
};

// Shares 0 and 1 with the other tool modes; only the key of 2 differs.
struct PAIRING_TOOL_STATE_WRAPPER {
    Q_GADGET
public:
    enum class PAIRING_TOOL_STATE : int {
        DISCOVERY = 0,
        CONNECTING = 1,
        PAIRING_TOOL = 2,
        START = DISCOVERY,
    };
    Q_ENUM(PAIRING_TOOL_STATE)
};

// Shares 0 and 1 with the other tool modes, START again being 0.
struct DATA_TERMINAL_STATE_WRAPPER {
    Q_GADGET
public:
    enum class DATA_TERMINAL_STATE : int {
        DISCOVERY = 0,
        CONNECTING = 1,
        DATA_TERMINAL = 2,
        START = DISCOVERY,
    };
    Q_ENUM(DATA_TERMINAL_STATE)
};

// The kind of a settings row, which picks the row's view.
struct PI_TYPE_WRAPPER {
    Q_GADGET
public:
    // Related kinds are not neighbours, TEXT_BOX_RO being 1 and TEXT_BOX 4, so test for a kind by
    // its key and not by a range.
    enum class PI_TYPE : int {
        STATIC_TEXT = 0,
        TEXT_BOX_RO = 1,
        BOOL_TYPE = 2,
        PILL_TYPE = 3,
        TEXT_BOX = 4,
        SLIDER = 5,
        STRING_LIST_SELECTOR = 6,
        STRING_LIST_SLIDER = 7,
    };
    Q_ENUM(PI_TYPE)
};

// Compared with qor::region_of_room in qml_enums.cpp, so renumber both together. The usable values
// run from 0 to 4, with INVALID right behind them.
struct REGION_OF_ROOM_WRAPPER {
    Q_GADGET
public:
    enum class REGION_OF_ROOM : int {
        AUDIO_DEVICE = 0,
        FRONT = 1,
        CEILING = 2,
        BACK_LEFT = 3,
        BACK_RIGHT = 4,
        INVALID = 5,
    };
    Q_ENUM(REGION_OF_ROOM)
};

// ALL is 0, so a value-initialised BRAND stands for no particular brand.
struct BRAND_WRAPPER {
    Q_GADGET
public:
    enum class BRAND : int {
        ALL = 0,
        SELCOURT = 1,
        HOLMUND = 2,
        VERRIN = 3,
    };
    Q_ENUM(BRAND)
};

// A placement in the room drawing.
struct SPEAKER_ID_WRAPPER {
    Q_GADGET
public:
    // From 2 on, a left placement has an even number and its right partner the next odd one:
    // FRONT_LEFT is 4 and FRONT_RIGHT 5. Keep new pairs in that order, and enter them in the core
    // and in the checks of qml_enums.cpp too.
    enum class SPEAKER_ID : int {
        NONE = 0,
        CENTER = 1,
        SUBWOOFER_LEFT = 2,
        SUBWOOFER_RIGHT = 3,
        FRONT_LEFT = 4,
        FRONT_RIGHT = 5,
        SURROUND_LEFT = 6,
        SURROUND_RIGHT = 7,
        SURROUND_LEFT_SHIFTED = 8,
        SURROUND_RIGHT_SHIFTED = 9,
        BACK_LEFT = 10,
        BACK_RIGHT = 11,
        HEIGHT_FRONT_LEFT = 12,
        HEIGHT_FRONT_RIGHT = 13,
        HEIGHT_SURROUND_LEFT = 14,
        HEIGHT_SURROUND_RIGHT = 15,
        HEIGHT_SURROUND_LEFT_SHIFTED = 16,
        HEIGHT_SURROUND_RIGHT_SHIFTED = 17,
        HEIGHT_BACK_LEFT = 18,
        HEIGHT_BACK_RIGHT = 19,
        CEILING_FRONT_LEFT = 20,
        CEILING_FRONT_RIGHT = 21,
        CEILING_SURROUND_LEFT = 22,
        CEILING_SURROUND_RIGHT = 23,
        CEILING_BACK_LEFT = 24,
        CEILING_BACK_RIGHT = 25,
        WALL_FRONT_LEFT = 26,
        WALL_FRONT_RIGHT = 27,
        WALL_BACK_LEFT = 28,
        WALL_BACK_RIGHT = 29,
        FRONT_WIDE_LEFT = 30,
        FRONT_WIDE_RIGHT = 31,
        SUBWOOFER_BACK_LEFT = 32,
        SUBWOOFER_BACK_RIGHT = 33,
    };
    Q_ENUM(SPEAKER_ID)
};

// Unlike the three enumerations before it, this one is not compared with a core enumeration in
// qml_enums.cpp.
struct MICROPHONE_TYPE_WRAPPER {
    Q_GADGET
public:
    enum class MICROPHONE_TYPE : int {
        NONE = 0,
        UNIVERSAL = 1,
        FACTORY_CALIBRATED = 2,
    };
    Q_ENUM(MICROPHONE_TYPE)
};

// Registers the twelve holders under "com.back_end_uri" 1.0; creating one from QML fails with
// the reason "enum".
void declareQML_enums();

}  // namespace qor3_qml_cpp
