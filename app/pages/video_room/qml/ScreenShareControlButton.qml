// The desktop control bar's screen-share button: the main button (red "Stop Sharing" while the user shares),
// with the share settings menu behind an arrow segment when there is something in it, and the avatar of whoever
// else shares on top. A setting changed from the menu keeps it open, so the tick is seen to follow.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.VideoRoom

ScreenShareUserBadge {
    id: root
    property alias channelId: share.channelId
    // False on a phone bar: no settings menu.
    property bool showMenu: true
    readonly property alias model: share
    // Made on the arrow's first press.
    readonly property Item menu: arrow ? arrow.menu : null
    signal menuOpenChanged(bool open)

    readonly property var entries: {
        if (!showMenu) return []
        const out = share.settingsEntries.map(e => ({
            label: e.label,
            value: e.kind,
            enabled: e.enabled,
            closeOnTap: false,
            trailing: { kind: "checkbox", value: e.ticked },
            onTap: () => share.selectSetting(e.kind)
        }))
        if (share.sharing)
            out.push({ label: Tr.callChangeScreen, value: "changeScreen", onTap: () => VideoRoomCommands.changeScreen() })
        return out
    }
    readonly property bool withArrow: entries.length > 0
    // The arrow, made the first time the menu has something in it.
    property Item arrow: null
    onWithArrowChanged: if (withArrow && !arrow) arrow = arrowMaker.createObject(controls)
    userId: share.badgeUserId
    rightOffset: withArrow ? 17 : -2
    implicitWidth: controls.implicitWidth
    implicitHeight: controls.implicitHeight

    ScreenShareButtonModel { id: share }

    Row {
        id: controls
        ControlTip {
            message: share.tooltip
            DesktopControlIconButton {
                objectName: "screenShareButton"
                icon: share.icon
                iconTone: share.red ? ControlIconFace.SchemesError : ControlIconFace.Icon02
                squareRight: root.withArrow
                onPressed: share.press()
            }
        }
    }
    // The arrow opens the settings menu, made on its first opening. The arrow itself is made the first time the
    // menu has something in it (most members never see it), after the button in the row, and kept, hidden, should
    // it empty again.
    Component {
        id: arrowMaker
        DesktopControlIconButton {
            readonly property Item menu: settings.item
            objectName: "screenShareMenuArrow"
            visible: root.withArrow
            width: 28
            height: 42
            buttonSize: 42
            icon: settings.item && settings.item.effectiveOpen ? 0xF25D : 0xF28F
            iconSize: 16
            squareLeft: true
            onPressed: {
                settings.active = true
                settings.item.toggle(true)
            }
            Rectangle { width: 1; height: parent.height; color: Theme.tokens.colors.line06 }
            Loader {
                id: settings
                anchors.fill: parent
                active: false
                sourceComponent: SceneContextMenu {
                    objectName: "screenShareMenu"
                    triggerMode: AppContextMenu.Manual
                    menuWidth: 220
                    direction: 1  // towards the top left
                    items: root.entries
                    onOpenChanged: (open) => root.menuOpenChanged(open)
                }
            }
        }
    }
}
