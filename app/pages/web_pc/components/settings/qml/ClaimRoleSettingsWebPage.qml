// "Claim role Settings" of the desktop settings: the title, then the claim-role settings of the community filling
// the rest of the pane. The content scrolls itself, so the dialog's bar has nothing to turn.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.ClaimRoles

Item {
    id: page
    objectName: "claimRoleSettingsWebPage"
    property var dialogModel: null
    readonly property var primaryScroll: null
    readonly property alias content: content

    Text {
        id: heading
        objectName: "settingsHeading"
        x: Math.max(32, (page.width - 764) / 2)
        y: 20
        text: Tr.wpsClaimRoleSettings
        textFormat: Text.PlainText
        font.family: Theme.controls.fontFamily
        font.pixelSize: 20
        font.weight: Font.DemiBold
        color: Theme.tokens.colors.text01
    }
    ClaimRolesSettingContent {
        id: content
        objectName: "claimRoleSettingsContent"
        // The content pads itself by 16; the page's column edge is 16 further in.
        x: heading.x - 16
        width: Math.min(764, page.width - 64) + 32
        anchors { top: heading.bottom; topMargin: 24 - 16; bottom: parent.bottom }
        communityId: page.dialogModel ? page.dialogModel.communityId : ""
    }
}
