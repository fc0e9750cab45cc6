// The video posts of a circle, one full-screen page each in a vertical pager that snaps to one video: the back
// and more buttons over them, and along the bottom the panel of the post in view (the join line for others).
// A post hidden from the viewer or deleted shows its refusal on its own page; a closed circle refuses all.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Circle

Rectangle {
    id: page
    objectName: "circleVideoGalleryPage"
    color: "black"
    readonly property alias gallery: gallery
    readonly property alias pager: pager
    readonly property Item panel: bottomLoader.item
    implicitWidth: 390
    implicitHeight: 760

    function goBack() { CircleOpenedCard.goBack(page) }

    CircleVideoGalleryView { id: gallery }
    Component.onCompleted: {
        gallery.pageKey = DialogHost.routeOf(page).pageKey || ""
        gallery.releaseKeepAlive()
    }

    CommunityContentDisabledWidget {
        objectName: "videoGalleryRefusal"
        anchors.fill: parent
        visible: gallery.pageRefusal !== ""
        reason: gallery.pageRefusal
    }

    Item {
        anchors.fill: parent
        visible: gallery.pageRefusal === ""

        ListView {
            id: pager
            objectName: "videoPager"
            anchors.fill: parent
            model: gallery.count
            orientation: ListView.Vertical
            snapMode: ListView.SnapOneItem
            highlightRangeMode: ListView.StrictlyEnforceRange
            boundsBehavior: Flickable.StopAtBounds
            flickDeceleration: 4000
            maximumFlickVelocity: 6000
            // One page built each way.
            cacheBuffer: Math.max(1, height)
            currentIndex: gallery.currentIndex
            readonly property real position: height > 0 ? (contentY - originY) / height : 0
            // Every change of the gallery is read again by the pages.
            property int rev: 0
            Connections { target: gallery; function onGalleryChanged() { pager.rev++ } }
            onPositionChanged: gallery.setPage(position)
            onMovementEnded: gallery.setPage(Math.round(position))
            delegate: Item {
                id: videoPage
                required property int index
                readonly property var post: pager.rev >= 0 ? gallery.postAt(index) : ({})
                readonly property string refusal: pager.rev >= 0 ? gallery.refusalAt(index) : ""
                readonly property var player: pager.rev >= 0 ? gallery.playerAt(index) : null
                objectName: "videoPage" + index
                width: pager.width
                height: pager.height
                onPlayerChanged: if (player) player.setVolume(gallery.volume())
                KvlVideoPlayer {
                    objectName: "videoPlayer"
                    visible: videoPage.refusal === ""
                    anchors.centerIn: parent
                    width: Math.min(parent.width, parent.height * videoPage.post.ratio)
                    height: width / videoPage.post.ratio
                    controller: videoPage.player
                    cover: videoPage.post.poster || ""
                    videoWidth: videoPage.post.videoWidth || 0
                    videoHeight: videoPage.post.videoHeight || 0
                    showControls: false
                }
                CommunityContentDisabledWidget {
                    objectName: "videoPageRefusal"
                    visible: videoPage.refusal !== ""
                    anchors.fill: parent
                    reason: videoPage.refusal
                }
            }
        }

        Item {
            objectName: "videoTopBar"
            width: parent.width
            height: 52
            AppIconButton {
                objectName: "videoBack"
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                // The icon font has no 61710: the detail page's back arrow stands in.
                glyph: 0xF104
                iconSize: 20
                padding: 6
                iconColor: "white"
                backgroundColor: Qt.rgba(0, 0, 0, 0.35)
                tapHandler: function() { page.goBack() }
            }
            AppIconButton {
                objectName: "videoMore"
                visible: gallery.moreGlyph !== 0
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                glyph: gallery.moreGlyph
                iconSize: 20
                padding: 6
                iconColor: "white"
                backgroundColor: Qt.rgba(0, 0, 0, 0.35)
                tapHandler: function() { page.openMore() }
            }
        }

        Rectangle {
            objectName: "videoBottomArea"
            visible: gallery.currentPostId !== ""
            anchors.bottom: parent.bottom
            width: parent.width
            height: bottomLoader.height
            color: Qt.rgba(0, 0, 0, 0.45)
            Loader {
                id: bottomLoader
                width: parent.width
                // A fresh, collapsed panel for every post in view.
                sourceComponent: gallery.currentPostId === "" ? null : gallery.member ? panelComponent : joinComponent
                property string shownPost: gallery.currentPostId
                onShownPostChanged: { active = false; active = true }
            }
        }
    }
    Component {
        id: panelComponent
        CircleVideoBottomWidget {
            width: page.width
            post: pager.rev >= 0 ? gallery.postAt(gallery.currentIndex) : ({})
            circleId: gallery.circleId
            communityId: gallery.communityId
            player: pager.rev >= 0 ? gallery.playerAt(gallery.currentIndex) : null
            screenHeight: page.height
        }
    }
    Component {
        id: joinComponent
        Item {
            objectName: "circleJoinBar"
            width: page.width
            height: 52
            Text {
                anchors.centerIn: parent
                text: Tr.joinCommunityFirst
                font.pixelSize: 14
                color: "white"
            }
        }
    }

    // The share sheet acts on the post in view, its link included.
    PostMenu {
        id: postMenu
        post: gallery.currentPostJson
        link: gallery.shareLink
    }
    function openMore() {
        CircleDialogs.showPostSharedSheet(postMenu, gallery.circleId, gallery.currentPostId, gallery.shareLink,
                                          function() { gallery.editCurrent() })
    }
}
