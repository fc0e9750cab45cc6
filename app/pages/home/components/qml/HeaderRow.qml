// The circle and event rows at the top of the channel list.
import QtQuick
import Korvella.Design

Item {
    id: row
    required property string channelId
    required property real extent
    required property bool selected
    required property bool hasUnread
    property int glyph: 0
    property string title: ""
    signal tapped()
    height: extent

    Rectangle {
        x: 8
        width: parent.width - 16
        height: parent.height
        radius: 8
        color: row.selected ? Theme.tokens.colors.stateLayersOnSurfaceOpacity10
                            : (hover.hovered ? Theme.tokens.colors.stateLayersOnSurfaceOpacity08 : "transparent")
        HoverHandler { id: hover }
        TapHandler { onTapped: row.tapped() }
        Row {
            anchors.fill: parent
            anchors.leftMargin: 8
            anchors.rightMargin: 8
            spacing: 8
            KvlIcon { anchors.verticalCenter: parent.verticalCenter; codePoint: row.glyph; size: 16; opacity: 0.6
                      color: Theme.tokens.colors.schemesOnSurface }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 48
                text: row.title
                elide: Text.ElideRight
                font.family: Theme.controls.fontFamily
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: Theme.tokens.colors.schemesOnSurface
            }
            KvlBadgeDot { anchors.verticalCenter: parent.verticalCenter; visible: row.hasUnread }
        }
    }
}
