// The options of a multi-choice sheet: one checkbox card per option, 8 apart.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: sheet
    objectName: "multiItemSheet"
    property var options: ({})
    readonly property var items: options.items || []
    implicitWidth: 300
    implicitHeight: list.implicitHeight + 26

    Column {
        id: list
        width: parent.width
        spacing: 8
        Repeater {
            model: sheet.items
            delegate: Rectangle {
                id: card
                required property var modelData
                required property int index
                objectName: "multiOption_" + index
                readonly property bool checked: ChoiceSheets.selectValues.indexOf(modelData.value) >= 0
                x: 16
                width: list.width - 32
                height: 56
                radius: 12
                color: Theme.tokens.colors.fill04
                Column {
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 60
                    Text {
                        text: card.modelData.title || ""
                        textFormat: Text.PlainText
                        font.pixelSize: 16; font.weight: Font.DemiBold
                        color: Theme.tokens.colors.text01
                    }
                    Text {
                        visible: !!card.modelData.subtitle
                        text: card.modelData.subtitle || ""
                        textFormat: Text.PlainText
                        font.pixelSize: 12; font.weight: Font.Medium
                        color: Theme.tokens.colors.text04
                    }
                }
                AppCheckbox {
                    objectName: "multiCheck"
                    anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }
                    value: card.checked
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        ChoiceSheets.check(card.modelData.value, !card.checked)
                        if (typeof sheet.options.onChangeListener === "function")
                            sheet.options.onChangeListener(ChoiceSheets.selectValues)
                    }
                }
            }
        }
    }
}
