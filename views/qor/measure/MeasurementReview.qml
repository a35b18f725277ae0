import QtQuick 2.15
import "../../components"
import "../../components/grid"

PlaceholderView {
    file_name: "qor/measure/MeasurementReview.qml"
    step_name: "MEASUREMENT_REVIEW"
    current_screen: controller.measurement_review_screen
    GraphSettingsGrid {
        objectName: "settings_grid_view"
        anchors.fill: parent
        settingsModel: controller.measurement_review_screen ? controller.measurement_review_screen.settings : null
    }
}
