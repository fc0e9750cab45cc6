// The page switch of the desktop sign-in pages: the content at the transition's frame for `progress` (0..1).
import QtQuick
import Korvella.WebPc.Components

Item {
    id: root
    property real progress: 1
    default property alias content: body.data
    readonly property var frame: RouteTransition.frame(progress)
    Item {
        id: body
        anchors.fill: parent
        opacity: root.frame.opacity
        transform: [
            Scale {
                origin.x: root.width / 2
                origin.y: root.height / 2
                xScale: root.frame.scale
                yScale: root.frame.scale
            },
            Translate { y: root.frame.slide * root.height }
        ]
    }
}
