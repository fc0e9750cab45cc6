// Who may see a question: "all" or "onlyMe", each an icon, a title over a muted subtitle, and a tick on the
// current one. A tap closes the sheet with the row's value, the current one too.
import QtQuick
import Korvella.Design
import Korvella.Components

Column {
    id: sheet
    objectName: "postVisibleDialog"
    // [{value, title, subtitle}] and the current value.
    property var items: []
    property string current: "all"
    readonly property var colors: Theme.tokens.colors
    width: 420

    Repeater {
        model: sheet.items
        delegate: Column {
            id: row
            required property var modelData
            objectName: "postVisible_" + modelData.value
            width: sheet.width
            Item {
                width: row.width
                height: 56
                KvlIcon {
                    id: icon
                    objectName: "postVisibleIcon"
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    codePoint: row.modelData.value === "all" ? 0xF18D : 0xF145
                    size: 24
                    color: sheet.colors.icon02
                }
                Column {
                    anchors { left: icon.right; leftMargin: 12; right: tick.left; rightMargin: 12
                              verticalCenter: parent.verticalCenter }
                    spacing: 2
                    Text {
                        width: parent.width
                        text: row.modelData.title
                        elide: Text.ElideRight
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: 15
                        font.weight: Font.Medium
                        color: sheet.colors.text01
                    }
                    Text {
                        objectName: "postVisibleSubtitle"
                        width: parent.width
                        text: row.modelData.subtitle
                        elide: Text.ElideRight
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: 12
                        color: sheet.colors.text04
                    }
                }
                KvlIcon {
                    id: tick
                    objectName: "postVisibleTick"
                    anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                    visible: row.modelData.value === sheet.current
                    codePoint: 0xF21F
                    size: 20
                    color: sheet.colors.primary02
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: DialogHost.popRoute(sheet, row.modelData.value)
                }
            }
            Rectangle { width: row.width; height: 1; color: sheet.colors.border01 }
        }
    }
    Item { width: 1; height: 140 - 2 * 57 }
}
