import QtQuick 2.15
import com.back_end_uri 1.0
import "../../../style"

// The professional mode's step bar: the main steps and, under them, the rows of the step shown.
Rectangle {
    id: advanced
    objectName: "header_advanced"
    property var help_target: null
    readonly property var model: back_end_singleton.header

    color: Style.color.tertiaryBackground
    height: rows.height

    Column {
        id: rows
        width: parent.width
        HeaderMain {
            focus: true
            model: advanced.model
            help_target: advanced.help_target
        }
        HeaderRowArrows {
            objectName: "header_measure_row"
            elements: advanced.model ? advanced.model.measure_header : []
        }
        HeaderRowArrows {
            objectName: "header_customization_row"
            elements: advanced.model ? advanced.model.customization_header : []
        }
        HeaderRowPill {
            objectName: "header_profile_row"
            elements: advanced.model ? advanced.model.profile_header : []
            instruction: back_end_singleton.run_qor_state === RUN_QOR_STATE.REVIEW
                         ? qsTr("Select a profile to review:") : qsTr("Select Profile to Adjust:")
        }
        HeaderRowPill {
            objectName: "header_measurement_row"
            elements: advanced.model ? advanced.model.measurement_header : []
            instruction: qsTr("Select a Measurement:")
        }
    }
}
