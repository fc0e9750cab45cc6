// "Add members or roles": the community's roles and one page of its members with check boxes; OK grants or
// withdraws each changed one's view of the channel. A refusal keeps the dialog and what is still to send.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.CommunityMembers
import Korvella.WebPc.Settings

Item {
    id: dialog
    objectName: "addMemberAndRoleDialog"
    property string channelId: ""
    property string communityId: ""
    readonly property alias picker: picker
    readonly property alias members: members
    implicitWidth: 480
    implicitHeight: 560

    ChannelAccessPicker {
        id: picker
        channelId: dialog.channelId
        communityId: dialog.communityId
        onApplied: (ok) => { if (ok) DialogHost.popRoute(dialog) }
    }
    MemberSearchList {
        id: members
        mode: "members"
        typingDelayMs: 0
        communityId: dialog.communityId
        keyword: picker.keyword
    }
    // Both the roles and the member search follow the text once typing pauses.
    Timer {
        id: debounce
        interval: 300
        onTriggered: picker.keyword = search.text
    }
    Component.onDestruction: debounce.stop()

    UiSearch {
        id: search
        objectName: "accessSearch"
        anchors { top: parent.top; left: parent.left; right: parent.right; margins: 24; topMargin: 0 }
        hintText: Tr.rlRoles + "/" + Tr.rlMembers
        onChanged: debounce.restart()
    }
    ListView {
        id: view
        objectName: "accessPickerList"
        anchors { top: search.bottom; topMargin: 8; left: parent.left; right: parent.right; bottom: buttons.top; bottomMargin: 12 }
        clip: true
        // Loading or nobody found: only the indicator or the notice, without the roles.
        readonly property bool settled: members.loaded && members.count > 0
        model: settled ? members : null
        // The roles head the list: it starts at them, not at the first member, once the page has come.
        onSettledChanged: if (settled) Qt.callLater(() => view.positionViewAtBeginning())
        header: Column {
            visible: view.settled
            width: view.width
            height: view.settled ? implicitHeight : 0
            Text {
                x: 24
                topPadding: 12
                bottomPadding: 8
                text: Tr.rlRoles
                font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.DemiBold }
                color: Theme.tokens.colors.text01
            }
            Item {
                visible: picker.roles.length === 0
                width: parent.width
                height: 96
                Text {
                    anchors.centerIn: parent
                    text: Tr.rlNoMembers
                    font { family: Theme.controls.fontFamily; pixelSize: 13 }
                    color: Theme.tokens.colors.text03
                }
            }
            FormSection {
                x: 24
                width: parent.width - 48
                visible: picker.roles.length > 0
                Repeater {
                    model: picker.roles
                    ChannelPermissionItem {
                        required property var modelData
                        objectName: "pickRole_" + modelData.id
                        width: parent ? parent.width : 0
                        roleColor: modelData.color
                        name: modelData.name
                        checkable: true
                        checked: modelData.selected
                        checkEnabled: modelData.enabled
                        checkHandler: (v) => picker.toggle(modelData.id, false, v)
                    }
                }
            }
            Text {
                x: 24
                topPadding: 12
                bottomPadding: 8
                text: Tr.rlMembers
                font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.DemiBold }
                color: Theme.tokens.colors.text01
            }
        }
        delegate: ChannelPermissionItem {
            required userId
            required name
            required property bool bot
            objectName: "pickMember_" + userId
            visible: !bot
            height: bot ? 0 : implicitHeight
            x: 24
            width: view.width - 48
            communityId: dialog.communityId
            // `userId` names the avatar; rows re-read their state on each change of the picker.
            checkable: true
            checked: picker.revision >= 0 && picker.memberSelected(userId)
            checkEnabled: picker.revision >= 0 && picker.memberEnabled(userId)
            checkHandler: (v) => picker.toggle(userId, true, v)
        }
        LoadingIndicator {
            visible: !members.loaded
            anchors { top: parent.top; topMargin: 60; horizontalCenter: parent.horizontalCenter }
        }
        Text {
            objectName: "accessNobodyFound"
            visible: members.loaded && members.count === 0
            anchors { top: parent.top; topMargin: 60; horizontalCenter: parent.horizontalCenter }
            text: Tr.rlNoMembers
            font { family: Theme.controls.fontFamily; pixelSize: 14 }
            color: Theme.tokens.colors.text03
        }
    }
    Row {
        id: buttons
        anchors { bottom: parent.bottom; bottomMargin: 24; horizontalCenter: parent.horizontalCenter }
        spacing: 12
        AppOutlinedButton {
            objectName: "accessCancel"
            width: 204
            label: Tr.wpsCancel
            pressHandler: () => DialogHost.popRoute(dialog)
        }
        AppFilledButton {
            objectName: "accessOk"
            width: 204
            label: Tr.groupTransferOk
            loading: picker.busy
            pressHandler: () => picker.apply()
        }
    }
}
