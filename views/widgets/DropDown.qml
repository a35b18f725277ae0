import QtQuick 2.15
import QtQuick.Controls 2.15
import "../../style"
import "text"

// A drop-down over any object with values, index and enabled (a string-list selector row). The
// object owns the index: each side is written only when it differs, so nothing echoes.
ComboBox {
    id: drop_down
    property var comboBoxModelData
    readonly property int model_index: comboBoxModelData ? comboBoxModelData.index : -1
    readonly property bool highlighted: activeFocus || hovered

    model: comboBoxModelData ? comboBoxModelData.values : []
    enabled: comboBoxModelData ? comboBoxModelData.enabled : false
    wheelEnabled: true
    hoverEnabled: true
    implicitWidth: 200
    implicitHeight: 40

    onModel_indexChanged: if (currentIndex !== model_index) currentIndex = model_index
    onModelChanged: if (currentIndex !== model_index) currentIndex = model_index
    Component.onCompleted: currentIndex = model_index
    onCurrentIndexChanged: {
        if (comboBoxModelData && comboBoxModelData.index !== currentIndex) {
            comboBoxModelData.index = currentIndex;
        }
    }

    background: Rectangle {
        radius: 3
        color: Style.color.secondaryBackground
    }
    contentItem: TextRegular {
        leftPadding: 15
        rightPadding: drop_down.indicator.width + 10
        verticalAlignment: Text.AlignVCenter
        text: drop_down.displayText
        color: !drop_down.enabled ? "grey"
                                  : (drop_down.highlighted ? Style.color.highlight_hovered : Style.color.primaryText)
    }
    indicator: Chevron {
        x: drop_down.width - width - 10
        y: (drop_down.height - height) / 2
        width: drop_down.height / 2
        height: drop_down.height / 2
        scale: drop_down.highlighted ? 1.0 : 0.8
        color: drop_down.enabled ? Style.color.highlight_hovered
                                 : (drop_down.highlighted ? Style.color.active_disabled : Style.color.disabled)
    }
    delegate: ItemDelegate {
        width: drop_down.popup.width - 2
        highlighted: drop_down.highlightedIndex === index
        contentItem: TextRegular {
            text: modelData
            color: highlighted ? Style.color.highlight_hovered : Style.color.primaryText
            verticalAlignment: Text.AlignVCenter
        }
    }
    popup: Popup {
        objectName: "drop_down_popup"
        y: drop_down.height
        width: Math.max(150, drop_down.width)
        implicitHeight: Math.min(list.contentHeight + 2, 400)
        padding: 1
        background: Rectangle {
            color: Style.color.tertiaryBackground
            border.width: 1
            border.color: Style.color.primaryText
            radius: 2
        }
        contentItem: ListView {
            id: list
            objectName: "drop_down_list"
            clip: true
            implicitHeight: contentHeight
            model: drop_down.popup.visible ? drop_down.delegateModel : null
            currentIndex: drop_down.highlightedIndex
            ScrollBar.vertical: Scroller {
                objectName: "drop_down_scroll_bar"
                width: 13
                policy: list.contentHeight > list.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
            }
        }
    }
}
