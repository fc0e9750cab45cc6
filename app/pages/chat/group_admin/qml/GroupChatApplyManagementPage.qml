// Pending applications to join a group: one card per applicant with "Ignore" and "Confirm"; "No application"
// once none are left.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Chat.GroupAdmin

Rectangle {
    id: page
    objectName: "groupChatApplyManagementPage"
    property string channelId
    property bool inDialog: false
    readonly property alias applies: applies
    readonly property var colors: Theme.tokens.colors
    implicitWidth: 480
    implicitHeight: 560
    color: colors.background01

    GroupApplyList {
        id: applies
        channelId: page.channelId
    }

    Text {
        id: title
        visible: applies.present
        x: 16
        y: 16
        text: Tr.groupApplyTitle
        font.family: Theme.controls.fontFamily
        font.pixelSize: 18
        font.weight: 600
        color: page.colors.text01
    }
    LoadingIndicator {
        objectName: "groupApplyLoading"
        visible: applies.present && applies.firstLoadPending
        anchors.centerIn: parent
        size: 32
    }
    EmptyView {
        objectName: "groupApplyEmpty"
        visible: applies.present && !applies.firstLoadPending && applies.count === 0
        anchors.centerIn: parent
        width: parent.width - 60
        size: "large"
        illustration: "EmptyGray"
        text: Tr.groupApplyEmpty
    }
    ListView {
        id: list
        objectName: "groupApplyRows"
        visible: applies.present && applies.count > 0
        anchors { left: parent.left; right: parent.right; top: title.bottom; bottom: parent.bottom
                  leftMargin: 16; rightMargin: 16; topMargin: 16 }
        spacing: 12
        clip: true
        model: applies
        onAtYEndChanged: if (atYEnd && applies.count > 0) applies.loadMore()
        delegate: Rectangle {
            id: card
            required property string userId
            required property string username
            objectName: "groupApply_" + userId
            width: list.width
            height: 124
            radius: 12
            color: page.colors.fill02
            RealtimeAvatar {
                id: avatar
                x: 16; y: 16
                userId: card.userId
                size: 48
                showUserInfoOnTap: false
            }
            Column {
                anchors { left: avatar.right; leftMargin: 12; right: parent.right; rightMargin: 16; top: avatar.top }
                RealtimeNickname {
                    userId: card.userId
                    showUserInfoOnTap: false
                    font.pixelSize: 14
                    font.weight: 600
                    color: page.colors.text01
                }
                Text {
                    text: card.username
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 12
                    color: page.colors.text04
                }
            }
            Text {
                x: avatar.x + avatar.width + 12
                y: avatar.y + avatar.height + 4
                text: Tr.groupApplyText
                font.family: Theme.controls.fontFamily
                font.pixelSize: 13
                color: page.colors.text03
            }
            Row {
                anchors { right: parent.right; rightMargin: 16; bottom: parent.bottom; bottomMargin: 12 }
                spacing: 12
                AppFilledButton {
                    objectName: "groupApplyIgnore_" + card.userId
                    size: ButtonStyle.ButtonSize.Small
                    variant: ButtonStyle.FilledVariant.Dangerous
                    label: Tr.groupApplyIgnore
                    pressHandler: () => applies.ignore(card.userId)
                }
                AppTextButton {
                    objectName: "groupApplyConfirm_" + card.userId
                    size: ButtonStyle.ButtonSize.Small
                    label: Tr.groupApplyConfirm
                    pressHandler: () => applies.confirm(card.userId)
                }
            }
        }
    }
}
