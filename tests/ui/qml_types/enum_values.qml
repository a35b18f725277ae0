import QtQml 2.15
import com.back_end_uri 1.0

QtObject {
    property int launch: APP_STATE.LAUNCH
    property int configuration: RUN_QOR_STATE.CONFIGURATION
    property var starts_at_discovery: [
        QUICK_MEASURE_STATE.START === QUICK_MEASURE_STATE.DISCOVERY,
        RESET_EQUALIZATION_STATE.START === RESET_EQUALIZATION_STATE.DISCOVERY,
        FIRMWARE_UPDATE_STATE.START === FIRMWARE_UPDATE_STATE.DISCOVERY,
        PAIRING_TOOL_STATE.START === PAIRING_TOOL_STATE.DISCOVERY,
        DATA_TERMINAL_STATE.START === DATA_TERMINAL_STATE.DISCOVERY
    ]
    property int quick_measure: QUICK_MEASURE_STATE.QUICK_MEASURE
    property int string_list_slider: PI_TYPE.STRING_LIST_SLIDER
    property int back_right_region: REGION_OF_ROOM.BACK_RIGHT
    property int verrin: BRAND.VERRIN
    property int subwoofer_back_right: SPEAKER_ID.SUBWOOFER_BACK_RIGHT
    property int factory_calibrated: MICROPHONE_TYPE.FACTORY_CALIBRATED
}
