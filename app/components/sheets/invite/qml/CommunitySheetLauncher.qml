// Opens the two small community sheets for whoever holds neither: "Invite a friend" and the community card.
// An item, so the sheets take the theme of where it sits.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Item {
    id: launcher
    visible: false
    property string communityId: ""
    property string channelId: ""
    property var record: ({})

    // "Invite a friend" for the community and channel ("" for the selected one).
    function openInvite(communityId, channelId) {
        launcher.communityId = communityId
        launcher.channelId = channelId
        return DialogHost.showSheet({ child: inviteSheet, title: Tr.inviteSheetTitle,
                                      backgroundColor: Theme.tokens.colors.fill04,
                                      sheetOptions: { useMinHeight: true } })
    }
    // The card about a community, with the caller's partial record ({name, icon}) for one not held here: a
    // bottom sheet in a mobile browser, a small dialog without margins elsewhere.
    function openCommunityCard(communityId, record) {
        launcher.communityId = communityId
        launcher.record = record || ({})
        if (DialogHost.mobileBrowser)
            return DialogHost.showSheet({ child: communityCard, backgroundColor: Theme.tokens.colors.background03 })
        return DialogHost.showDialogRoute({ child: communityCard, width: DialogHost.dialogWidth("small"),
                                            padding: { left: 0, top: 0, right: 0, bottom: 0 } })
    }

    Component {
        id: inviteSheet
        InviteSheet { communityId: launcher.communityId; channelId: launcher.channelId }
    }
    Component {
        id: communityCard
        CommunityInfoSheet {
            // The whole dialog: the card has no margins of its own.
            implicitWidth: DialogHost.dialogWidth("small")
            width: parent ? parent.width : implicitWidth
            cornerRadius: DialogHost.mobileBrowser ? 0 : 16
            // The record first: a community not held shows the caller's name until the service answers.
            Component.onCompleted: { record = launcher.record; communityId = launcher.communityId }
        }
    }
}
