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
        // On the desktop the title stands under the back button.
        title: Theme.isDesktop ? "" : Tr.qcTitle
        backgroundColor: "transparent"
        leading: Component { ConditionalBackButton { unchanged: true } }
    }
    Text {
        id: heading
        visible: Theme.isDesktop
        x: 16
        anchors.top: bar.bottom
        height: visible ? implicitHeight + 12 : 0
        text: Tr.qcTitle
        font { family: Theme.controls.fontFamily; pixelSize: 22; weight: Font.DemiBold }
        color: Theme.tokens.colors.text01
    }
    CommandManagementContent {
        id: content
        anchors { top: heading.bottom; left: parent.left; right: parent.right; bottom: parent.bottom; margins: 16 }
        communityId: page.communityId
        channelId: page.channelId
    }
}
