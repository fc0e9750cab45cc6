// The plain circular spinner with round caps; its outer edge, stroke included, fits `size`.
import QtQuick
import Korvella.Design

Item {
    id: root
    property real size: 24
    property real strokeWidth: 2
    property color color: Theme.tokens.colors.primary03

    implicitWidth: size - strokeWidth
    implicitHeight: size - strokeWidth

    // Made while shown only: a hidden spinner (a list's loading rows wait hidden) would only hold its animations.
    Loader {
        anchors.centerIn: parent
        active: root.visible
        sourceComponent: RingLoadingPainter {
            objectName: "arc"
            width: root.size
            height: root.size
            strokeWidth: root.strokeWidth
            color: root.color
            gradient: false

            SequentialAnimation on sweep {
                loops: Animation.Infinite
                running: root.visible
                NumberAnimation { from: 20; to: 270; duration: 666; easing.type: Easing.InOutQuad }
                NumberAnimation { from: 270; to: 20; duration: 666; easing.type: Easing.InOutQuad }
            }
            NumberAnimation on rotation {
                from: 0
                to: 360
                duration: 1333
                loops: Animation.Infinite
                running: root.visible
            }
        }
    }
}
