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
    required property bool inCall
    required property string callCount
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

    // The channel row proper, without the gap under it: its surface, glyph, name and badge drawn by one item.
    PaintedChannelRow {
        id: surface
        objectName: row.isChannel ? "channelRow_" + row.channelId : ""
        visible: row.isChannel
        x: 8
        width: row.width - 16
        height: row.extent
        name: row.isChannel ? row.name : ""
        category: row.isCategory
        // One glyph for both kinds: the channel's as its icon draws it outside a call, the category's chevron at
        // the corner. A voice channel in call shows the animated glyph instead.
        glyph: !row.isChannel || row.inCall ? 0
             : row.isCategory ? (row.collapsed ? 0xF18B : 0xF28F)
             : Identity.channelGlyph(row.channelType, Identity.isNotice(row.channelType, 0),
                                     Identity.channelIsPrivate(row.channelId))
        selected: row.selected
        hovered: row.hovered
        hasUnread: row.hasUnread
        badge.show: row.isChannel && !row.isCategory && !row.showButtons && row.hasUnread
        badge.count: row.atCount
        callCount: row.isChannel ? row.callCount : ""
        trailingWidth: trailing.item ? trailing.item.width : 0
        colors: row.colors
        fontFamily: row.fontFamily
        Accessible.role: Accessible.ListItem
        Accessible.name: name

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

            // The trailing buttons, made only while shown: a channel's hover buttons, a category's add button.
            // In a 20 high box centred on the row, at its top.
            Loader {
                id: trailing
                x: surface.width - width
                y: (row.callCount !== "" ? 16 : row.extent / 2) - 10
                sourceComponent: !row.isChannel ? null
                               : row.isCategory ? (row.pane.canManageChannels ? addButton : null)
                               : row.showButtons ? hoverButtons : null
            }
        }
    }
    // The rows that are no channel, and a running call's glyph over a channel row that shows one.
    Loader {
        width: row.width
        height: row.extent
        sourceComponent: row.kind === "channel" ? (row.inCall ? callGlyph : null)
                       : row.kind === "divider" ? divider
                       : row.kind === "favoritesTitle" ? favoritesTitle : headerRow
    }
    Component {
        id: callGlyph
        Item {
            VoiceCallAnimatedIcon {
                objectName: "callGlyph"
                x: 16
                y: (row.callCount !== "" ? 16 : row.extent / 2) - 8
                size: 16
                color: row.colors.primary02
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
        // The icon font has no plus: the "+" is text, as on the app's other "+" buttons.
        AppIconButton {
            objectName: "categoryAddButton"
            readonly property string label: plus.text
            iconSize: 16
            opacity: 0.6
            tapHandler: () => row.pane.runMenuAction(row.channelId, 11)
            Text {
                id: plus
                anchors.centerIn: parent
                text: "+"
                font.family: row.fontFamily
                font.pixelSize: 18
                color: row.colors.icon03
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
