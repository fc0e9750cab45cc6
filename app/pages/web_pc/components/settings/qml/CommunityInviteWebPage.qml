// "Invitation address management" of a community, a channel's "Invitation Management" and a group chat's
// "Invitation management": the codes in a paged table, each revocable; the community's page also suspends every
// invitation for a chosen time.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.PowerForm
import Korvella.WebPc.Components
import Korvella.WebPc.Settings

Item {
    id: page
    objectName: "communityInviteWebPage"
    property var dialogModel: null
    readonly property bool groupPage: !!dialogModel && dialogModel.selected === Settings.groupInviteManage
    readonly property string channelId: dialogModel && (dialogModel.selected === Settings.channelInvite || groupPage)
                                        ? dialogModel.channelId : ""
    readonly property bool channelPage: channelId !== ""
    readonly property alias invites: invites
    readonly property var table: tableLoader.item
    readonly property var colors: Theme.tokens.colors
    readonly property Flickable primaryScroll: table ? table.list : null

    CommunityInvitesWebModel {
        id: invites
        communityId: page.dialogModel && !page.groupPage ? page.dialogModel.communityId : ""
        channelId: page.channelId
    }

    function revoke(code, refresh) {
        DialogHost.showConfirmationRoute({ title: page.channelPage ? Tr.cswDeleteLink : Tr.cswRevokeTitle,
                                           subtitle: Tr.cswRevokeText, dangerous: true, showCancel: true,
                                           barrierDismissible: true, onOk: () => invites.revoke(code, refresh) })
    }

    component Cell: Text {
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        width: parent ? parent.width : 0
        elide: Text.ElideRight
        font.family: Theme.controls.fontFamily
        font.pixelSize: 14
        color: page.colors.text01
    }

    // Made once the dialog has handed the community over, so that the first page asks for its codes.
    Loader {
        id: tableLoader
        x: Math.max(32, (page.width - 764) / 2)
        width: Math.min(764, page.width - 64)
        height: page.height
        active: invites.communityId !== "" || (page.groupPage && invites.channelId !== "")
        sourceComponent: tableComponent
    }
    Component {
        id: tableComponent
    RatioRowList {
        id: table
        objectName: "communityInviteTable"
        ratios: [216, 100, 100, 100, 120, page.channelPage ? 34 : 44]
        titles: [Tr.cswInviter, Tr.cswCode, Tr.cswUses, Tr.cswLeft, Tr.cswDeadline, ""]
        emptyText: page.channelPage ? Tr.cswNoInvites : Tr.cswNoAddress
        // A group chat's codes come from its own invite page, not from here.
        createAction: page.channelPage && !page.groupPage ? (refresh) => invites.createInvites(refresh) : null
        loader: (request) => new Promise((resolve, reject) =>
                                         invites.loadPage(request.pageNumber, request.pageSize, resolve, reject))
        headers: Column {
            width: table.width
            topPadding: 20
            bottomPadding: page.channelPage ? 40 : 32
            spacing: 32
            Text {
                objectName: "settingsHeading"
                text: page.groupPage ? Tr.wpsInvitationManagementGroup
                                     : page.channelPage ? Tr.cswInvitationManagement : Tr.cswInviteTitle
                font.family: Theme.controls.fontFamily
                font.pixelSize: 20
                font.weight: Font.DemiBold
                color: page.colors.text01
            }
            TitleWidget {
                visible: !page.channelPage
                width: parent.width
                title: Tr.cswSuspend
                trailing: Component {
                    DesignSwitch {
                        objectName: "inviteSuspendSwitch"
                        checked: invites.suspended
                        enabled: invites.canManage
                        onClicked: invites.setSuspended(!invites.suspended)
                    }
                }
                BorderBackground {
                    width: parent.width
                    height: 78
                    Column {
                        anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
                        spacing: 4
                        Text {
                            text: Tr.cswSuspendDuration
                            font.family: Theme.controls.fontFamily
                            font.pixelSize: 14
                            font.weight: Font.DemiBold
                            color: invites.suspended ? page.colors.text01 : page.colors.text03
                        }
                        Text {
                            objectName: "inviteRemaining"
                            visible: invites.remaining !== ""
                            text: Tr.cswRemaining + invites.remaining
                            font.family: Theme.controls.fontFamily
                            font.pixelSize: 12
                            color: page.colors.text03
                        }
                    }
                    PowerForm {
                        anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                        width: 240
                        height: 44
                        initValue: ({ hours: invites.suspendHours })
                        AppDropDownButton {
                            objectName: "inviteDuration"
                            width: 240
                            name: "hours"
                            items: invites.durations
                            disabled: !invites.suspended || !invites.canManage
                            onChanged: (v) => invites.chooseHours(v)
                        }
                    }
                }
            }
        }
        cells: [inviter, codeCell, usedCell, leftCell, deadlineCell, action]
    }
    }

    Component {
        id: inviter
        Item {
            id: who
            property var rowData
            property var table
            RealtimeAvatar {
                id: avatar
                anchors.verticalCenter: parent.verticalCenter
                userId: who.rowData ? who.rowData.inviterId : ""
                size: 36
                showUserInfoOnTap: false
            }
            Column {
                anchors { left: avatar.right; leftMargin: 8; right: parent.right; verticalCenter: parent.verticalCenter }
                spacing: 4
                RealtimeNickname {
                    width: parent.width
                    userId: avatar.userId
                    showUserInfoOnTap: false
                }
                Text {
                    width: parent.width
                    elide: Text.ElideRight
                    text: who.rowData ? "# " + who.rowData.channelName : ""
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 12
                    color: page.colors.text03
                }
            }
        }
    }
    Component { id: codeCell; Item { property var rowData; property var table
                                     Cell { objectName: "inviteCode"; text: parent.rowData ? parent.rowData.code : "" } } }
    Component { id: usedCell; Item { property var rowData; property var table
                                     Cell { text: parent.rowData ? parent.rowData.used : "" } } }
    Component { id: leftCell; Item { property var rowData; property var table
                                     Cell { objectName: "inviteLeft"; text: parent.rowData ? parent.rowData.remaining : "" } } }
    Component { id: deadlineCell; Item { property var rowData; property var table
                                         Cell { objectName: "inviteDeadline"; text: parent.rowData ? parent.rowData.deadline : "" } } }
    Component {
        id: action
        Item {
            id: cell
            property var rowData
            property var table
            MouseAppIconButton2 {
                objectName: "inviteRevoke"
                visible: invites.canManage
                anchors.centerIn: parent
                onTap: () => page.revoke(cell.rowData.code, () => cell.table.refresh())
            }
        }
    }
}
