import QtQuick 2.15
import "../grid"

// The settings rows of a list model, each shown by the view of its kind.
CustomGridView {
    id: list
    property int number_of_columns: 1

    grid_padding: 0
    grid_spacing: 0
    grid_columns: number_of_columns
    cell_width: width / number_of_columns
    component_path: Qt.resolvedUrl("DynamicRow.qml")
}
