// A menu around a child: opens at the pointer on a right click, or beside the child when toggled.
pragma ComponentBehavior: Bound
import QtQuick
import Korvella.Design

Item {
    id: menu
    enum TriggerMode { RightClick, Manual }

    property var items: []
    property int triggerMode: AppContextMenu.Manual
    property point anchorOffset: Qt.point(0, 0)
    // -1: at the pointer; otherwise one of the twelve directions, top = 0 ... rightBottom = 11.
    property int direction: -1
    property real menuWidth: 220
    property bool allowOutsideInteraction: false
    // The panel lives in the window's popup layer and takes the window's look; set, it takes the look of the
    // place the menu opens from instead (a dark scene in a light window).
    property bool openerLook: false
    property int cursorShape: Qt.PointingHandCursor
    // When set, the caller owns the open state.
    property var isOpen: undefined
    default property alias content: holder.data
    signal openChanged(bool value)

    property bool _isOpen: false
    readonly property bool _controlled: isOpen !== undefined
    readonly property bool effectiveOpen: _controlled ? !!isOpen : _isOpen
    property Item _overlay: null
    // The overlay stays built between openings (hidden while closed), so reopening only shows it.
    property Item _cache: null
    property real _scrollY: 0
    property rect _anchorRect
    // The tap-region group of the menu and its submenus, and the group of an enclosing popover's panel,
    // which the panels join so that a press in the menu does not close the popover.
    readonly property var _tapRegionGroupId: menu
    property var _popoverGroup: undefined

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Item { id: holder; anchors.fill: parent }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: menu.triggerMode === AppContextMenu.RightClick ? Qt.RightButton : Qt.NoButton
        cursorShape: menu.cursorShape
        onPressed: (mouse) => {
            if (mouse.buttons !== Qt.RightButton) {
                mouse.accepted = false
                return
            }
            if (menu.effectiveOpen)
                menu.close()
            else
                menu.openAtPointerPosition(mouse.x, mouse.y)
        }
    }

    function toggle(wanted) {
        const want = wanted === undefined ? !effectiveOpen : !!wanted
        if (want === effectiveOpen)
            return
        if (want)
            computeAndOpenAnchor()
        else
            close()
    }
    function _layer() { return UiHost.installed ? UiHost.layer.popupLayer : null }
    function openAtPointerPosition(px, py) {
        const layer = _layer()
        if (!layer)
            return
        const p = menu.mapToItem(layer, px, py)
        _anchorRect = Qt.rect(p.x, p.y, 0, 0)
        _open()
    }
    function computeAndOpenAnchor() {
        const layer = _layer()
        if (!layer)
            return
        const p = menu.mapToItem(layer, 0, 0)
        _anchorRect = Qt.rect(p.x + anchorOffset.x, p.y + anchorOffset.y, width, height)
        _open()
    }
    function _open() {
        if (effectiveOpen && _overlay)
            return
        if (!_controlled)
            _isOpen = true
        _show()
        if (!_controlled || !isOpen)
            openChanged(true)
    }
    function _enclosingPopoverGroup() {
        for (let p = menu.parent; p; p = p.parent) {
            if (p.popoverOwner)
                return p.popoverOwner.groupId
        }
        return undefined
    }
    function _show() {
        if (_overlay)
            return
        const layer = _layer()
        if (!layer)
            return
        _popoverGroup = _enclosingPopoverGroup()
        if (!_indicators)
            _indicators = indicatorsComponent.createObject(menu)
        if (_cache && _cache.parent !== layer) {
            _cache.destroy()
            _cache = null
        }
        if (!_cache)
            _cache = overlayComponent.createObject(layer, { visible: false })
        _cache.panel.contentY = Math.min(_scrollY, Math.max(0, _cache.panel.maxContentY))
        _overlay = _cache
        _cache.visible = true
        UiHost.pushPopup(_overlay)
    }
    function _hide() {
        if (!_overlay)
            return
        UiHost.removePopup(_overlay)
        _scrollY = _overlay.panel.contentY
        _overlay.panel.closeAll()
        _overlay.visible = false
        _overlay = null
    }
    function close() {
        if (!effectiveOpen && !_overlay)
            return
        if (!_controlled)
            _isOpen = false
        _hide()
        Qt.callLater(menu._reportClosed)
    }
    function _reportClosed() { openChanged(false) }
    // Escape closes the newest open menu first.
    Connections {
        target: UiHost
        function onPopupEscaped(item) { if (item && item === menu._overlay) menu.close() }
    }

    onIsOpenChanged: {
        if (!_controlled)
            return
        if (isOpen) {
            const layer = _layer()
            if (!layer)
                return
            const p = menu.mapToItem(layer, 0, 0)
            _anchorRect = Qt.rect(p.x + anchorOffset.x, p.y + anchorOffset.y, width, height)
            Qt.callLater(menu._show)
        } else {
            _hide()
        }
    }
    Component.onDestruction: {
        _hide()
        // The overlay lives in the host's layer, not under the menu.
        if (_cache)
            _cache.destroy()
    }

    // Submenu panels, made by their entries.
    readonly property Component panelComponent: Component { MenuPanel {} }

    // Trailing indicators, once per menu rather than once per row, made on the first opening.
    property MenuIndicators _indicators: null
    Component { id: indicatorsComponent; MenuIndicators {} }

    Component {
        id: overlayComponent
        Item {
            id: overlay
            // Only the open overlay answers to its name; a hidden one is this menu's cache.
            objectName: visible ? "menuOverlay" : ""
            anchors.fill: parent
            Theme.mode: menu.openerLook ? (menu.Theme.dark ? Theme.Dark : Theme.Light) : Theme.Inherit
            property alias panel: rootPanel
            MouseArea {
                objectName: "menuBlocker"
                anchors.fill: parent
                visible: !menu.allowOutsideInteraction
                acceptedButtons: Qt.AllButtons
                onPressed: menu.close()
                onWheel: (w) => { w.accepted = true }
            }
            MenuPanel {
                id: rootPanel
                items: menu.items
                overlay: overlay
                menu: menu
                maxPanelWidth: menu.menuWidth
                fixedWidth: true
                anchorRect: menu._anchorRect
                direction: menu.direction
            }
        }
    }
}
