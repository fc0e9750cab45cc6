// The owner's hand-over before leaving: a member is chosen from the group (searchable, 50 a page), then the
// owner leaves with that member as the new owner. Shown in a dialog on the desktop.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Chat.Group

Column {
    id: page
    objectName: "groupQuitSelectOwnerPage"
    property string channelId
    readonly property var colors: Theme.tokens.colors
    readonly property alias picker: picker
    width: 560
    height: 560
    spacing: 0

    GroupOwnerPicker {
        id: picker
        channelId: page.channelId
        onDone: DialogHost.popRoute(page)
    }

    Item { width: 1; height: 16 }
    Text {
        objectName: "groupTransferTitle"
        width: page.width
        wrapMode: Text.Wrap  // the dialog's content is narrower than the title on one line
        text: Tr.groupTransferTitle
        font.family: Theme.controls.fontFamily
        font.pixelSize: 20
        font.weight: 600
        color: page.colors.text01
    }
    Item { width: 1; height: 12 }
    Rectangle {
        width: page.width
        height: 36
        radius: 8
        color: page.colors.fill02
        TextInput {
            id: search
            objectName: "groupTransferSearch"
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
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
            text: Tr.groupTransferSearch
            font.family: Theme.controls.fontFamily
            font.pixelSize: 14
            color: page.colors.text04
        }
    }
    Item { width: 1; height: 12 }
    Rectangle {
        id: box
        objectName: "groupTransferList"
        width: page.width
        height: page.height - y - notes.height - 12 - 24 - buttons.height
        radius: 8
        color: page.colors.fill03
        border.width: 1
        border.color: page.colors.border01
        clip: true
        DialogLoading {
            anchors.centerIn: parent
            visible: picker.count === 0 && picker.firstLoad && picker.loading
        }
        EmptyView {
            objectName: "groupTransferEmpty"
            visible: picker.count === 0 && !(picker.firstLoad && picker.loading)
            anchors.centerIn: parent
            width: parent.width - 60
            size: "large"
            illustration: picker.searching ? "Search" : "EmptyGray"
            text: picker.searching ? Tr.groupTransferNoResults : Tr.groupTransferNoMembers
        }
        ListView {
            id: members
            objectName: "groupTransferMembers"
            anchors.fill: parent
            anchors.margins: 1
            visible: picker.count > 0
            model: picker
            onAtYEndChanged: if (atYEnd && picker.count > 0) picker.loadMore()
            delegate: Item {
                id: member
                required property string userId
                required property string nickname
                required property string username
                required property int index
                objectName: "groupTransferMember_" + userId
                width: members.width
                height: 60
                Rectangle {
                    visible: member.index > 0
                    x: 62
                    width: parent.width - 62 - 16
                    height: 0.5
                    color: page.colors.line03
                }
                TapHandler { onTapped: picker.selected = member.userId }
                Rectangle {
                    id: radio
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    width: 18; height: 18; radius: 9
                    color: "transparent"
                    border.width: picker.selected === member.userId ? 5 : 1.5
                    border.color: picker.selected === member.userId ? page.colors.primary02 : page.colors.border01
                }
                RealtimeAvatar {
                    id: avatar
                    x: radio.x + radio.width + 12
                    anchors.verticalCenter: parent.verticalCenter
                    userId: member.userId
                    size: 36
                    showUserInfoOnTap: false
                }
                Column {
                    anchors.left: avatar.right
                    anchors.leftMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    Text {
                        text: member.nickname
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: 14
                        font.weight: 600
                        color: page.colors.text02
                    }
                    Text {
                        text: member.username
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: 12
                        color: page.colors.text07
                    }
                }
            }
        }
    }
    Item { width: 1; height: 12 }
    Column {
        id: notes
        width: page.width
        Repeater {
            model: [Tr.groupTransferNote1, Tr.groupTransferNote2]
            Text {
                required property string modelData
                width: notes.width
                wrapMode: Text.Wrap
                text: modelData
                font.family: Theme.controls.fontFamily
                font.pixelSize: 12
                color: page.colors.text07
            }
        }
    }
    Item { width: 1; height: 24 }
    Row {
        id: buttons
        spacing: 16
        readonly property real each: (page.width - spacing) / 2
        AppOutlinedButton {
            objectName: "groupTransferCancel"
            width: buttons.each
            size: ButtonStyle.ButtonSize.Large
            label: Tr.groupTransferCancel
            pressHandler: () => DialogHost.popRoute(page)
        }
        AppFilledButton {
            objectName: "groupTransferConfirm"
            width: buttons.each
            size: ButtonStyle.ButtonSize.Large
            label: Tr.groupTransferConfirm
            enabled: picker.selected !== ""
            loading: picker.confirming
            pressHandler: () => picker.confirm()
        }
    }
}
