// A plain bordered text box of the event form with its hint; one line, or several in a fixed height.
import QtQuick
import Korvella.Design

Rectangle {
    id: field

    property alias text: input.text
    property string hint
    property bool multiline: false
    readonly property alias editor: input
    signal edited(string text)
    // Return in a one-line box.
    signal accepted()

    implicitHeight: multiline ? 128 : 40
    radius: 8
    color: Theme.tokens.colors.fill03
    border.width: 1
    border.color: input.activeFocus ? Theme.tokens.colors.primary02 : Theme.tokens.colors.border05

    Flickable {
        id: scroll
        anchors { fill: parent; margins: 10 }
        contentHeight: input.implicitHeight
        clip: true
        interactive: field.multiline
        TextEdit {
            id: input
            width: scroll.width
            wrapMode: field.multiline ? TextEdit.Wrap : TextEdit.NoWrap
            color: Theme.tokens.colors.text01
            selectionColor: Theme.tokens.colors.primary02
            font.pixelSize: 14
            onTextChanged: if (activeFocus || text !== "") field.edited(text)
            Keys.onReturnPressed: (event) => {
                event.accepted = !field.multiline
                if (!field.multiline)
                    field.accepted()
            }
        }
        Text {
            visible: input.text === ""
            text: field.hint
            color: Theme.tokens.colors.text04
            font.pixelSize: 14
        }
    }
}
