// One card big with a strip of every card under it, or, with the strip hidden, one's own camera floating. A tap on
// the big card (or its copy in the strip) leaves the big view; a tap on another card makes that one big.
pragma ComponentBehavior: Bound
import QtQuick
import Korvella.Design
import Korvella.VideoRoom

Item {
    id: view
    property var cards: []  // [{id, userId, paused}] in the call's card order
    property var tiles: ({})
    // When set, the live tile objects of the call by id (instead of `tiles`).
    property VideoTiles liveTiles: null
    property string fullscreenId
    property string fullscreenUserId
    property string localId
    property string localUserId
    property bool myCameraOn: false
    property bool stripShows: true
    property bool live: true
    property bool hudVisible: true
    property var clock: null
    property Component video: null
    signal exitFullscreen()
    signal switchFullscreen(string tileId, string userId)

    function tap(tileId, userId) {
        if (tileId === view.fullscreenId) view.exitFullscreen()
        else view.switchFullscreen(tileId, userId)
    }
    // The big card's tile left the call: back to the grid once this frame is done.
    onCardsChanged: Qt.callLater(() => {
        if (view.fullscreenId !== "" && !view.cards.some(c => c.id === view.fullscreenId)) view.exitFullscreen()
    })

    component Card: VideoFrame {
        required property var entry
        tileId: entry.id
        userId: entry.userId
        isContentShare: entry.id.indexOf("#content") >= 0
        paused: !!entry.paused
        tile: view.liveTiles ? view.liveTiles.tile(entry.id) : (view.tiles[entry.id] ?? null)
        isSelf: entry.userId === view.localUserId
        fullscreenId: view.fullscreenId
        hideVideo: !view.live
        hudVisible: view.hudVisible
        clock: view.clock
        video: view.video
        onTapped: view.tap(entry.id, entry.userId)
        onLongPressed: view.tap(entry.id, entry.userId)
    }

    readonly property real stripHeight: Math.max(90, width * 9 / 80)
    readonly property real bigAreaHeight: stripShows ? height - 88 - 8 - stripHeight - 88 : height
    Card {
        id: big
        objectName: "bigCard"
        entry: ({ id: view.fullscreenId, userId: view.fullscreenUserId,
                  paused: (view.cards.find(c => c.id === view.fullscreenId) || {}).paused })
        isBig: true
        borderRadius: view.stripShows ? 8 : 0
        readonly property real fitWidth: Math.min(view.width, view.bigAreaHeight * 16 / 9)
        width: fitWidth
        height: fitWidth * 9 / 16
        x: (view.width - width) / 2
        y: (view.stripShows ? 88 : 0) + (view.bigAreaHeight - height) / 2
    }

    Item {
        id: strip
        objectName: "strip"
        visible: view.stripShows
        x: 0
        y: view.height - 88 - view.stripHeight
        width: view.width
        height: view.stripHeight
        property bool showArrows: false
        function updateArrows() { showArrows = row.width + 48 > strip.width + 0.5 }
        Timer { id: arrowsDebounce; interval: 50; onTriggered: strip.updateArrows() }
        onWidthChanged: arrowsDebounce.restart()

        Flickable {
            id: list
            objectName: "stripList"
            readonly property real pad: strip.showArrows ? 4 : 24
            readonly property real side: strip.showArrows ? 12 + 32 + 10 : 0
            readonly property real maxExtent: Math.max(0, contentWidth - width)
            width: Math.min(strip.width - 2 * side, contentWidth)
            x: strip.showArrows ? side : (strip.width - width) / 2
            height: parent.height
            contentWidth: row.width + 2 * pad
            contentHeight: height
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            onContentWidthChanged: arrowsDebounce.restart()
            NumberAnimation { id: scroll; target: list; property: "contentX"; duration: 300; easing.type: Easing.InOutQuad }
            function scrollBy(forward) {
                scroll.to = SingleBigViewRules.scrollTarget(scroll.running ? scroll.to : contentX, forward, maxExtent)
                scroll.restart()
            }
            Row {
                id: row
                x: list.pad
                spacing: 8
                Repeater {
                    model: view.cards
                    onCountChanged: Qt.callLater(strip.updateArrows)
                    delegate: Card {
                        required property var modelData
                        entry: modelData
                        width: list.height * 16 / 9
                        height: list.height
                        borderRadius: 8
                    }
                }
            }
        }
        Repeater {
            model: strip.showArrows ? [false, true] : []
            delegate: Rectangle {
                required property bool modelData
                objectName: modelData ? "stripForward" : "stripBack"
                width: 32
                height: 32
                radius: 8
                color: Theme.tokens.colors.fill04
                x: modelData ? strip.width - 12 - 32 : 12
                anchors.verticalCenter: parent.verticalCenter
                KvlIcon { anchors.centerIn: parent; size: 20; codePoint: parent.modelData ? 0xF1DC : 0xF10E }
                TapHandler { onTapped: list.scrollBy(parent.modelData) }
            }
        }
    }

    Card {
        id: pip
        objectName: "pictureInPicture"
        visible: SingleBigViewRules.pictureInPictureShows(view.stripShows, view.cards.length, view.myCameraOn,
                                                          view.localId, view.fullscreenId)
        entry: ({ id: view.localId, userId: view.localUserId })
        mini: true
        borderRadius: 8
        readonly property size dock: SingleBigViewRules.pictureInPictureSize(view.width)
        width: dock.width
        height: dock.height
        x: view.width - width - 16
        y: view.height - height - 88
        DragHandler {
            id: drag
            onActiveChanged: if (!active) pip.x = pip.x + pip.width / 2 < view.width / 2 ? 16 : view.width - pip.width - 16
        }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }
}
