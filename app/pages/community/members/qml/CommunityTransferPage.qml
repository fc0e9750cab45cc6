// "Select a Member": the community's members who could take it over (no bots, not the signed-in user),
// searched as one types; one is chosen and "Next" opens the confirmation.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.CommunityMembers

Rectangle {
    id: page
    objectName: "communityTransferPage"
    readonly property alias list: candidates
    readonly property alias transfer: transfer
    implicitWidth: 520
    implicitHeight: 600
    color: Theme.tokens.colors.background01

    CommunityTransferModel { id: transfer }
    MemberSearchList { id: candidates; mode: "transfer" }
    // Set when embedded; empty, the route on top gives it.
    property string communityId: ""
    Component.onCompleted: {
        if (communityId.length > 0) transfer.open(communityId)
        else transfer.openFromRoute()
        candidates.communityId = transfer.communityId
    }

    SubtitleAppBar {
        id: bar
        width: parent.width
        title: Tr.cmSelectMember
        backgroundColor: "transparent"
        leading: Component { ConditionalBackButton { unchanged: true } }
        actions: [AppBarAction { text: Tr.cmNext; tapHandler: () => transfer.next(candidates) }]
    }
    UiSearch {
        id: search
        objectName: "transferSearch"
        anchors { top: bar.bottom; left: parent.left; right: parent.right; margins: 16; topMargin: 0 }
        hintText: Tr.cmSearch
        onChanged: (text) => candidates.keyword = text
        onSubmitted: candidates.refresh()
    }
    Text {
        id: label
        x: 16
        anchors { top: search.bottom; topMargin: 12 }
        text: Tr.cmSelectMembers
        font { family: Theme.controls.fontFamily; pixelSize: 13 }
        color: Theme.tokens.colors.text03
    }
    ListView {
        id: view
        objectName: "transferCandidates"
        anchors { top: label.bottom; topMargin: 8; left: parent.left; right: parent.right; bottom: parent.bottom }
        clip: true
        model: candidates
        onAtYEndChanged: if (atYEnd && count > 0) candidates.loadMore()
        onDragEnded: if (contentY < -64) candidates.refresh()
        delegate: Item {
            id: row
            objectName: "candidate_" + userId
            required property string userId
            required property string name
            required property string avatar
            readonly property bool chosen: candidates.selected === userId
            width: view.width
            height: 56
            activeFocusOnTab: true
            Keys.onSpacePressed: candidates.selected = userId
            Keys.onReturnPressed: candidates.selected = userId
            Rectangle { anchors.fill: parent; color: row.activeFocus ? Theme.tokens.colors.fill01 : "transparent" }
            Row {
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                spacing: 12
                Avatar { url: row.avatar; size: 32 }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    width: row.width - 32 - 12 - 16 - 24 - 16 - 12
                    elide: Text.ElideRight
                    text: row.name
                    font { family: Theme.controls.fontFamily; pixelSize: 15 }
                    color: Theme.tokens.colors.text01
                }
            }
            Rectangle {
                anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                width: 20
                height: 20
                radius: 10
                border { width: row.chosen ? 6 : 1.5; color: row.chosen ? Theme.tokens.colors.primary03 : Theme.tokens.colors.line01 }
                color: "transparent"
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: candidates.selected = row.userId
            }
        }
    }
    EmptyView {
        objectName: "transferEmpty"
        anchors.centerIn: parent
        visible: candidates.loaded && !candidates.loading && candidates.count === 0
        illustration: "EmptyGray"
        text: Tr.cmNoTransferMembers
    }
}
