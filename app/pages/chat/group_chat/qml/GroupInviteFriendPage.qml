// The desktop invite dialog: the friends to bring in, added at once ("Add") or sent the invitation link row by
// row ("Invite") when the owner confirms joins; below, the link with its expiry.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Chat.GroupChat

Item {
    id: page
    objectName: "groupInviteFriendPage"
    property string channelId
    readonly property var colors: Theme.tokens.colors
    readonly property alias picker: picker
    implicitWidth: 576
    implicitHeight: 628
    width: implicitWidth
    height: implicitHeight

    GroupInvitePicker {
        id: picker
        channelId: page.channelId
        onCloseRequested: DialogHost.popRoute(page)
    }

    BadConnectionWidget {
        objectName: "groupInviteNoNetwork"
        anchors.centerIn: parent
        visible: picker.exists && picker.linkState === 1
    }

    Column {
        id: content
        anchors.fill: parent
        visible: picker.exists && picker.linkState === 2
        spacing: 16

        Text {
            objectName: "groupInviteTitle"
            width: parent.width - 40
            text: Tr.groupInviteDialogTitle(picker.groupName)
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: Theme.controls.fontFamily
            font.pixelSize: 20
            font.weight: Font.DemiBold
            color: page.colors.text01
        }
        Row {
            id: searchRow
            width: parent.width
            spacing: 12
            Rectangle {
                width: parent.width - (add.visible ? add.width + searchRow.spacing : 0)
                height: 40
                radius: 8
                color: page.colors.fill02
                TextInput {
                    id: search
                    objectName: "groupInviteSearch"
                    anchors.fill: parent
                    anchors.leftMargin: 12
                    anchors.rightMargin: 12
                    verticalAlignment: TextInput.AlignVCenter
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 14
                    color: page.colors.text01
                    clip: true
                    onTextChanged: picker.searchText = text
                }
                Text {
                    visible: search.text === ""
                    anchors.verticalCenter: parent.verticalCenter
                    x: 12
                    text: Tr.groupPickSearch
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 14
                    color: page.colors.text04
                }
            }
            AppFilledButton {
                id: add
                objectName: "groupInviteAdd"
                visible: !picker.ownerConfirm
                height: 40
                label: Tr.groupInviteAdd
                enabled: picker.selectedCount > 0
                loading: picker.inviting
                pressHandler: () => picker.invite()
            }
        }
        Rectangle {
            id: box
            objectName: "groupInviteList"
            width: parent.width
            height: content.height - y - footer.height - content.spacing
            radius: 8
            color: "transparent"
            border.width: 1
            border.color: page.colors.border01
            clip: true
            EmptyView {
                objectName: "groupInviteEmpty"
                anchors.fill: parent
                size: "medium"
                illustration: picker.searchText !== "" ? "Search" : "Add_friends"
                visible: picker.friends.count === 0
                text: picker.searchText !== "" ? Tr.groupInviteNoResults : Tr.groupInviteNoFriends
            }
            ListView {
                id: list
                objectName: "groupInviteFriends"
                anchors.fill: parent
                anchors.margins: 1
                visible: picker.friends.count > 0
                model: picker.friends
                delegate: FriendPickRow {
                    id: row
                    required property int index
                    required property bool invited
                    width: list.width
                    height: 64
                    avatarSize: 36
                    showDivider: index > 0
                    dividerIndent: 70
                    trailing: picker.ownerConfirm ? inviteButton : null
                    onToggled: id => picker.toggle(id)
                    Component {
                        id: inviteButton
                        AppFilledButton {
                            objectName: "groupInviteRow"
                            size: ButtonStyle.ButtonSize.Small
                            label: row.invited ? Tr.groupInviteInvited : Tr.groupInviteInvite
                            enabled: !row.invited
                            pressHandler: () => picker.inviteRow(row.userId)
                        }
                    }
                }
            }
        }
        Column {
            id: footer
            width: parent.width
            spacing: 8
            Text {
                text: Tr.groupInviteShareLink
                font.family: Theme.controls.fontFamily
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: page.colors.text01
            }
            Rectangle {
                width: parent.width
                height: 40
                radius: 8
                color: page.colors.fill02
                TextEdit {
                    objectName: "groupInviteLink"
                    anchors.fill: parent
                    anchors.leftMargin: 12
                    anchors.rightMargin: 12
                    verticalAlignment: TextEdit.AlignVCenter
                    readOnly: true
                    selectByMouse: true
                    text: picker.inviteLink
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 14
                    color: page.colors.text01
                }
            }
            Item {
                width: parent.width
                height: Math.max(expiry.implicitHeight, edit.implicitHeight)
                Text {
                    id: expiry
                    objectName: "groupInviteExpiry"
                    anchors.verticalCenter: parent.verticalCenter
                    text: Tr.groupInviteExpiration(picker.expiryText)
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 12
                    color: page.colors.text04
                }
                EditInviteLink {
                    id: edit
                    objectName: "groupInviteEditLink"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    onTap: () => picker.openLinkSettings()
                }
            }
        }
    }
}
