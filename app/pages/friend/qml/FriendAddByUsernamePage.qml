// The portrait "Add by username" page: the name is looked up as typed; a user found replaces this page by the
// verification page, the service's refusal shows under the field until the next keystroke.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.PowerForm
import Korvella.WebPc.Right

Rectangle {
    id: page
    objectName: "friendAddByUsernamePage"
    color: Theme.tokens.colors.background01
    readonly property alias lookup: lookup

    AddFriendLookup { id: lookup; portrait: true }

    SubtitleAppBar {
        id: bar
        width: parent.width
        title: Tr.friendAddByUsername
    }
    Column {
        id: form
        anchors { left: parent.left; right: parent.right; top: bar.bottom; leftMargin: 16; rightMargin: 16; topMargin: 34 }
        Text {
            width: parent.width
            wrapMode: Text.Wrap
            text: Tr.friendAddWho
            font { family: Theme.controls.fontFamily; pixelSize: 16; weight: Font.DemiBold }
            color: Theme.tokens.colors.text01
        }
        Item { width: 1; height: 10 }
        PowerForm {
            width: parent.width
            implicitHeight: field.implicitHeight
            InputField {
                id: field
                objectName: "addByUsernameField"
                width: parent.width
                name: "username"
                hintText: Tr.webPcInputUsername
                onChanged: (text) => { lookup.text = text }
            }
        }
        Text {
            objectName: "addByUsernameError"
            visible: lookup.error !== ""
            topPadding: 4
            width: parent.width
            wrapMode: Text.Wrap
            text: lookup.error
            font { family: Theme.controls.fontFamily; pixelSize: 12 }
            color: Theme.tokens.colors.schemesError
        }
        Item { width: 1; height: 8 }
        Text {
            objectName: "addByUsernameOwn"
            width: parent.width
            wrapMode: Text.Wrap
            text: Tr.friendOwnUsername(lookup.ownUsername)
            font { family: Theme.controls.fontFamily; pixelSize: 12 }
            color: Theme.tokens.colors.text07
        }
    }
    AppFilledButton {
        objectName: "addByUsernameSend"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: 16; rightMargin: 16; bottomMargin: 24 }
        label: Tr.webPcSendFriendRequest
        enabled: lookup.canSend
        loading: lookup.busy
        pressHandler: () => lookup.send()
    }
}
