// A right-click menu of a conversation row, its entries read when it opens; a row whose other person is still
// loading gets none.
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

    triggerMode: enabled ? AppContextMenu.RightClick : AppContextMenu.Manual
    direction: 10
    menuWidth: 220
    cursorShape: Qt.PointingHandCursor
    onOpenChanged: (value) => {
        if (value) {
            menu.items = menu.build()
            if (menu.items.length === 0) {
                menu.close()
                return
            }
        }
        menu.opened = value
    }

    function entry(e) {
        const channel = menu.channelId
        const out = Object.assign({}, e)
        if (e.children)
            out.children = e.children.map(c => Object.assign({}, c, {
                onTap: () => DmMenuController.runRow(channel, c.action, c.value) }))
        else
            out.onTap = () => DmMenuController.runRow(channel, e.action)
        return out
    }
    function build() {
        return DmMenuController.rowEntries(menu.channelId).map(e => e.isDivider ? e : menu.entry(e))
    }
}
