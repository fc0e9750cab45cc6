// The recipient field of the send pages: the address, then the address book and the scanner split by a thin
// rule. `check` gives the field's message for a text; the page decides when it runs.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.SignIn

SignInTextField {
    id: field
    property var check: null
    property var owner: null
    // Runs the check now; true when the text passes.
    function validate() {
        field.errorText = field.check ? field.check(field.text.trim()) : ""
        return field.errorText === ""
    }
    function put(text) {
        field.text = text
        field.afterPut()
    }
    signal afterPut()
    hint: Tr.w3EnterAddress
    input.inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
    trailing: Component {
        Row {
            spacing: 8
            AppIconButton {
                objectName: "addressBookButton"
                anchors.verticalCenter: parent.verticalCenter
                glyph: 0xF2CC
                iconSize: 18
                tapHandler: () => field.owner.openAddressBook((t) => field.put(t))
            }
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 1; height: 16
                color: Theme.tokens.colors.line04
            }
            AppIconButton {
                objectName: "addressScanButton"
                anchors.verticalCenter: parent.verticalCenter
                glyph: 0xF1A2
                iconSize: 18
                tapHandler: () => field.owner.scan((t) => field.put(t))
            }
        }
    }
}
