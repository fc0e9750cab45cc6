// The root of the screen tree: the page stack under the layers that float above every page (loading card,
// toasts, dialogs), in the current theme.
import QtQuick
import Korvella.Design
import Korvella.Router

Rectangle {
    id: root
    objectName: "myApp"
    property QtObject shell
    color: Theme.tokens.colors.background01

    RouterView {
        id: pages
        objectName: "pages"
        anchors.fill: parent
        host: root.shell ? root.shell.routerHost : null
    }

    // The layers above the pages belong to the window; install them once the window exists.
    function installHost() {
        if (root.Window.window && !UiHost.installed) UiHost.installFor(root)
    }
    Component.onCompleted: installHost()
    Window.onWindowChanged: installHost()
}
