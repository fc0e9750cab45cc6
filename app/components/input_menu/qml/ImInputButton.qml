// The round send button of the portrait comment composer: the send arrow in
// the given colour, darkened while pressed; no action, no press.
import QtQuick
import QtQuick.Templates as T
import Korvella.Design

T.AbstractButton {
    id: control
    property color color: Theme.tokens.colors.primary02
    property var pressHandler: null
    readonly property bool active: typeof pressHandler === "function"

    enabled: active
    // A tap keeps the keyboard on the field.
    focusPolicy: Qt.NoFocus
    implicitWidth: 40
    implicitHeight: 40
    padding: 0
    onClicked: if (active) pressHandler()

    contentItem: Item {
        KvlIcon {
            objectName: "sendGlyph"
            anchors.centerIn: parent
            codePoint: 0xF1C0
            size: 30
            color: control.color
        }
    }
    background: Rectangle {
        radius: width / 2
        color: control.pressed ? Theme.tokens.colors.fill02 : "transparent"
    }
}
