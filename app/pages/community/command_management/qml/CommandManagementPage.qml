// "quick command settings": the page around the channel's quick-command list.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.CommandManagement

Rectangle {
    id: page
    objectName: "commandManagementPage"
    property string communityId: ""
    property string channelId: ""
    readonly property alias content: content
    color: Theme.tokens.colors.background02

    SubtitleAppBar {
        id: bar
        width: parent.width
        title: Tr.qcTitle
        backgroundColor: "transparent"
        leading: Component { ConditionalBackButton { unchanged: true } }
    }
    CommandManagementContent {
        id: content
        anchors { top: bar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom; margins: 16 }
        communityId: page.communityId
        channelId: page.channelId
    }
}
