// The desktop call grid: one card per participant and shared screen, laid out and animated by the grid model,
// with the "Add people to Voice Chat" row under one or two cards of a channel call. A click on a card opens it
// big when there is another card to come back to.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.VideoRoom

Item {
    id: view
    // Live values per tile id; a card without an entry has no attendee (ringing or gone).
    property var tiles: ({})
    // When set, the live tile objects of the call by id (instead of `tiles`).
    property VideoTiles liveTiles: null
    property string localUserId
    property string fullscreenId
    property bool hudVisible: true
    property bool inviteEnabled: false
    property GridAnimationClock clock: null
    onClockChanged: grid.model.clock = clock
    property Component video: null
    readonly property alias grid: grid
    signal invite()
    signal cardOpened(string tileId, string userId)

    VideoRoomGrid {
        id: grid
        desktop: true
        hasInvite: view.inviteEnabled
        areaWidth: view.width - 2 * paddingSide
        areaHeight: Math.max(0, view.height - paddingTop - paddingBottom - (showsInviteBar ? invite.height + 98 : 0))
    }
    readonly property var gridModel: grid.model
    readonly property bool clipsSquare: GraphicsInfo.api === GraphicsInfo.Software

    AnimatedDynamicGrid {
        id: cards
        objectName: "grid"
        width: view.width
        height: Math.min(contentHeight, view.height - (grid.showsInviteBar ? invite.height + 98 : 0))
        y: grid.showsInviteBar ? Math.max(0, (view.height - height - invite.height - 98) / 2)
                               : Math.max(0, (view.height - height) / 2)
        model: grid.model
        padLeft: grid.paddingSide
        padRight: grid.paddingSide
        padTop: grid.paddingTop
        padBottom: grid.paddingBottom
        cardDelegate: VideoFrame {
            property var card: ({})
            tileId: card.id
            userId: card.userId
            isBig: card.isBig
            isContentShare: card.isContentShare
            paused: card.paused
            tile: view.liveTiles ? view.liveTiles.tile(card.id) : (view.tiles[card.id] ?? null)
            isSelf: card.userId === view.localUserId
            fullscreenId: view.fullscreenId
            hudVisible: view.hudVisible
            borderRadius: 8
            clipsSquare: view.clipsSquare
            clock: view.clock
            video: view.video
            onTapped: if (grid.opensBigView()) view.cardOpened(card.id, card.userId)
            onLongPressed: if (grid.opensBigView()) view.cardOpened(card.id, card.userId)
        }
    }

    // Made only under one or two cards.
    Loader {
        id: invite
        objectName: "inviteBar"
        active: grid.showsInviteBar
        visible: active
        width: 360
        height: 48
        anchors.horizontalCenter: parent.horizontalCenter
        y: cards.y + cards.height
        sourceComponent: Rectangle {
            radius: 12
            color: Theme.tokens.colors.fill04
            Row {
                x: 16
                spacing: 12
                anchors.verticalCenter: parent.verticalCenter
                KvlIcon { codePoint: 0xF16C; size: 20; color: Theme.tokens.colors.icon01 }
                Text { text: Tr.callAddPeopleToVoiceChat; font.pixelSize: 15; color: Theme.tokens.colors.icon01 }
            }
            KvlIcon { anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                      codePoint: 0xF1DC; size: 16; color: Theme.tokens.colors.icon02 }
            TapHandler { onTapped: view.invite() }
            HoverHandler { cursorShape: Qt.PointingHandCursor }
        }
    }
}
