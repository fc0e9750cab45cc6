// "Members": in the desktop's landscape layout the member table; elsewhere the moderators' list of members,
// searched as one types and narrowed to one role's holders by the filter sheet. A row opens the member page,
// whose kick, ban or new nickname comes back to the row.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.CommunityMembers
import Korvella.WebPc.Right

Rectangle {
    id: page
    objectName: "communityMembersPage"
    property string communityId: ""
    readonly property alias list: members
    color: Theme.tokens.colors.background02
    Component.onCompleted: if (communityId.length === 0) communityId = members.routeCommunityId()

    Loader {
        anchors.fill: parent
        active: members.landscape
        sourceComponent: Component { CommunityMembersWebPage { communityId: page.communityId } }
    }

    MemberSearchList { id: members; communityId: landscape ? "" : page.communityId; mode: "members" }

    function showFilterSheet() {
        const result = ChoiceSheets.showSingleChoiceSheet({
            items: members.filterChoices(), title: Tr.cmFilterTitle, trailing: true, useCheckIcon: false,
            selected: members.roleFilter.length > 0 ? members.roleFilter : page.communityId })
        result.finished.connect(() => { if (result.hasValue) members.chooseRole(String(result.value)) })
        return result
    }

    Item {
        anchors.fill: parent
        visible: !members.landscape

        SubtitleAppBar {
            id: bar
            width: parent.width
            title: Tr.cmMembersTitle
            backgroundColor: "transparent"
            leading: Component { ConditionalBackButton { unchanged: true } }
            actions: [AppBarAction { glyph: 61826; tapHandler: () => page.showFilterSheet() }]
        }
        UiSearch {
            id: search
            objectName: "membersSearch"
            anchors { top: bar.bottom; left: parent.left; right: parent.right; margins: 16; topMargin: 0 }
            hintText: Tr.cmSearch
            onChanged: (text) => members.keyword = text
            onSubmitted: members.refresh()
        }
        ListView {
            id: view
            objectName: "membersList"
            anchors { top: search.bottom; topMargin: 12; left: parent.left; right: parent.right; bottom: parent.bottom }
            clip: true
            model: members
            onAtYEndChanged: if (atYEnd && count > 0) members.loadMore()
            onDragEnded: if (contentY < -64) members.refresh()
            delegate: CommunityMembersItem {
                required property int index
                width: view.width
                communityId: page.communityId
                lastRow: index === view.count - 1
                onTapped: members.openMember(index)
            }
            footer: Item {
                width: view.width
                height: 48
                LoadingIndicator { anchors.centerIn: parent; visible: members.loading && members.count > 0 }
            }
        }
        EmptyView {
            objectName: "membersEmpty"
            anchors.centerIn: parent
            visible: members.loaded && !members.loading && members.count === 0
            illustration: members.shownKeyword.length > 0 ? "Search" : "EmptyGray"
            text: Tr.cmNoRelevantMembers
        }
        LoadingIndicator { anchors.centerIn: parent; visible: members.loading && !members.loaded }
    }
}
