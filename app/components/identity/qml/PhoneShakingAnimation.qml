// The phone glyph rocking from side to side while a call waits to start.
import QtQuick
import Korvella.Design
import Korvella.Components

KvlIcon {
    id: root
    property alias clock: driver.clock
    codePoint: 0xF19D
    size: 20
    color: Theme.tokens.colors.primary02
    rotation: (-0.25 + 0.5 * Identity.easeInOut(driver.value)) * 180 / Math.PI
    TimeDriver {
        id: driver
        duration: 100
        active: root.visible
    }
    Component.onCompleted: driver.repeat(true)
}
