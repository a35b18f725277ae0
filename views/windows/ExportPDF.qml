import QtQuick 2.15
import Qt.labs.platform 1.1 as Platform
import "../widgets"
import "../widgets/text"
import "../components/headers"
import "../components/list"
import "../../style"

// The export of the open document as a PDF report: the report's sections, Cancel, and the
// export button, which asks for the file. While the report is written the window shows that it
// is busy; it closes by itself when the report is done.
WindowPopup {
    id: export_pdf
    objectName: "export_pdf_window"
    property var window_model: back_end_singleton.window_controller.window_export_pdf

    width: 720
    height: 470
    padding: 0
    visible: window_model.shown
    onVisibleChanged: {
        if (!visible) {
            window_model.hide();
        }
    }
    onOpened: cancel.forceActiveFocus()

    FocusScope {
        anchors.fill: parent
        focus: true
        Keys.onEscapePressed: export_pdf.close()

        HeaderWindow {
            id: header
            objectName: "export_pdf_header"
            title_text: qsTr("Export to PDF")
            help_window: export_pdf.window_model
        }

        ListViewDynamic {
            id: switches
            objectName: "export_pdf_switches"
            anchors.top: header.bottom
            anchors.bottom: divider.top
            width: parent.width
            enabled: !export_pdf.window_model.busy
            background_color: Style.color.background
            model: export_pdf.window_model.pdf_settings
        }

        HorizontalDivider {
            id: divider
            anchors.bottom: footer.top
        }

        Item {
            id: footer
            anchors.bottom: parent.bottom
            width: parent.width
            height: export_button.height + 20
            PrimaryButton {
                id: export_button
                objectName: "export_pdf_export"
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 10
                width: 260
                model: export_pdf.window_model.export_button
                enabled: model.enabled && !export_pdf.window_model.busy
                on_activate: function () {
                    save_dialog.open();
                }
            }
            PrimaryButton {
                id: cancel
                objectName: "export_pdf_cancel"
                anchors.right: export_button.left
                anchors.bottom: parent.bottom
                anchors.margins: 10
                width: export_button.width - 20
                model: export_pdf.window_model.cancel_button
                enabled: model.enabled && !export_pdf.window_model.busy
                on_activate: function () {
                    export_pdf.window_model.hide();
                }
            }
        }

        Rectangle {
            objectName: "export_pdf_busy"
            anchors.centerIn: parent
            visible: export_pdf.window_model.busy
            radius: 10
            color: Style.color.secondaryBackground
            width: busy_row.width + 30
            height: busy_indicator.height + 20
            Row {
                id: busy_row
                anchors.centerIn: parent
                spacing: 10
                TextRegular {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Please wait while exporting PDF")
                }
                LoadingIndicator {
                    id: busy_indicator
                    color: Style.color.highlight_hovered
                }
            }
        }
    }

    Platform.FileDialog {
        id: save_dialog
        objectName: "export_pdf_dialog"
        title: qsTr("Please choose an export location")
        fileMode: Platform.FileDialog.SaveFile
        folder: export_pdf.window_model.last_used_file_path
        defaultSuffix: "pdf"
        nameFilters: [qsTr("PDF files %1").arg("(*.pdf)")]
        onAccepted: {
            export_pdf.window_model.export_to_pdf(file);
            export_pdf.window_model.last_used_file_path = folder;
        }
    }
}
