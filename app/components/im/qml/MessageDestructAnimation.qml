// Around every self-destruct row: when the store announces the destruction, the row is captured, hidden and
// collapsed over 500 ms while its pixels rise and fade for a second above where it was. A capture that keeps
// failing (the first try and three more, one per frame) leaves the row as it is.
import QtQuick
import QtQuick.Window
import Korvella.Im

Item {
    id: root
    required property string messageId
    default property alias rowData: holder.data
    property bool play: false
    property bool collapsed: false
    property int retries: 0
    readonly property alias overlay: overlay
    readonly property real rowHeight: holder.childrenRect.height
    property real heightFactor: collapsed ? 0 : 1
    Behavior on heightFactor { NumberAnimation { duration: 500; easing.type: Easing.OutCubic } }

    implicitWidth: holder.childrenRect.width
    implicitHeight: rowHeight * heightFactor
    clip: true

    Item {
        id: holder
        width: root.width
        height: root.rowHeight
        // Hidden but laid out: the row keeps its state while it dissolves.
        opacity: root.collapsed ? 0 : 1
    }

    DestructTrigger {
        messageId: root.messageId
        onPlay: root.play = true
    }

    onPlayChanged: play ? start() : cancel()

    function start() {
        retries = 0
        overlay.clear()
        collapsed = false
        capture()
    }
    function cancel() {
        dissolve.stop()
        overlay.clear()
        overlay.progress = 0
        retries = 0
        collapsed = false
    }
    function capture() {
        if (!root.play) return
        if (holder.width < 2 || holder.height < 2
                || !holder.grabToImage(grabbed, Qt.size(Math.round(holder.width), Math.round(holder.height))))
            retryOrGiveUp()
    }
    function grabbed(result) {
        if (!root.play) return
        overlay.snapshot = result.image
        if (!overlay.ready) { retryOrGiveUp(); return }
        const window = root.Window.window
        overlay.parent = window ? window.contentItem : root
        const at = holder.mapToItem(overlay.parent, 0, 0)
        overlay.x = at.x
        overlay.y = at.y
        overlay.width = holder.width
        overlay.height = holder.height
        collapsed = true
        overlay.progress = 0
        dissolve.start()
    }
    function retryOrGiveUp() {
        if (retries >= 3) return
        retries++
        nextFrame.start()
    }

    Timer { id: nextFrame; interval: 16; onTriggered: root.capture() }

    DissolveOverlay {
        id: overlay
        objectName: "dissolveOverlay"
        z: 1000
        visible: ready
    }
    NumberAnimation {
        id: dissolve
        target: overlay
        property: "progress"
        from: 0
        to: 1
        duration: 1000
        easing.type: Easing.OutCubic
        onFinished: overlay.clear()
    }
    Component.onDestruction: overlay.clear()
}
