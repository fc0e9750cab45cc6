// Who shares, on the screen-share button: their avatar overhangs the button's top edge by 2, `rightOffset` in
// from its right edge. Nothing without a sharer.
import QtQuick
import Korvella.Components

Item {
    id: badge
    property string userId
    property real rightOffset: -2
    // Made only while someone shares, over the badge's content (which sets the badge's size): most bars never
    // show one, and a loader of its own stood in every bar.
    property Item avatar: null
    onUserIdChanged: {
        if (userId !== "" && !avatar) {
            avatar = avatarMaker.createObject(badge)
        } else if (userId === "" && avatar) {
            avatar.destroy()
            avatar = null
        }
    }
    Component {
        id: avatarMaker
        Rectangle {
            objectName: "sharerAvatar"
            z: 1
            y: -2
            x: badge.width - badge.rightOffset - 26
            width: 26
            height: 26
            radius: 13
            color: "white"
            RealtimeAvatar { anchors.centerIn: parent; userId: badge.userId; size: 22; showUserInfoOnTap: false }
        }
    }
}
