// The conversation's title bar: who it is with (or the group), the way to its settings, and the add-friend,
// search and call controls, and beside the home screen's lists the pinned messages of a conversation that is not
// encrypted. With the controls disabled they show but ignore taps, and the title is inert.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Chat.Components
import Korvella.Im
import Korvella.DirectMessagePage

Rectangle {
    id: bar
    objectName: "dmMessageAppBar"
    required property DirectMessagePageController page
    property Component leading: null
    // The pinned-messages button (the phone page has none).
    property bool pinButton: true
    readonly property var colors: Theme.tokens.colors
    // The phone tap that needs the caller to choose voice or video.
    signal selectCallMode()
    // The phone tap of a group whose call is running: who is in it.
    signal showCallMembers()
    color: colors.background01
    implicitHeight: 54

    Loader {
        id: lead
        anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
        active: bar.leading !== null
        sourceComponent: bar.leading
    }

    Item {
        id: title
        objectName: "dmTitle"
        anchors { left: lead.active ? lead.right : parent.left; leftMargin: lead.active ? 0 : 16; verticalCenter: parent.verticalCenter }
        width: titleRow.implicitWidth
        height: 40
        readonly property bool tappable: bar.page.titleTappable
        TapHandler {
            enabled: title.tappable
            cursorShape: Qt.PointingHandCursor
            onTapped: bar.page.openTitle()
        }
        Row {
            id: titleRow
            anchors.verticalCenter: parent.verticalCenter
            Loader {
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: bar.page.groupChat ? groupFace : userFace
            }
            Item {
                visible: bar.page.crypto
                width: visible ? 21 : 0
                height: 16
                anchors.verticalCenter: parent.verticalCenter
                // A padlock: the design font has none.
                Item {
                    objectName: "dmLock"
                    x: 4
                    width: 16; height: 16
                    Rectangle {
                        x: 4; y: 1; width: 8; height: 9; radius: 4
                        color: "transparent"
                        border.width: 1.5
                        border.color: bar.colors.icon02
                    }
                    Rectangle { x: 2; y: 6; width: 12; height: 9; radius: 2; color: bar.colors.icon02 }
                }
            }
            Item { width: bar.page.crypto ? 0 : 12; height: 1 }
            Loader {
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: bar.page.groupChat ? groupName : userName
            }
            Item { width: 4; height: 1; visible: bar.page.showChevron }
            Item {
                objectName: "dmChevron"
                visible: bar.page.showChevron
                width: 16; height: 16
                anchors.verticalCenter: parent.verticalCenter
                KvlIcon { anchors.centerIn: parent; codePoint: 0xF1DC; size: 16; color: bar.colors.icon03 }
                KvlBadgeDot {
                    objectName: "dmApplyDot"
                    visible: bar.page.showApplyDot
                    anchors { right: parent.right; top: parent.top }
                }
            }
            Item { width: bar.page.groupChat ? 8 : 0; height: 1 }
        }
    }

    Component {
        id: userFace
        RealtimeAvatar { userId: bar.page.partnerId; size: 32; showUserInfoOnTap: false }
    }
    Component {
        id: groupFace
        GroupChatIcon {
            icon: bar.page.groupIcon
            avatarMembers: bar.page.avatarMembers
            size: 32
        }
    }
    Component {
        id: userName
        RealtimeNickname {
            objectName: "dmNickname"
            userId: bar.page.partnerId
            showUserInfoOnTap: false
            font.pixelSize: 16
            font.weight: 600
        }
    }
    Component {
        id: groupName
        Text {
            objectName: "dmGroupName"
            text: bar.page.groupName
            width: Math.min(implicitWidth, 320)
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: 16
            font.weight: 600
            color: bar.colors.text01
        }
    }

    Row {
        objectName: "dmActions"
        anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
        spacing: 4
        AppIconButton3 {
            objectName: "dmAddFriend"
            visible: bar.page.showAddFriend
            size: ButtonStyle.ButtonSize.Small
            glyph: 0xF2CC
            enabled: bar.page.actionsEnabled
            pressHandler: () => bar.page.addFriend()
        }
        PinPopWidget {
            objectName: "dmPin"
            visible: bar.pinButton && !bar.page.crypto
            active: bar.page.actionsEnabled
            channelId: bar.page.channelId
            communityId: ""
            anchors.verticalCenter: parent.verticalCenter
        }
        Item {
            id: search
            objectName: "dmSearch"
            visible: bar.page.showSearch
            readonly property bool disabled: !bar.page.actionsEnabled
            width: 32; height: 32
            opacity: disabled ? 0.4 : 1
            // A magnifier: the design font has no search glyph.
            Rectangle {
                x: 8; y: 8; width: 13; height: 13; radius: 6.5
                color: "transparent"
                border.width: 2
                border.color: bar.colors.icon01
            }
            Rectangle {
                x: 19; y: 20; width: 6; height: 2; radius: 1
                rotation: 45
                color: bar.colors.icon01
            }
            TapHandler {
                enabled: !search.disabled
                cursorShape: Qt.PointingHandCursor
                onTapped: bar.page.openSearch()
            }
        }
        AppIconButton3 {
            objectName: "dmPhone"
            visible: bar.page.phoneControl === "phone"
            size: ButtonStyle.ButtonSize.Small
            glyph: 0xF19D
            enabled: bar.page.phoneEnabled
            pressHandler: () => {
                const next = bar.page.phoneTapped()
                if (next === "selectCallMode") bar.selectCallMode()
                else if (next === "showCallMembers") bar.showCallMembers()
            }
        }
        AppIconButton3 {
            objectName: "dmInviteFriends"
            visible: bar.page.groupChat
            size: ButtonStyle.ButtonSize.Small
            glyph: 0xF16C  // the font's invite glyph
            enabled: bar.page.actionsEnabled
            pressHandler: () => bar.page.inviteFriends()
        }
        AppIconButton3 {
            objectName: "dmHangUp"
            visible: bar.page.phoneControl === "hangUp"
            size: ButtonStyle.ButtonSize.Mini
            width: 32; height: 32
            variant: ButtonStyle.IconButtonVariant.Dangerous
            glyph: 0xF197  // hang-up
            enabled: bar.page.phoneEnabled
            pressHandler: () => bar.page.hangUp()
        }
    }
}
