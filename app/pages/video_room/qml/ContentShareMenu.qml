// The right-click menu of a shared-screen tile: one's own share stops or changes screen; someone else's is
// watched again or no longer.
import QtQuick
import Korvella.Design
import Korvella.VideoRoom

SceneContextMenu {
    id: menu
    required property string attendeeId
    property string userId
    property bool ownShare: false
    property bool paused: false
    // The new paused flag; the grid resumes and shows the share big on false.
    signal watchChanged(bool paused)
    triggerMode: AppContextMenu.RightClick
    menuWidth: 220
    direction: 4  // towards the bottom left
    items: VideoRoomCommands.contentShareMenu(ownShare, paused).map(e => ({
        label: e.label,
        dangerous: e.dangerous,
        value: e.kind,
        onTap: () => {
            if (e.kind === "stopSharing") VideoRoomCommands.stopSharing()
            else if (e.kind === "changeScreen") VideoRoomCommands.changeScreen()
            else menu.watchChanged(!menu.paused)
        }
    }))
}
