// A phone tile's wrapper: the full-screen button over a shared screen, or over a camera while more than one
// picture is in the call, never over one's own share. The full-screen card grows from where the tile sits.
import QtQuick
import Korvella.Design
import Korvella.VideoRoom

Item {
    id: tag
    // Empty: only the tile.
    property string tileId
    property string userId
    property bool isContentShare: false
    property var tile: null
    // How many shares and cameras are on in the call.
    property int videoSources: 0
    default property alias content: holder.data
    // Before the card opens: where it grows from.
    signal entering(Item from)
    readonly property bool buttonShown: tileId !== "" && tile !== null
        && SingleBigViewRules.fullscreenTagButtonShown(isContentShare, !!tile.cameraOn, videoSources, !!tile.ownShare)

    function enterFullscreen() {
        // A paused share resumes first, so that it shows big with its picture.
        if (isContentShare) VideoRoomCommands.setContentSharePaused(tileId, false)
        tag.entering(tag)
        VideoRoomCommands.enterFullscreen(tileId, userId)
    }

    Item { id: holder; anchors.fill: parent }
    TapHandler {
        enabled: tag.tileId !== "" && tag.isContentShare
        onTapped: tag.buttonShown ? tag.enterFullscreen() : VideoRoomCommands.setContentSharePaused(tag.tileId, false)
    }
    AppIconButton3 {
        objectName: "tileFullscreenButton"
        visible: tag.buttonShown
        size: ButtonStyle.ButtonSize.Small
        glyph: 0xF294
        anchors.right: parent.right
        anchors.rightMargin: 12
        y: tag.isContentShare ? parent.height - height - 12 : 12
        onClicked: tag.enterFullscreen()
    }
}
