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
    // Plain rows are laid out by hand: no positioners, and nothing is made for what the entry does not show.
    readonly property bool _hasIcon: !isDivider && !isBuilt && !!entry.icon
    readonly property bool _hasSubtitle: !isDivider && !isBuilt && !!entry.subtitle
    readonly property real _textX: 12 + (_hasIcon ? 24 + 8 : 0)
    readonly property real _trailingWidth: trailing.active ? trailing.width + 8 : 0
    readonly property real _textHeight: label.height + (_hasSubtitle ? subtitle.height : 0)
    implicitWidth: isDivider ? 0 : isBuilt ? (_built ? _built.implicitWidth : 0)
                 : _textX + Math.max(label.implicitWidth, _hasSubtitle ? subtitle.implicitWidth : 0) + _trailingWidth + 12 + 8
    implicitHeight: isDivider ? 8 : isBuilt ? (_built ? _built.implicitHeight : 0)
                                            : Math.max(40, Math.max(_textHeight, _hasIcon ? 24 : 0,
                                                                    trailing.active ? trailing.height : 0) + 12) + 4

    // A caller-built entry, made only for such entries: its close action bubbles up like a chosen entry's.
    property Item _built: null
    property Component _builtFrom: null
    function _syncBuilt() {
        const want = isBuilt ? entry.builder : null
        if (want === _builtFrom)
            return
        if (_built)
            _built.destroy()
        _built = null
        _builtFrom = want
        if (!want)
            return
        _built = want.createObject(row, { width: Qt.binding(() => row.width) })
        if (_built && "closeMenu" in _built)
            _built.closeMenu = () => row.panel.menu.close()
    }
    onEntryChanged: _syncBuilt()
    Component.onCompleted: _syncBuilt()

    // The row's surface, or the line of a divider.
    Rectangle {
        id: surface
        visible: !row.isBuilt
        x: row.isDivider ? 12 : 4
        y: row.isDivider ? (row.height - 1) / 2 : 2
        width: row.width - (row.isDivider ? 24 : 8)
        height: row.isDivider ? 1 : row.height - 4
        radius: row.isDivider ? 0 : 8
        color: row.isDivider ? Theme.tokens.colors.schemesDividerSubtle
             : mouse.pressed ? Theme.tokens.colors.stateLayersOnSurfaceOpacity10
                             : hover.hovered && (row.entryEnabled || row.isSubmenu)
                               ? Theme.tokens.colors.stateLayersOnSurfaceOpacity08 : "transparent"

        KvlIcon {
            visible: row._hasIcon
            x: 12
            y: (surface.height - height) / 2
            width: 24
            height: 24
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            codePoint: visible ? row.entry.icon : 0
            size: 20
            color: Qt.rgba(row.iconTint.r, row.iconTint.g, row.iconTint.b, row.iconTint.a * row.dim)
        }
        Text {
            id: label
            objectName: "menuLabel"
            visible: !row.isDivider
            x: row._textX
            y: (surface.height - row._textHeight) / 2
            width: Math.max(0, surface.width - row._textX - 12 - row._trailingWidth)
            text: row.isDivider || row.isBuilt ? "" : row.entry.label || ""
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
            id: subtitle
            visible: row._hasSubtitle
            x: row._textX
            y: label.y + label.height
            width: label.width
            text: visible ? row.entry.subtitle : ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.family: Theme.controls.fontFamily
            font.pixelSize: 12
            lineHeight: 1.33
            color: Qt.rgba(row.labelColor.r, row.labelColor.g, row.labelColor.b, row.labelColor.a * row.dim * 0.6)
        }
        // Made only for entries that show one, so a plain row stays light.
        Loader {
            id: trailing
            objectName: "menuTrailing"
            readonly property var t: row.entry.trailing
            readonly property string kind: row.isSubmenu ? "chevron" : t !== undefined && t !== null ? (t.kind || "") : ""
            readonly property bool on: !!t && !!t.value
            readonly property bool red: row.isSubmenu ? row.dangerous : on
            active: !row.isDivider && !row.isBuilt
                    && (kind === "chevron" || kind === "checkbox" || kind === "radio" || (kind === "check" && on)
                        || (kind === "widget" && on))
            visible: active
            x: surface.width - 12 - width
            y: (surface.height - height) / 2
            opacity: row.entryEnabled || row.isSubmenu ? 1 : 0.38
            // The panel is set after the row's own bindings run at creation.
            readonly property var indicators: row.panel ? row.panel.menu._indicators : null
            sourceComponent: !active ? null : kind === "widget" ? t.value : !indicators ? null
                           : kind === "checkbox" ? indicators.checkbox
                           : kind === "radio" ? indicators.radio : indicators.icon
        }
    }

    // Hover comes from the pointer's own events only: a hover-enabled MouseArea also takes itself as hovered
    // when it turns visible under a resting pointer, which every row of a menu opening there did while the
    // rows were still stacked at the top, and none of them heard the pointer leave.
    HoverHandler {
        id: hover
        enabled: !row.isDivider && !row.isBuilt
        cursorShape: Qt.PointingHandCursor
        onHoveredChanged: {
            row.hoveringRow = hovered
            if (hovered && row.isSubmenu && row.entryEnabled)
                row.openSubmenu()
            else if (!hovered)
                Qt.callLater(row.closeIfNeeded)
        }
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        enabled: !row.isDivider && !row.isBuilt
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
    Component.onDestruction: {
        closeSubmenu()
        if (_built)
            _built.destroy()
    }
}
