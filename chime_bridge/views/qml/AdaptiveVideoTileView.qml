import QtQuick
import Korvella.ChimeViews

// A meeting tile turned back against the remote camera's rotation; a picture on its side is shown whole.
Item {
    id: root
    property int tileId: -1
    property int streamWidth: 0
    property int streamHeight: 0
    property bool isContentShare: false
    property bool isLocalTile: false
    property bool mirror: false
    property int contentFit: VideoTileLayout.Cover
    property int rotationDegrees: 0

    readonly property var layout: VideoTileLayout.adaptive(isContentShare, isLocalTile, rotationDegrees, contentFit)
    readonly property bool sideways: layout.quarterTurns % 2 === 1

    VideoTileView {
        anchors.centerIn: parent
        width: root.sideways ? root.height : root.width
        height: root.sideways ? root.width : root.height
        rotation: root.layout.quarterTurns * 90
        tileId: root.tileId
        streamWidth: root.streamWidth
        streamHeight: root.streamHeight
        isContentShare: root.isContentShare
        mirror: root.mirror
        contentFit: root.layout.fit
    }
}
