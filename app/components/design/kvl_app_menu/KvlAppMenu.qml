// showContextMenu: a list of menu entries in an arrowed bubble below a component, for mobile layouts.
pragma Singleton
import QtQuick
import Korvella.Design

QtObject {
    id: menus
    readonly property Component _bubble: Component { ContextMenuBubble {} }

    // context: the component the bubble points at; items: menu entries ({ label, icon, onTap }); width: of each
    // row, or the widest row's when absent. Returns at once; the bubble, or null when there is no host.
    function showContextMenu(context, items, width) {
        if (!UiHost.installed || !context) {
            console.error("showContextMenu called with no UiHost installed in a window")
            return null
        }
        const bubble = _bubble.createObject(UiHost.layer.modalLayer, {
            context: context, items: items || [], rowWidth: width === undefined || width === null ? -1 : width
        })
        UiHost.pushModal(bubble)
        return bubble
    }
}
