import QtQuick 2.15
import "../../components"

PlaceholderView {
    file_name: "qor/summary/Review.qml"
    step_name: "REVIEW"
    current_screen: controller.review_screen
}
