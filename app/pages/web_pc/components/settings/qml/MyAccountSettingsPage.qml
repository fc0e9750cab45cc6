// "My Account" until its own page lands: the account's rows and the ways to the help centre and the about
// page, as the account settings have them.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.Settings

Item {
    id: page
    objectName: "accountDialog"
    property QtObject dialogModel: null
    readonly property alias primaryScroll: scroll

    SettingsPageFrame {
        id: scroll
        objectName: "accountDialogScroll"
        anchors.fill: parent
        heading: Tr.wpsMyAccount
        AccountSettingsRows { width: parent.width }
        SettingsPagesOpener { id: opener }
        FormSection {
            width: parent.width
            ListItemWithChevron {
                objectName: "settingsHelpCenter"
                title: Tr.meHelpCenter
                tapHandler: () => opener.openHelpCenter()
            }
            ListItemWithChevron {
                objectName: "settingsAboutUs"
                title: Tr.meAboutUs
                tapHandler: () => opener.openAboutUs()
            }
        }
    }
}
