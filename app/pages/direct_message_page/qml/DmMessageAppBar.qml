// The conversation's title bar: who it is with (or the group), the way to its settings, and the add-friend,
// search and call controls, and beside the home screen's lists the pinned messages of a conversation that is not
// encrypted. With the controls disabled they show but ignore taps, and the title is inert.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Chat.Components
import Korvella.Im
import Korvella.Im.Input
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
            // Made only for an encrypted conversation.
            Loader {
                active: bar.page.crypto
                visible: active
                width: active ? 21 : 0
                height: 16
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: Item {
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
            }
            Item { width: bar.page.crypto ? 0 : 12; height: 1 }
            Loader {
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: bar.page.groupChat ? groupName : userName
            }
            Item { width: 4; height: 1; visible: bar.page.showChevron }
            Loader {
                active: bar.page.showChevron
                visible: active
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: Item {
                    objectName: "dmChevron"
                    width: 16; height: 16
                    KvlIcon { anchors.centerIn: parent; codePoint: 0xF1DC; size: 16; color: bar.colors.icon03 }
                    Loader {
                        active: bar.page.showApplyDot
                        anchors { right: parent.right; top: parent.top }
                        sourceComponent: KvlBadgeDot { objectName: "dmApplyDot" }
                    }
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

    // The controls shown only for some conversations are made while they show.
    Row {
        objectName: "dmActions"
        anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
        spacing: 4
        Loader {
            active: bar.page.showAddFriend
            visible: active
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: DmIconButton {
                objectName: "dmAddFriend"
                size: ButtonStyle.ButtonSize.Small
                glyph: 0xF2CC
                enabled: bar.page.actionsEnabled
                pressHandler: () => bar.page.addFriend()
            }
        }
        Loader {
            active: bar.pinButton && !bar.page.crypto
            visible: active
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: DmPinButton { channelId: bar.page.channelId; active: bar.page.actionsEnabled }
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
        Loader {
            active: bar.page.phoneControl === "phone"
            visible: active
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: DmIconButton {
                objectName: "dmPhone"
                size: ButtonStyle.ButtonSize.Small
                glyph: 0xF19D
                enabled: bar.page.phoneEnabled
                pressHandler: () => {
                    const next = bar.page.phoneTapped()
                    if (next === "selectCallMode") bar.selectCallMode()
                    else if (next === "showCallMembers") bar.showCallMembers()
                }
            }
        }
        Loader {
            active: bar.page.groupChat
            visible: active
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: DmIconButton {
                objectName: "dmInviteFriends"
                size: ButtonStyle.ButtonSize.Small
                glyph: 0xF16C  // the font's invite glyph
                enabled: bar.page.actionsEnabled
                pressHandler: () => bar.page.inviteFriends()
            }
        }
        Loader {
            active: bar.page.phoneControl === "hangUp"
            visible: active
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: DmIconButton {
                objectName: "dmHangUp"
                size: ButtonStyle.ButtonSize.Mini
                width: 32; height: 32
                variant: ButtonStyle.IconButtonVariant.Dangerous
                glyph: 0xF197  // hang-up
                enabled: bar.page.phoneEnabled
                pressHandler: () => bar.page.hangUp()
            }
        }
    }
}
