// "Invitation Management": the pause of a community's invitations with its countdown, then its codes.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.InvitationPage

Rectangle {
    id: page
    objectName: "invitationManagementPage"
    property string communityId
    property string channelId
    readonly property alias model: codes
    readonly property var colors: Theme.tokens.colors
    implicitWidth: 560
    implicitHeight: 640
    color: colors.background02

    function routePage() {
        for (let p = page.parent; p; p = p.parent)
            if (p.objectName && p.objectName.indexOf("page_") === 0) return p
        return null
    }
    function choosePause() {
        const result = ChoiceSheets.showSingleChoiceSheet({ items: codes.pauseOptions, title: Tr.invitationSuspend,
                                                            saveAction: Tr.invitationDone, fitHeight: true })
        result.finished.connect(() => { if (result.hasValue) codes.choosePause(Number(result.value)) })
        return result
    }

    InvitationManagementModel {
        id: codes
        communityId: page.communityId
        channelId: page.channelId
        Component.onCompleted: {
            const p = page.routePage()
            if (p && page.communityId === "" && page.channelId === "") pageKey = p.pageKey
        }
    }

    Text {
        id: title
        objectName: "invitationManagementTitle"
        x: 24
        y: 20
        text: Tr.invitationManagementTitle
        font.family: Theme.controls.fontFamily
        font.pixelSize: 18
        font.weight: Font.DemiBold
        color: page.colors.text01
    }

    MouseArea {
        objectName: "invitationManagementClose"
        width: 28
        height: 28
        anchors { right: parent.right; rightMargin: 20; verticalCenter: title.verticalCenter }
        cursorShape: Qt.PointingHandCursor
        onClicked: DialogHost.popRoute(page)
        KvlIcon { anchors.centerIn: parent; codePoint: 0xF1A6; size: 20; color: page.colors.text01 }
    }

    LoadingWidget {
        objectName: "invitationManagementLoading"
        anchors.centerIn: parent
        visible: codes.loading
    }
    EmptyView {
        objectName: "invitationManagementError"
        anchors.centerIn: parent
        visible: codes.failed
        illustration: "EmptyGray"
        text: Tr.invitationNetworkError
        buttonLabel: Tr.invitationGotIt
        buttonAction: () => codes.refresh()
    }

    ListView {
        id: list
        objectName: "inviteCodeList"
        visible: !codes.loading && !codes.failed
        anchors { top: title.bottom; topMargin: 16; left: parent.left; right: parent.right; bottom: parent.bottom }
        leftMargin: 24
        rightMargin: 24
        bottomMargin: 24
        spacing: 12
        clip: true
        model: codes
        onAtYEndChanged: if (atYEnd && count > 0) codes.loadMore()
        header: Column {
            width: list.width - 48
            spacing: 8
            visible: codes.showPause
            height: codes.showPause ? implicitHeight + 12 : 0
            Rectangle {
                objectName: "invitationPauseRow"
                width: parent.width
                height: 60
                radius: 8
                color: page.colors.fill04
                Column {
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    Text {
                        text: Tr.invitationSuspend
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: 15
                        color: page.colors.text01
                    }
                    Text {
                        objectName: "invitationPauseSubtitle"
                        visible: text !== ""
                        text: codes.pauseSubtitle
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: 12
                        color: page.colors.text03
                    }
                }
                KvlIcon {
                    anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                    codePoint: 0xF1DC
                    size: 16
                    color: page.colors.text03
                }
                TapHandler { onTapped: page.choosePause() }
            }
            Text {
                objectName: "invitationInviteLinkHeading"
                topPadding: 8
                text: Tr.invitationInviteLink
                font.family: Theme.controls.fontFamily
                font.pixelSize: 13
                color: page.colors.text03
            }
        }
        delegate: InviteCodeItem {
            width: list.width - 48
            enabled: codes.enabled
            onShare: codes.shareLink(code)
            onCopy: codes.copyLink(code)
            onRevoke: codes.revoke(code)
        }
    }
    EmptyView {
        objectName: "invitationManagementEmpty"
        anchors.centerIn: parent
        visible: !codes.loading && !codes.failed && codes.count === 0
        illustration: "EmptyGray"
        text: Tr.invitationNoCodes
        buttonLabel: Tr.invitationInvite
        buttonIcon: 0xF1CA
        buttonAction: () => codes.invite()
    }
}
