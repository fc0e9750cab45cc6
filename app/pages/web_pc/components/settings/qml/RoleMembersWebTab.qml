// "Member Management": the role's members, searched as typed, each removable after a question; "Add member"
// opens the dialog of members without the role.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Roles
import Korvella.WebPc.Components
import Korvella.WebPc.Settings

Column {
    id: tab
    objectName: "roleMembersWebTab"
    property string communityId: ""
    property string roleId: ""
    readonly property alias members: members
    readonly property bool dirty: false
    readonly property bool canSave: false
    spacing: 12
    function discard() {}
    function save() {}

    RoleMembers { id: members; communityId: tab.communityId; roleId: tab.roleId }

    function askRemove(userId) {
        DialogHost.showConfirmationRoute({
            title: Tr.rmTips, subtitle: members.removeQuestion(userId), dangerous: true, showCancel: true,
            barrierDismissible: true, onOk: () => members.remove(userId)
        })
    }
    function showAdd() {
        DialogHost.showDialogRoute({
            cardWidth: 480, maxHeight: 700, showDialogClose: false, barrierDismissible: true,
            padding: { left: 0, top: 0, right: 0, bottom: 0 },
            childSource: Qt.resolvedUrl("MemberSelectWebDialog.qml"), childProperties: { members: members }
        })
    }

    Item {
        width: parent.width
        height: 36
        HookDenseUiSearch {
            objectName: "roleMembersWebSearch"
            width: parent.width - add.width - 16
            anchors.verticalCenter: parent.verticalCenter
            hintText: Tr.rmSearch
            changeHandler: (text) => members.keyword = text
        }
        AppFilledButton {
            id: add
            objectName: "roleMembersWebAdd"
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            label: Tr.rmAddMember
            pressHandler: () => tab.showAdd()
        }
    }
    ListView {
        id: list
        objectName: "roleMembersWebList"
        width: parent.width
        height: Math.max(contentHeight, 1)
        interactive: false
        model: members
        delegate: Item {
            required property int index
            required property string userId
            required property string name
            required property string username
            required property string avatar
            objectName: "roleMemberWeb_" + name
            width: list.width
            height: 56
            Avatar { anchors.verticalCenter: parent.verticalCenter; url: avatar; size: 36 }
            Column {
                x: 48
                anchors.verticalCenter: parent.verticalCenter
                Text { text: name; font { family: Theme.controls.fontFamily; pixelSize: 14 } color: Theme.tokens.colors.text01 }
                Text { text: username; font { family: Theme.controls.fontFamily; pixelSize: 12 } color: Theme.tokens.colors.text03 }
            }
            WebIconButton {
                objectName: "roleMemberWebRemove"
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                icon: 0xF1F2
                iconSize: 16
                onTap: () => tab.askRemove(userId)
            }
        }
        onAtYEndChanged: if (atYEnd && count > 0) members.loadMore()
    }
    EmptyView {
        objectName: "roleMembersWebEmpty"
        visible: members.emptyText.length > 0
        width: parent.width
        size: "medium"
        illustration: members.keyword.length > 0 ? "Search" : "EmptyGray"
        text: members.emptyText
    }
}
