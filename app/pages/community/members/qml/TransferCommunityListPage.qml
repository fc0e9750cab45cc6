// "Deletion Process": the communities the signed-in user owns, each with "Transfer", which hands it over and
// comes back here; on the desktop a search narrows the list by name.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.CommunityMembers

Rectangle {
    id: page
    objectName: "transferCommunityListPage"
    readonly property alias transfer: transfer
    implicitWidth: 520
    implicitHeight: 582
    color: Theme.tokens.colors.background02

    CommunityTransferModel { id: transfer }
    Component.onCompleted: transfer.watchOwned()

    SubtitleAppBar {
        id: bar
        width: parent.width
        title: Theme.isDesktop ? Tr.cmDeleteAccount : Tr.cmDeletionProcess
        backgroundColor: "transparent"
        leading: Component { ConditionalBackButton { unchanged: true } }
    }
    UiSearch {
        id: search
        visible: Theme.isDesktop
        height: visible ? implicitHeight : 0
        anchors { top: bar.bottom; left: parent.left; right: parent.right; margins: 16; topMargin: 0 }
        hintText: Tr.cmSearch
        onChanged: (text) => transfer.search = text
    }
    ListView {
        id: view
        objectName: "ownedCommunities"
        anchors { top: search.bottom; topMargin: 12; left: parent.left; right: parent.right; bottom: parent.bottom
                  leftMargin: 16; rightMargin: 16 }
        clip: true
        model: transfer.owned
        delegate: Rectangle {
            id: row
            required property var modelData
            objectName: "owned_" + modelData.communityId
            width: view.width
            height: 60
            color: Theme.tokens.colors.background01
            Row {
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                spacing: 12
                CommunityIcon { name: row.modelData.name; icon: row.modelData.icon; size: 32; radius: 8 }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.modelData.name
                    font { family: Theme.controls.fontFamily; pixelSize: 15 }
                    color: Theme.tokens.colors.text01
                }
            }
            AppFilledButton {
                objectName: "transferButton"
                anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                size: Theme.isDesktop ? ButtonStyle.ButtonSize.Mini : ButtonStyle.ButtonSize.Medium
                label: Tr.cmTransfer
                loading: transfer.busy
                pressHandler: () => transfer.startTransfer(row.modelData.communityId)
            }
        }
    }
    Loader {
        anchors.centerIn: parent
        active: Theme.isDesktop && view.count === 0
        sourceComponent: transfer.search.length > 0 ? noResults : empty
        Component { id: noResults; NoSearchResultsWidget {} }
        Component { id: empty; EmptyWidget {} }
    }
}
