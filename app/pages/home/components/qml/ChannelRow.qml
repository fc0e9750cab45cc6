// One row of the desktop channel list: a category header or a channel, with its unread badge, the invite and
// settings buttons while hovered or selected, and the channel menu on a right click.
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

    readonly property bool isCategory: channelType === 127
    readonly property bool hovered: hover.hovered
    readonly property bool showButtons: !isCategory && (hovered || selected) && (canInvite || canManage)
    // Asked only while the buttons may show.
    readonly property bool canInvite: !isCategory && (hovered || selected) && pane.canInviteIn(channelId)
    readonly property bool canManage: !isCategory && (hovered || selected) && pane.canManage(channelId)
    readonly property var colors: Theme.tokens.colors

    objectName: "channelRow_" + channelId
    height: extent

    AppContextMenu {
        id: menu
        objectName: "channelMenu"
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        triggerMode: AppContextMenu.RightClick
        direction: 10   // towards the bottom left
        menuWidth: 220
        items: {
            const entries = row.pane.menuEntries(row.channelId)
            const out = []
            for (const e of entries) {
                if (e.isDivider) {
                    out.push({ isDivider: true })
                    continue
                }
                const action = e.action
                const item = { label: e.label, icon: e.icon, enabled: e.enabled,
                               onTap: () => row.pane.runMenuAction(row.channelId, action) }
                if (e.checked !== undefined)
                    item.trailing = { kind: "check", value: e.checked }
                out.push(item)
            }
            return out
        }

        Rectangle {
            id: surface
            width: menu.width
            height: menu.height
            radius: 8
            color: row.selected ? row.colors.stateLayersOnSurfaceOpacity10
                                : (row.hovered ? row.colors.stateLayersOnSurfaceOpacity08 : "transparent")

            HoverHandler { id: hover }
            TapHandler {
                acceptedButtons: Qt.LeftButton
                onTapped: row.isCategory ? row.pane.toggleCategory(row.channelId) : row.pane.openChannel(row.channelId)
            }

            Row {
                anchors.fill: parent
                anchors.leftMargin: 8
                anchors.rightMargin: 8
                spacing: 8
                Item {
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
                        color: row.isCategory ? row.colors.schemesOnSurface : Theme.tokens.colors.icon01
                        opacity: 0.6
                    }
                }
                Text {
                    objectName: "channelName"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 24 - trailing.width
                    text: row.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: row.isCategory ? 12 : 14
                    font.weight: row.isCategory ? Font.Normal : Font.DemiBold
                    color: row.colors.schemesOnSurface
                    opacity: row.isCategory ? 0.6 : 1
                }
                // The buttons, the add button and the badge are made only while shown.
                Item {
                    id: trailing
                    anchors.verticalCenter: parent.verticalCenter
                    width: buttons.item ? buttons.item.width : (addButton.item ? addButton.item.width
                                                                : (badge.item && badge.item.show ? badge.item.width : 0))
                    height: 20
                    Loader {
                        id: buttons
                        active: row.showButtons
                        sourceComponent: Row {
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
                    Loader {
                        id: addButton
                        active: row.isCategory && row.pane.canManageChannels
                        sourceComponent: AppIconButton {
                            objectName: "categoryAddButton"
                            glyph: 0xF18B
                            iconSize: 16
                            opacity: 0.6
                            tapHandler: () => row.pane.runMenuAction(row.channelId, 11)
                        }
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
        }
    }
}
