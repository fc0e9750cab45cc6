// One row of a menu panel: divider, caller-built row, plain entry or submenu entry.
import QtQuick
import Korvella.Design

Item {
    id: row
    objectName: "menuEntry"
    // { label, icon, iconColor, enabled, dangerous, onTap, closeOnTap, trailing: {kind, value}, isDivider, builder,
    //   children (a submenu), width }. trailing kinds: "check", "checkbox", "radio" (value true or false),
    //   "widget" (value a Component), "chevron" (value: dangerous). builder: a Component built with the
    //   property closeMenu, a function that closes the menu.
    required property var entry
    required property Item panel
    readonly property bool isDivider: !!entry.isDivider
    readonly property bool isBuilt: !isDivider && !!entry.builder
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
    implicitWidth: isDivider ? 0 : isBuilt ? (built.item ? built.item.implicitWidth : 0) : content.implicitWidth + 24 + 8
    implicitHeight: isDivider ? 8 : isBuilt ? (built.item ? built.item.implicitHeight : 0)
                                            : Math.max(40, content.implicitHeight + 12) + 4

    // A caller-built entry: its close action bubbles up like a chosen entry's.
    Loader {
        id: built
        active: row.isBuilt
        width: row.width
        sourceComponent: row.isBuilt ? row.entry.builder : null
        onLoaded: if ("closeMenu" in item) item.closeMenu = () => row.panel.menu.close()
    }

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
        visible: !row.isDivider && !row.isBuilt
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
            // Made only for entries that show one, so a plain row stays light.
            Loader {
                id: trailing
                objectName: "menuTrailing"
                readonly property var t: row.entry.trailing
                readonly property string kind: row.isSubmenu ? "chevron" : t !== undefined && t !== null ? (t.kind || "") : ""
                readonly property bool on: !!t && !!t.value
                active: kind === "chevron" || kind === "checkbox" || kind === "radio" || (kind === "check" && on)
                        || (kind === "widget" && on)
                visible: active
                anchors.verticalCenter: parent.verticalCenter
                opacity: row.entryEnabled || row.isSubmenu ? 1 : 0.38
                sourceComponent: kind === "widget" ? t.value : kind === "checkbox" ? checkboxIndicator
                               : kind === "radio" ? radioIndicator : iconIndicator
            }
        }
    }

    Component {
        id: iconIndicator
        KvlIcon {
            codePoint: trailing.kind === "chevron" ? 0xF18B : 0xF21F
            size: 20
            color: trailing.kind === "chevron"
                   ? ((row.isSubmenu ? row.dangerous : trailing.on) ? Theme.tokens.colors.schemesError
                                                                    : Theme.tokens.colors.schemesOnSurfaceVariant)
                   : Theme.tokens.colors.schemesPrimary
        }
    }
    // The indicators do not react: a tap anywhere on the row runs the entry.
    Component {
        id: checkboxIndicator
        Item {
            implicitWidth: 20
            implicitHeight: 20
            AppCheckbox {
                anchors.centerIn: parent
                scale: Math.min(1, 20 / Math.max(1, Math.max(implicitWidth, implicitHeight)))
                value: trailing.on
                changeHandler: () => {}
            }
        }
    }
    Component {
        id: radioIndicator
        Item {
            implicitWidth: 20
            implicitHeight: 20
            Rectangle {
                objectName: "menuRadio"
                anchors.centerIn: parent
                width: 18
                height: 18
                radius: 9
                color: "transparent"
                border.width: 2
                border.color: trailing.on ? Theme.tokens.colors.schemesPrimary : Theme.tokens.colors.schemesOnSurfaceVariant
                Rectangle {
                    visible: trailing.on
                    anchors.centerIn: parent
                    width: 8
                    height: 8
                    radius: 4
                    color: Theme.tokens.colors.schemesPrimary
                }
            }
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        enabled: !row.isDivider && !row.isBuilt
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
