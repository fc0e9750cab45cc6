// A pane body with one panel that slides up from its bottom edge behind a dimming barrier. Anything inside
// opens it with `BottomPanelToggleNotification.show(payload)` and closes it with `hide()`; `panel` is made
// for the payload. The panel is dropped only once its closing slide has ended.
import QtQuick
import Korvella.WebPc.Components

Item {
    id: host
    objectName: "bottomPanelHost"
    default property alias content: body.data
    // Made anew for every show; given the payload when it has a `payload` property.
    property Component panel: null
    readonly property Item panelItem: panelLoader.item
    // 0: closed, 1: fully up; the slide eases out while opening and in while closing.
    property real factor: 0
    readonly property bool present: factor > 0 || panelLoader.item !== null
    property var focusBefore: null

    function showPanel(payload) {
        if (!host.panel) return
        if (host.focusBefore === null) host.focusBefore = host.Window.activeFocusItem
        panelLoader.payload = payload
        panelLoader.sourceComponent = undefined
        panelLoader.sourceComponent = host.panel
        run(1)
    }
    function hidePanel() {
        if (host.present) run(0)
    }
    function run(target) {
        slide.stop()
        slide.to = target
        slide.easing.type = target === 1 ? Easing.OutCubic : Easing.InCubic
        slide.duration = Math.max(1, Math.round(200 * Math.abs(target - host.factor)))
        slide.start()
    }
    function dismissed() {
        panelLoader.sourceComponent = undefined
        const back = host.focusBefore
        host.focusBefore = null
        if (back && back.visible) back.forceActiveFocus()
    }

    BottomPanelToggleNotification.onToggled: (show, payload) => show ? host.showPanel(payload) : host.hidePanel()

    NumberAnimation {
        id: slide
        target: host
        property: "factor"
        onFinished: if (host.factor === 0) host.dismissed()
    }

    Item {
        id: body
        anchors.fill: parent
    }

    Rectangle {
        objectName: "bottomPanelBarrier"
        anchors.fill: parent
        visible: host.present
        color: Qt.rgba(0, 0, 0, 138 / 255 * host.factor)
        // Nothing under the barrier takes the pointer while it lies there.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
            // The pane's own components above the host learn that the panel goes.
            onClicked: {
                host.hidePanel()
                host.BottomPanelToggleNotification.hide()
            }
        }
    }

    Item {
        id: layer
        visible: host.present
        anchors { fill: parent; topMargin: 50 }
        Item {
            objectName: "bottomPanelSlot"
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: layer.height * host.factor
            clip: true
            // A press on the panel is the panel's, never the barrier's.
            MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons; hoverEnabled: true }
            Loader {
                id: panelLoader
                objectName: "bottomPanelLoader"
                property var payload
                anchors { left: parent.left; right: parent.right; top: parent.top }
                height: layer.height
                onLoaded: if ("payload" in item) item.payload = payload
            }
        }
    }
}
