// A searchable drop-down around any anchor: a tap on the anchor opens a fixed-size panel with a search field
// and the entries that `filter(entry, query)` lets through; a pick goes to onChanged(entry) and closes it.
// The query lives only while the panel is open.
import QtQuick
import Korvella.Design
import Korvella.WebPc.Components
import Korvella.L10n

Item {
    id: root
    property var items: []
    // Built with the property `modelData`.
    property Component itemBuilder
    property var filter: (entry, query) => true
    property var onChanged: null
    property real panelWidth: 343
    property real panelHeight: 300
    property int animationDuration: 100
    property point offset: Qt.point(0, 55)
    default property alias content: holder.data
    property var selected: null
    property string query: ""
    property bool open: false
    readonly property var listed: items.filter((entry) => root.filter(entry, root.query))
    readonly property Item panel: overlay.panel
    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    onOpenChanged: query = ""
    function toggle() { open = !open }
    function pick(entry) {
        selected = entry
        if (typeof onChanged === "function")
            onChanged(entry)
        open = false
    }

    Item { id: holder; anchors.fill: parent }
    TapHandler { onTapped: root.toggle() }

    OverlayHost {
        id: overlay
        shown: root.open
        onOutsidePressed: root.open = false
        onShownChanged: if (shown) place()
        // Where the anchor is now; the panel is not drawn while the anchor is off the window.
        property bool anchorShown: true
        function place() {
            const p = root.mapToItem(null, root.offset.x, root.offset.y)
            const a = root.mapToItem(null, 0, 0)
            const w = root.Window.window
            anchorShown = !!w && root.visible && a.x + root.width > 0 && a.y + root.height > 0 && a.x < w.width
                          && a.y < w.height
            panelX = p.x
            panelY = p.y
        }
        // Each frame while open: the panel follows the anchor when it moves (a scrolled page, a resized pane).
        Connections {
            target: overlay.shown ? root.Window.window : null
            function onAfterAnimating() { overlay.place() }
        }
        content: KvlShadowBox {
            id: box
            objectName: "appDropdownPanel"
            width: root.panelWidth
            height: root.panelHeight
            radius: 8
            color: Theme.tokens.colors.fill04
            shadow: Theme.tokens.effects.shadowPopover
            visible: overlay.anchorShown
            opacity: 0
            NumberAnimation on opacity { to: 1; duration: root.animationDuration; easing.type: Easing.InOutQuad }
            // A tap on the panel where no control is closes it, as the barrier does.
            MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons; onClicked: root.open = false }
            HookDenseUiSearch {
                id: search
                objectName: "appDropdownSearch"
                x: 16
                y: 12
                width: parent.width - 32
                hintText: Tr.webPcSearch
                changeHandler: (text) => root.query = text
            }
            ListView {
                objectName: "appDropdownList"
                anchors.top: search.bottom
                anchors.topMargin: 12
                anchors.bottom: parent.bottom
                width: parent.width
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: root.listed
                delegate: MaterialWidget {
                    id: entry
                    required property var modelData
                    width: ListView.view.width
                    height: 40
                    radius: 0
                    hoverColor: Theme.tokens.colors.fill02
                    highlightColor: Theme.tokens.colors.fill02
                    splashColor: Theme.tokens.colors.fill02
                    onTap: () => root.pick(entry.modelData)
                    Loader {
                        anchors.fill: parent
                        sourceComponent: root.itemBuilder
                        onLoaded: if ("modelData" in item) item.modelData = entry.modelData
                    }
                }
            }
        }
    }
}
