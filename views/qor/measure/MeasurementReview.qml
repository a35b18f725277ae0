import QtQuick 2.15
import "../../components"

PlaceholderView {
    file_name: "qor/measure/MeasurementReview.qml"
    step_name: "MEASUREMENT_REVIEW"
    current_screen: controller.measurement_review_screen
}
