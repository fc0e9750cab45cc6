// "Add Friend": a user looked up by user name; a user found opens the add-friend verification page.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.WebPc.Right

Rectangle {
    id: page
    objectName: "addFriendsWidget"
    readonly property alias lookup: lookup
    color: Theme.tokens.colors.background03

    AddFriendLookup { id: lookup }

    Column {
        id: head
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 24 }
        Text {
            text: Tr.webPcAddFriend
            font { family: Theme.controls.fontFamily; pixelSize: 18; weight: Font.DemiBold }
            color: Theme.tokens.colors.text02
        }
        Item { width: 1; height: 8 }
        Text {
            width: parent.width
            wrapMode: Text.Wrap
            text: Tr.webPcAddFriendIntro
            font { family: Theme.controls.fontFamily; pixelSize: 14 }
            color: Theme.tokens.colors.text02
        }
        Item { width: 1; height: 12 }
        UiSearch {
            id: field
            objectName: "addFriendUsername"
            width: parent.width
            hintText: Tr.webPcInputUsername
            onChanged: (text) => { lookup.text = text }
            onSubmitted: lookup.send()
            suffix: Component {
                AppFilledButton {
                    objectName: "addFriendSend"
                    label: Tr.webPcSendFriendRequest
                    enabled: lookup.canSend
                    loading: lookup.busy
                    pressHandler: () => lookup.send()
                }
            }
        }
        Text {
            objectName: "addFriendError"
            visible: lookup.error !== ""
            topPadding: 4
            width: parent.width
            wrapMode: Text.Wrap
            text: lookup.error
            font { family: Theme.controls.fontFamily; pixelSize: 12 }
            color: Theme.tokens.colors.schemesError
        }
    }
    EmptyView {
        anchors { top: head.bottom; bottom: parent.bottom; left: parent.left; right: parent.right }
        size: "extraLarge"
        illustration: "Acknowledge"
        text: Tr.webPcAddFriendTip
    }
}
