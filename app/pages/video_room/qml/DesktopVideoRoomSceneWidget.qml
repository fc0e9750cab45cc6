// A running call on the desktop: the grid (or the big view while a card is big), the app bar, the member button
// and the control bar, always dark. The controls follow the pointer unless one of the bar's menus is open; F2 is
// push-to-talk.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.VideoRoom

Rectangle {
    id: root
    objectName: "desktopVideoRoomScene"
    property alias channelId: scene.channelId
    property alias inFullScreenPage: scene.inFullScreenPage
    readonly property alias scene: scene
    readonly property alias controls: controlBar
    Theme.mode: Theme.Dark
    color: Theme.tokens.colors.background05
    focus: true
    Component.onCompleted: forceActiveFocus()

    DesktopVideoRoomScene { id: scene; anchors.fill: parent }
    VideoTiles { id: sceneTiles }
    readonly property bool channelScene: scene.sceneKind === 2

    Keys.onPressed: (event) => {
        if (event.key !== Qt.Key_F2) return
        event.accepted = true
        if (!event.isAutoRepeat) scene.handleF2KeyDown()
    }
    Keys.onReleased: (event) => {
        if (event.key !== Qt.Key_F2) return
        event.accepted = true
        if (!event.isAutoRepeat) scene.handleF2KeyUp()
    }
    HoverHandler { onHoveredChanged: scene.pointerInside(hovered) }
    TapHandler { onTapped: root.forceActiveFocus() }

    DesktopVideoRoomGridView {
        id: gridView
        objectName: "sceneGrid"
        anchors { fill: parent; topMargin: 56; bottomMargin: 90 }
        visible: scene.fullscreenId === ""
        liveTiles: sceneTiles
        localUserId: scene.localUserId
        fullscreenId: scene.fullscreenId
        hudVisible: scene.hudVisible
        inviteEnabled: root.channelScene && controlBar.inviteEnabled
        onInvite: controlBar.model.invite()
        onCardOpened: (tileId, userId) => VideoRoomCommands.enterFullscreen(tileId, userId)
        function follow() {
            grid.setCardList(scene.cards)
            sceneTiles.retain(scene.cards.map(c => c.id))
        }
        Component.onCompleted: follow()
        Connections { target: scene; function onCardsChanged() { gridView.follow() } }
    }
    Loader {
        objectName: "sceneBigView"
        anchors { fill: parent; topMargin: 56; bottomMargin: 90 }
        active: scene.fullscreenId !== ""
        sourceComponent: DesktopVideoRoomSingleBigView {
            cards: scene.cards
            liveTiles: sceneTiles
            fullscreenId: scene.fullscreenId
            fullscreenUserId: scene.fullscreenUserId
            localId: scene.localParticipantId
            localUserId: scene.localUserId
            myCameraOn: controlBar.model.cameraOn
            stripShows: scene.stripShows
            hudVisible: scene.hudVisible
            onExitFullscreen: VideoRoomCommands.exitFullscreen()
            onSwitchFullscreen: (tileId, userId) => VideoRoomCommands.enterFullscreen(tileId, userId)
        }
    }

    DesktopVideoRoomAppBar {
        anchors { left: parent.left; right: parent.right; top: parent.top }
        channelId: scene.channelId
        title: controlBar.model.title
        channelScene: root.channelScene
        hudVisible: scene.hudVisible
        memberToggleShown: controlBar.model.sceneKind >= 0 && controlBar.model.memberPanelToggleShown(scene.halfScreen, scene.windowFullScreen)
        memberPanelExpanded: controlBar.model.memberPanelExpanded
        windowFullScreen: scene.windowFullScreen
        conversation: controlBar.model
        onMemberPanelToggled: controlBar.model.toggleMemberPanel()
    }
    // Only under a big card: the grid's first frame does not build it.
    Loader {
        active: scene.memberButtonShown
        anchors { horizontalCenter: parent.horizontalCenter; bottom: controlBar.top; bottomMargin: 8 }
        sourceComponent: DesktopVideoRoomShowMemberButton {
            membersShown: scene.showMembers
            hudVisible: scene.hudVisible
        }
    }
    DesktopVideoRoomControlBar {
        id: controlBar
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        channelId: scene.channelId
        sceneKind: scene.sceneKind
        pushToTalkMode: scene.pushToTalkMode
        halfScreen: scene.halfScreen
        windowFullScreen: scene.windowFullScreen
        hudVisible: scene.hudVisible
        onMenuOpenChanged: (open) => scene.controlsPinned = open
    }

    // Half-screen: a bottom border that fades in and out with the flag.
    Rectangle {
        objectName: "sceneBottomBorder"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 1
        color: root.Theme.tokens.colors.border05
        opacity: scene.halfScreen ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 200 } }
    }
}
