// A loading shape whose colour pulses between its base and a light grey while it is shown.
import QtQuick
import Korvella.Components

Rectangle {
    id: root
    property color baseColor: "#FFE8E8E8"
    property bool circle: false
    property alias clock: driver.clock
    readonly property alias driver: driver
    radius: circle ? Math.min(width, height) / 2 : 40
    color: Qt.rgba(baseColor.r + (245 / 255 - baseColor.r) * driver.value, baseColor.g + (245 / 255 - baseColor.g) * driver.value,
                   baseColor.b + (245 / 255 - baseColor.b) * driver.value, baseColor.a + (1 - baseColor.a) * driver.value)
    TimeDriver {
        id: driver
        duration: 1000
        active: root.visible
    }
    Component.onCompleted: driver.repeat(true)
}
