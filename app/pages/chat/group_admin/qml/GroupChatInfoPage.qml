// One group chat's members, 50 a page. The desktop form is the count line and the list; the mobile-browser form
// adds the picture, the name, the quick actions and the invitation and application entries above them.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Chat.Components
import Korvella.Chat.GroupAdmin

Rectangle {
    id: page
    objectName: "groupChatInfoPage"
    property string channelId
    // Shown in a dialog over the conversation: its own small title bar leads to the settings.
    property bool inDialog: false
    property bool landscape: !DialogHost.mobileBrowser
    readonly property alias info: info
    readonly property alias list: members
    readonly property var colors: Theme.tokens.colors
    implicitWidth: 310
    implicitHeight: 560
    color: landscape ? colors.background02 : colors.schemesSurface

    GroupChatInfoMembers {
        id: info
        channelId: page.channelId
    }

    // The desktop count line stays above the list: it grows once the first page has come.
    Loader {
        id: top
        width: parent.width
        active: page.landscape && info.present
        sourceComponent: landscapeHeader
    }

    ListView {
        id: members
        objectName: "groupInfoMembers"
        anchors { left: parent.left; right: parent.right; top: top.active ? top.bottom : parent.top; bottom: parent.bottom }
        visible: info.present
        clip: true
        model: info
        boundsBehavior: Flickable.StopAtBounds
        header: page.landscape ? null : portraitHeader
        onAtYEndChanged: if (atYEnd && info.count > 0) info.loadMore()
        onMovementStarted: forceActiveFocus()
        delegate: Item {
            id: member
            required property string userId
            required property int index
            objectName: "groupInfoMember_" + userId
            width: members.width
            height: 52
            Rectangle {
                anchors.fill: parent
                anchors.leftMargin: page.landscape ? 8 : 16
                anchors.rightMargin: page.landscape ? 8 : 16
                radius: page.landscape ? 8 : 0
                color: hover.hovered ? page.colors.fill02 : "transparent"
            }
            HoverHandler { id: hover }
            RealtimeAvatar {
                id: avatar
                x: page.landscape ? 16 : 24
                anchors.verticalCenter: parent.verticalCenter
                userId: member.userId
                size: page.landscape ? 36 : 32
                showUserInfoOnTap: false
            }
            RealtimeNickname {
                anchors { left: avatar.right; leftMargin: 12; right: parent.right; rightMargin: 16
                          verticalCenter: parent.verticalCenter }
                userId: member.userId
                showUserInfoOnTap: false
                font.pixelSize: 14
                font.weight: 600
                color: page.landscape ? page.colors.text02 : page.colors.text01
            }
        }
    }

    Component {
        id: landscapeHeader
        Column {
            width: page.width
            Item {
                visible: page.inDialog
                width: parent.width
                height: visible ? 48 : 0
                Text {
                    objectName: "groupInfoName"
                    anchors { left: parent.left; leftMargin: 16; right: settings.left; rightMargin: 8
                              verticalCenter: parent.verticalCenter }
                    text: info.name
                    elide: Text.ElideRight
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 16
                    font.weight: 600
                    color: page.colors.text01
                }
                AppTextButton {
                    id: settings
                    objectName: "groupInfoOpenSettings"
                    anchors { right: parent.right; rightMargin: 44; verticalCenter: parent.verticalCenter }
                    label: Tr.groupInfoSettings
                    pressHandler: () => info.openSettings()
                }
            }
            Text {
                objectName: "groupInfoCountLine"
                visible: info.countLine !== ""
                x: 16
                width: parent.width - 32
                topPadding: visible ? 16 : 0
                bottomPadding: visible ? 8 : 0
                text: info.countLine
                font.family: Theme.controls.fontFamily
                font.pixelSize: 16
                font.weight: 600
                color: page.colors.text02
            }
        }
    }

    Component {
        id: portraitHeader
        Column {
            width: members.width
            Item { width: 1; height: 16 }
            GroupChatIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                icon: info.icon
                avatarMembers: info.avatarMembers
                size: 80
            }
            Item { width: 1; height: 8 }
            Text {
                objectName: "groupInfoName"
                x: 16
                width: parent.width - 32
                horizontalAlignment: Text.AlignHCenter
                text: info.name
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: Theme.controls.fontFamily
                font.pixelSize: 24
                font.weight: 600
                color: page.colors.text02
            }
            Item { width: 1; height: 12 }
            AppIconButtonLayout {
                objectName: "groupInfoActions"
                x: 16
                width: parent.width - 32
                size: ButtonStyle.ButtonSize.Large
                mobileBrowser: true
                items: [
                    { glyph: 0xF22F, label: Tr.groupInfoPin, tapHandler: () => info.openPins() },
                    { glyph: 0xF2C7, label: Tr.groupInfoSettings, tapHandler: () => info.openSettings() }
                ]
            }
            Item { width: 1; height: info.showInviteFriends ? 12 : 0 }
            FormSection {
                x: 16
                width: parent.width - 32
                visible: info.showInviteFriends
                GroupSettingsRow {
                    objectName: "groupInfoInvite"
                    title: Tr.groupInfoInviteFriends
                    onTapped: info.openInvite()
                }
            }
            FormSection {
                x: 16
                width: parent.width - 32
                visible: info.showApplyEntry
                GroupSettingsRow {
                    objectName: "groupInfoApply"
                    title: Tr.groupInfoApplyEntry
                    badge: info.applyBadge
                    onTapped: info.openApplications()
                }
            }
            Item { width: 1; height: 16 }
            Text {
                x: 16
                text: Tr.groupInfoMembersHeading
                font.family: Theme.controls.fontFamily
                font.pixelSize: 16
                font.weight: 600
                color: page.colors.text03
            }
            Item { width: 1; height: 8 }
        }
    }
}
