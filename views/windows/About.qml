import QtQuick 2.15
import QtQuick.Controls 2.15
import "../../style"
import "../widgets"
import "../widgets/text"

// Opened by writing true to the flag; closing leaves the flag true, and the next write shows it
// again because the controller always announces the write.
WindowPopup {
    id: about
    objectName: "about_window"
    width: 565
    height: 400
    visible: back_end_singleton.window_controller.show_about_window

    FocusScope {
        anchors.fill: parent
        focus: true
        Keys.onEscapePressed: about.close()

        Item {
            id: title_row
            width: parent.width
            height: 60
            TextLight {
                objectName: "about_title"
                x: 10
                anchors.verticalCenter: parent.verticalCenter
                font.pixelSize: Style.dimen.largeFont
                text: qsTr("About QOR Talvane")
            }
            HorizontalDivider {
                anchors.bottom: parent.bottom
            }
        }

        TextLink {
            id: license_link
            objectName: "about_license_link"
            anchors.top: title_row.bottom
            anchors.topMargin: 10
            anchors.right: parent.right
            anchors.rightMargin: 10
            text: qsTr("Licensing information")
            function invoke() {
                back_end_singleton.window_controller.show_license_window = true;
            }
        }

        TextRegular {
            objectName: "about_text"
            anchors.top: title_row.bottom
            anchors.topMargin: 10
            anchors.bottom: close_button.top
            x: 10
            width: about.width - 20
            wrapMode: Text.WordWrap
            elide: Text.ElideNone
            textFormat: Text.RichText
            text: qsTr("Copyright © %1 Verrin Acoustics. All rights reserved.").arg("2019-2026") + "<br>"
                  + qsTr("Version: %1").arg(back_end_singleton.get_application_version()) + "<br>"
                  + qsTr("Library Version: %1").arg(back_end_singleton.get_library_version()) + "<br><br>"
                  + qsTr("QOR Talvane listens to your room through a calibrated measurement microphone and tunes your audio equipment to it: it sets the levels and delays of your speakers, chooses crossovers and fits equalisers that correct the reflections, resonances and standing waves of the room.")
                  + "<br>"
                  + qsTr("Thank you for choosing QOR Talvane.")
        }

        WindowPopupCloseButton {
            id: close_button
            objectName: "about_close"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 10
            close_target: about
            focus: true
        }
    }

    // Declared inside, so that it exists with the About window and shows above it; it shares
    // About's overlay, which its own attached Overlay cannot find before About is placed.
    License {
        parent: about.parent
    }
}
