// A role's members: searched on submit, paged as the list nears its end, each removable after a question;
// "Add members" opens the sheet of members without the role, whose "Add" gives it to the ticked ones.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Roles

Rectangle {
    id: page
    objectName: "communityRoleSettingsMembersPage"
    readonly property alias model: members
    // The open add sheet's selector, for tests.
    property Item selector: null
    color: Theme.tokens.colors.background02
    RoleMembers { id: members }
    Component.onCompleted: members.readRoute()

    function askRemove(userId) {
        DialogHost.showConfirmationRoute({
            subtitle: members.removeQuestion(userId), dangerous: true, showCancel: true, barrierDismissible: true,
            onOk: () => members.remove(userId)
        })
    }
    function showAddSheet() {
        const result = DialogHost.showSheet({ child: sheetBody, title: members.roleName,
                                              backgroundColor: Theme.tokens.colors.background02,
                                              sheetOptions: { trailing: addAction } })
        result.finished.connect(function() { page.selector = null })
    }
    Component {
        id: sheetBody
        Column {
            width: parent ? parent.width : 360
            padding: 16
            spacing: 8
            Component.onCompleted: page.selector = picker
            Text {
                text: Tr.rmAddMembers
                font { family: Theme.controls.fontFamily; pixelSize: 13 }
                color: Theme.tokens.colors.text03
            }
            RoleMemberSelector {
                id: picker
                objectName: "roleMemberSelector"
                width: parent.width - 32
                communityId: members.communityId
                roleId: members.roleId
            }
        }
    }
    Component {
        id: addAction
        AppTextButton {
            id: add
            objectName: "roleMembersSheetAdd"
            label: Tr.rmAdd
            variant: ButtonStyle.TextVariant.Primary
            enabled: page.selector !== null && page.selector.list.selectedCount > 0 && !members.busy
            pressHandler: () => members.add(page.selector.list)
            Connections {
                target: members
                function onAdded() { DialogHost.popRoute(add, "added") }
            }
        }
    }

    SubtitleAppBar {
        id: bar
        width: parent.width
        title: Tr.rmRole
        subtitle: members.roleName
        backgroundColor: "transparent"
        leading: Component { ConditionalBackButton { unchanged: true } }
    }
    UiSearch {
        id: search
        objectName: "roleMembersSearch"
        anchors { top: bar.bottom; left: parent.left; right: parent.right; margins: 16 }
        hintText: Tr.rmSearch
        onSubmitted: (text) => { members.keyword = text }
    }
    ListView {
        id: list
        objectName: "roleMembersList"
        anchors { top: search.bottom; topMargin: 12; left: parent.left; right: parent.right; bottom: parent.bottom }
        clip: true
        model: members
        onAtYEndChanged: if (atYEnd && count > 0) members.loadMore()
        header: Column {
            width: list.width
            ListItem {
                objectName: "roleMembersAdd"
                width: parent.width
                rounded: false
                title: Tr.rmAddMembers
                leading: Component { KvlIcon { codePoint: 61944; size: 20; color: Theme.tokens.colors.text01 } }
                trailing: Component { ListItemChevron {} }
                tapHandler: function() { page.showAddSheet() }
            }
            Rectangle { x: 16; width: parent.width - 32; height: 1; color: Theme.tokens.colors.schemesDividerLow }
        }
        delegate: Item {
            required property int index
            required property string userId
            required property string name
            required property string avatar
            objectName: "roleMember_" + name
            width: list.width
            height: 56
            Avatar { x: 16; anchors.verticalCenter: parent.verticalCenter; url: avatar; size: 32 }
            Text {
                x: 60
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 120
                elide: Text.ElideRight
                text: name
                font { family: Theme.controls.fontFamily; pixelSize: 15 }
                color: Theme.tokens.colors.text01
            }
            AppIconButton {
                objectName: "roleMemberRemove"
                anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                glyph: 61938
                iconSize: 20
                tapHandler: function() { page.askRemove(userId) }
            }
            Rectangle {
                visible: index < list.count - 1
                x: 60; width: parent.width - 76; height: 1; anchors.bottom: parent.bottom
                color: Theme.tokens.colors.schemesDividerLow
            }
        }
    }
    EmptyView {
        objectName: "roleMembersEmpty"
        visible: members.emptyText.length > 0
        anchors { top: search.bottom; topMargin: 100; left: parent.left; right: parent.right }
        illustration: members.keyword.length > 0 ? "Search" : "EmptyGray"
        text: members.emptyText
    }
}
