// The screen of the dialog route: the view the route carries, with Escape closing it without a result unless the
// route was pushed to stay up through the back action.
import QtQuick
import Korvella.Components

FocusScope {
    id: host
    objectName: "dialogContentHost"
    implicitWidth: loader.implicitWidth
    implicitHeight: loader.implicitHeight
    focus: true
    property bool backDismissible: true
    // Taken even when refused, so that nothing behind the dialog acts on it.
    Keys.onEscapePressed: if (host.backDismissible) DialogHost.popRoute(host)

    Loader {
        id: loader
        anchors.fill: parent
    }
    Component.onCompleted: {
        const route = DialogHost.routeOf(host)
        if (!route.component)
            return
        let props = route.properties || {}
        if (props.backDismissible === false) host.backDismissible = false
        if (props.options !== undefined) {
            // Settings given from QML: the route's own options stay with the route.
            const given = props.options
            props = {}
            for (const key in given) {
                if (key === "barrierDismissible" || key === "hideWhenCovered" || key === "backDismissible") continue
                props[key === "width" ? "cardWidth" : key] = given[key]
            }
        } else {
            delete props.backDismissible
            if (props.width !== undefined) {
                props.cardWidth = props.width
                delete props.width
            }
        }
        loader.setSource(route.component, props)
        host.forceActiveFocus()
    }
}
