// The root of the screen tree: the page stack under the layers that float above every page (loading card,
// toasts, dialogs), in the current theme.
import QtQuick
import Korvella.Design
import Korvella.Router
import Korvella.PowerForm
import Korvella.Components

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
    DebugDock {}

    // The layers above the pages belong to the window; install them once the window exists.
    function installHost() {
        if (root.Window.window && !UiHost.installed) UiHost.installFor(root)
    }
    // Every form item without an error line of its own shows its error with the application's.
    Component { id: formErrorLine; FormErrorWidget {} }
    Component.onCompleted: {
        PowerFormConfig.globalErrorBuilder = formErrorLine
        installHost()
    }
    Window.onWindowChanged: installHost()
}
