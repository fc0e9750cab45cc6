// The conversation's header beside the desktop home's lists: the partner's or the group's face and name, and the
// buttons the controller lists for the conversation. A disabled button shows but does nothing.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Chat.Components
import Korvella.Im.Input
import Korvella.DirectMessagePage

Rectangle {
    id: header
    objectName: "dmDesktopHeader"
    required property DirectMessagePageController page
    readonly property var colors: Theme.tokens.colors
    // The group's call is running: show who is in it.
    signal showCallMembers()
    color: colors.background01
    implicitHeight: 54

    Row {
        id: who
        objectName: "dmDesktopWho"
        anchors { left: parent.left; leftMargin: 16; right: actions.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
        spacing: 4
        // A conversation's name opens its overview; a group shows its members beside the chat instead.
        TapHandler {
            enabled: !header.page.groupChat && header.page.titleTappable
            cursorShape: Qt.PointingHandCursor
            onTapped: header.page.openTitle()
        }
        Loader {
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: header.page.groupChat ? groupFace : userFace
        }
        Loader {
            id: nameSlot
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: header.page.groupChat ? groupName : userName
        }
    }
    Component {
        id: userFace
        RealtimeAvatar { userId: header.page.partnerId; size: 24; showUserInfoOnTap: false }
    }
    Component {
        id: groupFace
        GroupChatIcon { icon: header.page.groupIcon; avatarMembers: header.page.avatarMembers; size: 24 }
    }
    Component {
        id: groupName
        Text {
            objectName: "dmDesktopGroupName"
            width: Math.min(implicitWidth, Math.max(0, who.width - nameSlot.x))
            text: header.page.groupName
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: 16
            font.weight: 600
            color: header.colors.text01
        }
    }
    Component {
        id: userName
        Row {
            spacing: 2
            // A padlock: the design font has none.
            Item {
                objectName: "dmDesktopLock"
                visible: header.page.crypto
                anchors.verticalCenter: parent.verticalCenter
                width: 16; height: 16
                Rectangle {
                    x: 4; y: 1; width: 8; height: 9; radius: 4
                    color: "transparent"
                    border.width: 1.5
                    border.color: header.colors.icon02
                }
                Rectangle { x: 2; y: 6; width: 12; height: 9; radius: 2; color: header.colors.icon02 }
            }
            RealtimeNickname {
                objectName: "dmDesktopNickname"
                anchors.verticalCenter: parent.verticalCenter
                userId: header.page.partnerId
                showUserInfoOnTap: false
                font.pixelSize: 16
                font.weight: 600
            }
        }
    }

    Row {
        id: actions
        objectName: "dmDesktopActions"
        anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
        spacing: 4
        Repeater {
            model: header.page.headerButtons
            delegate: Loader {
                id: slot
                required property var modelData
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                sourceComponent: modelData.action === "pin" ? pinButton
                                 : modelData.action === "voiceCall" ? callButton : iconButton
            }
        }
    }

    function tooltipOf(action) {
        switch (action) {
        case "addFriend": return Tr.dmMenuAddFriend
        case "groupVoiceCall": return Tr.groupVoiceCall
        case "voiceCall": return Tr.dmHeaderVoiceCall
        case "inviteFriends": return Tr.inviteFriends
        case "memberList": return header.page.memberListShown ? Tr.homeHideMemberList : Tr.homeExpandMemberList
        }
        return ""
    }
    function press(action) {
        if (header.page.headerPressed(action) === "showCallMembers")
            header.showCallMembers()
    }

    Component {
        id: iconButton
        HoverTooltip {
            readonly property var button: parent.modelData
            tooltipName: "dmHeaderTip_" + button.action
            message: header.tooltipOf(button.action)
            direction: KvlTooltip.Down
            DmIconButton {
                objectName: "dmHeader_" + parent.button.action
                size: ButtonStyle.ButtonSize.Small
                glyph: parent.button.glyph
                enabled: parent.button.enabled
                pressHandler: () => header.press(parent.button.action)
            }
        }
    }
    Component {
        id: pinButton
        DmPinButton {
            objectName: "dmHeader_pin"
            channelId: header.page.channelId
            active: parent.modelData.enabled
        }
    }
    // "Voice call": the choice of a voice or a video call in a menu under the button.
    Component {
        id: callButton
        Item {
            id: call
            readonly property var button: parent.modelData
            property bool open: false
            implicitWidth: callIcon.implicitWidth
            implicitHeight: callIcon.implicitHeight
            HoverTooltip {
                id: callTip
                tooltipName: "dmHeaderTip_voiceCall"
                message: Tr.dmHeaderVoiceCall
                direction: KvlTooltip.Down
                DmIconButton {
                    id: callIcon
                    objectName: "dmHeader_voiceCall"
                    size: ButtonStyle.ButtonSize.Small
                    glyph: call.button.glyph
                    enabled: call.button.enabled
                    pressHandler: () => {
                        if (header.page.headerPressed("voiceCall") !== "callMenu")
                            return
                        if (callTip.tooltip)
                            callTip.tooltip.close()
                        call.open = true
                    }
                }
            }
            Loader {
                anchors.fill: parent
                active: call.open
                sourceComponent: Popover {
                    isOpen: call.open
                    position: 5  // below, aligned to the button's right edge
                    offset: 4
                    screenPadding: 20
                    onOpenChanged: (value) => call.open = value
                    popup: Component {
                        Rectangle {
                            objectName: "dmCallMenu"
                            implicitWidth: rows.implicitWidth + 2
                            implicitHeight: rows.implicitHeight + 10
                            radius: 8
                            color: header.colors.fill04
                            border.width: 1
                            border.color: header.colors.line06
                            Column {
                                id: rows
                                x: 1; y: 5
                                Repeater {
                                    model: [{ name: "dmCallVoice", glyph: 0xF19D, label: Tr.dmVoiceCall, video: false },
                                            // The font has no glyph at U+F151; its camera stands in.
                                            { name: "dmCallVideo", glyph: 0xF1AB, label: Tr.dmVideoCall, video: true }]
                                    delegate: Rectangle {
                                        required property var modelData
                                        objectName: modelData.name
                                        width: Math.max(implicitWidth, rows.width)
                                        implicitWidth: line.implicitWidth + 32
                                        implicitHeight: line.implicitHeight + 16
                                        radius: 8
                                        color: hover.hovered ? header.colors.fill02 : "transparent"
                                        Row {
                                            id: line
                                            x: 16
                                            anchors.verticalCenter: parent.verticalCenter
                                            spacing: 8
                                            KvlIcon { anchors.verticalCenter: parent.verticalCenter; codePoint: modelData.glyph; size: 24; color: header.colors.icon01 }
                                            Text {
                                                anchors.verticalCenter: parent.verticalCenter
                                                text: modelData.label
                                                font.pixelSize: 14
                                                color: header.colors.text01
                                            }
                                        }
                                        HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
                                        // The menu closes first, then the call opens.
                                        TapHandler {
                                            onTapped: {
                                                const video = modelData.video
                                                call.open = false
                                                header.page.startCall(video)
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
