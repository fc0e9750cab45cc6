// The circle or event row at the top of the channel list, over a channel row that stays hidden. The event row gains
// its total and, while the first exposed event has not ended, a second line with its state and title. Made by the
// row's PaintedChannelRow only while shown, which gives it the row and the list's style; it reads the style's typed
// colours and the row whole, and draws its glyph and unread dot with plain items: the design's icon and dot each
// bound a theme colour of their own, and a base file with the colours as properties copied the colour set in.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Home.Components

Item {
    id: row
    required property ChannelRowStyle style
    required property paneRow paneRow
    readonly property bool isEvent: paneRow.kind === "event"
    readonly property int eventState: isEvent ? paneRow.eventState : 0  // 0 none, 1 waiting, 2 ongoing
    height: paneRow.extent

    Rectangle {
        x: 8
        width: parent.width - 16
        height: parent.height
        radius: 8
        color: row.paneRow.selected ? row.style.colors.stateLayersOnSurfaceOpacity10
                                     : (hover.hovered ? row.style.colors.stateLayersOnSurfaceOpacity08 : "transparent")
        HoverHandler { id: hover }
        TapHandler {
            onTapped: row.isEvent ? row.style.pane.openEvent() : row.style.pane.openChannel(row.paneRow.channelId)
        }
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
                // The design icon's glyph.
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: String.fromCodePoint(row.isEvent ? 0xF164 : 0xF2A6)
                    textFormat: Text.PlainText
                    font.family: "icons"
                    font.pixelSize: 16
                    opacity: 0.6
                    color: row.style.colors.schemesOnSurface
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 48 - (total.visible ? total.width + 8 : 0)
                    text: row.isEvent ? Tr.channelPaneEvent : Tr.channelPaneCircle
                    elide: Text.ElideRight
                    font.family: row.style.fontFamily
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    color: row.style.colors.schemesOnSurface
                }
                Text {
                    id: total
                    objectName: "eventTotal"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: row.isEvent && row.paneRow.eventCount >= 1
                    // Empty while hidden: a hidden text is still laid out.
                    text: visible ? Tr.channelPaneEventsTotal(String(row.paneRow.eventCount)) : ""
                    font.family: row.style.fontFamily
                    font.pixelSize: 12
                    color: row.style.colors.schemesOnSurfaceVariant
                }
                // The unread dot of list rows.
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 6
                    height: 6
                    radius: 3
                    color: row.style.colors.schemesError
                    visible: row.paneRow.hasUnread
                }
            }
            // Made only while the first exposed event has not ended.
            Loader {
                objectName: "eventLine"
                active: row.eventState !== 0
                visible: active
                x: 24
                width: parent.width - 24
                sourceComponent: Row {
                    Text {
                        id: state
                        objectName: "eventState"
                        textFormat: Text.PlainText
                        text: "[" + (row.eventState === 2 ? Tr.channelPaneEventOngoing : Tr.channelPaneEventWaiting) + "] "
                        font.family: row.style.fontFamily
                        font.pixelSize: 14
                        color: row.eventState === 2 ? row.style.colors.bluePrimary : row.style.colors.orangePrimary
                    }
                    Text {
                        objectName: "eventTitle"
                        width: parent.width - state.width
                        textFormat: Text.PlainText
                        text: row.isEvent ? row.paneRow.eventTitle : ""
                        elide: Text.ElideRight
                        font.family: row.style.fontFamily
                        font.pixelSize: 14
                        color: row.style.colors.schemesOnSurfaceVariant
                    }
                }
            }
        }
    }
}
