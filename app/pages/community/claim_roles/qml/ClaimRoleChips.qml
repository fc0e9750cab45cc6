// The role chips of an option: icon in the role's colour and the name, at most 130 wide, 4 apart. With
// `removable` the icon turns into a red remove control under the pointer.
import QtQuick
import Korvella.Design
import Korvella.L10n

Flow {
    id: chips
    property var roles: []
    property bool removable: false
    signal removeRequested(string roleId)
    spacing: 4

    Repeater {
        model: chips.roles
        delegate: Rectangle {
            id: chip
            required property var modelData
            objectName: "roleChip_" + modelData.name
            width: Math.min(130, row.implicitWidth + 12)
            height: 24
            radius: 4
            color: "transparent"
            border.width: 1
            border.color: Theme.tokens.colors.line01
            Row {
                id: row
                x: 6
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                Item {
                    width: 14; height: 14
                    anchors.verticalCenter: parent.verticalCenter
                    KvlIcon {
                        anchors.centerIn: parent
                        visible: !remove.containsMouse
                        codePoint: 0xF199
                        size: 14
                        color: chip.modelData.color
                    }
                    KvlIcon {
                        anchors.centerIn: parent
                        visible: remove.containsMouse
                        codePoint: 0xF129
                        size: 14
                        color: Theme.tokens.colors.redPrimary
                    }
                    MouseArea {
                        id: remove
                        objectName: "removeRole_" + chip.modelData.name
                        anchors.fill: parent
                        enabled: chips.removable
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: chips.removeRequested(chip.modelData.roleId)
                    }
                }
                Text {
                    width: Math.min(implicitWidth, 130 - 12 - 18)
                    anchors.verticalCenter: parent.verticalCenter
                    elide: Text.ElideRight
                    text: chip.modelData.name
                    font { family: Theme.controls.fontFamily; pixelSize: 12 }
                    color: Theme.tokens.colors.text01
                }
            }
        }
    }
}
