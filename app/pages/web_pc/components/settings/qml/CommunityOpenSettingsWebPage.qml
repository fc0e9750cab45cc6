// "Community Open Settings" of the desktop settings: the shared open-settings form in the settings frame; the
// form sends its own changes.
import QtQuick
import Korvella.L10n
import Korvella.CommunityOverview
import Korvella.WebPc.Settings

SettingsPageFrame {
    id: page
    objectName: "communityOpenSettingsWebPage"
    property var dialogModel: null
    heading: Tr.coOpenTitle
    headingGap: 24

    PublicCommunitySettingsWidget {
        objectName: "communityOpenSettingsForm"
        width: parent.width
        communityId: page.dialogModel ? page.dialogModel.communityId : ""
    }
}
