// A person's full profile: the panel on the left, the published posts and the shown collectibles on the right.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Home.MemberList

Item {
    id: root
    objectName: "userProfileDialog"
    required property string userId
    required property string communityId
    required property string channelId
    property QtObject menuSource: null
    property int menuIndex: -1
    property string selectedTab: "posts"
    readonly property var tabs: {
        void panel.panel  // follows the blocked flag and the circle
        return panel.controller.tabs(selectedTab)
    }
    width: 980
    implicitHeight: 720

    // The dialog's surface, painted here so that it follows the theme while open.
    Rectangle {
        anchors.fill: parent
        color: Theme.tokens.colors.background02
    }

    Rectangle {
        id: panelBox
        x: 36
        y: 36
        width: 360
        height: parent.height - 36
        radius: 16
        clip: true
        color: Theme.tokens.colors.background01
        border.color: Theme.tokens.colors.border01
        UserProfilePanel {
            id: panel
            width: parent.width
            userId: root.userId
            communityId: root.communityId
            channelId: root.channelId
            menuSource: root.menuSource
            menuIndex: root.menuIndex
        }
    }

    Item {
        id: content
        objectName: "profileContentPanel"
        x: panelBox.x + panelBox.width + 24
        y: 36
        width: parent.width - x
        height: parent.height - 36

        Row {
            id: tabRow
            height: 40
            spacing: 24
            ProfileTabButton {
                objectName: "profileTabPosts"
                visible: !!root.tabs.postsOffered
                title: Tr.profilePostsTab
                selected: root.tabs.shown === "posts"
                onTapped: root.selectedTab = "posts"
            }
            ProfileTabButton {
                objectName: "profileTabCollection"
                title: Tr.profileCollectionTab
                selected: root.tabs.shown === "collection"
                onTapped: root.selectedTab = "collection"
            }
        }
        // Each tab's list lives while its tab shows: back on the posts, they load from the first page again.
        Loader {
            id: postsTab
            y: tabRow.height
            width: parent.width
            height: parent.height - y
            active: root.tabs.shown === "posts" && panel.controller.state === "ready"
            opacity: active ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 200 } }
            sourceComponent: UserPostsTab {
                circleId: panel.panel.circleId || ""
                userId: root.userId
            }
        }
        Loader {
            id: collectionTab
            y: tabRow.height
            width: parent.width
            height: parent.height - y
            active: root.tabs.shown === "collection" && panel.controller.state === "ready"
            opacity: active ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 200 } }
            sourceComponent: UserCollectionsTab {
                userId: root.userId
            }
        }
    }
}
