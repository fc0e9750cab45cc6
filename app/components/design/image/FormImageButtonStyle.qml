// The look of clickable image tiles: the background, the content, a veil that darkens on hover and press, and
// the add glyph (empty tile) or the edit glyph (on hover over a picture), with an optional tip.
import QtQuick
import Korvella.Design

Item {
    id: root
    property color background: Theme.tokens.colors.schemesSurfaceContainerLowest
    property bool hasImage: false
    property real iconSize: 28
    property string tips: ""
    property bool hovered: false
    property bool pressed: false
    property bool focused: false
    property real radius: 8
    default property alias content: holder.data

    readonly property color veilColor: hasImage
        ? (focused || pressed ? Theme.tokens.colors.transparentOpacityOpacityBlack70
           : hovered ? Theme.tokens.colors.transparentOpacityOpacityBlack50 : "transparent")
        : ButtonStyle.appOverlayColor(Theme.tokens, false, hovered, focused, pressed)

    Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: root.background
    }
    Item {
        id: holder
        anchors.fill: parent
    }
    Rectangle {
        objectName: "veil"
        anchors.fill: parent
        radius: root.radius
        color: root.veilColor
        Behavior on color { ColorAnimation { duration: 200 } }
    }
    Column {
        objectName: "tileGlyph"
        anchors.centerIn: parent
        spacing: 12
        visible: !root.hasImage || root.hovered
        readonly property color tint: root.hasImage ? "white"
            : Qt.rgba(Theme.tokens.colors.schemesOnSurface.r, Theme.tokens.colors.schemesOnSurface.g,
                      Theme.tokens.colors.schemesOnSurface.b, 0.6)
        KvlIcon {
            objectName: "tileIcon"
            anchors.horizontalCenter: parent.horizontalCenter
            codePoint: root.hasImage ? 0xF177 : 0xF1AB
            size: root.iconSize
            color: parent.tint
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.tips.length > 0
            text: root.tips
            textFormat: Text.PlainText
            font.family: Theme.controls.fontFamily
            font.pixelSize: 12
            font.weight: 400
            lineHeight: 1.33
            color: parent.tint
        }
    }
}
