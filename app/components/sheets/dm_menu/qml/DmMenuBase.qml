// A right-click menu of a conversation row with the conversation menu's entries, read when it opens.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.Sheets.DmMenu

AppContextMenu {
    id: menu
    property string channelId
    property string userId
    // Whether the menu is open, so the row stays drawn selected.
    property bool opened: false
    readonly property int profileAction: 3

    triggerMode: enabled ? AppContextMenu.RightClick : AppContextMenu.Manual
    direction: 10
    menuWidth: 220
    cursorShape: Qt.PointingHandCursor
    onOpenChanged: (value) => {
        if (value)
            menu.items = menu.build()
        menu.opened = value
    }

    function build() {
        const out = []
        for (const e of DmMenuController.entries(menu.channelId)) {
            if (e.isDivider) {
                out.push({ isDivider: true })
                continue
            }
            const action = e.action
            out.push({ label: e.label, enabled: e.enabled, dangerous: e.danger,
                       onTap: () => menu.run(action) })
        }
        return out
    }
    function run(action) {
        menu.close()
        if (action === profileAction && UserInfoOpener.opens(menu.userId))
            UserInfoOpener.open(menu.userId)
        else
            DmMenuController.run(menu.channelId, action)
    }
}
