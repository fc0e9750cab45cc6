// A conversation's call that the user is not in, on the desktop, always dark: up to five of its people laid out
// as the call's grid, the call's app bar and the join controls, which show while the pointer is over the card.
// Nothing shows once the call is empty.
import QtQuick
import Korvella.Design
import Korvella.VideoRoom

Rectangle {
    id: previewCard
    objectName: "callPreviewCard"
    property string channelId
    // The pane that hosts the card may hold the preview itself, to size itself by it.
    property CallPreview preview: CallPreview { channelId: previewCard.channelId }
    // Set by the full-screen page: nothing to expand, and its right button leaves the page.
    property bool inFullScreenPage: false
    signal join()
    signal toggleFullscreen()
    Theme.mode: Theme.Dark
    color: Theme.tokens.colors.background05
    visible: preview.memberCount > 0
    clip: true

    Binding { target: previewCard.preview; property: "areaWidth"; value: Math.max(0, previewCard.width - 48) }
    Binding { target: previewCard.preview; property: "areaHeight"; value: Math.max(0, previewCard.height - 176) }
    HoverHandler { onHoveredChanged: previewCard.preview.pointerInside(hovered) }

    AnimatedDynamicGrid {
        objectName: "previewMemberGrid"
        width: previewCard.width
        height: Math.min(contentHeight, previewCard.height)
        y: Math.max(0, (previewCard.height - height) / 2)
        model: previewCard.preview.model
        padLeft: 24
        padRight: 24
        padTop: 88
        padBottom: 88
        interactive: false
        cardDelegate: MemberPreviewCard {
            property var card: ({})
            objectName: "previewMember"
            userId: card.userId ?? ""
            microphoneOn: !!card.microphoneOn
            hudVisible: previewCard.preview.hudVisible
        }
    }

    DesktopVideoRoomAppBar {
        anchors { left: parent.left; right: parent.right; top: parent.top }
        channelId: previewCard.preview.channelId
        title: appBarModel.title
        channelScene: false
        hudVisible: previewCard.preview.hudVisible
        conversation: appBarModel
    }
    DesktopVideoRoomControls { id: appBarModel; channelId: previewCard.preview.channelId }

    PreviewControlBar {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        shown: previewCard.preview.hudVisible
        expanded: previewCard.preview.expanded
        canExpand: !previewCard.inFullScreenPage
        onJoin: previewCard.join()
        onToggleExpanded: previewCard.preview.toggleExpanded()
        onToggleFullscreen: previewCard.toggleFullscreen()
    }
}
