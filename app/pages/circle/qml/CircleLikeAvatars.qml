// The first five likers' avatars in a row, neighbours overlapping by 8 px.
import QtQuick
import Korvella.Design
import Korvella.Circle
import Korvella.Components

Item {
    id: avatars
    property var userIds: []
    property real size: 32
    readonly property var layout: CircleWidgets.likeAvatars(userIds.length, size)
    implicitWidth: layout.width
    implicitHeight: size
    Repeater {
        model: avatars.layout.shown
        RealtimeAvatar {
            required property int index
            objectName: "like_" + avatars.userIds[index]
            x: index * avatars.layout.step
            userId: avatars.userIds[index]
            size: avatars.size
            showUserInfoOnTap: false
            borderWidth: 1
        }
    }
}
