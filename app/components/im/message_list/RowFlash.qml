// The flash behind the message a list jumped to: a holder of no height, so the row's column leaves it out (it stays
// at the top), and the box in it over the message itself.
import QtQuick
import Korvella.Design

Item {
    id: root
    // The part of the row that shows the message.
    required property Item target
    height: 0
    Rectangle {
        objectName: "flash"
        y: root.target.y - 8
        width: root.width
        height: root.target.height + 16
        color: Theme.tokens.colors.fill02
        opacity: 0
        SequentialAnimation on opacity {
            running: true
            loops: 2
            NumberAnimation { to: 1; duration: 500 }
            NumberAnimation { to: 0; duration: 500 }
        }
    }
}
