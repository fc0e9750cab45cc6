// The pending applications to join a group chat: the service's count, then a table in the widths 150 : 90 : 150
// with "Confirm" and "Ignore" on each row. Every answer reloads the table from its first page, which brings the
// count, and the group's stored count behind the side-bar dot, back in step with the service.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Chat.GroupAdmin

Item {
    id: page
    objectName: "groupApplyManagementWebPage"
    property var dialogModel: null
    readonly property alias applies: applies
    readonly property Flickable primaryScroll: list
    readonly property var colors: Theme.tokens.colors

    GroupApplyList {
        id: applies
        reloadAfterAnswer: true
        channelId: page.dialogModel ? page.dialogModel.channelId : ""
    }

    Column {
        id: head
        visible: applies.present
        x: Math.max(32, (page.width - 764) / 2)
        y: 20
        width: Math.min(764, page.width - 64)
        spacing: 16
        Text {
            objectName: "settingsHeading"
            text: Tr.wpsGroupEntryApplication
            font.family: Theme.controls.fontFamily
            font.pixelSize: 20
            font.weight: Font.DemiBold
            color: page.colors.text01
        }
        Text {
            objectName: "groupApplyPendingCount"
            text: Tr.wpsPendingCount + applies.total
            maximumLineCount: 1
            font.family: Theme.controls.fontFamily
            font.pixelSize: 14
            color: page.colors.text02
        }
    }
    LoadingIndicator {
        objectName: "groupApplyLoading"
        visible: applies.present && applies.firstLoadPending
        anchors.centerIn: parent
        size: 32
    }
    EmptyWidget {
        objectName: "groupApplyEmpty"
        visible: applies.present && !applies.firstLoadPending && applies.count === 0
        anchors { left: head.left; right: head.right; top: head.bottom; bottom: parent.bottom }
        text: Tr.groupApplyEmpty
    }
    ListView {
        id: list
        objectName: "groupApplyRows"
        visible: applies.present && applies.count > 0
        anchors { left: head.left; right: head.right; top: head.bottom; topMargin: 8; bottom: parent.bottom }
        clip: true
        interactive: false
        boundsBehavior: Flickable.StopAtBounds
        model: applies
        readonly property real unit: width / 390
        onAtYEndChanged: if (atYEnd && applies.count > 0) applies.loadMore()
        delegate: Item {
            id: row
            required property int index
            required property string userId
            required property string username
            objectName: "groupApply_" + userId
            width: list.width
            height: 62
            Rectangle {
                visible: row.index > 0
                width: parent.width
                height: 1
                color: page.colors.line03
            }
            Row {
                anchors.fill: parent
                Item {
                    width: list.unit * 150
                    height: parent.height
                    RealtimeAvatar {
                        id: avatar
                        anchors.verticalCenter: parent.verticalCenter
                        userId: row.userId
                        size: 36
                        showUserInfoOnTap: false
                    }
                    Column {
                        anchors { left: avatar.right; leftMargin: 12; right: parent.right; rightMargin: 12
                                  verticalCenter: parent.verticalCenter }
                        RealtimeNickname {
                            width: parent.width
                            userId: row.userId
                            showUserInfoOnTap: false
                            font.pixelSize: 14
                            font.weight: Font.DemiBold
                            color: page.colors.text01
                        }
                        Text {
                            width: parent.width
                            text: row.username
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font.family: Theme.controls.fontFamily
                            font.pixelSize: 12
                            color: page.colors.text04
                        }
                    }
                }
                Text {
                    width: list.unit * 90
                    anchors.verticalCenter: parent.verticalCenter
                    text: Tr.groupApplyJoin
                    elide: Text.ElideRight
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 14
                    color: page.colors.text02
                }
                Item {
                    width: list.unit * 150
                    height: parent.height
                    Row {
                        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                        spacing: 8
                        AppFilledButton {
                            objectName: "groupApplyConfirm_" + row.userId
                            size: ButtonStyle.ButtonSize.Small
                            label: Tr.groupApplyConfirm
                            pressHandler: () => applies.confirm(row.userId)
                        }
                        AppOutlinedButton {
                            objectName: "groupApplyIgnore_" + row.userId
                            size: ButtonStyle.ButtonSize.Small
                            label: Tr.groupApplyIgnore
                            pressHandler: () => applies.ignore(row.userId)
                        }
                    }
                }
            }
        }
    }
}
