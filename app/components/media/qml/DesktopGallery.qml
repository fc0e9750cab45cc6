// The desktop gallery: one picture or video per page over a dark backdrop, with paging, quarter turns,
// saving and, for a message, "Locate to message".
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Rectangle {
    id: root
    objectName: "desktopGallery"

    // {url, file, isVideo, thumbnail, width, height}
    property var medias: []
    property int index: 0
    property bool showLocate: false
    property bool showForward: false
    // Post galleries sit on the light theme's scrim in either theme.
    property bool lightScrim: false
    property int quarterTurns: 0

    readonly property var current: medias.length > 0 ? medias[Math.max(0, Math.min(index, medias.length - 1))] : null
    readonly property string source: current ? (current.file ? "file://" + current.file : current.url) : ""

    anchors.fill: parent
    color: lightScrim ? ThemeSwitcher.lightTheme.colors.scrimQuinary : Qt.rgba(0, 0, 0, 0.88)
    focus: true

    function go(step) {
        const next = index + step
        if (next < 0 || next >= medias.length) return
        index = next
        quarterTurns = 0
    }

    Keys.onLeftPressed: go(-1)
    Keys.onRightPressed: go(1)
    Keys.onEscapePressed: MediaGallery.close(false)

    // Swallows clicks on the backdrop.
    MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons; onWheel: (w) => w.accepted = true }

    Item {
        id: stage
        anchors { fill: parent; topMargin: 64; bottomMargin: 80; leftMargin: 72; rightMargin: 72 }

        Loader {
            id: page
            objectName: "galleryPage"
            anchors.fill: parent
            // A new page per media: the matrix starts afresh.
            sourceComponent: root.current === null ? null : root.current.isVideo ? videoPage : imagePage
            property string key: root.index + ":" + root.source
            onKeyChanged: { active = false; active = true }
        }
    }

    Component {
        id: imagePage
        KvlInteractiveViewer {
            id: viewer
            objectName: "galleryViewer"
            quarterTurns: root.quarterTurns
            readonly property bool odd: Math.abs(quarterTurns) % 2 === 1
            // The picture fitted into the stage as it stands after the turn.
            readonly property real natW: picture.implicitWidth > 0 ? picture.implicitWidth : (root.current ? root.current.width : 0)
            readonly property real natH: picture.implicitHeight > 0 ? picture.implicitHeight : (root.current ? root.current.height : 0)
            readonly property real fit: natW > 0 && natH > 0
                ? Math.min((odd ? height : width) / natW, (odd ? width : height) / natH, 1) : 1
            Image {
                id: picture
                objectName: "galleryImage"
                source: root.source
                asynchronous: true
                width: viewer.natW * viewer.fit
                height: viewer.natH * viewer.fit
                fillMode: Image.PreserveAspectFit
                smooth: true
                mipmap: true
                onStatusChanged: if (status === Image.Ready) Qt.callLater(viewer.viewerState.adjustForRotation)
            }
            onWidthChanged: Qt.callLater(viewerState.adjustForRotation)
            onHeightChanged: Qt.callLater(viewerState.adjustForRotation)
            LoadingIndicator {
                anchors.centerIn: parent
                visible: picture.status === Image.Loading
            }
        }
    }

    // A video plays in place with the controls; it starts as soon as its page opens.
    Component {
        id: videoPage
        Item {
            VideoController {
                id: controller
                source: root.source
                Component.onCompleted: play()
            }
            KvlVideoPlayer {
                objectName: "galleryVideo"
                anchors.fill: parent
                controller: controller
                cover: root.current && root.current.thumbnail ? root.current.thumbnail : ""
                videoWidth: root.current && root.current.width ? root.current.width : 0
                videoHeight: root.current && root.current.height ? root.current.height : 0
                showControls: true
                fade: true
                focus: true
            }
            LoadingIndicator {
                anchors.centerIn: parent
                visible: !controller.initialized && controller.errorText === ""
            }
        }
    }

    // Paging arrows.
    AppIconButton {
        objectName: "galleryPrevious"
        anchors { left: parent.left; leftMargin: 20; verticalCenter: parent.verticalCenter }
        visible: root.index > 0
        glyph: 0xF104
        iconSize: 24
        padding: 8
        variant: "black60"
        tapHandler: () => root.go(-1)
    }
    AppIconButton {
        objectName: "galleryNext"
        anchors { right: parent.right; rightMargin: 20; verticalCenter: parent.verticalCenter }
        visible: root.index < root.medias.length - 1
        glyph: 0xF1DC
        iconSize: 24
        padding: 8
        variant: "black60"
        tapHandler: () => root.go(1)
    }

    // Top bar: the position and the close button.
    Text {
        objectName: "galleryCounter"
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 20 }
        visible: root.medias.length > 1
        text: (root.index + 1) + " / " + root.medias.length
        color: "white"
        font.pixelSize: 16
        font.weight: Font.Medium
    }
    AppIconButton {
        objectName: "galleryClose"
        anchors { right: parent.right; top: parent.top; margins: 16 }
        glyph: 0xF1F2
        iconSize: 20
        padding: 8
        variant: "black60"
        tapHandler: () => MediaGallery.close(false)
    }

    // Bottom bar: the actions on the media shown.
    Rectangle {
        objectName: "galleryActions"
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 20 }
        height: 44
        width: actions.implicitWidth + 16
        radius: height / 2
        color: Qt.rgba(1, 1, 1, 0.12)
        Row {
            id: actions
            anchors.centerIn: parent
            spacing: 4
            GalleryAction {
                objectName: "galleryRotate"
                visible: root.current !== null && !root.current.isVideo
                glyph: 0xF210
                label: Tr.galleryRotate
                onTapped: root.quarterTurns = (root.quarterTurns + 1) % 4
            }
            GalleryAction {
                objectName: "gallerySave"
                glyph: 0xF277
                label: Tr.gallerySave
                onTapped: MediaGallery.save(root.current)
            }
            GalleryAction {
                objectName: "galleryForward"
                visible: root.showForward
                glyph: 0xF159
                label: Tr.galleryForward
                onTapped: MediaGallery.forward(root.index)
            }
            GalleryAction {
                objectName: "galleryLocate"
                visible: root.showLocate
                glyph: 0xF18B
                label: Tr.locateToMessage
                onTapped: MediaGallery.close(true)
            }
        }
    }
}
