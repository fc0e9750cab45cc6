// A keyboard-reachable wrapper: Tab gives it the focus and shows a 4 px border; Enter or Space without
// modifiers (repeats count) call onTap, as a click does. Its children take no focus.
import QtQuick
import Korvella.Design

FocusScope {
    id: root
    property real borderRadius: 16
    property var onTap: null
    default property alias content: body.data
    // The highlight shows for keyboard focus only, as the toolkit's focus-highlight mode does.
    readonly property bool highlighted: activeFocus && _keyboardFocus
    property bool _keyboardFocus: false
    activeFocusOnTab: true
    implicitWidth: body.childrenRect.width
    implicitHeight: body.childrenRect.height
    // Focus that arrives without a press is the keyboard's (Tab, or a focus moved by the page).
    onActiveFocusChanged: _keyboardFocus = activeFocus && !tapping

    function activate() { if (typeof onTap === "function") onTap() }

    Item { id: body; anchors.fill: parent }
    Rectangle {
        objectName: "focusBorder"
        anchors.fill: parent
        visible: root.highlighted
        radius: root.borderRadius
        color: "transparent"
        border.width: 4
        border.color: Theme.tokens.colors.bluePrimary
    }
    Keys.onPressed: (event) => {
        if ((event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter)
                && event.modifiers === Qt.NoModifier) {
            event.accepted = true
            root.activate()
        }
    }
    property bool tapping: false
    TapHandler {
        onPressedChanged: root.tapping = pressed
        onTapped: root.activate()
    }
}
