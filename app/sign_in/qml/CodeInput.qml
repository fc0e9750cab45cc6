// The one-time-code entry: one cell per digit over a hidden text input that takes typing and pasting.
// Only digits get in, at most `length`; `onChange` gets the whole text after every change.
pragma ComponentBehavior: Bound
import QtQuick
import Korvella.Design
import Korvella.SignIn

Item {
    id: root
    property int length: 6
    property var onChange: null
    property bool error: false
    property font font: Qt.font({family: Theme.controls.fontFamily, pixelSize: 24, weight: Font.DemiBold})
    readonly property alias text: input.text
    implicitWidth: cells.implicitWidth
    implicitHeight: 68

    function clear() { input.text = "" }

    TextInput {
        id: input
        objectName: "codeInputText"
        width: 1; height: 1
        opacity: 0
        focus: true
        inputMethodHints: Qt.ImhDigitsOnly
        property string reported: ""
        // Refused characters are dropped after the edit, never inside its own signal.
        function keep() {
            const kept = CodeInputRules.digits(text, root.length)
            if (kept !== text)
                text = kept
            if (text !== reported) {
                reported = text
                if (typeof root.onChange === "function")
                    root.onChange(text)
            }
        }
        onTextChanged: Qt.callLater(keep)
    }
    Row {
        id: cells
        anchors.centerIn: parent
        spacing: 8
        Repeater {
            model: root.length
            Rectangle {
                id: cell
                required property int index
                readonly property bool current: input.activeFocus
                    && (index === input.text.length || (index === root.length - 1 && input.text.length === root.length))
                readonly property string digit: index < input.text.length ? input.text.charAt(index) : ""
                objectName: "codeCell" + index
                anchors.verticalCenter: parent.verticalCenter
                width: current ? 64 : 56
                height: current ? 68 : 60
                radius: 8
                color: root.error ? Theme.tokens.colors.redPrimary : Theme.tokens.colors.fill01
                border.width: root.error ? 0 : 1
                border.color: current ? Theme.tokens.colors.primary02 : Theme.tokens.colors.border01
                Text {
                    id: glyph
                    anchors.centerIn: parent
                    text: cell.digit
                    font: root.font
                    color: Theme.tokens.colors.text01
                    onTextChanged: if (text.length > 0) pop.restart()
                    NumberAnimation { id: pop; target: glyph; property: "scale"; from: 0.4; to: 1; duration: 180; easing.type: Easing.InQuad }
                }
                Rectangle {
                    visible: cell.current && cell.digit === ""
                    anchors.centerIn: parent
                    width: 2; height: 28
                    color: Theme.tokens.colors.primary02
                }
            }
        }
    }
    MouseArea { anchors.fill: parent; onClicked: input.forceActiveFocus() }
}
