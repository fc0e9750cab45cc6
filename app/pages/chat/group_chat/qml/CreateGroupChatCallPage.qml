// The desktop group-call picker: members of the group page by page, a search, and the bottom bar that starts
// the call (with the microphone choice) or, when one runs, invites the picked members into it.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Chat.GroupChat

Item {
    id: page
    objectName: "createGroupChatCallPage"
    // From the page's location ("/group-chat-call?channel-id=<id>") unless given.
    property string channelId
    readonly property var colors: Theme.tokens.colors
    readonly property alias picker: picker
    signal closeRequested()
    implicitWidth: 576
    implicitHeight: 596

    function routeLocation() {
        for (let p = page.parent; p; p = p.parent)
            if (p.location !== undefined && typeof p.location === "string") return p.location
        return ""
    }
    function close() {
        if (!DialogHost.popRoute(page)) page.closeRequested()
    }
    Component.onCompleted: {
        if (channelId !== "") return
        const match = /[?&]channel-id=([^&#]*)/.exec(routeLocation())
        if (match) channelId = decodeURIComponent(match[1])
    }

    GroupCallPicker {
        id: picker
        channelId: page.channelId
        onCloseRequested: page.close()
    }

    Column {
        id: content
        anchors.fill: parent
        visible: picker.exists
        spacing: 0

        Text {
            objectName: "groupCallTitle"
            width: parent.width - 40
            height: 28
            verticalAlignment: Text.AlignVCenter
            text: Tr.groupCallTitle
            elide: Text.ElideRight
            font.family: Theme.controls.fontFamily
            font.pixelSize: 16
            font.weight: Font.DemiBold
            color: page.colors.text01
        }
        Item { width: 1; height: 16 }
        Rectangle {
            width: parent.width
            height: 40
            radius: 8
            color: page.colors.fill02
            TextInput {
                id: search
                objectName: "groupCallSearch"
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                verticalAlignment: TextInput.AlignVCenter
                font.family: Theme.controls.fontFamily
                font.pixelSize: 14
                color: page.colors.text01
                clip: true
                onTextChanged: picker.onSearch(text)
                onAccepted: picker.onSearch(text)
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
        Item {
            width: parent.width
            height: picker.runningCall ? 36 : 16
            Text {
                objectName: "groupCallCount"
                visible: picker.runningCall
                anchors.verticalCenter: parent.verticalCenter
                text: picker.countTip
                font.family: Theme.controls.fontFamily
                font.pixelSize: 12
                color: page.colors.text04
            }
        }
        Rectangle {
            id: box
            objectName: "groupCallList"
            width: parent.width
            height: content.height - y - bottom.height - 16
            radius: 8
            color: "transparent"
            border.width: 1
            border.color: page.colors.border01
            clip: true
            LoadingIndicator {
                objectName: "groupCallLoading"
                anchors.centerIn: parent
                visible: picker.loading
            }
            EmptyView {
                objectName: "groupCallEmpty"
                anchors.fill: parent
                size: "medium"
                visible: !picker.loading && picker.members.count === 0
                text: picker.searching ? Tr.createGroupNoResults : Tr.createGroupNoFriends
            }
            ListView {
                id: list
                objectName: "groupCallMembers"
                anchors.fill: parent
                anchors.margins: 1
                visible: !picker.loading && picker.members.count > 0
                model: picker.members
                onAtYEndChanged: if (atYEnd && count > 0) picker.loadMore()
                delegate: FriendPickRow {
                    required property int index
                    required property bool usernameHidden
                    width: list.width
                    height: 56
                    avatarSize: 32
                    hideUsername: usernameHidden
                    showDivider: index > 0
                    dividerIndent: 60
                    onToggled: id => picker.toggle(id)
                }
            }
        }
        Item { width: 1; height: 16 }
        Item {
            id: bottom
            width: parent.width
            height: picker.runningCall ? 40 : 72

            Row {
                visible: picker.runningCall
                anchors.right: parent.right
                spacing: 12
                AppOutlinedButton {
                    objectName: "groupCallCancel"
                    height: 40
                    label: Tr.cancel
                    pressHandler: () => page.close()
                }
                AppFilledButton {
                    objectName: "groupCallOk"
                    height: 40
                    label: Tr.ok
                    loading: picker.busy
                    pressHandler: () => picker.inviteMembers()
                }
            }
            Column {
                visible: !picker.runningCall
                width: parent.width
                spacing: 8
                Text {
                    objectName: "groupCallMicText"
                    text: picker.microphoneOn ? Tr.groupCallMicOn : Tr.groupCallMicOff
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 12
                    color: page.colors.text04
                }
                Row {
                    spacing: 12
                    AppIconButton3 {
                        objectName: "groupCallMicrophone"
                        variant: ButtonStyle.IconButtonVariant.Outlined
                        glyph: picker.microphoneOn ? 0xF10A : 0xF2D4
                        pressHandler: () => picker.microphoneOn = !picker.microphoneOn
                    }
                    AppFilledButton {
                        objectName: "groupCallStart"
                        height: 40
                        label: Tr.msgListStartGroupCall
                        loading: picker.busy
                        pressHandler: () => picker.openVideoRoom()
                    }
                }
            }
        }
    }
}
