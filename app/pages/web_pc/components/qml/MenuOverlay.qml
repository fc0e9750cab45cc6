// The entry of the window's anchored popup (Menu): a layer that takes every press missing the popup and
// closes it, and the box at Menu's placement, exactly Menu.boxWidth wide and at most Menu.boxMaxHeight high.
import QtQuick
import Korvella.Design
import Korvella.WebPc.Components

Item {
    id: overlay
    objectName: "menuOverlay"
    anchors.fill: parent
    required property Component child
    readonly property alias box: box
    readonly property Item contentItem: loader.item

    // Taken here: the press does not reach what lies below. Wheel turns go on (the page under it scrolls).
    MouseArea {
        objectName: "menuOutside"
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onPressed: (mouse) => {
            mouse.accepted = true
            Menu.hide(false)
        }
    }

    Item {
        id: box
        objectName: "menuBox"
        x: Menu.boxLeft
        y: Menu.boxTop
        width: Menu.boxWidth
        height: loader.height
        // Undecided side: laid out at full size, neither drawn nor reachable.
        opacity: Menu.boxShown ? 1 : 0
        enabled: Menu.boxShown

        // Presses inside the box never reach the outside layer.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            cursorShape: Qt.PointingHandCursor
        }
        MeasureSize {
            width: box.width
            onChange: (size) => Menu.reportSize(overlay, size.height)
            Loader {
                id: loader
                width: box.width
                height: item ? Math.min(Math.max(0, item.implicitHeight), Menu.boxMaxHeight) : 0
                sourceComponent: overlay.child
            }
        }
    }
}
