// The desktop conversation search pop-up: a search field over the conversation list part; it closes once a
// conversation was opened.
import QtQuick
import QtQuick.Controls
import Korvella.Design
import Korvella.L10n
import Korvella.PowerForm
import Korvella.Components
import Korvella.Home.Search

Popup {
    id: popup
    objectName: "dmSearchPopup"
    width: 360
    height: 480
    padding: 12
    modal: false
    property alias content: content
    // Opened from a search bar: typing goes straight into the field.
    onOpened: searchField.editor.forceActiveFocus()

    background: Rectangle {
        radius: 12
        color: Theme.tokens.colors.background02
        border.color: Theme.tokens.colors.border01
    }

    Column {
        anchors.fill: parent
        spacing: 8
        PowerForm {
            id: field
            width: parent.width
            height: searchField.implicitHeight
            InputField {
                id: searchField
                objectName: "dmSearchField"
                width: parent.width
                name: "search"
                hintText: Tr.dmSearchHint
                // As typed: blanks list every conversation, only an empty field shows the history.
                onChanged: (text) => content.searchText = text
            }
        }
        DmSearchContentView {
            id: content
            width: parent.width
            height: parent.height - field.height - 8
            onOpened: popup.close()
        }
    }
}
