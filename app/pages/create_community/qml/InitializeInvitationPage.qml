// The last step: nobody has joined yet, so the new community's link and the friends to invite come first.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

WizardStepFrame {
    id: page
    objectName: "initializeInvitationPage"
    heightCap: 700
    property string communityId: route.communityId
    property string channelId: route.channelId
    readonly property alias widget: widget
    // A page of its own is left by "Finish" only: the back key is taken here and goes no further.
    closable: !route.routed
    focus: route.routed
    Keys.onBackPressed: (event) => { event.accepted = route.routed }
    Keys.onEscapePressed: (event) => { event.accepted = route.routed }

    Column {
        id: lines
        width: parent.width
        spacing: 8
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: Tr.createCommunityNoFriends
            font.family: Theme.controls.fontFamily
            font.pixelSize: 20
            font.weight: Font.DemiBold
            color: Theme.tokens.colors.text01
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: Tr.createCommunityNeedsFriends
            font.family: Theme.controls.fontFamily
            font.pixelSize: 14
            color: Theme.tokens.colors.text03
        }
    }
    AppTextButton {
        objectName: "invitationFinish"
        visible: page.route.routed
        // In the dialog's top right corner; on a page of its own, in the app bar.
        anchors { top: parent.top; right: parent.right; rightMargin: page.ownPage ? 0 : -16
                  topMargin: page.ownPage ? -(Theme.controls.appBarToolbarHeight + 8 + height) / 2 - 4 : -16 }
        label: Tr.createCommunityFinish
        pressHandler: () => page.route.finish()
    }
    SearchFriendWidget {
        id: widget
        anchors { top: lines.bottom; topMargin: 16; left: parent.left; right: parent.right; bottom: parent.bottom }
        communityId: page.communityId
        channelId: page.channelId
        onCloseRequested: page.closeRequested()
    }
}
