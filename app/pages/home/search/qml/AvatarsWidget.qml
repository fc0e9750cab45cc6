// One avatar, or the first two overlapping in a rounded box; nothing without any.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: root
    objectName: "circleAvatars"
    property var avatars: []
    property real size: 36
    readonly property int shown: Math.min(avatars.length, 2)
    width: shown > 0 ? size : 0
    height: width

    Avatar {
        visible: root.shown === 1
        size: root.size
        url: root.shown === 1 ? root.avatars[0] : ""
    }
    Rectangle {
        visible: root.shown === 2
        anchors.fill: parent
        radius: 16
        color: Theme.tokens.colors.fill01
        Repeater {
            model: root.shown === 2 ? [root.avatars[1], root.avatars[0]] : []
            Rectangle {
                required property int index
                required property string modelData
                objectName: "circleAvatar"
                width: 23 + 3
                height: width
                radius: width / 2
                color: Theme.tokens.colors.fill01
                x: index === 0 ? root.size - width - 1.5 : 1.5
                y: index === 0 ? 1.5 : root.size - height - 1.5
                Avatar { x: 1.5; y: 1.5; size: 23; url: parent.modelData }
            }
        }
    }
}
