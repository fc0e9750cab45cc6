// "Claim role Settings": the page around the owner's claim-role settings, opened from the settings hub.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.ClaimRoles

Rectangle {
    id: page
    objectName: "claimRolesSettingPage"
    property string communityId: ""
    readonly property alias content: content
    color: Theme.tokens.colors.background02
    Component.onCompleted: if (communityId.length === 0) communityId = ClaimRoles.settingCommunityId()

    SubtitleAppBar {
        id: bar
        width: parent.width
        title: Tr.csHubClaimRoles
        backgroundColor: "transparent"
        leading: Component { ConditionalBackButton { unchanged: true } }
    }
    ClaimRolesSettingContent {
        id: content
        anchors { top: bar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        communityId: page.communityId
    }
}
