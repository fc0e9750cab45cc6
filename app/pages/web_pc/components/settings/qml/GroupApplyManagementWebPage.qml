// The pending applications to join a group chat: the service's count, then the paged table in the widths
// 150 : 90 : 150 with "Confirm" and "Ignore" on each row, pulled down to reload and loading more at its end. Every
// answer reloads the table from its first page, which brings the count, and the group's stored count behind the
// side-bar dot, back in step with the service.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Chat.GroupAdmin
import Korvella.WebPc.Components

Item {
    id: page
    objectName: "groupApplyManagementWebPage"
    property var dialogModel: null
    readonly property alias applies: applies
    readonly property var colors: Theme.tokens.colors

    GroupApplyList {
        id: applies
        paged: true
        channelId: page.dialogModel ? page.dialogModel.channelId : ""
        onReloadWanted: table.refresh()
    }

    RatioRowList {
        id: table
        objectName: "groupApplyTable"
        visible: applies.present
        x: Math.max(32, (page.width - 764) / 2)
        width: Math.min(764, page.width - 64)
        height: page.height
        ratios: [150, 90, 150]
        emptyText: Tr.groupApplyEmpty
        loader: (request) => new Promise((resolve, reject) => applies.loadPage(request.pageNumber, resolve, reject))
        headers: Column {
            width: table.width
            topPadding: 20
            bottomPadding: 8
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
        cells: [applicant, joinText, answers]
    }
    readonly property Flickable primaryScroll: table.list

    Component {
        id: applicant
        Item {
            id: who
            property var rowData
            property var table
            objectName: rowData ? "groupApply_" + rowData.userId : ""
            RealtimeAvatar {
                id: avatar
                anchors.verticalCenter: parent.verticalCenter
                userId: who.rowData ? who.rowData.userId : ""
                size: 36
                showUserInfoOnTap: false
            }
            Column {
                anchors { left: avatar.right; leftMargin: 12; right: parent.right; verticalCenter: parent.verticalCenter }
                RealtimeNickname {
                    width: parent.width
                    userId: avatar.userId
                    showUserInfoOnTap: false
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    color: page.colors.text01
                }
                Text {
                    width: parent.width
                    text: who.rowData ? who.rowData.username : ""
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 12
                    color: page.colors.text04
                }
            }
        }
    }
    Component {
        id: joinText
        Item {
            property var rowData
            property var table
            Text {
                width: parent.width
                anchors.verticalCenter: parent.verticalCenter
                text: Tr.groupApplyJoin
                elide: Text.ElideRight
                font.family: Theme.controls.fontFamily
                font.pixelSize: 14
                color: page.colors.text02
            }
        }
    }
    Component {
        id: answers
        Item {
            id: cell
            property var rowData
            property var table
            readonly property string userId: rowData ? rowData.userId : ""
            Row {
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                spacing: 8
                AppFilledButton {
                    objectName: "groupApplyConfirm_" + cell.userId
                    size: ButtonStyle.ButtonSize.Small
                    label: Tr.groupApplyConfirm
                    pressHandler: () => applies.confirm(cell.userId)
                }
                AppOutlinedButton {
                    objectName: "groupApplyIgnore_" + cell.userId
                    size: ButtonStyle.ButtonSize.Small
                    label: Tr.groupApplyIgnore
                    pressHandler: () => applies.ignore(cell.userId)
                }
            }
        }
    }
}
