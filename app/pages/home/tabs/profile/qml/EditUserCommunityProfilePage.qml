// The user's nickname within one community, as a 420-wide dialog: avatar, user name, the nickname field and
// cancel / "Save"; a failed save keeps the dialog open (the service's message was toasted). A mobile browser
// shows it as a full page with "Save" in its bar.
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
    property bool mobileBrowser: DialogHost.mobileBrowser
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
        visible: !page.mobileBrowser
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
                    // The dialog is there to edit this one field: it takes the typing at once.
                    autofocus: !page.mobileBrowser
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

    Loader {
        anchors.fill: parent
        active: page.mobileBrowser
        sourceComponent: Rectangle {
            objectName: "communityNicknamePage"
            color: Theme.tokens.colors.background01
            Item {
                id: bar
                width: parent.width
                height: 44
                ConditionalBackButton {
                    id: back
                    objectName: "communityNicknameBack"
                    anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
                    unchanged: !nicknameForm.dirty
                }
                Text {
                    anchors { left: back.right; right: pageSave.left; leftMargin: 8; rightMargin: 8; top: parent.top; bottom: parent.bottom }
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    // A phone is narrow for the title: it gets smaller before it is cut.
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 13
                    elide: Text.ElideRight
                    text: Tr.profileCommunityInformation
                    font { family: Theme.controls.fontFamily; pixelSize: 17; weight: Font.DemiBold }
                    color: Theme.tokens.colors.text01
                }
                AppTextButton {
                    id: pageSave
                    objectName: "communityNicknamePageSave"
                    anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
                    label: Tr.save
                    enabled: nicknameForm.dirty && !nicknameForm.saving
                    pressHandler: function() { nicknameForm.save() }
                }
            }
            Column {
                anchors { top: bar.bottom; topMargin: 24; left: parent.left; right: parent.right; leftMargin: 16; rightMargin: 16 }
                spacing: 8
                RealtimeAvatar {
                    userId: nicknameForm.userId
                    size: 72
                    showUserInfoOnTap: false
                }
                Text {
                    visible: nicknameForm.nickname.length > 0
                    text: nicknameForm.nickname
                    font { family: Theme.controls.fontFamily; pixelSize: 20; weight: Font.DemiBold }
                    color: Theme.tokens.colors.text01
                }
                RealtimeUsername { userId: nicknameForm.userId; username: nicknameForm.username }
                Rectangle { width: parent.width; height: 1; color: Theme.tokens.colors.border01 }
                Text {
                    text: Tr.profileCommunityNickname
                    font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.DemiBold }
                    color: Theme.tokens.colors.text01
                }
                PowerForm {
                    width: parent.width
                    height: mobileField.implicitHeight
                    Component.onCompleted: initValue = { nickname: nicknameForm.nickname }
                    InputField {
                        id: mobileField
                        objectName: "communityNicknamePageField"
                        width: parent.width
                        name: "nickname"
                        hintText: nicknameForm.hint
                        onChanged: (text) => nicknameForm.nickname = text
                    }
                }
            }
        }
    }
}
