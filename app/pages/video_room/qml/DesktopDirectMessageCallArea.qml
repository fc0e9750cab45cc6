// The call of a desktop conversation over its messages: while the user is in it, the call scene (half the pane in
// half-screen mode, the messages below it; the whole area otherwise); while it runs without the user, the call's
// preview (half the pane, the whole area expanded); else nothing.
import QtQuick
import Korvella.VideoRoom

Item {
    id: area
    objectName: "dmCallArea"
    property string channelId
    property real availableHeight: 0
    readonly property bool inCall: room.inCall
    readonly property bool previewing: !room.inCall && areaPreview.shown
    readonly property real areaHeight: room.inCall
                                       ? (scene.item && scene.item.scene.halfScreen ? Math.round(availableHeight * 0.55)
                                                                                    : availableHeight)
                                       : previewing ? (areaPreview.expanded ? availableHeight : Math.round(availableHeight * 0.5))
                                       : 0
    DesktopChannelVideoRoomPageModel { id: room; channelId: area.channelId }
    CallPreview { id: areaPreview; channelId: area.channelId }
    Loader {
        id: scene
        anchors.fill: parent
        active: room.inCall
        sourceComponent: DesktopVideoRoomSceneWidget { channelId: area.channelId }
    }
    Loader {
        objectName: "dmCallPreviewLoader"
        anchors.fill: parent
        active: area.previewing
        sourceComponent: CallPreviewCard {
            channelId: area.channelId
            preview: areaPreview
            onJoin: areaPreview.join()
            onToggleFullscreen: areaPreview.openFullScreen()
        }
    }
}
