// The owner's hand-over picker on phones: a full page with "OK" in its header; "OK" asks once more in the
// options sheet, naming the chosen member, before the owner leaves.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Chat.Group

Rectangle {
    id: page
    objectName: "groupQuitSelectOwnerMobilePage"
    property string channelId
    readonly property var colors: Theme.tokens.colors
    readonly property alias picker: picker
    implicitWidth: 390
    implicitHeight: 760
    color: colors.background03

    GroupOwnerPicker {
        id: picker
        channelId: page.channelId
        onDone: DialogHost.popRoute(page)
    }

    Item {
        id: header
        width: parent.width
        height: 44
        Text {
            objectName: "groupTransferTitle"
            x: 40
            anchors.verticalCenter: parent.verticalCenter
            width: ok.x - x - 8
            text: Tr.groupTransferTitle
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: Theme.controls.fontFamily
            font.pixelSize: 16
            font.weight: 600
            color: page.colors.text01
        }
        AppTextButton {
            id: ok
            objectName: "groupTransferOk"
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            size: ButtonStyle.ButtonSize.Medium
            label: Tr.groupTransferOk
            enabled: picker.selected !== "" && !picker.confirming
            pressHandler: () => picker.confirmMobile()
        }
    }

    Rectangle {
        id: searchBox
        anchors { left: parent.left; right: parent.right; top: header.bottom; leftMargin: 16; rightMargin: 16 }
        height: 42
        radius: 8
        color: page.colors.fill02
        TextInput {
            id: search
            objectName: "groupTransferSearch"
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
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
            x: 16
            text: Tr.groupTransferSearch
            font.family: Theme.controls.fontFamily
            font.pixelSize: 14
            color: page.colors.text04
        }
    }

    Item {
        anchors { left: parent.left; right: parent.right; top: searchBox.bottom; bottom: parent.bottom }
        DialogLoading {
            anchors.centerIn: parent
            visible: picker.count === 0 && picker.firstLoad && picker.loading
        }
        NoSearchResultsWidget {
            objectName: "groupTransferEmpty"
            visible: picker.count === 0 && !(picker.firstLoad && picker.loading)
            anchors.horizontalCenter: parent.horizontalCenter
            y: 100
            message: picker.searching ? Tr.groupTransferNoRelevant : Tr.groupTransferNoMembers
            bottomSafeArea: false
        }
        ListView {
            id: members
            objectName: "groupTransferMembers"
            anchors.fill: parent
            anchors.topMargin: 16
            visible: picker.count > 0
            clip: true
            model: picker
            onAtYEndChanged: if (atYEnd && picker.count > 0) picker.loadMore()
            delegate: Item {
                id: member
                required property string userId
                required property string nickname
                required property string username
                objectName: "groupTransferMember_" + userId
                width: members.width
                height: 56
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
                    size: 32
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
                        color: page.colors.text01
                    }
                    Text {
                        text: member.username
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: 12
                        color: page.colors.text04
                    }
                }
            }
        }
    }
}
