// The circle and event rows at the top of the channel list. The event row gains its total and, while the first
// exposed event has not ended, a second line with its state and title.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Home.Components

Item {
    id: row
    // A circle or event row of the pane's model, read whole: one binding where each datum was one.
    required property paneRow paneRow
    readonly property bool isEvent: paneRow.kind === "event"
    readonly property int glyph: isEvent ? 0xF164 : 0xF2A6
    readonly property string title: isEvent ? Tr.channelPaneEvent : Tr.channelPaneCircle
    readonly property int eventCount: isEvent ? paneRow.eventCount : 0
    readonly property int eventState: isEvent ? paneRow.eventState : 0  // 0 none, 1 waiting, 2 ongoing
    readonly property string eventTitle: isEvent ? paneRow.eventTitle : ""
    // The pane's theme values, read instead of attaching a theme to each part.
    required property appColors colors
    required property string fontFamily
    signal tapped()
    height: paneRow.extent

    Rectangle {
        x: 8
        width: parent.width - 16
        height: parent.height
        radius: 8
        color: row.paneRow.selected ? row.colors.stateLayersOnSurfaceOpacity10
                                     : (hover.hovered ? row.colors.stateLayersOnSurfaceOpacity08 : "transparent")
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
                          color: row.colors.schemesOnSurface }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 48 - (total.visible ? total.width + 8 : 0)
                    text: row.title
                    elide: Text.ElideRight
                    font.family: row.fontFamily
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    color: row.colors.schemesOnSurface
                }
                Text {
                    id: total
                    objectName: "eventTotal"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: row.eventCount >= 1
                    // Empty while hidden: a hidden text is still laid out.
                    text: visible ? Tr.channelPaneEventsTotal(String(row.eventCount)) : ""
                    font.family: row.fontFamily
                    font.pixelSize: 12
                    color: row.colors.schemesOnSurfaceVariant
                }
                KvlBadgeDot { anchors.verticalCenter: parent.verticalCenter; visible: row.paneRow.hasUnread }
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
                        font.family: row.fontFamily
                        font.pixelSize: 14
                        color: row.eventState === 2 ? row.colors.bluePrimary : row.colors.orangePrimary
                    }
                    Text {
                        objectName: "eventTitle"
                        width: parent.width - state.width
                        textFormat: Text.PlainText
                        text: row.eventTitle
                        elide: Text.ElideRight
                        font.family: row.fontFamily
                        font.pixelSize: 14
                        color: row.colors.schemesOnSurfaceVariant
                    }
                }
            }
        }
    }
}
