// The pulsing placeholder cards shown while an activity list's first page loads.
import QtQuick
import Korvella.Design

ListView {
    id: loading
    objectName: "activityLoadingList"

    property real contentMaxWidth: Infinity
    property bool desktop: true

    model: 5
    spacing: 16
    topMargin: 16
    bottomMargin: 16
    interactive: false
    opacity: 1

    SequentialAnimation on opacity {
        running: loading.visible
        loops: Animation.Infinite
        NumberAnimation { from: 1; to: 0.5; duration: 1000 }
        NumberAnimation { from: 0.5; to: 1; duration: 1000 }
    }

    component Bar: Rectangle { color: Theme.tokens.colors.fill01; radius: 4 }

    delegate: Item {
        width: loading.width
        height: card.height
        Rectangle {
            id: card
            x: (parent.width - width) / 2
            width: Math.min(parent.width - 56, loading.contentMaxWidth)
            height: loading.desktop ? 152 : 168
            radius: 12
            color: Theme.tokens.colors.fill04
            border.width: 1
            border.color: Theme.tokens.colors.border05
            Bar { id: cover; visible: loading.desktop; x: 16; y: 16; width: visible ? 228 : 0; height: 120; radius: 8 }
            Column {
                x: cover.visible ? cover.width + 32 : 16
                y: 16
                width: parent.width - x - 16
                spacing: loading.desktop ? 10 : 12
                Item { width: parent.width; height: 20; Bar { width: 120; height: 16 } Bar { anchors.right: parent.right; width: 20; height: 20 } }
                Bar { width: parent.width; height: 20 }
                Bar { width: Math.min(200, parent.width); height: 20 }
                Item { width: parent.width; height: 32; Bar { width: 80; height: 14; anchors.verticalCenter: parent.verticalCenter } Bar { anchors.right: parent.right; width: 80; height: 32; radius: 16 } }
            }
        }
    }
}
