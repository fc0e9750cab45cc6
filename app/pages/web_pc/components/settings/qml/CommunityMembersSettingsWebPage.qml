// "Members" of the desktop settings: the community's member table, 20 below the top, under no title of its own.
import QtQuick
import Korvella.WebPc.Right

Item {
    id: page
    objectName: "communityMembersSettingsWebPage"
    property var dialogModel: null
    // The table scrolls itself; the dialog's bar has nothing to turn.
    readonly property var primaryScroll: null

    CommunityMembersWebPage {
        objectName: "communityMembersTable"
        anchors { fill: parent; topMargin: 20 }
        communityId: page.dialogModel ? page.dialogModel.communityId : ""
    }
}
