// The thumbnail of one post or comment attachment at the circle ratio, with the optional "Cover" badge, play
// sign, hover delete button and move cursor.
import QtQuick
import Korvella.Design
import Korvella.Circle
import Korvella.L10n
import Korvella.Components

Item {
    id: media
    // {id, url, file, thumbnail, localThumbnail, width, height, contentType}
    property var attachment: ({})
    property bool coverBadge: false
    property real radius: 8
    property var onDelete: null
    property bool playSign: false
    property bool movable: false
    readonly property bool isVideo: String(attachment.contentType || "").indexOf("video") >= 0
    readonly property real ratio: CircleWidgets.circleRatio(attachment.width || 0, attachment.height || 0)
    readonly property bool hovered: hover.hovered
    readonly property bool deleteShown: typeof onDelete === "function" && hovered

    implicitWidth: 120
    implicitHeight: implicitWidth / ratio
    // A post's gallery opens with an empty hero prefix: its pictures fly from the thumbnail tagged with the id.
    PhotoHero.tag: !isVideo && attachment.id ? String(attachment.id) : ""

    AppImage {
        anchors.fill: parent
        radius: media.radius
        file: String(media.isVideo ? (media.attachment.localThumbnail || "") : (media.attachment.file || ""))
        url: file.length > 0 ? "" : String(media.isVideo ? (media.attachment.thumbnail || "") : (media.attachment.url || ""))
    }
    TransparencyCircleIcon {
        objectName: "mediaPlaySign"
        visible: media.isVideo || media.playSign
        anchors.centerIn: parent
        icon: 61894
        size: 32
        backgroundColor: Qt.rgba(0, 0, 0, 0.3)
        borderWidth: 1
    }
    // Rounded at the top-left and bottom-right only.
    Item {
        objectName: "coverBadge"
        visible: media.coverBadge
        width: 40
        height: 18
        readonly property real r: Math.min(media.radius, height / 2)
        Rectangle { anchors.fill: parent; radius: parent.r; color: Theme.tokens.colors.primary03 }
        Rectangle { anchors.right: parent.right; width: parent.r; height: parent.r; color: Theme.tokens.colors.primary03 }
        Rectangle { anchors.bottom: parent.bottom; width: parent.r; height: parent.r; color: Theme.tokens.colors.primary03 }
        Text {
            anchors.centerIn: parent
            text: Tr.circleCover
            font.pixelSize: 10
            font.weight: Font.Medium
            color: "white"
        }
    }
    HoverHandler {
        id: hover
        cursorShape: media.movable ? Qt.SizeAllCursor : Qt.ArrowCursor
    }
    TransparencyCircleIcon {
        objectName: "mediaDelete"
        visible: media.deleteShown
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 4
        icon: Theme.controls.closeGlyph.codePointAt(0)
        size: 20
        iconSize: 12
        TapHandler {
            cursorShape: Qt.PointingHandCursor
            onTapped: if (typeof media.onDelete === "function") media.onDelete()
        }
    }
}
