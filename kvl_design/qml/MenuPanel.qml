// A menu panel in the overlay: the root panel or a submenu, placed beside its anchor and kept inside.
pragma ComponentBehavior: Bound
import QtQuick
import Korvella.Design

KvlShadowBox {
    id: panel
    objectName: "menuPanel"
    property var items: []
    property Item overlay
    property var menu  // the AppContextMenu: close() closes every panel
    property Item parentPanel: null
    property real maxPanelWidth: 220
    property bool fixedWidth: false
    property rect anchorRect
    property real gap: 0
    property int direction: -1
    property int openChildren: 0
    property alias contentY: list.contentY
    readonly property real maxContentY: Math.max(0, list.contentHeight - list.height)
    readonly property bool hovering: hover.hovered
    signal closeFromChild()

    readonly property size maxSize: MenuLayout.maxSize(Qt.size(overlay ? overlay.width : 0, overlay ? overlay.height : 0))
    width: Math.min(maxSize.width, fixedWidth ? maxPanelWidth : Math.min(maxPanelWidth, column.widest))
    height: Math.min(maxSize.height, column.implicitHeight + 4)
    readonly property point place: MenuLayout.position(Qt.size(overlay ? overlay.width : 0, overlay ? overlay.height : 0),
                                                       Qt.size(width, height), anchorRect, gap, direction)
    x: place.x
    y: place.y
    radius: 12
    color: Theme.tokens.colors.schemesSurfaceContainerLowest
    shadow: ({ color: Qt.rgba(0, 0, 0, Theme.tokens.colors.scrimSecondary.a * 0.5), blurRadius: 20, spreadRadius: 0,
               offset: Qt.point(0, 6) })

    HoverHandler { id: hover }
    // One group for the menu and its submenus; with outside interaction a press outside all of them closes
    // the menu and still reaches the page.
    TapRegion {
        anchors.fill: parent
        groupId: panel.menu ? panel.menu._tapRegionGroupId : undefined
        onTapOutside: if (!panel.parentPanel && panel.menu.allowOutsideInteraction) panel.menu.close()
    }
    TapRegion {
        anchors.fill: parent
        visible: !!panel.menu && panel.menu._popoverGroup !== undefined && panel.menu._popoverGroup !== null
        groupId: visible ? panel.menu._popoverGroup : undefined
    }
    // Presses inside do not reach the blocker behind.
    MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons; onWheel: (w) => { w.accepted = false } }

    Flickable {
        id: list
        objectName: "menuScroll"
        anchors.fill: parent
        anchors.topMargin: 2
        anchors.bottomMargin: 2
        clip: true
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentHeight > height
        Column {
            id: column
            width: list.width
            readonly property var entries: panel.items
            readonly property real widest: {
                let w = 100
                for (let i = 0; i < children.length; ++i)
                    w = Math.max(w, children[i].implicitWidth || 0)
                return w
            }
            // Rows are kept across changes of the entries: a row takes the entry at its index, and only rows
            // added or removed at the end are built or disposed.
            Repeater {
                model: ListModel { id: rows }
                MenuEntry {
                    required property int index
                    entry: column.entries[index] || ({})
                    panel: panel
                }
            }
        }
    }

    function _syncRows() {
        const n = items ? items.length : 0
        if (rows.count > n)
            rows.remove(n, rows.count - n)
        for (let i = rows.count; i < n; ++i)
            rows.append({ row: i })
    }
    onItemsChanged: _syncRows()
    Component.onCompleted: _syncRows()

    onHoveringChanged: if (!hovering && parentPanel) Qt.callLater(notifyOwner)
    function notifyOwner() { closeFromChild() }

    function closeAll() {
        for (let i = 0; i < column.children.length; ++i) {
            const e = column.children[i]
            if (e.closeSubmenu)
                e.closeSubmenu()
        }
    }
}
