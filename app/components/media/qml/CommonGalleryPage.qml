// The phone layout's gallery: a row of zoomable pages over the page it was opened from, the top bar's
// actions, a video's controls and the thumbnail strip. Dragging the content down or tapping a picture
// closes it; a zoomed picture pans instead. The decisions are the state's.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Rectangle {
    id: root
    objectName: "commonGalleryPage"

    // {url, file, isVideo, thumbnail, width, height} per item.
    property alias medias: galleryState.medias
    property alias base64Key: galleryState.base64Key
    property alias initIndex: galleryState.initIndex
    // As the screen of a post's gallery route: the route's extra holds the media. A host that closes the
    // route itself (the chat gallery) clears `ownsRoute`.
    property alias pageKey: galleryState.pageKey
    property alias lowQualitySize: galleryState.lowQualitySize
    property bool ownsRoute: true
    property string heroPrefix: ""
    property bool fitToScreen: true
    // Zero: the page's own limits (the whole item visible; 2.5 times the scale that fills the screen).
    property real minScale: 0
    property real maxScale: 0
    readonly property alias galleryState: galleryState
    readonly property var colors: ThemeSwitcher.darkTheme.colors
    // The drag: the content's scale and shift; the backdrop fades with the scale.
    property real dragScale: 1
    property point dragShift: Qt.point(0, 0)
    property bool dragging: false
    property bool zoomed: false
    property real opening: 0
    // Counts the state's changes of turns and sources so the pages' bindings read them again.
    property int turnsRevision: 0
    property int sourcesRevision: 0

    signal closeRequested()
    signal moreRequested(int mediaIndex)

    color: Qt.rgba(0, 0, 0, (closing ? 0 : opening) * dragScale)
    Behavior on color { enabled: root.closing; ColorAnimation { duration: 250 } }
    NumberAnimation on opening { from: 0; to: 1; duration: 200 }

    CommonGalleryState {
        id: galleryState
        onCloseRequested: root.close()
        onMoreRequested: (mediaIndex) => root.moreRequested(mediaIndex)
        onTurnsChanged: root.turnsRevision++
        onSourcesChanged: root.sourcesRevision++
        onCurrentChanged: if (pages.currentIndex !== currentIndex) pages.currentIndex = currentIndex
    }

    Component.onCompleted: {
        if (!ownsRoute || pageKey !== "") return
        for (let p = root.parent; p; p = p.parent)
            if (p.objectName && p.objectName.indexOf("page_") === 0) { pageKey = p.pageKey; return }
    }

    function close() {
        if (closing) return
        closing = true
        galleryState.hideOverlay()
        // The picture flies back to its thumbnail when that is still on screen; then the route goes.
        const page = pages.currentItem
        const back = PhotoHeroes.rectOf(heroTag, root)
        if (page && back.width > 0 && !page.isVideo && page.frameRect().width > 0) {
            flight.fly(page.frameRect(), back, galleryState.currentIndex, false)
            return
        }
        finishClose()
    }
    function finishClose() {
        galleryState.popRoute()
        root.closeRequested()
    }
    property bool closing: false

    // The shared-element tag of the current picture: the opener's prefix and the attachment id. A post's
    // gallery has an empty prefix, and its thumbnails are tagged with the bare id.
    readonly property string heroTag: galleryState.current.id && galleryState.current.isVideo !== true
                                      ? heroPrefix + galleryState.current.id : ""
    // The tapped thumbnail flies into its page once the page is laid out.
    Timer {
        interval: 0
        running: true
        onTriggered: {
            const page = pages.currentItem
            const from = PhotoHeroes.rectOf(root.heroTag, root)
            if (page && from.width > 0 && !page.isVideo && page.frameRect().width > 0)
                flight.fly(from, page.frameRect(), galleryState.currentIndex, true)
        }
    }

    Item {
        id: content
        anchors.fill: parent
        // The flying copy stands in for the picture while it moves.
        opacity: flight.running ? 0 : 1
        transform: [
            Scale { xScale: root.dragScale; yScale: root.dragScale },
            Translate { x: root.dragShift.x; y: root.dragShift.y }
        ]

        ListView {
            id: pages
            objectName: "galleryPages"
            anchors.fill: parent
            orientation: ListView.Horizontal
            snapMode: ListView.SnapOneItem
            highlightRangeMode: ListView.StrictlyEnforceRange
            preferredHighlightBegin: 0
            preferredHighlightEnd: width
            highlightMoveDuration: 300
            boundsBehavior: Flickable.StopAtBounds
            interactive: !root.zoomed && !root.dragging
            // Every page stays built while the gallery is open.
            cacheBuffer: Math.max(0, count * width)
            model: galleryState.pages
            onCurrentIndexChanged: galleryState.pageChanged(currentIndex)
            Component.onCompleted: {
                currentIndex = galleryState.currentIndex
                positionViewAtIndex(currentIndex, ListView.Beginning)
            }

            delegate: Item {
                id: page
                required property var modelData
                required property int index
                readonly property bool isVideo: modelData.isVideo === true
                readonly property bool isCurrent: ListView.isCurrentItem
                readonly property int turns: root.turnsRevision >= 0 ? galleryState.quarterTurns(index) : 0
                readonly property size box: root.turnsRevision >= 0
                    ? galleryState.box(index, Qt.size(pages.width, pages.height), root.fitToScreen)
                    : Qt.size(0, 0)
                readonly property real fitInside: box.width > 0 && box.height > 0
                    ? Math.min(1, pages.width / box.width, pages.height / box.height) : 1
                readonly property real cover: box.width > 0 && box.height > 0
                    ? Math.max(pages.width / box.width, pages.height / box.height) : 1
                readonly property real lowest: root.minScale > 0 ? root.minScale : fitInside
                readonly property real highest: root.maxScale > 0 ? root.maxScale : 2.5 * cover
                property real zoom: lowest
                readonly property bool isZoomed: zoom > lowest + 0.001
                objectName: "galleryPage_" + index
                width: pages.width
                height: pages.height
                clip: true

                onIsCurrentChanged: if (!isCurrent) zoom = lowest
                // Where the picture is drawn, in the gallery's coordinates (zoom and drag included).
                function frameRect() { return frame.mapToItem(root, 0, 0, frame.width, frame.height) }
                onIsZoomedChanged: if (isCurrent) root.zoomed = isZoomed

                Item {
                    id: frame
                    objectName: "galleryFrame"
                    width: page.box.width
                    height: page.box.height
                    anchors.centerIn: parent
                    scale: page.zoom

                    // The opener's low-quality copy, fitted in the same place until the picture is ready.
                    Image {
                        objectName: "galleryPlaceholder"
                        visible: !page.isVideo && picture.status !== Image.Ready && status === Image.Ready
                        anchors.fill: picture
                        rotation: picture.rotation
                        source: page.isVideo || root.sourcesRevision < 0 || picture.status === Image.Ready ? ""
                              : galleryState.placeholderSource(page.index)
                        fillMode: Image.PreserveAspectFit
                        asynchronous: true
                    }
                    Image {
                        id: picture
                        objectName: "galleryPicture"
                        visible: !page.isVideo
                        anchors.centerIn: parent
                        // Laid out with the sides swapped back when turned, so the turned picture fills the box.
                        width: page.turns % 2 ? frame.height : frame.width
                        height: page.turns % 2 ? frame.width : frame.height
                        rotation: page.turns * 90
                        Behavior on rotation { NumberAnimation { duration: 300; easing.type: Easing.InOutCubic } }
                        source: page.isVideo || root.sourcesRevision < 0 ? "" : galleryState.imageSource(page.index)
                        fillMode: Image.PreserveAspectFit
                        asynchronous: true
                        smooth: true
                        mipmap: true
                    }

                    KvlVideoPlayer {
                        id: player
                        objectName: "galleryVideo"
                        visible: page.isVideo
                        anchors.fill: parent
                        readonly property var video: page.isVideo ? galleryState.videoAt(page.index) : null
                        controller: video && video.isReady ? video.player : null
                        cover: page.modelData.thumbnail ? page.modelData.thumbnail : ""
                        videoWidth: page.modelData.width ? page.modelData.width : 0
                        videoHeight: page.modelData.height ? page.modelData.height : 0
                        showControls: false
                    }
                }

                LoadingIndicator2 {
                    anchors.centerIn: parent
                    size: 36
                    color: root.colors.icon03
                    visible: page.isVideo ? !(player.video && player.video.isReady) : picture.status !== Image.Ready
                }

                TapHandler {
                    gesturePolicy: TapHandler.DragThreshold
                    onTapped: galleryState.tapped()
                }
                PinchHandler {
                    target: null
                    enabled: !page.isVideo
                    property real startZoom: 1
                    onActiveChanged: if (active) startZoom = page.zoom
                    onActiveScaleChanged: page.zoom = Math.max(page.lowest, Math.min(page.highest, startZoom * activeScale))
                }
                WheelHandler {
                    target: null
                    enabled: !page.isVideo
                    onWheel: (event) => {
                        const factor = event.angleDelta.y > 0 ? 1.2 : 1 / 1.2
                        page.zoom = Math.max(page.lowest, Math.min(page.highest, page.zoom * factor))
                    }
                }
                // A zoomed picture pans inside its page.
                DragHandler {
                    target: frame
                    enabled: page.isZoomed
                }
            }
        }
    }

    // The hero flight: the picture on a straight line between the thumbnail's rectangle and its page's.
    Image {
        id: flight
        objectName: "galleryHeroFlight"
        property bool running: move.running
        property bool opening: true
        visible: running
        fillMode: Image.PreserveAspectCrop
        asynchronous: false
        smooth: true
        function fly(from, to, page, opening) {
            const low = galleryState.placeholderSource(page)
            source = low.toString() !== "" ? low : galleryState.imageSource(page)
            flight.opening = opening
            x = from.x; y = from.y; width = from.width; height = from.height
            toX.to = to.x; toY.to = to.y; toW.to = to.width; toH.to = to.height
            move.restart()
        }
        ParallelAnimation {
            id: move
            NumberAnimation { id: toX; target: flight; property: "x"; duration: 250; easing.type: Easing.OutCubic }
            NumberAnimation { id: toY; target: flight; property: "y"; duration: 250; easing.type: Easing.OutCubic }
            NumberAnimation { id: toW; target: flight; property: "width"; duration: 250; easing.type: Easing.OutCubic }
            NumberAnimation { id: toH; target: flight; property: "height"; duration: 250; easing.type: Easing.OutCubic }
            onFinished: if (!flight.opening) root.finishClose()
        }
    }

    // Dragging down closes; only a press between the top bar and the bottom area starts a drag, and not
    // while a picture is zoomed.
    DragHandler {
        id: dragDown
        target: null
        xAxis.enabled: false
        enabled: !root.zoomed
        property bool allowed: false
        onActiveChanged: {
            if (active) {
                allowed = galleryState.dragMayStart(centroid.pressPosition.y, 88, root.height - 220)
                if (allowed) {
                    root.dragging = true
                    galleryState.hideOverlay()
                }
            } else if (allowed) {
                allowed = false
                root.dragging = false
                root.close()
            }
        }
        onTranslationChanged: {
            if (!active || !allowed) return
            const step = galleryState.dragStep(Qt.point(translation.x, translation.y), Qt.size(root.width, root.height))
            root.dragScale = step.scale
            root.dragShift = Qt.point(step.x, step.y)
        }
    }

    // The top bar: a back button over a video, then the actions.
    Row {
        id: topBar
        objectName: "galleryTopBar"
        anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: 12; rightMargin: 8; topMargin: 6 }
        height: 40
        opacity: galleryState.showOverlay ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 300; easing.type: Easing.OutQuad } }
        layoutDirection: Qt.RightToLeft
        spacing: 10

        Repeater {
            model: galleryState.actions.slice().reverse()
            delegate: AppIconButton3 {
                required property string modelData
                objectName: "galleryAction_" + modelData
                size: ButtonStyle.ButtonSize.Small
                variant: ButtonStyle.IconButtonVariant.Tertiary
                overwrite: ({ shape: 6, iconColor: root.colors.icon01 })
                glyph: modelData === "edit" ? 0xF177 : modelData === "rotate" ? 0xF1CB : 0xF182
                label: ""
                onClicked: {
                    if (modelData === "edit") galleryState.editImage()
                    else if (modelData === "rotate") galleryState.rotate()
                    else galleryState.more()
                }
            }
        }
    }
    AppIconButton3 {
        objectName: "galleryBack"
        anchors { left: parent.left; top: parent.top; leftMargin: 12; topMargin: 6 }
        visible: topBar.visible && galleryState.current.isVideo === true
        opacity: topBar.opacity
        size: ButtonStyle.ButtonSize.Small
        variant: ButtonStyle.IconButtonVariant.Tertiary
        overwrite: ({ shape: 6, iconColor: root.colors.icon01 })
        glyph: 0xF132
        onClicked: root.close()
    }

    // The bottom area: the current video's controls, then the strip of thumbnails.
    Column {
        id: bottom
        objectName: "galleryBottom"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; bottomMargin: 8 }
        opacity: galleryState.showOverlay ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 300; easing.type: Easing.OutQuad } }
        spacing: 8

        Rectangle {
            width: parent.width
            height: 56
            visible: galleryState.currentVideo !== null
            color: Qt.rgba(0, 0, 0, 0.4)
            Loader {
                anchors.fill: parent
                // A new page gets fresh controls.
                active: parent.visible
                sourceComponent: VideoControls {
                    objectName: "galleryVideoControls"
                    readonly property var video: galleryState.currentVideo
                    controller: video && video.isReady ? video.player : null
                    fullScreen: true
                    fade: true
                    videoWidth: galleryState.current.width ? galleryState.current.width : 0
                    videoHeight: galleryState.current.height ? galleryState.current.height : 0
                }
            }
        }

        Rectangle {
            width: parent.width
            height: 64
            visible: thumbnails.count > 1
            color: Qt.rgba(0, 0, 0, 0.4)
            ListView {
                id: thumbnails
                objectName: "galleryThumbnails"
                anchors { fill: parent; topMargin: 8; bottomMargin: 8 }
                orientation: ListView.Horizontal
                interactive: false
                spacing: 4
                readonly property real inset: Math.max((root.width - 48) / 2, 16)
                leftMargin: inset
                rightMargin: inset
                model: galleryState.pages
                // The strip's scroll offset counts from its first inset; the list's from the first item.
                function follow(animated) {
                    const to = galleryState.thumbnailTarget(root.width) - inset
                    scroll.stop()
                    if (animated) {
                        scroll.to = to
                        scroll.start()
                    } else {
                        contentX = to
                    }
                }
                NumberAnimation {
                    id: scroll
                    target: thumbnails
                    property: "contentX"
                    duration: 300
                    easing.type: Easing.OutCubic
                }
                Connections {
                    target: galleryState
                    function onCurrentChanged() { Qt.callLater(thumbnails.follow, true) }
                }
                onCountChanged: Qt.callLater(thumbnails.follow, false)
                Component.onCompleted: Qt.callLater(thumbnails.follow, false)
                delegate: Item {
                    id: thumb
                    required property var modelData
                    required property int index
                    readonly property bool isCurrent: index === galleryState.currentIndex
                    objectName: "galleryThumb_" + index
                    height: 48
                    width: isCurrent ? 48 : 24
                    Behavior on width { NumberAnimation { duration: 300; easing.type: Easing.OutCubic } }
                    clip: true
                    Image {
                        objectName: "galleryThumbImage"
                        anchors.fill: parent
                        fillMode: Image.PreserveAspectCrop
                        sourceSize: Qt.size(96, 96)
                        source: thumb.modelData.isVideo ? (thumb.modelData.thumbnail ? thumb.modelData.thumbnail : "")
                              : (root.sourcesRevision >= 0 ? galleryState.imageSource(thumb.index) : "")
                        asynchronous: true
                    }
                    KvlIcon {
                        anchors.centerIn: parent
                        visible: thumb.modelData.isVideo === true
                        codePoint: 0xF1C6
                        size: 16
                        color: root.colors.icon01
                    }
                    Rectangle {
                        anchors.fill: parent
                        visible: !thumb.isCurrent
                        color: Qt.rgba(0, 0, 0, 0.45)
                    }
                    TapHandler { onTapped: pages.currentIndex = thumb.index }
                }
            }
        }
    }
}
