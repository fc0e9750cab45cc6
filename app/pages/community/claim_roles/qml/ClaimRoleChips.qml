// The role chips of an option: icon in the role's colour and the name, at most 130 wide, 4 apart. With
// `removable`, on the desktop the icon turns into a red remove control under the pointer; on a phone the red
// remove control stands after the name at all times.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.ClaimRoles

Flow {
    id: chips
    property var roles: []
    property bool removable: false
    readonly property bool hoverRemoval: ClaimRoles.landscape()
    signal removeRequested(string roleId)
    spacing: 4

    Repeater {
        model: chips.roles
        delegate: Rectangle {
            id: chip
            required property var modelData
            readonly property bool trailingRemove: chips.removable && !chips.hoverRemoval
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
                        visible: !hover.containsMouse
                        codePoint: 0xF199
                        size: 14
                        color: chip.modelData.color
                    }
                    KvlTooltip {
                        anchors.fill: parent
                        message: Tr.crRemoveRole
                        visible: hover.containsMouse
                        KvlIcon {
                            anchors.centerIn: parent
                            codePoint: 0xF129
                            size: 14
                            color: Theme.tokens.colors.redPrimary
                        }
                    }
                    MouseArea {
                        id: hover
                        objectName: "removeRole_" + chip.modelData.name
                        anchors.fill: parent
                        enabled: chips.removable && chips.hoverRemoval
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: chips.removeRequested(chip.modelData.roleId)
                    }
                }
                Text {
                    width: Math.min(implicitWidth, 130 - 12 - 18 - (chip.trailingRemove ? 18 : 0))
                    anchors.verticalCenter: parent.verticalCenter
                    elide: Text.ElideRight
                    text: chip.modelData.name
                    font { family: Theme.controls.fontFamily; pixelSize: 12 }
                    color: Theme.tokens.colors.text01
                }
                KvlTooltip {
                    visible: chip.trailingRemove
                    width: 14; height: 14
                    anchors.verticalCenter: parent.verticalCenter
                    message: Tr.crRemoveRole
                    KvlIcon { anchors.centerIn: parent; codePoint: 0xF129; size: 14; color: Theme.tokens.colors.redPrimary }
                    MouseArea {
                        objectName: "removeRoleTrailing_" + chip.modelData.name
                        anchors { fill: parent; margins: -6 }
                        enabled: chip.trailingRemove
                        onClicked: chips.removeRequested(chip.modelData.roleId)
                    }
                }
            }
        }
    }
}
