// The image editor route's screen: the desktop dialog where the route shows as a dialog, the full phone page
// elsewhere. The route's page kind follows the layout of the moment it is opened.
import QtQuick
import Korvella.Components

Loader {
    id: root
    objectName: "editImageScreen"
    focus: true
    Component.onCompleted: {
        let kind = ""
        for (let p = root.parent; p && kind === ""; p = p.parent)
            if (p.objectName && p.objectName.indexOf("page_") === 0) kind = p.kind
        sourceComponent = kind === "dialog" ? desktop : phone
    }
    Component {
        id: desktop
        EditImageDesktopPage { anchors.fill: parent }
    }
    Component {
        id: phone
        EditImagePage { anchors.fill: parent }
    }
}
