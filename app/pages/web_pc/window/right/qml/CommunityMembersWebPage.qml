// "Community member list": every member of a community as a searchable table, 20 a page, loading more at its
// end; roles are added from each row's chip, and a row's menu messages, kicks, bans or hands the community over.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.WebPc.Components
import Korvella.WebPc.Right

Rectangle {
    id: page
    objectName: "communityMembersWebPage"
    property string communityId: ""
    readonly property alias pane: pane
    color: Theme.tokens.colors.background03
    Component.onCompleted: if (communityId.length === 0) communityId = pane.routeCommunityId()

    CommunityMembersPane { id: pane; communityId: page.communityId }

    // Opened over the settings hub: the way back to it.
    ConditionalBackButton { id: back; x: 8; y: 8; unchanged: true }

    ListView {
        id: list
        objectName: "memberTable"
        anchors { fill: parent; leftMargin: 24; rightMargin: 24; topMargin: back.y + back.height + 4 }
        clip: true
        // Rows scrolled past are reused for the rows coming into view, so a long table builds few.
        reuseItems: true
        model: pane
        boundsBehavior: Flickable.DragAndOvershootBounds
        onAtYEndChanged: if (atYEnd && count > 0) pane.loadMore()
        // Pulled down past the top: page 1 again.
        onDragEnded: if (contentY < -64) pane.refresh()

        header: Column {
            width: list.width
            Text {
                text: Tr.webPcMemberListTitle
                font { family: Theme.controls.fontFamily; pixelSize: 24; weight: Font.DemiBold }
                color: Theme.tokens.colors.text01
            }
            Item { width: 1; height: 32 }
            HookDenseUiSearch {
                objectName: "memberSearch"
                width: parent.width
                hintText: Tr.webPcSearch
                changeHandler: (text) => { pane.keyword = text }
                onSubmitted: pane.refresh()
            }
            Item { width: 1; height: 32 }
            Text {
                objectName: "memberCount"
                text: Tr.webPcMemberCount(pane.total)
                font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.DemiBold }
                color: Theme.tokens.colors.text02
            }
            Row {
                id: headings
                width: parent.width
                height: 48
                spacing: 12
                readonly property real unit: (width - 36) / 9
                Repeater {
                    model: [{ t: Tr.name, f: 3 }, { t: Tr.webPcColumnRole, f: 3 }, { t: Tr.webPcColumnState, f: 2 },
                            { t: Tr.webPcColumnOperation, f: 1 }]
                    Text {
                        required property var modelData
                        required property int index
                        width: headings.unit * modelData.f
                        height: 48
                        verticalAlignment: Text.AlignVCenter
                        horizontalAlignment: index === 3 ? Text.AlignHCenter : Text.AlignLeft
                        text: modelData.t
                        font { family: Theme.controls.fontFamily; pixelSize: 14 }
                        color: Theme.tokens.colors.text03
                    }
                }
            }
            Rectangle { width: parent.width; height: 0.5; color: Theme.tokens.colors.line01 }
        }

        delegate: CommunityMembersWebItem {
            required property int index
            width: list.width
            communityId: page.communityId
            lastRow: index === list.count - 1
            removed: () => pane.removeUser(userId)
        }

        footer: Item {
            width: list.width
            height: pane.failed ? 48 : (pane.loading ? 48 : 24)
            LoadingIndicator { anchors.centerIn: parent; visible: pane.loading && pane.count > 0 }
            AppLinkButton {
                objectName: "memberRetry"
                anchors.centerIn: parent
                visible: pane.failed
                label: Tr.webPcTableLoadFailed
                pressHandler: () => pane.count === 0 ? pane.refresh() : pane.loadMore()
            }
        }
    }

    Column {
        objectName: "membersEmpty"
        visible: pane.loaded && pane.count === 0 && !pane.loading
        anchors.centerIn: parent
        anchors.verticalCenterOffset: 80
        spacing: 12
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: Tr.rlNoMembers
            font { family: Theme.controls.fontFamily; pixelSize: 14 }
            color: Theme.tokens.colors.text04
        }
    }
    LoadingIndicator { anchors.centerIn: parent; visible: pane.loading && !pane.loaded }
}
