// The circle and event rows at the top of the channel list. The event row gains its total and, while the first
// exposed event has not ended, a second line with its state and title.
import QtQuick
import Korvella.Design
import Korvella.L10n

Item {
    id: row
    required property string channelId
    required property real extent
    required property bool selected
    required property bool hasUnread
    property int glyph: 0
    property string title: ""
    property int eventCount: 0
    property int eventState: 0  // 0 none, 1 waiting, 2 ongoing
    property string eventTitle: ""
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
        Column {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.leftMargin: 8
            anchors.rightMargin: 8
            spacing: 4
            Row {
                width: parent.width
                height: 24
                spacing: 8
                KvlIcon { anchors.verticalCenter: parent.verticalCenter; codePoint: row.glyph; size: 16; opacity: 0.6
                          color: Theme.tokens.colors.schemesOnSurface }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 48 - (total.visible ? total.width + 8 : 0)
                    text: row.title
                    elide: Text.ElideRight
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    color: Theme.tokens.colors.schemesOnSurface
                }
                Text {
                    id: total
                    objectName: "eventTotal"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: row.eventCount >= 1
                    text: Tr.channelPaneEventsTotal(String(row.eventCount))
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 12
                    color: Theme.tokens.colors.schemesOnSurfaceVariant
                }
                KvlBadgeDot { anchors.verticalCenter: parent.verticalCenter; visible: row.hasUnread }
            }
            Row {
                objectName: "eventLine"
                visible: row.eventState !== 0
                x: 24
                width: parent.width - 24
                Text {
                    id: state
                    objectName: "eventState"
                    textFormat: Text.PlainText
                    text: "[" + (row.eventState === 2 ? Tr.channelPaneEventOngoing : Tr.channelPaneEventWaiting) + "] "
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 14
                    color: row.eventState === 2 ? Theme.tokens.colors.bluePrimary : Theme.tokens.colors.orangePrimary
                }
                Text {
                    objectName: "eventTitle"
                    width: parent.width - state.width
                    textFormat: Text.PlainText
                    text: row.eventTitle
                    elide: Text.ElideRight
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 14
                    color: Theme.tokens.colors.schemesOnSurfaceVariant
                }
            }
        }
    }
}
