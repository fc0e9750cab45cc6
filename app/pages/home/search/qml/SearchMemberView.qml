// The members tab: the grouped member list (or a conversation's two parties) while nothing is searched, the
// matching members for a keyword. The grouped list stays loaded while a keyword is shown.
import QtQuick
import QtQuick.Controls.Basic as Basic
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.Home.MemberList
import Korvella.Home.Search

Item {
    id: view
    objectName: "searchMemberView"
    property alias communityId: results.communityId
    property alias channelId: results.channelId
    property alias groupChat: results.groupChat
    property bool oneToOne: false
    // A one-to-one conversation's two parties, shown while nothing is searched.
    property var participants: []
    // The grouped list loads once the tab is first shown.
    property bool active: false
    readonly property alias results: results
    readonly property bool searching: results.keyword !== ""

    ChannelMemberResults { id: results }
    function search(text) {
        const keyword = text.trim()
        if (keyword === "" && results.keyword === "") return
        results.search(keyword)
    }

    MemberListController {
        id: grouped
        communityId: view.communityId
        channelId: grouped.wanted ? view.channelId : ""
        property bool wanted: false
    }
    onActiveChanged: if (active) grouped.wanted = true
    Component.onCompleted: if (active) grouped.wanted = true
    // A community channel's grouped list opens with "Invite Friends" for those who may invite.
    ChannelMemberListHeadState {
        id: invitation
        communityId: view.groupChat ? "" : view.communityId
        channelId: !view.groupChat && grouped.wanted ? view.channelId : ""
    }
    Rectangle {
        id: inviteRow
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: visible ? 12 : 0 }
        visible: !view.searching && !view.groupChat && invitation.canInvite
        height: visible ? invite.implicitHeight : 0
        radius: 8
        color: Theme.tokens.colors.background01
        ListItemWithChevron {
            id: invite
            objectName: "searchMemberInvite"
            width: parent.width
            visible: inviteRow.visible
            title: Tr.memberHeadInviteFriends
            leadingIcon: 0xF16C
            rounded: true
            tapHandler: () => invitation.openInvite()
        }
    }
    MemberListPane {
        objectName: "searchMemberGrouped"
        anchors { left: parent.left; right: parent.right; top: inviteRow.bottom; bottom: parent.bottom }
        visible: !view.searching && !view.oneToOne
        controller: grouped
    }
    Rectangle {
        objectName: "searchMemberParticipants"
        visible: !view.searching && view.oneToOne
        x: 12; y: 12
        width: parent.width - 24
        height: parties.height
        radius: 8
        color: Theme.tokens.colors.background01
        Column {
            id: parties
            width: parent.width
            Repeater {
                model: view.participants
                Item {
                    id: party
                    required property int index
                    required property string modelData
                    objectName: "searchMemberParticipant_" + modelData
                    width: parties.width
                    height: 56
                    RealtimeAvatar {
                        x: 12
                        anchors.verticalCenter: parent.verticalCenter
                        userId: party.modelData
                        size: 32
                        showUserInfoOnTap: false
                    }
                    RealtimeNickname {
                        x: 56
                        width: parent.width - 68
                        anchors.verticalCenter: parent.verticalCenter
                        userId: party.modelData
                        showUserInfoOnTap: false
                    }
                    Rectangle {
                        visible: party.index < view.participants.length - 1
                        anchors.bottom: parent.bottom
                        x: 56; width: parent.width - 56; height: 1
                        color: Theme.tokens.colors.line06
                    }
                    TapHandler {
                        enabled: UserInfoOpener.opens(party.modelData)
                        cursorShape: Qt.PointingHandCursor
                        onTapped: UserInfoOpener.open(party.modelData)
                    }
                }
            }
        }
    }

    Item {
        anchors.fill: parent
        visible: view.searching
        ListView {
            id: list
            objectName: "searchMemberList"
            anchors.fill: parent
            anchors.margins: 12
            clip: true
            model: results
            boundsBehavior: Flickable.StopAtBounds
            Basic.ScrollBar.vertical: KvlScrollBar {}
            delegate: Rectangle {
                id: row
                required property int index
                required property string userId
                required property string maskedName
                required property bool inert
                objectName: "searchMemberRow_" + userId
                width: list.width
                height: 56
                color: Theme.tokens.colors.background01
                RealtimeAvatar {
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    userId: row.userId
                    size: 32
                    showUserInfoOnTap: false
                }
                RealtimeNickname {
                    objectName: "searchMemberName"
                    visible: row.maskedName === ""
                    x: 56
                    width: parent.width - 68
                    anchors.verticalCenter: parent.verticalCenter
                    userId: row.userId
                    communityId: view.communityId
                    channelId: view.channelId
                    showUserInfoOnTap: false
                }
                Text {
                    objectName: "searchMemberMaskedName"
                    visible: row.maskedName !== ""
                    x: 56
                    width: parent.width - 68
                    anchors.verticalCenter: parent.verticalCenter
                    elide: Text.ElideRight
                    text: row.maskedName
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 14
                    color: Theme.tokens.colors.text01
                }
                Rectangle {
                    visible: row.index < list.count - 1
                    anchors.bottom: parent.bottom
                    x: 56; width: parent.width - 56; height: 1
                    color: Theme.tokens.colors.line06
                }
                // Private profiles open nothing.
                TapHandler {
                    enabled: !row.inert && UserInfoOpener.opens(row.userId)
                    cursorShape: Qt.PointingHandCursor
                    onTapped: UserInfoOpener.open(row.userId)
                }
                Component.onCompleted: results.rowShown(index)
            }
            footer: SearchResultFooter { width: list.width; paging: results }
        }
        SearchResultStates { anchors.fill: parent; paging: results }
    }
}
