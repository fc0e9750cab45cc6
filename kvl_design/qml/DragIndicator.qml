// The short rounded handle at the top of sheets.
import QtQuick
import Korvella.Design

Item {
    id: root
    property var color: undefined
    implicitWidth: 32
    implicitHeight: 5 + 4 + 16
    width: implicitWidth
    height: implicitHeight
    Rectangle {
        objectName: "handle"
        y: 5
        width: 32
        height: 4
        radius: 2
        color: root.color !== undefined ? root.color : Theme.tokens.colors.fill01
    }
}
