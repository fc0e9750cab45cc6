// Scales its child up to 1.2 and back while `run` holds; released, a single pulse returns, a repeating one stops.
import QtQuick
import Korvella.Components

Item {
    id: root
    property bool run: false
    property bool repeat: false
    property alias clock: driver.clock
    default property alias content: holder.data
    readonly property alias driver: driver
    readonly property real scaleFactor: Identity.pulseScale(driver.value)
    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Item {
        id: holder
        objectName: "pulseHolder"
        anchors.fill: parent
        scale: root.scaleFactor
    }
    TimeDriver {
        id: driver
        duration: 1000
        active: root.visible
    }
    // Never within the change itself: on the next turn, as a zero delay would.
    Timer {
        id: startLater
        interval: 0
        onTriggered: if (root.run) { if (root.repeat) driver.repeat(false); else driver.forward() }
    }
    function settle() {
        if (run) { startLater.restart(); return }
        startLater.stop()
        if (repeat) driver.stop()
        else driver.reverse()
    }
    onRunChanged: settle()
    onRepeatChanged: settle()
    Component.onCompleted: if (run) startLater.start()
}
