// Whatever `builder` makes for the hovered flag: hovered between an enter and the following exit.
import QtQuick

Item {
    id: root
    property var onTap: null
    // Built with the property `hovered`.
    property Component builder
    readonly property bool hovered: hover.hovered
    implicitWidth: loader.implicitWidth
    implicitHeight: loader.implicitHeight

    Loader {
        id: loader
        anchors.fill: parent
        sourceComponent: root.builder
        onLoaded: if ("hovered" in item) item.hovered = Qt.binding(() => root.hovered)
    }
    HoverHandler { id: hover }
    TapHandler { onTapped: if (typeof root.onTap === "function") root.onTap() }
}
