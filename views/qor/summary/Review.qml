import QtQuick 2.15
import "../../../style"
import "../../components/grid"
import "../../components/headers"
import "../../widgets"
import "../../widgets/text"
import "../../windows"

// The wizard's last step: what to do next in a column at the left (upload, curve viewer, PDF
// report, phase adjustment), the corrected speakers' charts at the right and their legend below.
FocusScope {
    id: review
    objectName: "review_view"
    readonly property string file_name: "qor/summary/Review.qml"
    readonly property var current_screen: controller.review_screen
    readonly property Item main_button: continue_button

    Header {
        id: header
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        title: qsTr("Review")
    }

    Rectangle {
        id: column
        objectName: "review_column"
        anchors.top: header.bottom
        anchors.bottom: footer.top
        anchors.left: parent.left
        // Narrower in a small window, so that one chart card (the grid's cell, its padding on
        // both sides and the scroll bar) still fits beside it.
        readonly property real grid_width: 650 * back_end_singleton.grid_zoom / 100 + 2 * 30 + 15
        width: Math.max(260, Math.min(400, review.width - grid_width))
        color: Style.color.secondaryBackground

        Column {
            anchors.fill: parent
            anchors.leftMargin: 35
            anchors.topMargin: 35
            anchors.rightMargin: 20
            spacing: 10

            TextLight {
                objectName: "review_heading"
                width: parent.width
                // The column is narrower in a small window.
                wrapMode: Text.WordWrap
                font.pixelSize: Style.dimen.xLargeFont
                text: qsTr("Summary & Upload")
            }
            TextRegular {
                objectName: "review_text"
                width: parent.width
                wrapMode: Text.WordWrap
                elide: Text.ElideNone
                text: qsTr("Thank you for using Verrin Room Correction (QOR). If your measurements are complete, you may upload results to your device. Furthermore, you can view your measurement and correction curves or save a PDF of your measurement and correction curves to easily reference at a later time.")
            }
            PrimaryButton {
                id: continue_button
                objectName: "review_continue"
                width: parent.width
                focus: true
                model: review.current_screen ? review.current_screen.continue_button : null
            }
            PrimaryButton {
                objectName: "review_curve_viewer"
                width: parent.width
                model: review.current_screen ? review.current_screen.curve_viewer_button : null
            }
            PrimaryButton {
                objectName: "review_export_pdf"
                width: parent.width
                model: review.current_screen ? review.current_screen.export_to_pdf_button : null
            }
            PrimaryButton {
                objectName: "review_phase_adjust"
                width: parent.width
                model: review.current_screen ? review.current_screen.phase_adjust_button : null
            }
        }
    }

    SettingsGrid {
        objectName: "settings_grid_view"
        anchors.top: header.bottom
        anchors.bottom: footer.top
        anchors.left: column.right
        anchors.right: parent.right
        settingsModel: review.current_screen ? review.current_screen.settings : null
    }

    Rectangle {
        id: footer
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: Style.dimen.footerHeight
        color: Style.color.background
        HorizontalDivider {
            anchors.top: parent.top
        }
        GraphLegend {
            objectName: "review_legend"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: undefined
            legend_model: review.current_screen ? review.current_screen.legend : null
            background_color: footer.color
        }
    }

    // A fresh window, and a fresh chart view, for every opening.
    Loader {
        objectName: "curve_viewer_loader"
        active: back_end_singleton.window_controller.window_curve_viewer.shown
        sourceComponent: Component {
            CurveViewer {
                width: review.width * 0.85
                height: review.height * 0.85
            }
        }
    }
    // The review step's report export.
    ExportPDF {
    }
}
