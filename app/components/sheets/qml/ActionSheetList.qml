// The rows of an action sheet: a tap closes with the item's value, then runs its action; "Cancel" closes
// with none.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Column {
    id: sheet
    objectName: "actionSheetList"
    property var options: ({})
    readonly property var items: options.items || []
    width: 420

    Repeater {
        model: sheet.items
        delegate: Item {
            id: row
            required property var modelData
            required property int index
            objectName: "actionRow_" + index
            readonly property bool hasIcon: !!modelData.icon
            width: sheet.width
            height: 56
            KvlIcon {
                id: icon
                visible: row.hasIcon
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                codePoint: row.modelData.icon || 0
                size: 28
                color: Theme.tokens.colors.icon03
            }
            Text {
                objectName: "actionLabel"
                anchors.verticalCenter: parent.verticalCenter
                x: row.hasIcon ? icon.x + icon.width + 12 : 16
                width: row.width - x - 16
                horizontalAlignment: row.hasIcon ? Text.AlignLeft : Text.AlignHCenter
                text: row.modelData.label || ""
                textFormat: Text.PlainText
                font.pixelSize: row.hasIcon ? 14 : 16
                font.weight: row.hasIcon ? Font.DemiBold : Font.Normal
                color: row.modelData.dangerous ? Theme.tokens.colors.schemesError : Theme.tokens.colors.text01
            }
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    const item = row.modelData
                    DialogHost.popRoute(sheet, item.value)
                    if (typeof item.action === "function") item.action()
                }
            }
        }
    }
    Rectangle {
        visible: sheet.options.showCancel === true
        width: sheet.width
        height: 8
        color: Theme.tokens.colors.background01
    }
    Item {
        objectName: "actionCancel"
        visible: sheet.options.showCancel === true
        width: sheet.width
        height: 56
        Text {
            anchors.centerIn: parent
            text: Tr.cancel
            font.pixelSize: 16
            color: Theme.tokens.colors.text01
        }
        MouseArea { anchors.fill: parent; onClicked: DialogHost.popRoute(sheet) }
    }
}
