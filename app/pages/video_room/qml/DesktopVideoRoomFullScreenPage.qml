// The running call over the whole screen: the window goes full screen while the page is shown and comes back as it
// was when the page goes; Escape leaves.
import QtQuick
import Korvella.Design
import Korvella.VideoRoom

Rectangle {
    id: page
    objectName: "desktopVideoRoomFullScreenPage"
    property string channelId
    readonly property alias windowMode: windowMode
    Theme.mode: Theme.Dark
    color: Theme.tokens.colors.background05
    Behavior on color { ColorAnimation { duration: 200 } }
    focus: true

    FullScreenWindow { id: windowMode; page: page }

    DesktopVideoRoomSceneWidget {
        id: scene
        anchors.fill: parent
        channelId: page.channelId
        inFullScreenPage: true
    }

    Keys.onEscapePressed: (event) => { event.accepted = true; windowMode.exit(true) }
    Component.onCompleted: {
        windowMode.enter()
        page.forceActiveFocus()
    }
}
