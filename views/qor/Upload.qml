import QtQuick 2.15
import "../../style"
import "../widgets"
import "../widgets/text"

// The upload: which device the corrections go to, how far the upload is, the device with its
// turning ring, what went wrong, and Cancel.
FocusScope {
    id: view
    objectName: "upload_view"
    readonly property string file_name: "qor/Upload.qml"
    readonly property var current_screen: controller.upload_screen
    readonly property var device: controller.device
    readonly property bool busy: current_screen ? current_screen.busy : false
    // The step's one button.
    readonly property Item main_button: cancel_button
    // The prompt stands over the top of the window: while one is shown, the title and the
    // result line sit under the device picture, where it leaves them readable.
    readonly property bool prompt_shown: back_end_singleton.prompt ? back_end_singleton.prompt.active : false

    TextBold {
        id: title
        objectName: "upload_title"
        anchors.top: view.prompt_shown ? device_picture.bottom : parent.top
        anchors.topMargin: view.prompt_shown ? 20 : 40
        anchors.horizontalCenter: parent.horizontalCenter
        font.pixelSize: Style.dimen.largeFont
        text: (view.busy ? qsTr("Uploading to") : qsTr("Uploaded to")) + " "
              + (view.device ? view.device.friendly_name : "")
    }

    TextRegular {
        id: progress
        objectName: "upload_progress"
        anchors.top: title.bottom
        anchors.topMargin: 10
        anchors.horizontalCenter: parent.horizontalCenter
        color: Style.color.secondaryText
        font.pixelSize: Style.dimen.smallFont
        text: (view.device ? view.device.brand_and_model : "") + ": "
              + (view.busy ? qsTr("%1% Completed").arg(view.current_screen.percent_text) : qsTr("Upload Complete"))
    }

    Device {
        id: device_picture
        objectName: "upload_device"
        device: view.device
        show_loading: view.busy
        width: view.height * 0.45
        x: (view.width - width) / 2
        y: (view.height - height) / 2
    }

    TextRegular {
        objectName: "upload_error"
        anchors.top: view.prompt_shown ? progress.bottom : device_picture.bottom
        anchors.topMargin: view.prompt_shown ? 20 : 40
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 30
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        color: Style.color.errorText
        text: view.current_screen ? view.current_screen.error_message : ""
    }

    PrimaryButton {
        id: cancel_button
        objectName: "upload_cancel"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10
        focus: true
        model: view.current_screen ? view.current_screen.cancel_button : null
    }
}
