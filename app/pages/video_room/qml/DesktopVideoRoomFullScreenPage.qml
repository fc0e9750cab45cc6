// A call over the whole screen: the window goes full screen while the page is shown and comes back as it was when
// the page goes; Escape leaves. In preview mode (a call the user is not in) it shows the call's preview, whose join
// leaves the page first; the page leaves by itself once that call is empty.
import QtQuick
import Korvella.Design
import Korvella.VideoRoom

Rectangle {
    id: page
    objectName: "desktopVideoRoomFullScreenPage"
    // What its route carried, unless set.
    property string channelId: routeArguments.values.channelId ?? ""
    property bool preview: !!routeArguments.values.preview
    readonly property alias windowMode: windowMode
    Theme.mode: Theme.Dark
    color: Theme.tokens.colors.background05
    Behavior on color { ColorAnimation { duration: 200 } }
    focus: true

    CallRouteArguments { id: routeArguments }
    FullScreenWindow { id: windowMode; page: page }

    Loader {
        anchors.fill: parent
        active: !page.preview
        sourceComponent: DesktopVideoRoomSceneWidget {
            channelId: page.channelId
            inFullScreenPage: true
        }
    }
    CallPreview {
        id: previewed
        channelId: page.preview ? page.channelId : ""
        // The last person left: out of full screen and the page closed, after this frame.
        onChanged: if (page.preview && memberCount === 0 && !windowMode.exited) Qt.callLater(() => windowMode.exit(true))
    }
    Loader {
        anchors.fill: parent
        active: page.preview
        sourceComponent: CallPreviewCard {
            channelId: page.channelId
            preview: previewed
            inFullScreenPage: true
            onJoin: {
                windowMode.exit(true)
                previewed.join()
            }
            onToggleFullscreen: windowMode.exit(true)
        }
    }

    Keys.onEscapePressed: (event) => { event.accepted = true; windowMode.exit(true) }
    Component.onCompleted: {
        windowMode.enter()
        page.forceActiveFocus()
    }
}
