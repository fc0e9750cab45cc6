// The call left without hanging up, floating above every page: the participant in view, and while the pointer
// is over it the room's title (a click opens the room) and the participant's name. Dragged anywhere inside the
// margins, it slides to the nearer side on release and keeps that place for the next minimised call. On the phone
// in hold-to-talk mode a microphone button in its corner talks while held.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.VideoRoom

Item {
    id: page
    objectName: "miniOverlayPage"
    anchors.fill: parent
    z: 800000
    property QtObject call: MiniCall {}
    readonly property real margin: 16
    readonly property size windowSize: call.desktop ? Qt.size(320, 180) : Qt.size(width / 3, width / 3)
    readonly property real radius: call.desktop ? 12 : 0
    readonly property var tile: call.attendeeId !== "" ? tiles.tile(call.attendeeId) : null
    readonly property bool shown: call.attendeeId !== "" && call.shows(tile ? tile.cameraOn : false)
    property bool hovering: false
    property bool pressing: false
    readonly property color scrimPrimary: Theme.tokens.colors.scrimPrimary
    readonly property color scrimSecondary: Theme.tokens.colors.scrimSecondary

    VideoTiles { id: tiles }

    function letGo() {
        if (!pressing) return
        pressing = false
        call.pushToTalk(false)
    }

    Rectangle {
        id: dock
        objectName: "miniCallWindow"
        Theme.mode: Theme.Dark
        width: page.windowSize.width
        height: page.windowSize.height
        x: page.call.dockX >= 0 ? Math.min(page.call.dockX, page.width - width - page.margin)
                                : page.width - width - page.margin
        y: page.call.dockY >= 0 ? Math.min(page.call.dockY, page.height - height - page.margin) : 260
        radius: page.radius
        color: "#A4A4A4"
        opacity: page.shown ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
        Behavior on x { enabled: !drag.active; NumberAnimation { duration: 300; easing.type: Easing.OutCubic } }

        DragHandler {
            id: drag
            xAxis.minimum: page.margin
            xAxis.maximum: page.width - dock.width - page.margin
            yAxis.minimum: page.margin
            yAxis.maximum: page.height - dock.height - page.margin
            onActiveChanged: if (!active) {
                const nearLeft = dock.x + dock.width / 2 < page.width / 2
                page.call.dockY = dock.y
                page.call.dockX = nearLeft ? page.margin : page.width - dock.width - page.margin
                dock.x = Qt.binding(() => page.call.dockX >= 0
                                    ? Math.min(page.call.dockX, page.width - dock.width - page.margin)
                                    : page.width - dock.width - page.margin)
                dock.y = Qt.binding(() => page.call.dockY >= 0
                                    ? Math.min(page.call.dockY, page.height - dock.height - page.margin) : 260)
            }
        }
        HoverHandler {
            enabled: page.call.desktop
            onHoveredChanged: page.hovering = hovered
        }
        TapHandler {
            enabled: !page.call.desktop
            onTapped: page.call.restore()
        }

        Item {
            anchors.fill: parent
            clip: true
            VideoFrame {
                anchors.fill: parent
                tileId: page.call.attendeeId
                userId: page.call.userId
                tile: page.tile
                isContentShare: page.call.contentShare
                mini: true
                desktop: page.call.desktop
                borderRadius: page.radius
            }
        }

        Rectangle {
            objectName: "miniCallTalkScrim"
            anchors.fill: parent
            visible: talk.visible
            radius: page.radius
            color: Qt.rgba(page.scrimSecondary.r, page.scrimSecondary.g, page.scrimSecondary.b, 0.3)
            opacity: page.pressing ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 200 } }
        }
        Rectangle {
            id: talk
            objectName: "miniCallTalkButton"
            visible: page.call.pushToTalkShown
            width: page.pressing ? 48 : 32
            height: width
            radius: width / 2
            anchors { right: parent.right; bottom: parent.bottom; margins: 8 }
            color: Qt.rgba(page.scrimPrimary.r, page.scrimPrimary.g, page.scrimPrimary.b, 0.55)
            Behavior on width { NumberAnimation { duration: 200 } }
            KvlIcon {
                anchors.centerIn: parent
                codePoint: 0xF27F
                size: page.pressing ? 36 : 24
                color: "white"
                Behavior on size { NumberAnimation { duration: 200 } }
            }
            // Takes the press for itself, so holding it never restores the call.
            MouseArea {
                anchors.fill: parent
                onPressed: { page.pressing = true; page.call.pushToTalk(true) }
                onReleased: page.letGo()
                onCanceled: page.letGo()
            }
        }
        onVisibleChanged: if (!visible) page.letGo()

        MiniCallGlassBar {
            objectName: "miniCallTitle"
            x: 12
            y: 12
            visible: page.hovering
            glyph: 0xF132
            text: page.call.roomName
            clickable: true
            onClicked: page.call.openRoom()
        }
        MiniCallGlassBar {
            objectName: "miniCallUserBar"
            x: 12
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 12
            visible: page.hovering
            glyph: page.call.contentShare ? 0xF2B7 : (page.tile && page.tile.microphoneOn ? 0xF27F : 0xF2A3)
            text: page.tile ? page.tile.userName : ""
        }
    }
}
