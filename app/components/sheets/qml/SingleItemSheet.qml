// The options of a single-choice sheet. A tap selects; without `trailing` it also closes with the value.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: sheet
    objectName: "singleItemSheet"
    property var options: ({})
    readonly property var items: options.items || []
    implicitWidth: DialogHost.mobileBrowser ? 0 : 300
    implicitHeight: items.length === 0 ? 400 : list.implicitHeight

    Item {
        objectName: "choiceEmpty"
        visible: sheet.items.length === 0
        width: parent.width
        height: 400
        // The themed "Alone_Channel" picture goes here once the artwork is in the design package.
    }
    Column {
        id: list
        width: parent.width
        Repeater {
            model: sheet.items
            delegate: Rectangle {
                id: row
                required property var modelData
                required property int index
                objectName: "choiceOption_" + index
                readonly property bool chosen: ChoiceSheets.selectValue === modelData.value
                width: list.width
                height: 48
                color: "transparent"
                Text {
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 56
                    text: row.modelData.title || ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: row.modelData.subtitle ? 2 : 4
                    font.pixelSize: 16
                    color: Theme.tokens.colors.text01
                }
                KvlIcon {
                    objectName: "choiceCheck"
                    visible: row.chosen
                    anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                    codePoint: 0xF21F
                    size: 16
                    color: Theme.tokens.colors.schemesPrimary
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        ChoiceSheets.select(row.modelData.value)
                        if (!sheet.options.trailing) DialogHost.popRoute(sheet, row.modelData.value)
                    }
                }
            }
        }
    }
}
