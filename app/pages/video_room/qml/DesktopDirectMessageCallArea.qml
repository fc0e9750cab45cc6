// The call scene over a desktop conversation while its call runs: half the pane in half-screen mode (the messages
// below it), the whole area otherwise; nothing while the user is in no call of this conversation.
import QtQuick
import Korvella.VideoRoom

Item {
    id: area
    objectName: "dmCallArea"
    property string channelId
    property real availableHeight: 0
    readonly property bool inCall: room.inCall
    readonly property real areaHeight: !room.inCall ? 0
                                       : scene.item && scene.item.scene.halfScreen ? Math.round(availableHeight * 0.55)
                                       : availableHeight
    DesktopChannelVideoRoomPageModel { id: room; channelId: area.channelId }
    Loader {
        id: scene
        anchors.fill: parent
        active: room.inCall
        sourceComponent: DesktopVideoRoomSceneWidget { channelId: area.channelId }
    }
}
