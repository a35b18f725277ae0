import QtQuick 2.15
import "../../components"
import "../../components/grid"
import "../../windows"

PlaceholderView {
    file_name: "qor/summary/Review.qml"
    step_name: "REVIEW"
    current_screen: controller.review_screen
    GraphSettingsGrid {
        objectName: "settings_grid_view"
        anchors.fill: parent
        settingsModel: controller.review_screen ? controller.review_screen.settings : null
    }
    // The review step's report export.
    ExportPDF {
    }
}
