// "Transfer Ownership": both avatars, the warning and the consent; "Confirm Transfer" sends the change of owner
// (without the consent ticked it asks first, and that dialog's OK sends it the same way).
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.CommunityMembers

Rectangle {
    id: page
    objectName: "communityTransferConfirmationPage"
    readonly property alias transfer: transfer
    implicitWidth: 420
    implicitHeight: 420
    color: Theme.tokens.colors.background01

    CommunityTransferModel { id: transfer }
    // Set when embedded; empty, the route on top gives them.
    property string communityId: ""
    property string userId: ""
    property string avatar: ""
    Component.onCompleted: communityId.length > 0 ? transfer.open(communityId, userId, avatar) : transfer.openFromRoute()

    SubtitleAppBar {
        id: bar
        width: parent.width
        title: Tr.cmTransferOwnership
        backgroundColor: "transparent"
        leading: Component { ConditionalBackButton { unchanged: true } }
    }
    Column {
        anchors { top: bar.bottom; topMargin: 32; horizontalCenter: parent.horizontalCenter }
        width: Math.min(parent.width - 32, 420)
        spacing: 24
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 12
            RealtimeAvatar { userId: transfer.myUserId; size: 64; showUserInfoOnTap: false }
            DashLine { anchors.verticalCenter: parent.verticalCenter; width: 80 }
            Avatar { url: transfer.avatar; size: 64 }
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: Tr.cmCannotBeUndone
            font { family: Theme.controls.fontFamily; pixelSize: 14 }
            color: Theme.tokens.colors.text02
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, parent.width)
            spacing: 8
            AppCheckbox {
                objectName: "transferConsent"
                value: transfer.consent
                changeHandler: (v) => transfer.consent = v
            }
            Text {
                objectName: "transferConsentText"
                width: Math.min(implicitWidth, page.width - 80)
                wrapMode: Text.Wrap
                textFormat: Text.StyledText
                text: Tr.cmTransferConsent + "<font color=\"" + Theme.tokens.colors.primary03 + "\">"
                      + transfer.username + "</font>"
                font { family: Theme.controls.fontFamily; pixelSize: 13 }
                color: Theme.tokens.colors.text01
            }
        }
        AppFilledButton {
            objectName: "confirmTransfer"
            width: parent.width
            label: Tr.cmConfirmTransfer
            loading: transfer.busy
            pressHandler: transfer.busy ? null : () => transfer.confirm()
        }
    }
}
