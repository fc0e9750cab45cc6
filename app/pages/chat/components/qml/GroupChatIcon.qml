// A group chat's round picture: the uploaded one, else a mosaic of up to four member avatars.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.Chat.Components

Item {
    id: root
    objectName: "groupChatIcon"
    property string icon
    property var avatarMembers: []
    property real size: 32
    readonly property var layout: ChatViews.groupChatIconLayout(size, icon, avatarMembers || [])
    readonly property var colors: Theme.tokens.colors
    implicitWidth: size
    implicitHeight: layout.kind === "picture" ? size + 4 : size

    Avatar {
        objectName: "groupPicture"
        visible: root.layout.kind === "picture"
        y: 2
        url: visible ? root.icon : ""
        size: root.size
        radius: root.size / 2
    }

    Rectangle {
        objectName: "groupCircle"
        visible: root.layout.kind !== "picture"
        width: root.size
        height: root.size
        radius: root.size / 2
        color: root.layout.kind === "single" ? root.colors.orangePrimary : root.colors.fill02
        KvlIcon {
            objectName: "groupSymbol"
            visible: root.layout.kind === "single"
            anchors.centerIn: parent
            codePoint: 0xF2CC
            size: root.size * 0.6
            color: root.colors.icon05
        }
        Repeater {
            model: root.layout.kind === "mosaic" ? root.layout.avatars : []
            delegate: RealtimeAvatar {
                id: member
                required property var modelData
                required property int index
                objectName: "groupAvatar_" + index
                x: modelData.left
                y: modelData.top
                userId: modelData.userId
                size: modelData.diameter
                showUserInfoOnTap: false
                showNftTag: false
                borderWidth: modelData.ringed ? 2 : 0
                backgroundColor: root.colors.fill02
                // A member without a picture shows the first letter of their name, not an empty circle; a
                // member loaded later gets it then.
                Text {
                    objectName: "groupAvatarInitial"
                    visible: member.live.url === "" && text !== ""
                    anchors.centerIn: parent
                    text: member.live.initial
                    font.pixelSize: Math.max(8, Math.round(member.size * 0.45))
                    font.weight: Font.DemiBold
                    color: root.colors.text02
                }
            }
        }
    }
}
