// A caller's content on the route stack below its anchor; the content ends it with its signal
// finished(result).
import QtQuick
import Korvella.Design

RoutePopover {
    id: pop
    position: 3  // bottom
    animationDuration: 50
    property Component builder: null
    popup: Rectangle {
        radius: 12
        color: Theme.tokens.colors.fill04
        implicitWidth: inner.item ? inner.item.implicitWidth : 0
        implicitHeight: inner.item ? inner.item.implicitHeight : 0
        Loader {
            id: inner
            anchors.fill: parent
            sourceComponent: pop.builder
            onLoaded: if (item.finished) item.finished.connect((result) => pop.finish(result))
        }
    }
}
