// Step 3 of "Create Role": pick members by search, then "Create" (with them) or "Skip this step" (without).
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Roles

Rectangle {
    id: page
    objectName: "newRoleStepThreePage"
    color: Theme.tokens.colors.background02
    readonly property alias members: memberList
    NewRoleStep { id: flow; step: 3 }
    RoleMemberList { id: memberList; communityId: flow.communityId; keyword: search.text }

    SubtitleAppBar {
        id: bar
        width: parent.width
        title: Tr.rlCreateRole
        backgroundColor: "transparent"
        leading: Component { AppIconButton { objectName: "stepBack"; glyph: 0xF104; iconSize: 24; tapHandler: function() { DialogHost.popRoutes(1) } } }
    }
    Column {
        id: head
        anchors { top: bar.bottom; left: parent.left; right: parent.right; margins: 16 }
        spacing: 16
        NewRoleStepIndicator { width: parent.width; step: 3 }
        NewRoleHeading { width: parent.width; text: Tr.rlAddMembers }
        UiSearch { id: search; objectName: "memberSearch"; width: parent.width; hintText: Tr.rlSearch }
    }
    ListView {
        id: list
        objectName: "roleMemberList"
        anchors { top: head.bottom; left: parent.left; right: parent.right; bottom: buttons.top; margins: 16 }
        clip: true
        model: memberList
        onAtYEndChanged: if (atYEnd && count > 0) memberList.loadMore()
        delegate: Rectangle {
            required property int index
            required property string userId
            required property string name
            required property string avatar
            required property bool selected
            objectName: "memberRow_" + name
            width: list.width
            height: 56
            color: Theme.tokens.colors.background03
            radius: (index === 0 || index === list.count - 1) ? 8 : 0
            Avatar { x: 16; anchors.verticalCenter: parent.verticalCenter; url: avatar; size: 32 }
            Text {
                x: 56
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 110
                elide: Text.ElideRight
                text: name
                font { family: Theme.controls.fontFamily; pixelSize: 14 }
                color: Theme.tokens.colors.text01
            }
            AppCheckbox {
                objectName: "memberCheck"
                anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                value: selected
                // The row takes the tap; the box only shows the choice.
                changeHandler: function(on) { memberList.toggle(index) }
            }
            MouseArea { anchors.fill: parent; onClicked: memberList.toggle(index) }
        }
        Text {
            anchors.centerIn: parent
            visible: memberList.loaded && memberList.count === 0
            text: Tr.rlNoMembers
            font { family: Theme.controls.fontFamily; pixelSize: 14 }
            color: Theme.tokens.colors.text03
        }
        LoadingWidget { anchors.centerIn: parent; visible: !memberList.loaded }
    }
    Column {
        id: buttons
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 16 }
        spacing: 8
        AppFilledButton {
            objectName: "stepThreeCreate"
            width: parent.width
            label: Tr.rlCreate
            loading: flow.busy
            pressHandler: () => flow.create(memberList)
        }
        AppTextButton {
            objectName: "stepThreeSkip"
            anchors.horizontalCenter: parent.horizontalCenter
            label: Tr.rlSkipStep
            pressHandler: () => flow.create(null)
        }
    }
}
