// The user's nickname within one community, as a 420-wide dialog: avatar, user name, the nickname field and
// cancel / "Save"; a failed save keeps the dialog open (the service's message was toasted).
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.PowerForm
import Korvella.Components
import Korvella.Home.Profile

Item {
    id: page
    objectName: "communityNicknameDialog"
    property string communityId
    property alias form: nicknameForm
    signal closed()
    // Opened as the route's dialog: the community comes from the location, and closing pops it.
    Component.onCompleted: if (communityId.length === 0) communityId = nicknameForm.routeCommunityId()
    onClosed: DialogHost.popRoute(page)
    implicitWidth: dialog.implicitWidth
    implicitHeight: dialog.implicitHeight

    CommunityNicknameForm {
        id: nicknameForm
        communityId: page.communityId
        onSaved: page.closed()
    }

    GeneralDialog {
        id: dialog
        anchors.fill: parent
        cardWidth: 420
        maxHeight: 660
        title: ({ title: Tr.profileCommunityInformation })
        onClose: function() { page.closed() }
        child: Column {
            spacing: 12
            width: 372
            RealtimeAvatar {
                anchors.horizontalCenter: parent.horizontalCenter
                userId: nicknameForm.userId
                size: 72
                showUserInfoOnTap: false
                borderWidth: 6
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: nicknameForm.username
                font { family: Theme.controls.fontFamily; pixelSize: 14 }
                color: Theme.tokens.colors.text02
            }
            Text {
                text: Tr.profileCommunityNickname
                font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.DemiBold }
                color: Theme.tokens.colors.text01
            }
            PowerForm {
                width: parent.width
                height: nicknameField.implicitHeight
                // Once: the start value, not a binding that would reload the field on every edit.
                Component.onCompleted: initValue = { nickname: nicknameForm.nickname }
                InputField {
                    id: nicknameField
                    objectName: "communityNicknameField"
                    width: parent.width
                    name: "nickname"
                    hintText: nicknameForm.hint
                    onChanged: (text) => nicknameForm.nickname = text
                }
            }
            Row {
                spacing: 12
                AppOutlinedButton {
                    objectName: "communityNicknameCancel"
                    width: 180
                    label: Tr.cancel
                    pressHandler: function() { page.closed() }
                }
                AppFilledButton {
                    objectName: "communityNicknameSave"
                    width: 180
                    label: Tr.save
                    loading: nicknameForm.saving
                    enabled: nicknameForm.dirty
                    pressHandler: function() { nicknameForm.save() }
                }
            }
        }
    }
}
