// One single-line field of the sign-in forms in the fill style: an optional
// leading item (the country selector), the text, an optional trailing item
// (the code countdown) and the error line. Typed characters the field does not
// accept are dropped.
import QtQuick
import Korvella.Design
import Korvella.SignIn

Column {
    id: field
    property alias text: input.text
    property string hint
    property int filterField: -1
    property bool secret: false
    property string errorText
    property Component leading: null
    property Component trailing: null
    readonly property alias input: input
    spacing: 4

    Rectangle {
        width: field.width
        height: 44
        radius: 8
        color: Theme.tokens.colors.fill01
        border.width: input.activeFocus ? 1 : 0
        border.color: Theme.tokens.colors.primary02

        Loader {
            id: lead
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: field.leading
            active: field.leading !== null
        }
        TextInput {
            id: input
            objectName: "input"
            x: lead.active ? lead.x + lead.width + 8 : 12
            width: parent.width - x - (trail.active ? trail.width + 20 : 12)
            anchors.verticalCenter: parent.verticalCenter
            clip: true
            // Tab moves through the form's fields as it does through its buttons.
            activeFocusOnTab: true
            font.family: Theme.controls.fontFamily
            font.pixelSize: 14
            color: Theme.tokens.colors.text01
            selectionColor: Theme.tokens.colors.primary02
            echoMode: field.secret ? TextInput.Password : TextInput.Normal
            // The text is replaced after the edit has finished, never inside its own signal.
            function dropRefused() {
                const kept = SignInText.filtered(field.filterField, text)
                if (kept !== text)
                    text = kept
            }
            onTextEdited: if (field.filterField >= 0) Qt.callLater(dropRefused)
            Text {
                anchors.verticalCenter: parent.verticalCenter
                visible: input.text.length === 0
                text: field.hint
                font: input.font
                color: Theme.tokens.colors.text04
            }
        }
        Loader {
            id: trail
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: field.trailing
            active: field.trailing !== null
        }
    }
    Text {
        objectName: "fieldError"
        visible: field.errorText.length > 0
        text: field.errorText
        font.family: Theme.controls.fontFamily
        font.pixelSize: 12
        color: Theme.tokens.colors.redPrimary
    }
}
