// One round share target: a 56 circle with the glyph or picture, the label below it.
import QtQuick
import Korvella.Design

Item {
    id: tile
    property string label: ""
    property int glyph: 0
    property string picture: ""
    property color bgColor: Theme.tokens.colors.schemesSurfaceContainerLowest
    property color iconColor: Theme.tokens.colors.schemesOnSurface
    signal tapped()
    width: 62
    height: 56 + 8 + caption.height

    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 56; height: 56
        radius: 28
        color: tile.picture.length > 0 ? "transparent" : tile.bgColor
        KvlIcon {
            visible: tile.picture.length === 0
            anchors.centerIn: parent
            codePoint: tile.glyph
            size: 24
            color: tile.iconColor
        }
        Image {
            visible: tile.picture.length > 0
            anchors.fill: parent
            source: tile.picture.length > 0 ? "qrc:/" + tile.picture : ""
            sourceSize: Qt.size(112, 112)
        }
        // Outside-app pictures that are not bundled fall back to the label's initial.
        Rectangle {
            visible: tile.picture.length > 0 && parent.children[1].status !== Image.Ready
            anchors.fill: parent
            radius: 28
            color: Theme.tokens.colors.bluePrimary
            Text {
                anchors.centerIn: parent
                text: tile.label.charAt(0)
                font.pixelSize: 22
                font.weight: Font.DemiBold
                color: "white"
            }
        }
    }
    Text {
        id: caption
        y: 64
        width: 62
        text: tile.label
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        font.family: Theme.controls.fontFamily
        font.pixelSize: 12
        color: Theme.tokens.colors.schemesOnSurface
    }
    TapHandler { onTapped: tile.tapped() }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
