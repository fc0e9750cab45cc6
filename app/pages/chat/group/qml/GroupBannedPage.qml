// A banned group on phones: the group's title bar with every control inert, over the banned view.
import QtQuick
import Korvella.Design
import Korvella.DirectMessagePage
import Korvella.Chat.Group

Rectangle {
    id: page
    objectName: "groupBannedPage"
    required property string channelId
    property bool mobileBrowser: false
    property real bottomSafeArea: 0
    // Beside the desktop's lists: the desktop header, its buttons off.
    property bool desktop: false
    color: Theme.tokens.colors.background01

    DirectMessagePageController { id: ctl; channelId: page.channelId }

    Loader {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 54
        sourceComponent: page.desktop ? desktopBar : phoneBar
    }
    Component {
        id: phoneBar
        DmMessageAppBar {
            objectName: "groupBannedAppBar"
            // Shows the group but neither opens its information nor allows search or calls.
            enabled: false
            page: ctl
            pinButton: false
        }
    }
    Component {
        id: desktopBar
        DmDesktopHeader { page: ctl }
    }
    GroupBannedView {
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
        channelId: page.channelId
        mobileBrowser: page.mobileBrowser
        bottomSafeArea: page.bottomSafeArea
    }
}
