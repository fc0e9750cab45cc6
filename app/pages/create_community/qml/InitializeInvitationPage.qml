// The last step: nobody has joined yet, so the new community's link and the friends to invite come first.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

WizardStepFrame {
    id: page
    objectName: "initializeInvitationPage"
    heightCap: 700
    property string communityId
    property string channelId
    readonly property alias widget: widget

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
    SearchFriendWidget {
        id: widget
        anchors { top: lines.bottom; topMargin: 16; left: parent.left; right: parent.right; bottom: parent.bottom }
        communityId: page.communityId
        channelId: page.channelId
        onCloseRequested: page.closeRequested()
    }
}
