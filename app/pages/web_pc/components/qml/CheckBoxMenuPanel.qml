// The check-box menu's body: the items ({label, icon, iconColor, value}) with a checkbox each, ticked while
// their value is in `selection`, and "Complete", enabled while something is ticked.
pragma ComponentBehavior: Bound
import QtQuick
import Korvella.Design
import Korvella.WebPc.Components
import Korvella.L10n

Rectangle {
    id: panel
    objectName: "checkBoxMenu"
    property var items: []
    // Ordered: the values passed in, then each newly ticked one at the end.
    property var selection: []
    signal completed(var values)

    width: 240
    implicitWidth: 240
    implicitHeight: Math.max(320, Math.min(520, 4 + list.contentHeight + 44))
    height: implicitHeight
    radius: 12
    color: Theme.tokens.colors.fill04
    border.width: 1
    border.color: Theme.tokens.colors.line06

    function toggle(value) { selection = DropDownRules.toggled(selection, value) }

    ListView {
        id: list
        objectName: "checkBoxMenuList"
        x: 1
        y: 4
        width: parent.width - 2
        height: parent.height - 4 - 44
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: panel.items
        delegate: MaterialWidget {
            id: row
            required property int index
            required property var modelData
            readonly property bool ticked: DropDownRules.contains(panel.selection, modelData.value)
            objectName: "checkBoxMenuRow_" + index
            width: ListView.view.width
            height: label.implicitHeight + 16
            radius: 0
            hoverColor: Theme.tokens.colors.fill02
            onTap: () => panel.toggle(row.modelData.value)
            KvlIcon {
                x: 8
                anchors.verticalCenter: parent.verticalCenter
                codePoint: row.modelData.icon || 0
                size: 20
                color: row.modelData.iconColor || Theme.tokens.colors.icon03
            }
            Text {
                id: label
                x: 36
                y: 8
                width: parent.width - x - box.width - 12
                text: row.modelData.label || ""
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.family: Theme.controls.fontFamily
                font.pixelSize: 14
                color: Theme.tokens.colors.text02
            }
            AppCheckbox {
                id: box
                objectName: "checkBoxMenuTick"
                anchors.right: parent.right
                anchors.rightMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                value: row.ticked
                changeHandler: () => panel.toggle(row.modelData.value)
            }
        }
    }
    Rectangle {
        objectName: "checkBoxMenuBar"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 1
        x: 1
        width: parent.width - 2
        height: 44
        color: "transparent"
        Rectangle { width: parent.width; height: 1; color: Theme.tokens.colors.line06 }
        AppFilledButton {
            objectName: "checkBoxMenuComplete"
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            size: ButtonStyle.ButtonSize.Mini
            label: Tr.webPcComplete
            enabled: panel.selection.length > 0
            pressHandler: () => panel.completed(panel.selection.slice())
        }
    }
}
