// The seven swatches of the editors' palette; the current colour carries a check. Packed on the desktop,
// spread across the width elsewhere.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n

Item {
    id: root
    property color color
    property bool compact: true
    signal selected(color value)

    readonly property var swatches: EditImagePalette.colors()
    implicitWidth: compact ? swatches.length * 16 + (swatches.length - 1) * 10 : 0
    implicitHeight: 16

    Row {
        visible: root.compact
        spacing: 10
        Repeater {
            model: root.compact ? root.swatches : []
            delegate: swatch
        }
    }
    Row {
        visible: !root.compact
        width: root.width
        spacing: (root.width - root.swatches.length * 16) / Math.max(1, root.swatches.length - 1)
        Repeater {
            model: root.compact ? [] : root.swatches
            delegate: swatch
        }
    }
    Component {
        id: swatch
        Rectangle {
            required property var modelData
            objectName: "swatch_" + modelData.hex
            width: 16
            height: 16
            radius: 2
            color: modelData.hex
            KvlIcon {
                anchors.centerIn: parent
                visible: EditImagePalette.same(root.color, parent.color)
                codePoint: 0xF21F
                size: 12
                color: modelData.checkBlack ? "black" : "white"
            }
            TapHandler { onTapped: root.selected(parent.color) }
        }
    }
}
