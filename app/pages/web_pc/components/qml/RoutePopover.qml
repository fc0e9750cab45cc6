// A popover on the route stack over its anchor, ended once: by finish(result), or by Escape or a click
// outside (result null). done(result) hears of it, then the popover goes.
import QtQuick
import Korvella.Design

Popover {
    id: pop
    anchors.fill: parent
    useRoute: true
    allowOutsideInteraction: false
    property var done: null
    property bool _ended: false
    function finish(result) {
        if (_ended)
            return
        _ended = true
        isOpen = false
        if (typeof done === "function")
            done(result)
        destroy()
    }
    onOpenChanged: (value) => { if (!value) finish(null) }
}
