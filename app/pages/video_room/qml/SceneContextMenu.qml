// A context menu of the call scene. The menu's panel lives in the window's popup layer, outside the scene's dark
// scope, so it takes the look of the place it opens from.
import QtQuick
import Korvella.Design

AppContextMenu {
    id: menu
    Connections {
        target: menu
        function onOpenChanged(open) {
            if (open && menu._overlay)
                menu._overlay.Theme.mode = menu.Theme.dark ? Theme.Dark : Theme.Light
        }
    }
}
