// A dashed separator of 3 by 1 boxes spread edge to edge: floor(width / 6) of them.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: line
    objectName: "dashLine"
    property var color: Theme.tokens.colors.text03
    implicitHeight: 1
    Repeater {
        model: DialogHost.dashLineOffsets(line.width)
        delegate: Rectangle {
            required property real modelData
            x: modelData
            width: 3
            height: 1
            color: line.color
        }
    }
}
