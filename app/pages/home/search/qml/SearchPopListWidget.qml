// The conversation tab's search box: a compact field whose results open under it while it has the keyboard.
// Presses in the results keep the field's focus; a press outside both takes it, which hides the results.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.WebPc.Components
import Korvella.Home.Search

Item {
    id: root
    objectName: "searchPopListWidget"
    property bool shown: false
    property string query: ""
    readonly property alias field: field
    readonly property Item popup: overlay.panel
    // The results' height limit where the field is now: the room under it, or none (-1) while it has no size.
    function heightLimit() {
        const laidOut = field.width > 0 && field.height > 0 && root.Window.window !== null
        const bottom = laidOut ? field.mapToItem(null, 0, field.height).y : 0
        return DropDownRules.searchPopMaxHeight(laidOut, laidOut ? root.Window.height : 0, bottom)
    }
    property real _limit: -1
    implicitHeight: field.implicitHeight
    implicitWidth: 200

    function close() {
        field.focus = false
        root.forceActiveFocus()
        shown = false
    }

    HookDenseUiSearch {
        id: field
        objectName: "searchPopListField"
        width: root.width
        height: root.height
        hintText: Tr.webPcSearch
        changeHandler: (text) => root.query = text
        focusChangeHandler: (focused) => root.shown = focused
        // Outside the field and the results: the field lets the keyboard go.
        TapRegion {
            anchors.fill: parent
            groupId: root
            onTapOutside: if (field.fieldFocus) root.close()
        }
    }

    OverlayHost {
        id: overlay
        shown: root.shown
        barrier: false
        onShownChanged: if (shown) place()
        function place() {
            const p = field.mapToItem(null, 0, field.height + 4)
            panelX = p.x
            panelY = p.y
            root._limit = root.heightLimit()
        }
        Connections {
            target: root.Window.window
            function onHeightChanged() { if (overlay.shown) overlay.place() }
        }
        content: KvlShadowBox {
            objectName: "searchPopList"
            width: 360
            height: root._limit >= 0 ? Math.min(root._limit, 480) : 480
            radius: 16
            color: Theme.tokens.colors.fill04
            shadow: Theme.tokens.effects.shadowPopover
            TapRegion { anchors.fill: parent; groupId: root }
            DmSearchContentView {
                anchors.fill: parent
                anchors.topMargin: 8
                anchors.bottomMargin: 8
                horizontalInset: 0
                searchText: root.query
                onOpened: root.close()
            }
        }
    }
}
