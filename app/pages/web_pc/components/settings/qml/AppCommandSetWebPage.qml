// "App quick command settings" of a channel: its pinned commands, each removable, in the desktop frame.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.CommandManagement

Item {
    id: page
    objectName: "appCommandSetWebPage"
    property var dialogModel: null
    readonly property Flickable primaryScroll: null

    WebPageHeading {
        id: heading
        text: Tr.wpsAppQuickCommandSettings
    }
    CommandManagementContent {
        objectName: "appCommandSetContent"
        visible: !!page.dialogModel
        x: heading.x
        width: Math.min(page.width - x - 32, 764)
        anchors { top: heading.bottom; topMargin: 16; bottom: parent.bottom; bottomMargin: 16 }
        communityId: page.dialogModel ? page.dialogModel.communityId : ""
        channelId: page.dialogModel ? page.dialogModel.channelId : ""
    }
}
