// The highlight behind a message jumped to: two flashes over 2 s, once, ending invisible.
import QtQuick
import Korvella.Components

Item {
    id: root
    property int passDuration: 500
    property int flashes: 2
    property alias clock: driver.clock
    default property alias content: box.data
    readonly property alias driver: driver
    implicitWidth: box.childrenRect.width
    implicitHeight: box.childrenRect.height

    Item {
        id: box
        objectName: "flashBox"
        anchors.fill: parent
        opacity: driver.value
    }
    TimeDriver {
        id: driver
        duration: root.passDuration
    }
    // Started by creation alone: later changes of the parent's bindings leave it be.
    Component.onCompleted: driver.repeat(true, root.flashes * 2)
}
