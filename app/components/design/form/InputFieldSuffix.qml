// The trailing buttons of a single-line field: clear while focused, the caller's suffix, show/hide for passwords.
import QtQuick
import Korvella.Design

Row {
    id: root
    property bool focused: false
    property bool obscureText: false
    property bool obscured: false
    property Component suffix: null
    property real iconSize: 20
    signal clearPressed()
    signal togglePressed()

    AppIconButton {
        objectName: "clearButton"
        anchors.verticalCenter: parent.verticalCenter
        visible: root.focused
        glyph: 0xF1DD
        iconSize: root.iconSize
        iconColor: Theme.tokens.colors.icon04
        backgroundColor: "transparent"
        padding: 8
        tapHandler: () => root.clearPressed()
    }
    Loader {
        anchors.verticalCenter: parent.verticalCenter
        active: root.suffix !== null
        sourceComponent: root.suffix
    }
    AppIconButton {
        objectName: "obscureToggle"
        anchors.verticalCenter: parent.verticalCenter
        visible: root.obscureText
        glyph: root.obscured ? 0xF145 : 0xF1B4
        iconSize: root.iconSize
        iconColor: Theme.tokens.colors.icon07
        backgroundColor: "transparent"
        padding: 8
        tapHandler: () => root.togglePressed()
    }
}
