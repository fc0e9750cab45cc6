// "Banned list" of the desktop settings: the community's ban list with its search and "Unban", 20 below the top.
import QtQuick
import Korvella.CommunityMembers

Item {
    id: page
    objectName: "communityBansWebPage"
    property var dialogModel: null
    readonly property var primaryScroll: null

    CommunityBansPage {
        objectName: "communityBansList"
        anchors { fill: parent; topMargin: 20; leftMargin: 8; rightMargin: 8 }
        color: "transparent"
        communityId: page.dialogModel ? page.dialogModel.communityId : ""
    }
}
