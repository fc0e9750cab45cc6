// The files-send route's dialog: the offer its caller pushed with the route, for the route's channel. Enter
// presses "Send"; the close icon sends nothing.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.Im.Input

OnEnterKey {
    id: page
    objectName: "filesSendDesktopDialog"
    readonly property alias controller: attach
    implicitWidth: 420
    implicitHeight: Math.min(700, panel.implicitHeight + 28 + 24)
    enterAction: function() { panel.send() }
    // The composer's field may take the keyboard back as the pick ends; the open dialog holds it.
    Component.onCompleted: Qt.callLater(() => page.forceActiveFocus())

    function routePage() {
        for (let p = page.parent; p; p = p.parent)
            if (p.objectName && p.objectName.indexOf("page_") === 0) return p
        return null
    }

    ImAttachController {
        id: attach
        Component.onCompleted: {
            const p = page.routePage()
            if (p) pageKey = p.pageKey
        }
    }

    Rectangle {
        width: page.width
        height: page.height
        radius: 16
        color: Theme.tokens.colors.fill04
    }
    FilesSendPanel {
        id: panel
        x: 24
        y: 28
        width: page.width - 48
        controller: attach
        onCloseRequested: DialogHost.popRoute(page)
    }
}
