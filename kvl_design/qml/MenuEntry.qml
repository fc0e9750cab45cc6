// One row of a menu panel: divider, caller-built row, plain entry or submenu entry.
pragma ComponentBehavior: Bound
import QtQuick
import Korvella.Design

Item {
    id: row
    objectName: "menuEntry"
    // { label, icon, iconColor, enabled, dangerous, onTap, closeOnTap, trailing: {kind, value}, isDivider, builder,
    //   children (a submenu), width }
    required property var entry
    required property Item panel
    readonly property bool isDivider: !!entry.isDivider
    readonly property bool isSubmenu: !!entry.children
    readonly property bool entryEnabled: entry.enabled !== false
    readonly property bool dangerous: !!entry.dangerous
    readonly property real dim: entryEnabled || isSubmenu ? 1 : 0.38
    readonly property color labelColor: dangerous ? Theme.tokens.colors.schemesError : Theme.tokens.colors.schemesOnSurface
    readonly property color iconTint: dangerous ? Theme.tokens.colors.schemesError
                                                : (entry.iconColor !== undefined ? entry.iconColor
                                                                                 : Theme.tokens.colors.schemesOnSurfaceVariant)
    property Item submenu: null
    property bool hoveringRow: false

    width: parent ? parent.width : 100
    implicitWidth: isDivider ? 0 : content.implicitWidth + 24 + 8
    implicitHeight: isDivider ? 8 : Math.max(40, content.implicitHeight + 12) + 4

    Rectangle {
        visible: row.isDivider
        x: 12
        width: row.width - 24
        height: 1
        anchors.verticalCenter: parent.verticalCenter
        color: Theme.tokens.colors.schemesDividerSubtle
    }

    Rectangle {
        id: surface
        visible: !row.isDivider
        x: 4
        y: 2
        width: row.width - 8
        height: row.height - 4
        radius: 8
        color: mouse.pressed ? Theme.tokens.colors.stateLayersOnSurfaceOpacity10
                             : mouse.containsMouse && (row.entryEnabled || row.isSubmenu)
                               ? Theme.tokens.colors.stateLayersOnSurfaceOpacity08 : "transparent"

        Row {
            id: content
            x: 12
            width: surface.width - 24
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            Item {
                visible: !!row.entry.icon
                width: 24
                height: 24
                anchors.verticalCenter: parent.verticalCenter
                KvlIcon {
                    anchors.centerIn: parent
                    codePoint: row.entry.icon || 0
                    size: 20
                    color: Qt.rgba(row.iconTint.r, row.iconTint.g, row.iconTint.b, row.iconTint.a * row.dim)
                }
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: content.width - x - (trailing.visible ? trailing.width + 8 : 0)
                Text {
                    objectName: "menuLabel"
                    width: parent.width
                    text: row.entry.label || ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 14
                    font.weight: Font.Medium
                    lineHeight: 1.43
                    color: Qt.rgba(row.labelColor.r, row.labelColor.g, row.labelColor.b, row.labelColor.a * row.dim)
                }
                Text {
                    visible: !!row.entry.subtitle
                    width: parent.width
                    text: row.entry.subtitle || ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 12
                    lineHeight: 1.33
                    color: Qt.rgba(row.labelColor.r, row.labelColor.g, row.labelColor.b, row.labelColor.a * row.dim * 0.6)
                }
            }
            KvlIcon {
                id: trailing
                readonly property var t: row.entry.trailing
                visible: row.isSubmenu || (t !== undefined && t.kind === "check" && t.value)
                anchors.verticalCenter: parent.verticalCenter
                opacity: row.entryEnabled ? 1 : 0.38
                codePoint: row.isSubmenu ? 0xF18B : 0xF21F
                size: 20
                color: row.isSubmenu ? (row.dangerous ? Theme.tokens.colors.schemesError
                                                      : Theme.tokens.colors.schemesOnSurfaceVariant)
                                     : Theme.tokens.colors.schemesPrimary
            }
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        enabled: !row.isDivider
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onEntered: {
            row.hoveringRow = true
            if (row.isSubmenu && row.entryEnabled)
                row.openSubmenu()
        }
        onExited: {
            row.hoveringRow = false
            Qt.callLater(row.closeIfNeeded)
        }
        onClicked: {
            if (row.isSubmenu) {
                // A tap on a submenu entry shows its submenu and keeps the menus open.
                if (row.entryEnabled)
                    row.openSubmenu()
                return
            }
            if (!row.entryEnabled)
                return
            if (row.entry.onTap)
                row.entry.onTap()
            if (row.entry.closeOnTap !== false)
                row.panel.menu.close()
        }
    }

    function openSubmenu() {
        if (submenu)
            return
        const overlay = panel.overlay
        const topLeft = row.mapToItem(overlay, 0, 0)
        submenu = panel.menu.panelComponent.createObject(overlay, {
            items: entry.children, overlay: overlay, menu: panel.menu, parentPanel: panel,
            maxPanelWidth: entry.width || 220, gap: -4,
            anchorRect: Qt.rect(topLeft.x, topLeft.y, row.width, row.height)
        })
        submenu.closeFromChild.connect(row.closeIfNeeded)
        panel.openChildren++
    }
    function closeIfNeeded() {
        if (!submenu || hoveringRow || submenu.hovering || submenu.openChildren > 0)
            return
        closeSubmenu()
    }
    function closeSubmenu() {
        if (!submenu)
            return
        const s = submenu
        submenu = null
        s.closeAll()
        s.destroy()
        panel.openChildren = Math.max(0, panel.openChildren - 1)
        if (panel.parentPanel)
            Qt.callLater(panel.notifyOwner)
    }
    Component.onDestruction: closeSubmenu()
}
