// The members tab: the grouped member list (or a conversation's two parties) while nothing is searched, the
// matching members for a keyword. The grouped list stays loaded while a keyword is shown.
import QtQuick
import QtQuick.Controls.Basic as Basic
import Korvella.Design
import Korvella.Components
import Korvella.Home.MemberList
import Korvella.Home.Search

Item {
    id: view
    objectName: "searchMemberView"
    property alias communityId: results.communityId
    property alias channelId: results.channelId
    property alias groupChat: results.groupChat
    property bool oneToOne: false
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
    MemberListPane {
        objectName: "searchMemberGrouped"
        anchors.fill: parent
        visible: !view.searching
        controller: grouped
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
            delegate: TapToShowUserInfo {
                id: row
                required property int index
                required property string userId
                required property string name
                objectName: "searchMemberRow_" + userId
                width: list.width
                height: 56
                Rectangle {
                    anchors.fill: parent
                    color: Theme.tokens.colors.background01
                    RealtimeAvatar {
                        x: 12
                        anchors.verticalCenter: parent.verticalCenter
                        userId: row.userId
                        size: 32
                        showUserInfoOnTap: false
                    }
                    RealtimeNickname {
                        x: 56
                        width: parent.width - 68
                        anchors.verticalCenter: parent.verticalCenter
                        userId: row.userId
                        communityId: view.communityId
                        channelId: view.channelId
                        showUserInfoOnTap: false
                    }
                    Rectangle {
                        visible: row.index < list.count - 1
                        anchors.bottom: parent.bottom
                        x: 56; width: parent.width - 56; height: 1
                        color: Theme.tokens.colors.line06
                    }
                }
                Component.onCompleted: results.rowShown(index)
            }
            footer: SearchResultFooter { width: list.width; paging: results }
        }
        SearchResultStates { anchors.fill: parent; paging: results }
    }
}
