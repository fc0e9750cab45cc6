// The tile of one participant or shared screen: the avatar card, the picture when it shows, the marks of a
// paused or own share, the status strip, the ringing mark of a callee who has not joined, and the outline that
// breathes while the participant speaks. `tile` carries the participant's live values (none: not in the call).
import QtQuick
import Qt5Compat.GraphicalEffects
import Korvella.Design
import Korvella.Components
import Korvella.VideoRoom
import Korvella.ChimeViews

Item {
    id: frame
    required property string userId
    property string tileId
    // A VideoTile, or a map of the same names; none (or hasAttendee false): not in the call.
    property var tile: null
    property bool isBig: false
    property bool isContentShare: false
    property bool paused: false
    property bool isSelf: false
    property bool hideVideo: false
    property bool renderingHidden: false
    property string fullscreenId
    property real borderRadius: 24
    property bool mini: false
    property bool desktop: true
    property bool hudVisible: true
    property var clock: null
    // The picture: made while it shows, over the avatar card.
    property Component video: null
    signal tapped()
    signal pausedTapped()
    signal longPressed()
    signal pauseRequested()

    readonly property bool hasAttendee: tile !== null && tile !== undefined && tile.hasAttendee !== false
    property bool everHadAttendee: false
    onHasAttendeeChanged: if (hasAttendee) everHadAttendee = true
    Component.onCompleted: {
        if (hasAttendee) everHadAttendee = true
        if (wantsBreathing) breathingMade = true
        if (wantsLayers) layersMade = true
    }
    // The layers are made from their latches alone, once each, into the places the frame keeps for them: the marks
    // over the card and under the status strip, the breathing outline over the whole body.
    onLayersMadeChanged: if (layersMade && !marks.item) marks.item = marksLayer.createObject(body)
    onBreathingMadeChanged: if (breathingMade) breathing.createObject(frame)

    readonly property bool speaking: hasAttendee && !!tile.speaking
    readonly property bool cameraOn: hasAttendee && !!tile.cameraOn
    readonly property bool ownShare: hasAttendee && !mini && !!tile.ownShare
    readonly property bool elsewhere: hasAttendee && VideoFrameRules.shownFullscreenElsewhere(!mini, fullscreenId, tileId, isBig)
    readonly property bool showsVideo: hasAttendee && VideoFrameRules.showsVideo(!mini, isBig, hideVideo, renderingHidden,
                                                                                fullscreenId, tileId, isContentShare,
                                                                                paused, cameraOn)
    readonly property bool showsPauseButton: hasAttendee && VideoFrameRules.showsPauseButton(!mini, isBig, isContentShare, paused)
    readonly property bool showsRinging: VideoFrameRules.showsRinging(hasAttendee, isSelf, everHadAttendee)
    readonly property color outlineColor: speaking ? Theme.tokens.colors.schemesPrimary
                                                   : mini ? "transparent" : Theme.tokens.colors.extendedColorsCommonColorsCommonDivider
    // The idle outline is the card's own border until the frame first breathes or shows a picture (which covers
    // the card); from then on the breathing border draws it, kept so that speaking on and off builds nothing.
    property bool breathingMade: false
    readonly property bool wantsBreathing: speaking || showsVideo
    onWantsBreathingChanged: if (wantsBreathing) breathingMade = true
    // The picture and the marks share one layer, made the first time one of them shows. The layers are made from
    // the latches only: made from the wish as well, they would, while the frame is made, flush the wish's binding
    // from inside its own, whose change handler then sets the latch just read.
    property bool layersMade: false
    readonly property bool wantsLayers: showsVideo || elsewhere || (hasAttendee && paused) || ownShare || showsPauseButton
                                        || showsRinging
    onWantsLayersChanged: if (wantsLayers) layersMade = true
    // The picture is rounded by a mask over the whole frame (set up by the layer of marks); the card's own
    // corners stay square under it.
    readonly property bool masked: borderRadius > 0 && !body.clip && showsVideo
    // Square clipping stands in for the mask under the software renderer. A grid of many frames hands its own
    // answer down, so that its frames need no graphics info of their own.
    property bool clipsSquare: GraphicsInfo.api === GraphicsInfo.Software

    Item {
        id: body
        anchors.fill: parent
        // A picture is rounded through a mask where the scene graph has layers (the software renderer clips
        // square); without one the card rounds itself. The layer and its mask are set up by the layer of marks,
        // which a picture always makes: an idle tile has neither.
        clip: frame.clipsSquare

        // The card: its fill, outline and the avatar's disc and picture, drawn as one item; the picture, and a
        // hidden copy of it sampled for its colours, made only when there is one.
        VideoTileCard {
            id: card
            objectName: "userCard"
            anchors.fill: parent
            radius: frame.masked ? 0 : frame.borderRadius
            borderWidth: frame.breathingMade ? 0 : 1
            borderColor: frame.outlineColor
            discColor: frame.Theme.tokens.colors.fill01
            userId: frame.userId
            contentShare: frame.isContentShare
            avatarSize: frame.mini ? 64 : 72
            // The avatar's dominant colour with a tenth of black over it; on the desktop, until it is known, fill01.
            color: frame.isContentShare ? frame.Theme.tokens.colors.background02
                                        : frame.desktop && !card.paletteKnown ? frame.Theme.tokens.colors.fill01
                                        : Qt.tint(card.paletteKnown ? card.paletteColor : frame.Theme.tokens.colors.icon04, Qt.rgba(0, 0, 0, 0.1))
            Behavior on color { ColorAnimation { duration: 200 } }
        }
        // The picture and the marks, made together the first time any of them shows (and kept): an idle tile
        // builds nothing here, not even a loader. The ringing mark sits in this layer too, under the status strip;
        // the two never meet (top right, bottom left). `marks.item` is the layer once made.
        QtObject {
            id: marks
            objectName: "marks"
            property Item item: null
        }
        Component {
            id: marksLayer
            Item {
                anchors.fill: parent
                Binding { target: body.layer; property: "effect"; value: mask }
                Binding { target: body.layer; property: "enabled"; value: frame.masked }
                Component {
                    id: mask
                    OpacityMask {
                        maskSource: Rectangle { width: body.width; height: body.height; radius: frame.borderRadius }
                    }
                }
                Loader {
                    objectName: "elsewhereScrim"
                    active: frame.elsewhere
                    visible: active
                    anchors.fill: parent
                    sourceComponent: Rectangle {
                        radius: frame.masked ? 0 : frame.borderRadius
                        color: Theme.tokens.colors.scrimSecondary
                        KvlIcon { anchors.centerIn: parent; size: 64; codePoint: VideoFrameRules.elsewhereIcon(frame.isContentShare, frame.cameraOn) }
                    }
                }
                Loader {
                    objectName: "video"
                    anchors.fill: parent
                    active: frame.showsVideo && frame.video !== null
                    sourceComponent: frame.video
                }
                // Without a picture of its own, the meeting service's tile of the participant, made only while it shows.
                Loader {
                    active: frame.showsVideo && frame.video === null && frame.tile !== null && frame.tile !== undefined
                            && frame.tile.meetingTileId >= 0
                    anchors.fill: parent
                    sourceComponent: AdaptiveVideoTileView {
                        objectName: "meetingVideo"
                        // Guarded: the tile may go a moment before the loader lets this go.
                        tileId: frame.tile?.meetingTileId ?? -1
                        streamWidth: frame.tile?.streamWidth ?? 0
                        streamHeight: frame.tile?.streamHeight ?? 0
                        isContentShare: frame.isContentShare
                        isLocalTile: !!frame.tile?.localTile
                        mirror: isLocalTile && !frame.isContentShare
                        rotationDegrees: frame.tile?.rotationDegrees ?? 0
                        contentFit: VideoFrameRules.containsPicture(frame.isContentShare, frame.desktop)
                                    ? VideoTileLayout.Contain : VideoTileLayout.Cover
                    }
                }
                Loader {
                    objectName: "viewShare"
                    active: frame.hasAttendee && frame.paused
                    visible: active
                    anchors.centerIn: parent
                    sourceComponent: WatchLiveButton { portrait: !frame.desktop }
                }
                Loader {
                    objectName: "sharingBadge"
                    active: frame.ownShare
                    visible: active
                    x: 12
                    y: 12
                    sourceComponent: MyContentShareBadge { desktop: frame.desktop }
                }
                Loader {
                    objectName: "pauseButton"
                    active: frame.showsPauseButton
                    visible: active
                    anchors { top: parent.top; right: parent.right; margins: 12 }
                    sourceComponent: Rectangle {
                        width: 32
                        height: 32
                        radius: 16
                        color: Qt.rgba(1, 1, 1, 0.3)
                        KvlIcon { anchors.centerIn: parent; codePoint: 0xF1F2; size: 20; color: "white" }
                        TapHandler { onTapped: frame.pauseRequested() }
                    }
                }
                Loader {
                    objectName: "ringing"
                    active: frame.showsRinging
                    visible: active
                    anchors { top: parent.top; right: parent.right; margins: 16 }
                    sourceComponent: DmCallingAnimation {}
                }
            }
        }
        VideoFrameStatusBar {
            objectName: "statusBar"
            // Over the layer of marks, which is made after it.
            z: 1
            visible: !frame.mini
            x: 12
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 12
            width: frame.desktop ? implicitWidth : frame.width - 24
            maxWidth: frame.width - 24
            userId: frame.userId
            userName: frame.hasAttendee ? (frame.tile.userName || "") : ""
            isBig: frame.isBig
            isContentShare: frame.isContentShare
            mute: frame.hasAttendee && !!frame.tile.mute
            color: frame.Theme.tokens.colors.scrimSecondary
            mutedColor: frame.Theme.tokens.colors.redPrimary
            fontFamily: frame.Theme.controls.fontFamily
            deafen: frame.hasAttendee && !!frame.tile.deafen
            microphoneOn: !frame.hasAttendee || !!frame.tile.microphoneOn
            clientType: frame.hasAttendee ? (frame.tile.clientType || "") : ""
            isLocalUser: frame.isSelf
            desktop: frame.desktop
            hudVisible: frame.hudVisible
        }
    }
    Component {
        id: breathing
        BreathingBorder {
            objectName: "border"
            anchors.fill: parent
            speaking: frame.speaking
            clock: frame.clock
            borderWidth: frame.speaking ? 2 : 1
            borderRadius: frame.borderRadius
            color: frame.outlineColor
        }
    }
    TapHandler {
        onTapped: frame.hasAttendee && frame.paused ? frame.pausedTapped() : frame.tapped()
        onLongPressed: frame.longPressed()
    }
}
