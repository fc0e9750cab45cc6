import QtQuick
import Korvella.ChimeViews

// One tile's picture, in the stream's own shape when asked to contain it.
Item {
    id: root
    property int tileId: -1
    property int streamWidth: 0
    property int streamHeight: 0
    property bool isContentShare: false
    property bool mirror: false
    property int contentFit: VideoTileLayout.Cover

    DesktopVideoTile {
        readonly property rect box: VideoTileLayout.tileBox(Qt.rect(0, 0, root.width, root.height), root.contentFit,
                                                            root.streamWidth, root.streamHeight)
        x: box.x
        y: box.y
        width: box.width
        height: box.height
        tileId: root.tileId
        isContentShare: root.isContentShare
        mirror: root.mirror
    }
}
