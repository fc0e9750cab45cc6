// One member as a moderator sees it: the header, the community nickname (saved when the field loses focus),
// the roles with "Edit Roles", then kick, ban, mute or unmute and, for the owner, the hand-over. Actions the
// user may not take are drawn faded; the hand-over is listed only when allowed.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.PowerForm
import Korvella.Components
import Korvella.Home.MemberList
import Korvella.CommunityMembers

Rectangle {
    id: page
    objectName: "communityMembersUserPage"
    readonly property alias model: member
    color: Theme.tokens.colors.background02

    MemberPageModel { id: member }
    Component.onCompleted: member.open()

    MuteMemberLauncher { id: muteForm; controller: member }

    function toggleMute() {
        if (!member.unmuteIfMuted())
            return muteForm.open(member.userId)
        return null
    }
    function editRoles() {
        const items = member.roleChoices()
        if (items.length === 0)
            return null
        const result = ChoiceSheets.showMultiChoiceSheet({ items: items, selected: member.memberRoleIds(),
                                                            title: Tr.cmEditRoles, trailing: true })
        result.finished.connect(() => { if (result.hasValue) member.saveRoles(result.value) })
        return result
    }

    SubtitleAppBar {
        id: bar
        width: parent.width
        title: member.name
        backgroundColor: "transparent"
        leading: Component { ConditionalBackButton { unchanged: true } }
    }
    LoadingIndicator { anchors.centerIn: parent; visible: !member.loaded }

    Flickable {
        objectName: "memberPageScroll"
        visible: member.loaded
        anchors { top: bar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        contentHeight: body.implicitHeight + 32
        clip: true
        Column {
            id: body
            x: 16
            width: parent.width - 32
            spacing: 16

            Rectangle {
                objectName: "memberHeader"
                width: parent.width
                height: 80
                radius: 8
                color: Theme.tokens.colors.background01
                Row {
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 12
                    Avatar { url: member.avatar; size: 48 }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 4
                        Text {
                            objectName: "memberName"
                            text: member.name
                            font { family: Theme.controls.fontFamily; pixelSize: 16; weight: Font.Medium }
                            color: Theme.tokens.colors.text01
                        }
                        Text {
                            objectName: "memberSecondLine"
                            text: member.secondLine
                            font { family: Theme.controls.fontFamily; pixelSize: 13 }
                            color: Theme.tokens.colors.text03
                        }
                    }
                }
            }

            Column {
                objectName: "nicknameSection"
                visible: member.canEditNickname
                width: parent.width
                spacing: 8
                Text {
                    text: Tr.cmNicknameSection
                    font { family: Theme.controls.fontFamily; pixelSize: 13 }
                    color: Theme.tokens.colors.text03
                }
                PowerForm {
                    id: nicknameForm
                    width: parent.width
                    initValue: ({ nickname: member.nickname })
                    InputField {
                        id: nickname
                        objectName: "memberNickname"
                        width: parent.width
                        name: "nickname"
                        hintText: Tr.cmNicknameHint
                        onFocusChange: (focused) => { if (!focused) member.saveNickname(nickname.editor.text) }
                    }
                }
            }

            Column {
                objectName: "rolesSection"
                visible: member.roles.length > 0 || member.canEditRoles
                width: parent.width
                spacing: 8
                Text {
                    text: Tr.cmRolesSection
                    font { family: Theme.controls.fontFamily; pixelSize: 13 }
                    color: Theme.tokens.colors.text03
                }
                Rectangle {
                    width: parent.width
                    height: roleRows.implicitHeight
                    radius: 8
                    color: Theme.tokens.colors.background01
                    Column {
                        id: roleRows
                        width: parent.width
                        Repeater {
                            model: member.roles
                            Item {
                                required property var modelData
                                width: roleRows.width
                                height: 48
                                Row {
                                    x: 16
                                    anchors.verticalCenter: parent.verticalCenter
                                    spacing: 8
                                    KvlIcon { codePoint: 61849; size: 24; color: modelData.color }
                                    Text {
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: modelData.name
                                        font { family: Theme.controls.fontFamily; pixelSize: 15 }
                                        color: modelData.color
                                    }
                                }
                            }
                        }
                        Item {
                            objectName: "editRolesRow"
                            visible: member.canEditRoles
                            width: roleRows.width
                            height: 48
                            Row {
                                x: 16
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 8
                                KvlIcon { codePoint: 62108; size: 24; color: Theme.tokens.colors.icon01 }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: Tr.cmEditRoles
                                    font { family: Theme.controls.fontFamily; pixelSize: 15 }
                                    color: Theme.tokens.colors.text01
                                }
                            }
                            MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: page.editRoles() }
                        }
                    }
                }
            }

            MemberActionRow {
                objectName: "kickRow"
                width: parent.width
                glyph: 62151
                label: Tr.memberMenuKick
                allowed: member.canKick
                onTriggered: member.kick()
            }
            MemberActionRow {
                objectName: "banRow"
                width: parent.width
                glyph: 61951
                label: Tr.memberMenuBan
                allowed: member.canBan
                onTriggered: member.ban()
            }
            MemberActionRow {
                objectName: "muteRow"
                visible: !member.voiceChannel
                width: parent.width
                glyph: 62115
                label: member.muted ? Tr.memberMenuUnmute : Tr.memberMenuMute
                allowed: member.canMute
                onTriggered: page.toggleMute()
            }
            MemberActionRow {
                objectName: "transferRow"
                visible: member.canTransfer
                width: parent.width
                glyph: 62173
                label: Tr.cmTransferOwnership
                allowed: true
                onTriggered: member.transfer()
            }
        }
    }
}
