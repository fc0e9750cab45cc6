// A caller's hold on the window's anchored popup (Menu): shows `content` while `open`, hides it when `open`
// goes false, and tells of a close it did not ask for (a press outside, a browser view, another popup)
// through `dismissed`. `geometry()` is read at each opening: { rect (window coordinates, or null),
// position, maxHeight, width }.
import QtQuick
import Korvella.WebPc.Components

Item {
    id: host
    property bool open: false
    property Component content
    property var geometry: null
    property string verticalDirection: "below"
    property bool blockPlatformViewFocus: true
    // The content while it is shown.
    readonly property Item panel: _panel
    signal dismissed()

    property Item _panel: null
    property bool _shown: false

    onOpenChanged: _sync()
    Component.onCompleted: _sync()
    Component.onDestruction: _hide()

    function _sync() {
        if (open && !_shown && content && geometry) {
            const g = geometry()
            _shown = true
            Menu.show(host, g.rect || null, content, g.position, g.maxHeight, g.width,
                      { verticalDirection: verticalDirection, blockPlatformViewFocus: blockPlatformViewFocus,
                        onClosed: host._closed })
            _panel = Menu.entry ? Menu.entry.contentItem : null
        } else if (!open && _shown) {
            _hide()
        }
    }
    function _hide() {
        if (!_shown)
            return
        _shown = false
        _panel = null
        Menu.hide(true)
    }
    function _closed(result) {
        if (!_shown)
            return
        _shown = false
        _panel = null
        dismissed()
    }
}
