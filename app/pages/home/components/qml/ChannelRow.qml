// One row of the desktop channel list: a category header or a channel, with its unread badge, the invite and
// settings buttons while hovered or selected; a right click asks for the channel menu, which the pane holds.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Item {
    id: row
    required property var pane
    required property string channelId
    required property string name
    required property int channelType
    required property bool selected
    required property bool hasUnread
    required property int atCount
    required property bool collapsed
    required property real extent
    // The pane's theme values: rows read them instead of attaching a theme of their own each.
    required property var colors
    required property string fontFamily

    readonly property bool isCategory: channelType === 127
    readonly property bool hovered: hover.hovered
    readonly property bool showButtons: !isCategory && (hovered || selected) && (canInvite || canManage)
    // Asked only while the buttons may show.
    readonly property bool canInvite: !isCategory && (hovered || selected) && pane.canInviteIn(channelId)
    readonly property bool canManage: !isCategory && (hovered || selected) && pane.canManage(channelId)
    // At the pointer, in the row's coordinates.
    signal menuRequested(real x, real y)

    objectName: "channelRow_" + channelId
    height: extent

    Rectangle {
        id: surface
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        radius: 8
        color: row.selected ? row.colors.stateLayersOnSurfaceOpacity10
                            : (row.hovered ? row.colors.stateLayersOnSurfaceOpacity08 : "transparent")

        HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
        TapHandler {
            acceptedButtons: Qt.LeftButton
            onTapped: row.isCategory ? row.pane.toggleCategory(row.channelId) : row.pane.openChannel(row.channelId)
        }
        // The menu opens on the press.
        TapHandler {
            acceptedButtons: Qt.RightButton
            onPressedChanged: if (pressed) row.menuRequested(point.position.x + surface.x, point.position.y + surface.y)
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
                codePoint: row.isCategory ? (row.collapsed ? 0xF18B : 0xF28F)
                                          : Identity.channelGlyph(row.channelType,
                                                                  Identity.isNotice(row.channelType, 0),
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
            width: surface.width - 40 - trailing.width
            text: row.name
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: row.fontFamily
            font.pixelSize: row.isCategory ? 12 : 14
            font.weight: row.isCategory ? Font.Normal : Font.DemiBold
            color: row.colors.schemesOnSurface
            opacity: row.isCategory ? 0.6 : 1
        }
        // The buttons, the add button and the badge are made only while shown.
        Item {
            id: trailing
            x: surface.width - width
            anchors.verticalCenter: parent.verticalCenter
            width: control.item ? control.item.width : (badge.item && badge.item.show ? badge.item.width : 0)
            height: 20
            // A channel's hover buttons or a category's add button.
            Loader {
                id: control
                active: row.isCategory ? row.pane.canManageChannels : row.showButtons
                sourceComponent: row.isCategory ? addButton : hoverButtons
            }
            Loader {
                id: badge
                anchors.verticalCenter: parent.verticalCenter
                active: row.hasUnread && !row.isCategory
                sourceComponent: KvlBadge {
                    objectName: "unreadBadge"
                    visible: !row.showButtons
                    show: row.hasUnread && !row.isCategory
                    count: row.atCount
                }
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
        AppIconButton {
            objectName: "categoryAddButton"
            glyph: 0xF18B
            iconSize: 16
            opacity: 0.6
            tapHandler: () => row.pane.runMenuAction(row.channelId, 11)
        }
    }
}
