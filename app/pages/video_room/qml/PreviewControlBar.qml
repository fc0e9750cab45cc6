// The bottom of a call preview: expand or collapse on the left (a blank in the full-screen page), the green join
// in the middle and full screen on the right, over a gradient rising from the bottom edge. Hidden, it takes no
// clicks.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.VideoRoom

Item {
    id: bar
    objectName: "previewControlBar"
    property bool expanded: false
    property bool shown: true
    // False in the full-screen page, which has nothing to expand.
    property bool canExpand: true
    signal join()
    signal toggleExpanded()
    signal toggleFullscreen()
    height: 90
    opacity: shown ? 1 : 0
    enabled: shown
    Behavior on opacity { NumberAnimation { duration: 200 } }

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.6) }
        }
    }
    Item {
        anchors { fill: parent; leftMargin: 24; rightMargin: 24; bottomMargin: 16 }
        Item {
            width: 32
            height: 32
            anchors { left: parent.left; bottom: parent.bottom; bottomMargin: 9 }
            DesktopControlIconButton {
                objectName: "previewExpandButton"
                visible: bar.canExpand
                buttonSize: 32
                iconSize: 20
                icon: bar.expanded ? 0xF25D : 0xF28F
                onPressed: bar.toggleExpanded()
            }
        }
        KvlShadowBox {
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
            width: 58
            height: 58
            radius: 16
            color: Qt.rgba(1, 1, 1, 0.08)
            shadow: Theme.tokens.effects.shadowCard
            DesktopControlIconButton {
                objectName: "previewJoinButton"
                anchors.centerIn: parent
                buttonSize: 42
                iconSize: 24
                icon: 0xF19D
                iconColor: "white"
                buttonColor: Theme.tokens.colors.extendedColorsCommonColorsCommonGreen
                onPressed: bar.join()
            }
        }
        DesktopControlIconButton {
            objectName: "previewFullScreenButton"
            anchors { right: parent.right; bottom: parent.bottom; bottomMargin: 9 }
            buttonSize: 32
            iconSize: 20
            icon: bar.canExpand ? 0xF294 : 0xF290
            onPressed: bar.toggleFullscreen()
        }
    }
}
