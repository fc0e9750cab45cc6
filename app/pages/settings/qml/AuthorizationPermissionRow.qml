// "Permissions" with its indicator; expanded, one line per permission below it.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n

Column {
    id: row
    property var labels: []
    property bool expanded: false
    property real sideInset: 16
    signal toggled()
    width: parent ? parent.width : 0

    ListItem {
        width: parent.width
        title: Tr.authPermissions
        trailingReserve: indicator.width
        tapHandler: () => row.toggled()
        KvlIcon {
            id: indicator
            objectName: "authPermissionIndicator"
            x: parent.width - parent.spacer - width
            anchors.verticalCenter: parent.verticalCenter
            codePoint: row.expanded ? 0xF25D : 0xF28F
            size: 16
            color: Theme.tokens.colors.icon03
        }
    }
    Item {
        visible: row.expanded
        width: parent.width
        height: visible ? block.height + 4 : 0
        Rectangle {
            id: block
            objectName: "authPermissionBlock"
            x: row.sideInset
            width: parent.width - 2 * row.sideInset
            height: lines.height + 8
            radius: 8
            color: Theme.tokens.colors.background02
            Column {
                id: lines
                x: 12; y: 4
                width: parent.width - 24
                Repeater {
                    model: row.labels
                    delegate: Row {
                        required property string modelData
                        height: 36
                        spacing: 6
                        KvlIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            codePoint: 0xF21F
                            size: 20
                            color: Theme.tokens.colors.icon02
                        }
                        Text {
                            objectName: "authPermission"
                            anchors.verticalCenter: parent.verticalCenter
                            text: parent.modelData
                            textFormat: Text.PlainText
                            font.family: Theme.controls.fontFamily
                            font.pixelSize: 12
                            color: Theme.tokens.colors.text02
                        }
                    }
                }
            }
        }
    }
}
