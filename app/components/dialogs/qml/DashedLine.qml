// A painted dashed line: 1.5 long segments every 2.5, at half the height.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: line
    objectName: "dashedLine"
    property var color: Theme.tokens.colors.border03
    implicitHeight: 1
    Repeater {
        model: DialogHost.dashedLineStarts(line.width)
        delegate: Rectangle {
            required property real modelData
            x: modelData
            y: (line.height - 1) / 2
            width: Math.min(1.5, line.width - modelData)
            height: 1
            color: line.color
        }
    }
}
