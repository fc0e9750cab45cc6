// The phone's full-screen card: it grows from the tapped tile to fill the screen over a black backdrop, with a
// small draggable card of oneself (or, when oneself is big, of the first other one). A tap shows or hides the
// call's controls.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.VideoRoom

Item {
    id: root
    objectName: "fullscreenVideoCard"
    property string fullscreenId
    property string fullscreenUserId
    property string localId
    property string localUserId
    property var cards: []
    property var liveTiles: null
    // Where the tile sat, in this item's coordinates; the card grows from there.
    property rect source: Qt.rect(0, 0, width, height)
    readonly property bool shown: fullscreenId !== ""
    readonly property string secondaryId: shown
        ? SingleBigViewRules.fullscreenSecondaryId(fullscreenId, localId, cards.map(c => c.id)) : ""
    readonly property var secondaryCard: cards.find(c => c.id === secondaryId) || null
    property real progress: 0
    visible: shown || progress > 0
    onShownChanged: progress = shown ? 1 : 0
    Behavior on progress { NumberAnimation { duration: 250; easing.type: Easing.InOutQuad } }

    Rectangle { anchors.fill: parent; color: "black"; opacity: root.progress }
    Rectangle {
        objectName: "fullscreenCardBody"
        x: root.source.x * (1 - root.progress)
        y: root.source.y * (1 - root.progress)
        width: root.source.width + (root.width - root.source.width) * root.progress
        height: root.source.height + (root.height - root.source.height) * root.progress
        radius: 24
        clip: true
        color: Theme.tokens.colors.schemesSurfaceBright
        VideoFrame {
            anchors.fill: parent
            visible: root.fullscreenId !== ""
            tileId: root.fullscreenId
            userId: root.fullscreenUserId
            isBig: true
            isContentShare: root.fullscreenId.indexOf("#content") >= 0
            tile: root.liveTiles && root.fullscreenId !== "" ? root.liveTiles.tile(root.fullscreenId) : null
            isSelf: root.fullscreenUserId === root.localUserId
            desktop: false
            borderRadius: 24
        }
    }
    TapHandler { onTapped: VideoRoomCommands.toggleHud() }
    FloatingDockPositioned {
        objectName: "fullscreenSecondaryCard"
        visible: root.shown && root.secondaryCard !== null
        type: FloatingDockState.Global
        dockSize: Qt.size(120, 120)
        margin: Qt.rect(16, 16, 16, 16)
        content: VideoFrame {
            readonly property var card: root.secondaryCard || ({})
            tileId: card.id || ""
            userId: card.userId || ""
            mini: true
            isContentShare: !!card.isContentShare
            tile: root.liveTiles && card.id ? root.liveTiles.tile(card.id) : null
            isSelf: card.userId === root.localUserId
            desktop: false
            borderRadius: 24
        }
    }
}
