// A circle post in a phone's browser, grown out of the card it was opened from: the card's rectangle widens to the
// whole page over 300 ms while the page fades in over it (hidden for the first fifth, opaque after the second) and
// the list below darkens. The card stays hidden while the page is open. A drag from the leading edge takes the
// page back into its card. Opened from anywhere else, the page fades in where it stands. A video post's gallery
// grows out of its card the same way.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.Circle

Item {
    id: box
    objectName: "circleContainerPage"
    // The route's animation: 0 the card, 1 the page; `progress` is the same along the transform's curve.
    property real value: 0
    property real progress: 0
    property bool closing: false
    readonly property bool gesture: edge.active
    readonly property Item card: opened.card
    property rect from: Qt.rect(0, 0, width, height)
    readonly property bool settled: value === 1 && !closing && !gesture
    readonly property Item page: pageLoader.item
    // What the route holds: a post's detail, or the video gallery of a video post; known once the page is in its slot.
    property string holds: ""

    QtObject {
        id: opened
        property Item card: null
    }
    Component.onCompleted: {
        box.holds = CircleWidgets.opensGallery(DialogHost.routeOf(box).pageKey || "") ? "gallery" : "detail"
        opened.card = CircleOpenedCard.take()
        if (opened.card) {
            const r = opened.card.mapToItem(box, 0, 0, opened.card.width, opened.card.height)
            box.from = Qt.rect(r.x, r.y, r.width, r.height)
        }
        opening.start()
    }

    ParallelAnimation {
        id: opening
        NumberAnimation { target: box; property: "value"; to: 1; duration: 300 }
        NumberAnimation { target: box; property: "progress"; to: 1; duration: 300
                          easing.type: Easing.Bezier; easing.bezierCurve: [0.25, 0.1, 0.25, 1.0, 1.0, 1.0] }
    }
    // Back into the card (measured again: the list may have moved), then the route goes.
    function close(durationMs) {
        if (box.closing) return
        if (opened.card) {
            const r = opened.card.mapToItem(box, 0, 0, opened.card.width, opened.card.height)
            box.from = Qt.rect(r.x, r.y, r.width, r.height)
        }
        opening.stop()
        box.closing = true
        shrinkValue.duration = durationMs
        shrinkProgress.duration = durationMs
        shrink.start()
    }
    ParallelAnimation {
        id: shrink
        NumberAnimation { id: shrinkValue; target: box; property: "value"; to: 0 }
        NumberAnimation { id: shrinkProgress; target: box; property: "progress"; to: 0; easing.type: Easing.OutQuad }
        onFinished: DialogHost.popRoute(box)
    }
    NumberAnimation {
        id: reopen
        targets: [box]
        properties: "value,progress"
        to: 1
        duration: 100
        easing.type: Easing.OutQuad
    }

    // The route is see-through (the list shows while the card grows): a press the page leaves stops here, never at
    // the cards beneath.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }
    Rectangle {
        objectName: "circleContainerScrim"
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, swipe.scrimAlpha(box.value * 300) / 255)
        visible: !box.settled
    }
    Rectangle {
        id: surface
        objectName: "circleContainerSurface"
        x: box.from.x * (1 - box.progress)
        y: box.from.y * (1 - box.progress)
        width: box.from.width + (box.width - box.from.width) * box.progress
        height: box.from.height + (box.height - box.from.height) * box.progress
        radius: 4 * (1 - box.progress)
        color: box.settled ? Theme.tokens.colors.background02 : "transparent"
        clip: !box.settled
        // The card, drawn here while the page grows; the list shows an empty place where it stood.
        ShaderEffectSource {
            objectName: "circleContainerCard"
            sourceItem: box.card
            hideSource: box.card !== null
            live: !box.settled
            visible: box.card !== null && !box.settled
            width: box.from.width
            height: box.from.height
            transformOrigin: Item.TopLeft
            scale: surface.width / Math.max(1, box.from.width)
        }
        Loader {
            id: pageLoader
            width: box.width
            height: box.height
            transformOrigin: Item.TopLeft
            scale: surface.width / Math.max(1, box.width)
            opacity: box.gesture || box.settled ? 1
                   : box.closing ? swipe.closeOpacity((1 - box.value) * 300)
                   : swipe.openOpacity(box.value * 300)
            active: box.holds !== ""
            sourceComponent: box.holds === "gallery" ? galleryPage : detailPage
        }
        Component { id: detailPage; CircleDetailPage {} }
        Component { id: galleryPage; CircleVideoGalleryPage {} }
    }

    // The edge swipe: from a strip along the leading edge, half the width less 20 px moves the page all the way.
    CircleContainerGesture { id: swipe }
    Item {
        objectName: "circleContainerEdge"
        width: swipe.strip(0)
        height: parent.height
        x: Qt.application.layoutDirection === Qt.RightToLeft ? parent.width - width : 0
        DragHandler {
            id: edge
            target: null
            yAxis.enabled: false
            enabled: box.value === 1 && !box.closing || active
            property real lastX: 0
            property real velocity: 0
            readonly property real sign: Qt.application.layoutDirection === Qt.RightToLeft ? -1 : 1
            onActiveChanged: {
                if (active) {
                    lastX = 0
                    velocity = 0
                    swipe.start(box.value)
                    return
                }
                const end = swipe.end(sign * velocity, box.width)
                if (end.close) box.close(end.durationMs)
                else reopen.restart()
            }
            onTranslationChanged: {
                if (!active) return
                swipe.update(sign * (translation.x - lastX), box.width)
                lastX = translation.x
                box.value = swipe.value
                box.progress = swipe.value
            }
            onCentroidChanged: if (active) velocity = centroid.velocity.x
        }
    }
}
