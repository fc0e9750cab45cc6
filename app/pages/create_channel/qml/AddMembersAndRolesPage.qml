// "Add members and roles": the last step of a private channel. The roles and members ticked here may see
// it; "Create" makes it with everyone else denied the view.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.CreateChannel

Rectangle {
    id: page
    objectName: "addMembersAndRolesPage"
    readonly property alias picker: picker
    implicitWidth: 420
    implicitHeight: 660
    color: Theme.tokens.colors.background01

    AddMembersAndRoles {
        id: picker
        onFinished: DialogHost.popRoute(page)
    }
    // After the push has put this route on top.
    Component.onCompleted: Qt.callLater(picker.open)

    Text {
        id: title
        x: 24; y: 20
        text: Tr.ccAddTitle
        font { family: Theme.controls.fontFamily; pixelSize: 18; weight: Font.DemiBold }
        color: Theme.tokens.colors.text01
    }
    UiSearch {
        id: search
        objectName: "addMembersSearch"
        anchors { top: title.bottom; topMargin: 12; left: parent.left; right: parent.right; leftMargin: 24; rightMargin: 24 }
        onChanged: text => typing.restart()
        Timer { id: typing; interval: 800; onTriggered: picker.keyword = search.text }
    }
    Flickable {
        anchors { top: search.bottom; topMargin: 12; left: parent.left; right: parent.right; bottom: buttons.top; bottomMargin: 12 }
        contentHeight: column.implicitHeight
        clip: true
        Column {
            id: column
            x: 24
            width: parent.width - 48
            spacing: 4
            Text {
                visible: picker.roles.length > 0
                text: Tr.ccRoles
                font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.DemiBold }
                color: Theme.tokens.colors.text02
            }
            Repeater {
                model: picker.roles
                CheckListItem {
                    required property var modelData
                    objectName: "pickRole_" + modelData.name
                    width: column.width
                    title: modelData.name
                    leading: Component { KvlIcon { codePoint: 0xF199; size: 24; color: modelData.color } }
                    value: modelData.selected
                    changeHandler: () => picker.toggleRole(modelData.id)
                }
            }
            Text {
                visible: picker.roles.length > 0
                topPadding: 8
                text: Tr.ccMembers
                font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.DemiBold }
                color: Theme.tokens.colors.text02
            }
            Repeater {
                model: picker.members
                CheckListItem {
                    required property var modelData
                    objectName: "pickMember_" + modelData.name
                    width: column.width
                    title: modelData.name
                    leading: Component { Avatar { url: modelData.avatar; size: 32 } }
                    value: modelData.selected
                    changeHandler: () => picker.toggleMember(modelData.id)
                }
            }
            Text {
                visible: !picker.loading && picker.roles.length === 0 && picker.members.length === 0
                width: parent.width
                topPadding: 48
                horizontalAlignment: Text.AlignHCenter
                text: picker.keyword.length > 0 ? Tr.ccNoMatch : Tr.ccNothingToAdd
                color: Theme.tokens.colors.text03
            }
        }
    }
    Row {
        id: buttons
        anchors { bottom: parent.bottom; bottomMargin: 20; horizontalCenter: parent.horizontalCenter }
        spacing: 12
        AppTextButton {
            objectName: "addMembersBack"
            width: (page.width - 60) / 2
            label: Tr.ccBack
            pressHandler: () => DialogHost.popRoute(page)
        }
        AppFilledButton {
            objectName: "addMembersCreate"
            width: (page.width - 60) / 2
            label: Tr.ccCreate
            loading: picker.busy
            pressHandler: () => picker.create()
        }
    }
}
