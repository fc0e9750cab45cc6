// Finding friends from the address book: the switch that lets others find the user from theirs, and the way to
// the contact list.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Friend

Rectangle {
    id: page
    objectName: "contactInviteIntroPage"
    readonly property alias state_: intro
    color: Theme.tokens.colors.background01

    ContactInviteIntroState { id: intro }

    SubtitleAppBar {
        id: bar
        width: parent.width
        leading: Component { ConditionalBackButton { unchanged: true } }
    }
    Column {
        anchors { left: parent.left; right: parent.right; top: bar.bottom; margins: 16 }
        spacing: 24
        FormSection {
            width: parent.width
            SwitchListItem {
                objectName: "phoneDiscoverable"
                title: Tr.contactInviteAllowFind
                value: intro.discoverable
                enabled: !intro.busy
                changeHandler: (on) => intro.toggle(on)
            }
        }
        EmptyView {
            objectName: "contactIntroEmpty"
            width: parent.width
            size: "extraLarge"
            illustration: "Search_contacts"
            title: Tr.contactInviteFindFriends
            text: Tr.contactInviteSyncText
            buttonLabel: Tr.contactInviteInviteFriends
            buttonAction: () => intro.openList()
        }
    }
}
