// One square thumbnail of the media strip: the picture (a video's still with its play sign), the optional
// "Cover" tag and the delete button.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Rectangle {
    id: tile
    // {id, url, file, thumbnail, localThumbnail, contentType}
    property var entry: ({})
    property bool cover: false
    property bool deleteShown: false
    readonly property bool isVideo: String(entry.contentType || "").indexOf("video") >= 0
    signal deleteTapped()

    color: "transparent"
    border.width: 1
    border.color: Theme.tokens.colors.border05

    AppImage {
        anchors.fill: parent
        anchors.margins: 1
        radius: Math.max(0, tile.radius - 1)
        file: String(tile.isVideo ? (tile.entry.localThumbnail || "") : (tile.entry.file || ""))
        url: file.length > 0 ? "" : String(tile.isVideo ? (tile.entry.thumbnail || "") : (tile.entry.url || ""))
    }
    TransparencyCircleIcon {
        objectName: "mediaPlaySign"
        visible: tile.isVideo
        anchors.centerIn: parent
        icon: 61894
        size: 28
        backgroundColor: Qt.rgba(0, 0, 0, 0.3)
        borderWidth: 1
    }
    // Rounded at the top-left and bottom-right only.
    Item {
        objectName: "coverTag"
        visible: tile.cover
        width: 40
        height: 18
        readonly property real r: Math.min(tile.radius, height / 2)
        Rectangle { anchors.fill: parent; radius: parent.r; color: Theme.tokens.colors.primary03 }
        Rectangle { anchors.right: parent.right; width: parent.r; height: parent.r; color: Theme.tokens.colors.primary03 }
        Rectangle { anchors.bottom: parent.bottom; width: parent.r; height: parent.r; color: Theme.tokens.colors.primary03 }
        Text {
            anchors.centerIn: parent
            text: Tr.mediaCover
            font.pixelSize: 10
            font.weight: Font.Medium
            color: "white"
        }
    }
    TransparencyCircleIcon {
        objectName: "mediaDelete"
        visible: tile.deleteShown
        anchors { top: parent.top; right: parent.right; margins: 4 }
        icon: Theme.controls.closeGlyph.codePointAt(0)
        size: 20
        iconSize: 12
        TapHandler {
            cursorShape: Qt.PointingHandCursor
            onTapped: tile.deleteTapped()
        }
    }
}
