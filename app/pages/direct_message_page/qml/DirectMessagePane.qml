// One conversation beside the home screen's lists: the 54-high title bar, the messages, and under them the
// composer or the bar that says why nothing can be sent. Nothing shows until the conversation's record is known.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Im
import Korvella.Im.Input
import Korvella.DirectMessagePage
import Korvella.Chat.GroupAdmin

Item {
    id: pane
    objectName: "directMessagePane"
    property string channelId
    property Component leading: null
    property bool pinButton: true
    // Beside the desktop home's lists: the desktop header, and a group's member panel beside the chat.
    property bool desktop: false
    readonly property alias page: ctl
    readonly property alias selection: selectionState
    readonly property var colors: Theme.tokens.colors

    // The message list's selection state, shared through its store under ("dm", channel id).
    MultiSelection {
        id: selectionState
        communityId: "dm"
        channelId: pane.channelId
    }

    GroupCallState {
        id: groupCall
        channelId: pane.channelId
    }

    DirectMessagePageController {
        id: ctl
        channelId: pane.channelId
        multiSelect: selectionState.active
    }

    // Escape leaves multi-select mode before anything else.
    Keys.onEscapePressed: (event) => {
        if (selectionState.active) {
            selectionState.setActive(false)
            event.accepted = true
        } else {
            event.accepted = false
        }
    }

    // Voice or video for a new call of the conversation: the sheet closes first, then the call opens.
    function showSelectCallModeSheet() {
        const result = ChoiceSheets.showActionSheet({
            items: [{ label: Tr.dmVoiceCall, icon: 0xF19D, value: "voice" },
                    { label: Tr.dmVideoCall, icon: 0xF151, value: "video" }]
        })
        result.finished.connect(function() {
            if (result.hasValue && (result.value === "voice" || result.value === "video"))
                ctl.startCall(result.value === "video")
        })
        return result
    }

    Rectangle {
        anchors.fill: parent
        visible: ctl.present
        color: pane.colors.background01

        Loader {
            id: header
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: 54
            visible: !selectionState.active
            sourceComponent: pane.desktop ? desktopHeader : phoneHeader
        }
        Component {
            id: phoneHeader
            DmMessageAppBar {
                page: ctl
                leading: pane.leading
                pinButton: pane.pinButton
                onSelectCallMode: pane.showSelectCallModeSheet()
                onShowCallMembers: if (list.item) list.item.showVoiceMemberList()
            }
        }
        Component {
            id: desktopHeader
            DmDesktopHeader {
                page: ctl
                onShowCallMembers: if (list.item) list.item.showVoiceMemberList()
            }
        }
        // A group's members beside the chat on the desktop, while the header's member list button has it shown.
        Loader {
            id: memberPanel
            objectName: "dmGroupMemberPanel"
            anchors { right: parent.right; top: header.bottom; bottom: parent.bottom }
            width: active ? 310 : 0
            active: pane.desktop && ctl.groupChat && ctl.memberListShown
            sourceComponent: Rectangle {
                color: pane.colors.background02
                Rectangle { width: 1; height: parent.height; color: pane.colors.line04 }
                GroupChatInfoPage {
                    anchors { fill: parent; leftMargin: 1 }
                    channelId: pane.channelId
                }
            }
        }
        // Made while selecting only.
        Loader {
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: header.height
            active: selectionState.active
            sourceComponent: MultiSelectTopBar { selection: selectionState }
        }

        // On the desktop, the call scene of the conversation's running call over the messages.
        Loader {
            id: callArea
            objectName: "dmCallAreaLoader"
            y: header.height
            width: pane.width - memberPanel.width
            height: item ? item.areaHeight : 0
            active: pane.desktop
            Component.onCompleted: if (pane.desktop) setSource(
                "qrc:/qt-project.org/imports/Korvella/VideoRoom/DesktopDirectMessageCallArea.qml",
                { channelId: Qt.binding(() => pane.channelId),
                  availableHeight: Qt.binding(() => Math.max(0, pane.height - header.height - bottom.height)) })
        }
        Loader {
            id: list
            objectName: "dmListLoader"
            // Sized from the start, from the pane itself: the filling background's anchors settle only after
            // the list is made, and a list made at no height lays out and positions its rows again.
            width: pane.width - memberPanel.width
            y: header.height + callArea.height
            height: Math.max(0, pane.height - header.height - callArea.height - bottom.height)
            active: ctl.present
            sourceComponent: MessageList {
                communityId: "dm"
                channelId: pane.channelId
                // The pane's own background, under the list.
                rowBackdrop: pane.colors.background01
                isGroupCalling: groupCall.showBanner
                bottomInset: 16
                bottomWidget: ctl.conversationRemoved ? removedNotice : null
                TapHandler { onTapped: ctl.unfocusComposer() }
            }
        }

        Component {
            id: removedNotice
            Text {
                objectName: "dmRemovedNotice"
                width: parent ? parent.width : 0
                topPadding: 8
                bottomPadding: 8
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: Tr.dmConversationRemoved
                font.pixelSize: 12
                color: pane.colors.icon04
            }
        }

        Item {
            id: bottom
            objectName: "dmBottom"
            anchors { left: parent.left; right: memberPanel.left; bottom: parent.bottom }
            height: bar.item ? bar.item.implicitHeight + 16 : 0
            Loader {
                id: bar
                objectName: "dmBottomLoader"
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: 8 }
                active: ctl.present
                sourceComponent: {
                    switch (ctl.bottomBar) {
                    case "blocked": return blockedBar
                    case "waiting": return waitingBar
                    case "multiSelect": return multiSelectBar
                    default: return composer
                    }
                }
            }
        }

        // The list's deleted-account check stands in for the composer while the partner's account is gone.
        Component {
            id: composer
            CheckDmRecipientDeleted {
                channelId: pane.channelId
                child: Component {
                    ImInput {
                        objectName: "dmComposer"
                        channelId: pane.channelId
                    }
                }
            }
        }
        Component {
            id: blockedBar
            Rectangle {
                objectName: "dmBlockedBar"
                implicitHeight: 64
                radius: 8
                color: pane.colors.background02
                Text {
                    objectName: "dmBlockedText"
                    anchors { left: parent.left; leftMargin: 16; right: unblock.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
                    text: Tr.dmBlockedByYou
                    wrapMode: Text.Wrap
                    font.pixelSize: 14
                    color: pane.colors.text02
                }
                AppFilledButton {
                    id: unblock
                    objectName: "dmUnblock"
                    anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                    size: ButtonStyle.ButtonSize.Medium
                    label: Tr.dmUnblock
                    pressHandler: () => ctl.unblock()
                }
            }
        }
        Component {
            id: waitingBar
            Rectangle {
                objectName: "dmWaitingBar"
                implicitHeight: 64
                radius: 8
                color: "white"
                Row {
                    anchors.centerIn: parent
                    spacing: 6
                    KvlIcon { anchors.verticalCenter: parent.verticalCenter; codePoint: 0xF224; size: 16; color: pane.colors.extendedColorsSecondaryColorsYellow }
                    Text {
                        objectName: "dmWaitingText"
                        anchors.verticalCenter: parent.verticalCenter
                        text: Tr.dmWaitingOnline
                        font.pixelSize: 14
                        color: pane.colors.extendedColorsSecondaryColorsYellow
                    }
                }
            }
        }
        Component {
            id: multiSelectBar
            MultiSelectBottom {
                objectName: "dmMultiSelectBar"
                selection: selectionState
            }
        }
    }
}
