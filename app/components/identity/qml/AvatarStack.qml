// Overlapping avatars of up to eight users, the eighth slot a "more" sign when there are more.
import QtQuick
import Korvella.Design
import Korvella.Components

Flow {
    id: root
    property var userIds: []
    property real avatarSize: 20
    property real overlap: 8
    readonly property var slots: Identity.stackSlots(userIds.length)
    layoutDirection: Qt.LeftToRight
    LayoutMirroring.enabled: false
    spacing: -overlap

    Repeater {
        model: root.slots.avatars
        Rectangle {
            required property int index
            objectName: "stackAvatar"
            width: root.avatarSize
            height: root.avatarSize
            radius: width / 2
            color: "transparent"
            border.width: root.slots.ring ? 0.5 : 0
            border.color: Theme.tokens.colors.border01
            RealtimeAvatar {
                z: -1
                userId: root.userIds[index]
                size: root.avatarSize
                showUserInfoOnTap: false
                showNftTag: false
            }
        }
    }
    Rectangle {
        objectName: "stackMore"
        visible: root.slots.more
        width: root.avatarSize
        height: root.avatarSize
        radius: width / 2
        color: Theme.tokens.colors.background03
        border.width: root.slots.ring ? 0.5 : 0
        border.color: Theme.tokens.colors.border01
        KvlIcon {
            anchors.centerIn: parent
            codePoint: 0xF182
            size: 16
            color: Theme.tokens.colors.icon01
        }
    }
}
