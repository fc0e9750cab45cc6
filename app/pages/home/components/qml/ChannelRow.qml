// One row of the desktop channel list, as the list's delegate: a category header or a channel, with its unread
// badge, the invite and settings buttons while hovered or selected, a voice channel's running call; a right click asks for the channel menu,
// which the pane holds. The circle and event entries, the dividers and the favourites title load their own
// content over a channel row that stays hidden.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Home.Components

Item {
    id: row
    // The model's row; the pane, colours and font come from the list's shared style.
    required property paneRow paneRow
    property ChannelRowStyle style
    // At the pointer, in the row's coordinates.
    signal menuRequested(real x, real y)

    objectName: paneRow.kind === "circle" ? "circleRow" : (paneRow.kind === "event" ? "eventRow" : "")
    width: ListView.view.width
    height: paneRow.extent + paneRow.gapAfter

    // The channel row proper, without the gap under it: its surface, glyph, name and badge drawn by one item,
    // which takes the pointer and sets its own height, name and visibility from the row.
    PaintedChannelRow {
        id: surface
        x: 8
        width: row.width - 16
        paneRow: row.paneRow
        style: row.style
        trailingWidth: trailing.item ? (trailing.item as Item).width : 0
        onMenuRequested: (x, y) => row.menuRequested(x + surface.x, y + surface.y)

        // The trailing buttons, made only while shown: a channel's hover buttons, a category's add button.
        // In a 20 high box centred on the row, at its top.
        Loader {
            id: trailing
            x: surface.width - width
            y: (surface.callCount !== "" ? 16 : surface.height / 2) - 10
            sourceComponent: !surface.visible ? null
                           : surface.category ? (row.style.pane.canManageChannels ? addButton : null)
                           : surface.showButtons ? hoverButtons : null
        }
    }
    // The rows that are no channel, and a running call's glyph over a channel row that shows one.
    Loader {
        width: row.width
        height: row.paneRow.extent
        sourceComponent: row.paneRow.kind === "channel" ? (row.paneRow.inCall ? callGlyph : null)
                       : row.paneRow.kind === "divider" ? divider
                       : row.paneRow.kind === "favoritesTitle" ? favoritesTitle : headerRow
    }
    Component {
        id: callGlyph
        Item {
            VoiceCallAnimatedIcon {
                objectName: "callGlyph"
                x: 16
                y: (surface.callCount !== "" ? 16 : surface.height / 2) - 8
                size: 16
                color: row.style.colors.primary02
            }
        }
    }

    Component {
        id: hoverButtons
        Row {
            objectName: "hoverButtons"
            spacing: 8
            AppIconButton {
                objectName: "inviteButton"
                visible: surface.canInvite
                glyph: 0xF1C0
                iconSize: 16
                tapHandler: () => row.style.pane.runMenuAction(row.paneRow.channelId, 3)
            }
            AppIconButton {
                objectName: "settingsButton"
                visible: surface.canManage
                glyph: 0xF182
                iconSize: 16
                tapHandler: () => row.style.pane.runMenuAction(row.paneRow.channelId, 12)
            }
        }
    }
    Component {
        id: addButton
        // The icon font has no plus: the "+" is text, as on the app's other "+" buttons.
        AppIconButton {
            objectName: "categoryAddButton"
            readonly property string label: plus.text
            iconSize: 16
            opacity: 0.6
            tapHandler: () => row.style.pane.runMenuAction(row.paneRow.channelId, 11)
            Text {
                id: plus
                anchors.centerIn: parent
                text: "+"
                font.family: row.style.fontFamily
                font.pixelSize: 18
                color: row.style.colors.icon03
            }
        }
    }
    Component {
        id: divider
        Item {
            Rectangle {
                x: 16; width: parent.width - 32
                anchors.verticalCenter: parent.verticalCenter
                height: 0.5
                color: row.style.colors.schemesDividerSubtle
            }
        }
    }
    Component {
        id: favoritesTitle
        Row {
            objectName: "favoritesTitle"
            leftPadding: 16
            spacing: 8
            KvlIcon { anchors.verticalCenter: parent.verticalCenter; codePoint: 0xF21F; size: 16; opacity: 0.6
                      color: row.style.colors.schemesOnSurface }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: Tr.channelPaneFavorite
                font.family: row.style.fontFamily
                font.pixelSize: 12
                color: row.style.colors.schemesOnSurface
                opacity: 0.6
            }
        }
    }
    Component {
        id: headerRow
        HeaderRow {
            colors: row.style.colors
            fontFamily: row.style.fontFamily
            channelId: row.paneRow.channelId
            extent: row.paneRow.extent
            selected: row.paneRow.selected
            hasUnread: row.paneRow.hasUnread
            glyph: row.paneRow.kind === "circle" ? 0xF2A6 : 0xF164
            title: row.paneRow.kind === "circle" ? Tr.channelPaneCircle : Tr.channelPaneEvent
            eventCount: row.paneRow.kind === "event" ? row.paneRow.eventCount : 0
            eventState: row.paneRow.kind === "event" ? row.paneRow.eventState : 0
            eventTitle: row.paneRow.kind === "event" ? row.paneRow.eventTitle : ""
            onTapped: row.paneRow.kind === "circle" ? row.style.pane.openChannel(row.paneRow.channelId) : row.style.pane.openEvent()
        }
    }
}
