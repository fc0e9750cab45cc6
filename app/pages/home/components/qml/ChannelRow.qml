// One row of the desktop channel list, as the list's delegate: a category header or a channel, with its unread
// badge, the invite and settings buttons while hovered or selected; a right click asks for the channel menu,
// which the pane holds. The circle and event entries, the dividers and the favourites title load their own
// content over a channel row that stays hidden.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Item {
    id: row
    required property string kind
    required property string channelId
    required property string name
    required property int channelType
    required property real extent
    required property real gapAfter
    required property bool selected
    required property bool hasUnread
    required property int atCount
    required property bool collapsed
    required property var eventCount
    required property int eventState
    required property string eventTitle
    // The pane's controller and theme values: rows read them instead of attaching a theme of their own each.
    required property var pane
    required property var colors
    required property string fontFamily

    readonly property bool isChannel: kind === "channel"
    readonly property bool isCategory: channelType === 127
    readonly property bool hovered: pointer.containsMouse
    readonly property bool showButtons: isChannel && !isCategory && (hovered || selected) && (canInvite || canManage)
    // Asked only while the buttons may show.
    readonly property bool canInvite: isChannel && !isCategory && (hovered || selected) && pane.canInviteIn(channelId)
    readonly property bool canManage: isChannel && !isCategory && (hovered || selected) && pane.canManage(channelId)
    // At the pointer, in the row's coordinates.
    signal menuRequested(real x, real y)

    objectName: kind === "circle" ? "circleRow" : (kind === "event" ? "eventRow" : "")
    width: ListView.view.width
    height: extent + gapAfter

    // The channel row proper, without the gap under it.
    Rectangle {
        id: surface
        readonly property bool selected: row.selected
        readonly property bool hasUnread: row.hasUnread
        objectName: row.isChannel ? "channelRow_" + row.channelId : ""
        visible: row.isChannel
        x: 8
        width: row.width - 16
        height: row.extent
        radius: 8
        color: row.selected ? row.colors.stateLayersOnSurfaceOpacity10
                            : (row.hovered ? row.colors.stateLayersOnSurfaceOpacity08 : "transparent")

        // One pointer area for the row's hover, tap and right press; the buttons above it take their own.
        MouseArea {
            id: pointer
            anchors.fill: parent
            enabled: row.isChannel
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            // The menu opens on the press.
            onPressed: (mouse) => {
                if (mouse.button === Qt.RightButton)
                    row.menuRequested(mouse.x + surface.x, mouse.y + surface.y)
            }
            onClicked: (mouse) => {
                if (mouse.button === Qt.LeftButton)
                    row.isCategory ? row.pane.toggleCategory(row.channelId) : row.pane.openChannel(row.channelId)
            }

            // Placed by hand as a row 8 in from the left: the glyph's 16 square, the name and the trailing part,
            // 8 apart.
            Item {
                x: 8
                anchors.verticalCenter: parent.verticalCenter
                width: 16
                height: 16
                // One glyph for both kinds: the channel's as its icon draws it outside a call (the pane shows
                // no call here), the category's chevron at the corner.
                KvlIcon {
                    anchors.centerIn: row.isCategory ? undefined : parent
                    codePoint: !row.isChannel ? 0
                             : row.isCategory ? (row.collapsed ? 0xF18B : 0xF28F)
                             : Identity.channelGlyph(row.channelType, Identity.isNotice(row.channelType, 0),
                                                     Identity.channelIsPrivate(row.channelId))
                    size: 16
                    color: row.isCategory ? row.colors.schemesOnSurface : row.colors.icon01
                    opacity: 0.6
                }
            }
            Text {
                objectName: "channelName"
                x: 32
                anchors.verticalCenter: parent.verticalCenter
                width: surface.width - 40 - (trailing.item ? trailing.item.width : 0)
                text: row.isChannel ? row.name : ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: row.fontFamily
                font.pixelSize: row.isCategory ? 12 : 14
                font.weight: row.isCategory ? Font.Normal : Font.DemiBold
                color: row.colors.schemesOnSurface
                opacity: row.isCategory ? 0.6 : 1
            }
            // The trailing part, made only while shown: a channel's hover buttons or its badge, a category's
            // add button.
            // In a 20 high box centred on the row: the buttons at its top, the badge centred in it.
            Loader {
                id: trailing
                x: surface.width - width
                y: row.extent / 2 - (sourceComponent === badge ? 9 : 10)
                sourceComponent: !row.isChannel ? null
                               : row.isCategory ? (row.pane.canManageChannels ? addButton : null)
                               : row.showButtons ? hoverButtons : (row.hasUnread ? badge : null)
            }
        }
    }
    // The rows that are no channel.
    Loader {
        width: row.width
        height: row.extent
        sourceComponent: row.kind === "channel" ? null
                       : row.kind === "divider" ? divider
                       : row.kind === "favoritesTitle" ? favoritesTitle : headerRow
    }

    Component {
        id: badge
        KvlBadge {
            objectName: "unreadBadge"
            show: true
            count: row.atCount
        }
    }
    Component {
        id: hoverButtons
        Row {
            objectName: "hoverButtons"
            spacing: 8
            AppIconButton {
                objectName: "inviteButton"
                visible: row.canInvite
                glyph: 0xF1C0
                iconSize: 16
                tapHandler: () => row.pane.runMenuAction(row.channelId, 3)
            }
            AppIconButton {
                objectName: "settingsButton"
                visible: row.canManage
                glyph: 0xF182
                iconSize: 16
                tapHandler: () => row.pane.runMenuAction(row.channelId, 12)
            }
        }
    }
    Component {
        id: addButton
        AppIconButton {
            objectName: "categoryAddButton"
            glyph: 0xF18B
            iconSize: 16
            opacity: 0.6
            tapHandler: () => row.pane.runMenuAction(row.channelId, 11)
        }
    }
    Component {
        id: divider
        Item {
            Rectangle {
                x: 16; width: parent.width - 32
                anchors.verticalCenter: parent.verticalCenter
                height: 0.5
                color: row.colors.schemesDividerSubtle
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
                      color: row.colors.schemesOnSurface }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: Tr.channelPaneFavorite
                font.family: row.fontFamily
                font.pixelSize: 12
                color: row.colors.schemesOnSurface
                opacity: 0.6
            }
        }
    }
    Component {
        id: headerRow
        HeaderRow {
            colors: row.colors
            fontFamily: row.fontFamily
            channelId: row.channelId
            extent: row.extent
            selected: row.selected
            hasUnread: row.hasUnread
            glyph: row.kind === "circle" ? 0xF2A6 : 0xF164
            title: row.kind === "circle" ? Tr.channelPaneCircle : Tr.channelPaneEvent
            eventCount: row.kind === "event" ? Number(row.eventCount) : 0
            eventState: row.kind === "event" ? row.eventState : 0
            eventTitle: row.kind === "event" ? row.eventTitle : ""
            onTapped: row.kind === "circle" ? row.pane.openChannel(row.channelId) : row.pane.openEvent()
        }
    }
}
