// The desktop gallery: the current picture or video over the blurred, darkened window, the toolbar in the
// top-right corner. Left and Right page, Escape and the close button leave; the decisions are the state's.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Rectangle {
    id: root
    objectName: "desktopGallery"

    // {url, file, isVideo, thumbnail, width, height, filename}
    property alias medias: galleryState.medias
    property alias index: galleryState.currentIndex
    property alias base64Key: galleryState.base64Key
    property alias placeholderSize: galleryState.placeholderSize
    property bool showForward: false
    // Post galleries sit on the light theme's scrim in either theme.
    property bool lightScrim: false
    // Kept for the openers; the desktop toolbar has no "Locate to message".
    property bool showLocate: false
    readonly property alias galleryState: galleryState
    readonly property int quarterTurns: galleryState.quarterTurns
    readonly property var current: galleryState.current
    readonly property string source: current && current.url !== undefined
        ? (current.file ? "file://" + current.file : current.url) : ""
    readonly property var colors: ThemeSwitcher.darkTheme.colors
    property real opening: 0

    anchors.fill: parent
    color: lightScrim ? ThemeSwitcher.lightTheme.colors.scrimQuinary
         : Qt.rgba(colors.transparentOpacityOpacityBlack70.r, colors.transparentOpacityOpacityBlack70.g,
                   colors.transparentOpacityOpacityBlack70.b, colors.transparentOpacityOpacityBlack70.a * opening)
    focus: true

    NumberAnimation on opening { from: 0; to: 1; duration: 200 }

    DesktopGalleryState {
        id: galleryState
        canForward: root.showForward
        windowSize: Qt.size(root.width, root.height)
    }

    function act(name) {
        if (name === "close") MediaGallery.close(false)
        else if (name === "forward") MediaGallery.forward(galleryState.currentIndex)
        else if (name === "copy") MediaGallery.copy(root.current)
        else if (name === "edit") MediaGallery.edit(root.current)
    }

    // Key repeats are not key-down events: holding an arrow moves one item.
    Keys.onPressed: (event) => {
        if (event.isAutoRepeat) { event.accepted = event.key === Qt.Key_Left || event.key === Qt.Key_Right; return }
        if (event.key === Qt.Key_Left) { galleryState.navigateTo(galleryState.currentIndex - 1); event.accepted = true }
        else if (event.key === Qt.Key_Right) { galleryState.navigateTo(galleryState.currentIndex + 1); event.accepted = true }
    }
    Keys.onEscapePressed: MediaGallery.close(false)

    // A click that no control takes closes the viewer; the wheel stays here.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onClicked: MediaGallery.close(false)
        onWheel: (w) => w.accepted = true
    }

    Loader {
        id: page
        objectName: "galleryPage"
        anchors.fill: parent
        // A new page per item: the video element and the viewer start afresh.
        sourceComponent: root.current === null || root.source === "" ? null
                       : root.current.isVideo ? videoPage : imagePage
        property string key: galleryState.currentIndex + ":" + root.source
        onKeyChanged: { active = false; active = true }
    }

    Component {
        id: imagePage
        Item {
            KvlInteractiveViewer {
                id: viewer
                objectName: "galleryViewer"
                anchors.fill: parent
                controller: galleryState.transformer
                quarterTurns: galleryState.quarterTurns
                readonly property real knownW: root.current && root.current.width ? root.current.width : 0
                readonly property real knownH: root.current && root.current.height ? root.current.height : 0
                // Laid out at its real size: the state's transform scales it. The picture is a local file:
                // picked, or the media cache's full-resolution copy.
                // The opener's low-quality copy at the picture's size until the picture is there.
                Image {
                    id: placeholder
                    objectName: "galleryPlaceholder"
                    source: picture.status === Image.Ready ? "" : galleryState.placeholderSource
                    visible: picture.status !== Image.Ready && status === Image.Ready
                    asynchronous: true
                    width: viewer.knownW
                    height: viewer.knownH
                }
                Image {
                    id: picture
                    objectName: "galleryImage"
                    source: galleryState.currentSource
                    asynchronous: true
                    width: viewer.knownW
                    height: viewer.knownH
                    smooth: true
                    mipmap: true
                }
                LoadingIndicator2 {
                    objectName: "galleryLoading"
                    parent: viewer
                    anchors.centerIn: parent
                    size: 36
                    color: root.colors.icon03
                    visible: (picture.status !== Image.Ready || viewer.knownW <= 0) && !placeholder.visible
                }
            }
            // A click on the picture or around it closes; a pan moves past the drag threshold and does not.
            Item {
                anchors.fill: parent
                TapHandler { gesturePolicy: TapHandler.DragThreshold; onTapped: MediaGallery.close(false) }
            }
        }
    }

    // The video element: its wrapper starts fetching when the gallery opens; the current page plays.
    Component {
        id: videoPage
        Item {
            id: videoItem
            readonly property var video: galleryState.videoController(galleryState.currentIndex)
            MouseArea { anchors.fill: parent; onClicked: MediaGallery.close(false) }
            KvlVideoPlayer {
                objectName: "galleryVideo"
                anchors { fill: parent; leftMargin: 120; rightMargin: 120; topMargin: 68; bottomMargin: 68 }
                controller: videoItem.video && videoItem.video.isReady ? videoItem.video.player : null
                cover: root.current && root.current.thumbnail ? root.current.thumbnail : ""
                videoWidth: root.current && root.current.width ? root.current.width : 0
                videoHeight: root.current && root.current.height ? root.current.height : 0
                showControls: true
                focus: true
            }
            LoadingIndicator2 {
                anchors.centerIn: parent
                size: 36
                color: root.colors.icon03
                visible: !videoItem.video || !videoItem.video.isReady
            }
            Component.onCompleted: if (video) { video.startInitialize(); video.startPlay() }
            Component.onDestruction: if (video) video.startPause()
        }
    }

    GalleryToolbar {
        anchors { top: parent.top; right: parent.right; margins: 16 }
        galleryState: galleryState
        onAction: (name) => root.act(name)
    }
}
