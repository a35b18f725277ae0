import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Window 2.15
import "../../style"
import "../widgets"

// Shown on every start but the first, before the main window and before any translation is
// installed; closing it lets the start go on.
ApplicationWindow {
    id: release_notes
    objectName: "release_notes_window"
    title: qsTr("QOR Talvane - release notes")
    // No larger than the screen it opens on.
    width: Style.fittedWidth(Style.dimen.defaultWindowWidth, Screen, minimumWidth)
    height: Style.fittedHeight(Style.dimen.defaultWindowHeight, Screen, minimumHeight)
    minimumWidth: Style.dimen.minimumWindowWidth
    minimumHeight: Style.dimen.minimumWindowHeight
    visible: true

    FontLoader {
        id: regular_font
        source: "qrc:/fonts/Regular.otf"
    }

    Image {
        objectName: "release_notes_background"
        anchors.fill: parent
        source: "../../imgs/backgrounds/welcome.png"
        // Gone with the window, not kept for a later one.
        cache: false
        fillMode: Image.PreserveAspectCrop
        clip: true
    }

    Rectangle {
        objectName: "release_notes_panel"
        color: "#A0edeef1"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: close_button.top
        anchors.margins: 15

        ScrollView {
            id: scroll
            objectName: "release_notes_scroll"
            anchors.fill: parent
            anchors.margins: 5
            clip: true
            ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
            ScrollBar.vertical.policy: ScrollBar.AlwaysOn

            Text {
                objectName: "release_notes_text"
                width: scroll.width - 10
                wrapMode: Text.WordWrap
                font.family: regular_font.name
                font.pixelSize: Style.dimen.mediumFont
                color: Style.color.primaryText
                // The product's history is the same in every language.
                text: "Version 1.11.2:
- The language window of the first start lists every language in its own name.
- Closing the preferences window while a drop-down list is open keeps the choice.
- The licensing information window shows each component on one line.

Version 1.11.1:
- A measurement interrupted by a lost connection can be repeated from the same position.
- Upload progress no longer stops at 99 % on slow networks.

Version 1.11.0:
- Phase adjustment of the subwoofers after the review step.
- The supported-devices window lists the models of each brand.
- Faster calculation of the equalisers on machines with many cores.

Version 1.10.3:
- Documents saved with a speaker profile renamed to an empty name open again.
- The auto-saved document is offered once per start only.

Version 1.10.2:
- Calibration files downloaded for a microphone are kept for the next start.
- Corrected the delays of speakers further away than 15 m.

Version 1.10.1:
- The release notes open at the newest version.
- Fixed a rare crash when the microphone was unplugged during a sweep.

Version 1.10.0:
- Quick measurement mode: a live response of one speaker, with snapshots to compare.
- The data terminal sends raw commands to a connected device.
- Reports can be exported as PDF from the review step.

Version 1.9.2:
- Discovery finds devices on networks with several interfaces.
- The level check waits for a quiet room before each sweep.

Version 1.9.1:
- Targets keep their room curve when the crossover changes.
- Minor fixes to the German and French texts.

Version 1.9.0:
- Professional mode: levels, crossovers, correction limits and speaker profiles are editable.
- Up to four speaker profiles per document.

Version 1.8.1:
- Devices that ask for a passcode can be connected again after a wrong entry.
- The firmware check no longer repeats after a declined update.

Version 1.8.0:
- Firmware updates for the current receiver family.
- Pairing tool for the wireless speakers.

Version 1.7.0:
- Reset equalisation removes every correction from a device.
- Chinese, Italian and Japanese translations.

Version 1.6.1:
- Measurements at high sample rates use the full bandwidth of the microphone.
- Corrected the smoothing of the review charts.

Version 1.6.0:
- Support for the stereo amplifier family and the multi-zone amplifiers.
- Charts zoom with the mouse wheel.

Version 1.5.0:
- Support for the powered subwoofers over USB.
- Bass management for systems with several subwoofers.

Version 1.4.0:
- Auto-save: the work of a session survives an unexpected end.
- Recently used documents on the start screen.

Version 1.3.0:
- Spanish, German and French translations.
- Target curves with adjustable bass and treble tilt.

Version 1.2.0:
- Measurements at up to eight listening positions.
- The room view shows the position being measured.

Version 1.1.0:
- Demo mode with simulated devices.
- Speaker distances in metric or imperial units.

Version 1.0.0.8849:
- First release: discovery, measurement, calculation and upload of room corrections for the receiver family."
            }
        }
    }

    Shortcut {
        sequence: "Escape"
        onActivated: close_button.activate()
    }

    WindowPopupCloseButton {
        id: close_button
        objectName: "release_notes_close"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10
        close_target: release_notes
        focus: true
    }
}
