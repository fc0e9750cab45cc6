// Who may send the user friend requests: three switches over one stored value.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Friend

Item {
    id: page
    objectName: "friendRequestSettingsPage"
    readonly property alias settings: settings
    implicitWidth: 420
    implicitHeight: content.implicitHeight + 32

    FriendRequestSettings { id: settings }

    Column {
        id: content
        x: 16; y: 16
        width: parent.width - 32
        spacing: 8
        Text {
            text: Tr.friendWhoCanSend
            font { family: Theme.controls.fontFamily; pixelSize: 16; weight: Font.Bold }
            color: Theme.tokens.colors.text01
        }
        FormSection {
            width: parent.width
            SwitchListItem {
                objectName: "choiceAll"
                title: Tr.friendChoiceAll
                value: settings.all
                changeHandler: (on) => settings.toggle(1, on)
            }
            SwitchListItem {
                objectName: "choiceFriendsOfFriends"
                title: Tr.friendChoiceFriendsOfFriends
                value: settings.friendsOfFriends
                changeHandler: (on) => settings.toggle(2, on)
            }
            SwitchListItem {
                objectName: "choiceCommunityMembers"
                title: Tr.friendChoiceCommunityMembers
                value: settings.communityMembers
                changeHandler: (on) => settings.toggle(4, on)
            }
        }
    }
}
