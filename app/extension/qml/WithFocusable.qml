import QtQuick
import QtQuick.Templates as T
import Korvella.Design

// A keyboard-focusable frame around its content: Enter, Return or Space runs `action`, as a click does; a
// ring shows while the focus came from the keyboard.
T.Control {
    id: frame
    property var action: null
    property real radius: 4
    default property alias content: box.data
    signal triggered()

    implicitWidth: box.childrenRect.width
    implicitHeight: box.childrenRect.height
    padding: 0
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true

    function run() {
        if (!enabled) return
        if (typeof action === "function") action()
        triggered()
    }

    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            event.accepted = true
            frame.run()
        }
    }

    contentItem: Item {
        id: box
    }
    TapHandler {
        onTapped: frame.run()
    }
    Rectangle {
        objectName: "focusHighlight"
        anchors.fill: parent
        anchors.margins: -2
        radius: frame.radius + 2
        color: "transparent"
        border.width: 2
        border.color: Theme.tokens.colors.primary02
        visible: frame.visualFocus
    }
}
