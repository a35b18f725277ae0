import QtQuick 2.15
import "../../components"
import "../../components/grid"
import "../../windows"

PlaceholderView {
    id: review
    file_name: "qor/summary/Review.qml"
    step_name: "REVIEW"
    current_screen: controller.review_screen
    GraphSettingsGrid {
        objectName: "settings_grid_view"
        anchors.fill: parent
        settingsModel: controller.review_screen ? controller.review_screen.settings : null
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
}
