// "Banned list": the users banned from a community, searched as one types, each with one button that lifts
// the ban ("Unban" on the desktop, "Remove" elsewhere) and shows its progress until the service answers.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.CommunityMembers

Rectangle {
    id: page
    objectName: "communityBansPage"
    property string communityId: ""
    readonly property alias list: bans
    color: Theme.isDesktop ? Theme.tokens.colors.background03 : Theme.tokens.colors.background02
    Component.onCompleted: if (communityId.length === 0) communityId = bans.routeCommunityId()

    MemberSearchList { id: bans; mode: "bans"; communityId: page.communityId }

    SubtitleAppBar {
        id: bar
        width: parent.width
        title: Theme.isDesktop ? "" : Tr.cmBannedList
        backgroundColor: "transparent"
        leading: Component { ConditionalBackButton { unchanged: true } }
    }
    Text {
        id: heading
        visible: Theme.isDesktop
        x: 24
        anchors.top: bar.bottom
        height: visible ? implicitHeight + 16 : 0
        text: Tr.cmBannedList
        font { family: Theme.controls.fontFamily; pixelSize: 24; weight: Font.DemiBold }
        color: Theme.tokens.colors.text01
    }
    UiSearch {
        id: search
        objectName: "bansSearch"
        anchors { top: heading.bottom; left: parent.left; right: parent.right; leftMargin: Theme.isDesktop ? 24 : 16
                  rightMargin: Theme.isDesktop ? 24 : 16 }
        hintText: Tr.cmSearch
        onChanged: (text) => bans.keyword = text
        onSubmitted: bans.refresh()
    }
    ListView {
        id: view
        objectName: "bansList"
        anchors { top: search.bottom; topMargin: 12; left: parent.left; right: parent.right; bottom: parent.bottom
                  leftMargin: search.anchors.leftMargin; rightMargin: search.anchors.rightMargin }
        clip: true
        model: bans
        onAtYEndChanged: if (atYEnd && count > 0) bans.loadMore()
        onDragEnded: if (contentY < -64) bans.refresh()
        delegate: Rectangle {
            id: row
            objectName: "banRow_" + userId
            required property int index
            required property string userId
            required property string name
            required property string username
            required property string avatar
            required property bool busy
            width: view.width
            height: 64
            color: Theme.tokens.colors.background01
            radius: index === 0 || index === view.count - 1 ? 8 : 0
            Row {
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                spacing: 12
                Avatar { url: row.avatar; size: 36 }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    width: row.width - 36 - 12 - 32 - unban.width - 16
                    Text {
                        width: parent.width
                        elide: Text.ElideRight
                        text: row.name
                        font { family: Theme.controls.fontFamily; pixelSize: 15; weight: Font.Medium }
                        color: Theme.tokens.colors.text01
                    }
                    Text {
                        width: parent.width
                        elide: Text.ElideRight
                        text: row.username
                        font { family: Theme.controls.fontFamily; pixelSize: 12 }
                        color: Theme.tokens.colors.text03
                    }
                }
            }
            Loader {
                id: unban
                active: bans.canUnban
                anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                sourceComponent: Theme.isDesktop ? outlined : filled
            }
            Component {
                id: outlined
                AppOutlinedButton {
                    objectName: "unbanButton"
                    label: Tr.cmUnban
                    loading: row.busy
                    pressHandler: () => bans.unban(row.userId)
                }
            }
            Component {
                id: filled
                AppFilledButton {
                    objectName: "unbanButton"
                    label: Tr.cmRemoveBan
                    loading: row.busy
                    pressHandler: () => bans.unban(row.userId)
                }
            }
            Rectangle {
                visible: index < view.count - 1
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: 64 }
                height: 0.5
                color: Theme.tokens.colors.line01
            }
        }
    }
    EmptyView {
        objectName: "bansEmpty"
        anchors.centerIn: parent
        visible: bans.loaded && !bans.loading && bans.count === 0
        illustration: bans.shownKeyword.length > 0 ? "Search" : "EmptyGray"
        text: bans.shownKeyword.length > 0 ? Tr.cmNoRelevantMembers : Tr.cmNoBannedUsers
    }
    LoadingIndicator { anchors.centerIn: parent; visible: bans.loading && !bans.loaded }
}
