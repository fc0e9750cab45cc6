// The owner's pick of new administrators: the group's members (searchable, 50 a page), the present admins ticked
// and fixed, at most three in all; "OK" sends the enlarged list.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Chat.Group
import Korvella.Chat.GroupAdmin

Rectangle {
    id: page
    objectName: "selectGroupChatAdminPage"
    property string channelId
    property var adminIds: []
    property bool inDialog: false
    readonly property alias picker: picker
    readonly property var colors: Theme.tokens.colors
    signal closeRequested()
    implicitWidth: 420
    implicitHeight: 560
    color: colors.background01

    function close() {
        if (inDialog) DialogHost.popRoute(page)
        else closeRequested()
    }

    SelectAdminPicker {
        id: picker
        adminIds: page.adminIds
        channelId: page.channelId
        onDone: page.close()
    }

    Item {
        id: bar
        width: parent.width
        height: 52
        Text {
            anchors.centerIn: parent
            text: Tr.groupAdminSelectTitle
            font.family: Theme.controls.fontFamily
            font.pixelSize: 16
            font.weight: 600
            color: page.colors.text01
        }
        AppTextButton {
            objectName: "selectAdminOk"
            anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
            enabled: picker.selectedCount > 0
            label: Tr.groupAdminOk
            pressHandler: () => picker.confirm()
        }
    }
    Rectangle {
        id: searchBox
        x: 16
        anchors.top: bar.bottom
        width: parent.width - 32
        height: 36
        radius: 8
        color: page.colors.fill02
        TextInput {
            id: search
            objectName: "selectAdminSearch"
            anchors { fill: parent; leftMargin: 12; rightMargin: 12 }
            verticalAlignment: TextInput.AlignVCenter
            font.family: Theme.controls.fontFamily
            font.pixelSize: 14
            color: page.colors.text01
            clip: true
            onTextEdited: picker.onSearch(text)
            onAccepted: picker.onSearch(text)
        }
        Text {
            visible: search.text === ""
            anchors.verticalCenter: parent.verticalCenter
            x: 12
            text: Tr.groupAdminSearch
            font.family: Theme.controls.fontFamily
            font.pixelSize: 14
            color: page.colors.text04
        }
    }
    Item {
        anchors { left: parent.left; right: parent.right; top: searchBox.bottom; bottom: parent.bottom; topMargin: 100 }
        visible: picker.count === 0
        DialogLoading {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: picker.firstLoad && picker.loading
        }
        EmptyView {
            objectName: "selectAdminEmpty"
            visible: !(picker.firstLoad && picker.loading)
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width - 60
            size: "large"
            illustration: "Search"
            text: picker.searching ? Tr.groupAdminNoResults : Tr.groupAdminNoMembers
        }
    }
    ListView {
        id: members
        objectName: "selectAdminMembers"
        visible: picker.count > 0
        anchors { left: parent.left; right: parent.right; top: searchBox.bottom; bottom: parent.bottom; topMargin: 16 }
        clip: true
        model: picker
        onAtYEndChanged: if (atYEnd && picker.count > 0) picker.loadMore()
        delegate: Item {
            id: member
            required property string userId
            required property string username
            required property bool existing
            required property bool picked
            objectName: "selectAdmin_" + userId
            width: members.width
            height: 56
            TapHandler { onTapped: picker.toggle(member.userId) }
            RealtimeAvatar {
                id: avatar
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                userId: member.userId
                size: 32
                showUserInfoOnTap: false
            }
            Column {
                anchors { left: avatar.right; leftMargin: 12; right: box.left; rightMargin: 8
                          verticalCenter: parent.verticalCenter }
                RealtimeNickname {
                    userId: member.userId
                    showUserInfoOnTap: false
                    font.pixelSize: 14
                    font.weight: 600
                    color: page.colors.text01
                }
                Text {
                    text: member.username
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 12
                    color: page.colors.text04
                }
            }
            AppCheckbox {
                id: box
                objectName: "selectAdminBox_" + member.userId
                anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                opacity: member.existing ? 0.4 : 1
                value: member.picked
                changeHandler: member.existing ? null : (v) => picker.toggle(member.userId)
            }
        }
    }
}
