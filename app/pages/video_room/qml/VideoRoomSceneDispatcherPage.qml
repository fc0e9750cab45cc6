// What every call route shows on a phone: the call's scene for the request's kind, thin on this build: the title
// with a back button, the participants' cards and a bar of camera, microphone and hang-up, always dark. The scene
// holds the lifecycle coordinator while shown.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.VideoRoom

Rectangle {
    id: page
    objectName: "videoRoomSceneDispatcherPage"
    // What its route carried, unless set.
    property string channelId: routeArguments.values.channelId ?? ""
    property bool microphoneOn: routeArguments.values.microphoneOn ?? true
    property bool cameraOn: routeArguments.values.cameraOn ?? true
    property string source: routeArguments.values.source ?? ""
    property string traceId: routeArguments.values.traceId ?? ""
    property string entryMode: routeArguments.values.entryMode ?? ""
    property string scene
    Theme.mode: Theme.Dark
    color: Theme.tokens.colors.background05

    CallRouteArguments { id: routeArguments }
    // The route's own request: off the desktop the scene joins its call when the page opens.
    DesktopVideoRoomScene {
        id: callScene
        channelId: page.channelId
        request: ({ microphoneOn: page.microphoneOn, cameraOn: page.cameraOn, source: page.source,
                    entryMode: page.entryMode, traceId: page.traceId })
    }
    VideoTiles { id: phoneTiles }
    DesktopVideoRoomControls {
        id: controls
        channelId: page.channelId
        sceneKind: callScene.sceneKind
        pushToTalkMode: callScene.pushToTalkMode
    }
    HangUpMenu { id: hangUp; channelId: page.channelId }

    Item {
        id: appBar
        z: 2
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 44
        AppIconButton3 {
            objectName: "videoRoomBack"
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            size: ButtonStyle.ButtonSize.Small
            glyph: 0xF104
            pressHandler: () => controls.leavePage()
        }
        Text {
            objectName: "videoRoomTitle"
            anchors.centerIn: parent
            text: controls.title
            font.family: Theme.controls.fontFamily
            font.pixelSize: 16
            font.weight: Font.DemiBold
            color: Theme.tokens.colors.text01
            TapHandler { onTapped: controls.openTitleDetails() }
        }
    }

    VideoRoomGrid {
        id: phoneGrid
        desktop: false
        areaWidth: cards.areaWidth
        areaHeight: cards.areaHeight
    }
    function follow() {
        phoneGrid.setCardList(callScene.cards)
        phoneTiles.retain(callScene.cards.map(c => c.id))
    }
    Component.onCompleted: follow()
    Connections { target: callScene; function onCardsChanged() { page.follow() } }

    AnimatedDynamicGrid {
        id: cards
        objectName: "phoneGrid"
        anchors { left: parent.left; right: parent.right; top: appBar.bottom; bottom: bar.top; bottomMargin: 8 }
        model: phoneGrid.model
        padLeft: phoneGrid.paddingSide
        padRight: phoneGrid.paddingSide
        padTop: phoneGrid.paddingTop
        padBottom: phoneGrid.paddingBottom
        cardDelegate: FullscreenVideoCardTag {
            id: tag
            property var card: ({})
            tileId: card.id || ""
            userId: card.userId || ""
            isContentShare: !!card.isContentShare
            tile: card.id ? phoneTiles.tile(card.id) : null
            videoSources: page.videoSources
            onEntering: (from) => fullCard.source = fullCard.mapFromItem(from, 0, 0, from.width, from.height)
            VideoFrame {
                anchors.fill: parent
                tileId: tag.card.id
                userId: tag.card.userId
                isBig: tag.card.isBig
                isContentShare: tag.card.isContentShare
                paused: tag.card.paused
                tile: tag.tile
                isSelf: tag.card.userId === callScene.localUserId
                desktop: false
                borderRadius: 12
            }
        }
    }
    // Shares and cameras on, for the tiles' full-screen buttons.
    readonly property int videoSources: callScene.cards.filter(c => c.isContentShare || phoneTiles.tile(c.id).cameraOn).length

    FullscreenVideoCard {
        id: fullCard
        z: 1
        anchors.fill: parent
        fullscreenId: callScene.fullscreenId
        fullscreenUserId: callScene.fullscreenUserId
        localId: callScene.localParticipantId
        localUserId: callScene.localUserId
        cards: callScene.cards
        liveTiles: phoneTiles
    }

    Rectangle {
        id: bar
        z: 2
        objectName: "phoneControlBar"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 16 }
        height: 72
        radius: 24
        color: Qt.rgba(0, 0, 0, 0.5)
        Row {
            anchors.centerIn: parent
            spacing: 28
            component Round: Rectangle {
                id: round
                property int glyph
                property color tint: Theme.tokens.colors.fill04
                property bool dim: false
                signal tapped()
                width: 48
                height: 48
                radius: 24
                color: tint
                KvlIcon { anchors.centerIn: parent; codePoint: round.glyph; size: 36
                          color: round.dim ? Theme.tokens.colors.icon04 : Theme.tokens.colors.icon02 }
                TapHandler { onTapped: round.tapped() }
            }
            Round {
                objectName: "phoneCamera"
                glyph: controls.cameraOn ? 0xF151 : 0xF2BA
                dim: !controls.canStream && !controls.cameraOn
                onTapped: controls.switchCamera()
            }
            Round {
                objectName: "phoneMicrophone"
                glyph: controls.microphoneIcon
                dim: !controls.canSpeak && !controls.microphoneOn
                tint: controls.pushToTalkMode && controls.pushToTalkActive ? Theme.tokens.colors.primary02
                                                                          : Theme.tokens.colors.fill04
                onTapped: if (!controls.pushToTalkMode) controls.switchMicrophone()
                TapHandler {
                    enabled: controls.pushToTalkMode
                    onPressedChanged: pressed ? controls.pushToTalkDown() : controls.pushToTalkUp()
                    onTapped: pushToTalkTip.show()
                }
                PushToTalkTooltip { id: pushToTalkTip; active: controls.pushToTalkMode && controls.canSpeak }
            }
            Round {
                objectName: "phoneHangUp"
                glyph: 0xF197
                tint: Theme.tokens.colors.redPrimary
                onTapped: hangUp.hangUp(-1)
            }
        }
    }
}
