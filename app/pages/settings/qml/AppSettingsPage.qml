// The application's own settings: the three sub-pages, the asset cards, the contacts and biometric switches
// and the appearance row that names the current theme mode.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.Settings

SettingsScaffold {
    id: page
    objectName: "appSettingsPage"
    title: Tr.apsSettings

    AppSettingsModel { id: hub }

    FormSection {
        width: parent.width
        ListItemWithChevron {
            objectName: "notificationSettingsRow"
            title: Tr.apsNotificationSettings
            tapHandler: () => hub.open("/settings/notification-settings")
        }
        ListItemWithChevron {
            objectName: "voiceSettingsRow"
            title: Tr.apsVoiceSettings
            tapHandler: () => hub.open("/Voice-Settings-Page")
        }
        ListItemWithChevron {
            objectName: "clearCacheRow"
            title: Tr.apsClearCache
            tapHandler: () => hub.open("/settings/clear-cache")
        }
    }
    FormSection {
        width: parent.width
        ListItemWithChevron {
            objectName: "assetCardRow"
            title: Tr.apsAssetCardSettings
            tapHandler: () => hub.open("/nft-asset-management")
        }
    }
    FormSection {
        width: parent.width
        SwitchListItem {
            objectName: "contactsSwitch"
            width: parent.width
            title: Tr.apsFindByContacts
            value: hub.discoverable
            disabled: hub.busy
            changeHandler: function(on) { hub.setDiscoverable(on) }
        }
    }
    FormSection {
        width: parent.width
        SwitchListItem {
            objectName: "biometricSwitch"
            width: parent.width
            title: Tr.apsBiometric
            // Never stored: the check runs and the switch stays off.
            value: false
            changeHandler: function(on) { if (on) hub.checkBiometric() }
        }
    }
    FormSection {
        width: parent.width
        ListItemWithChevron {
            objectName: "appearanceRow"
            title: Tr.apsAppearance
            trailingText: ThemeModeStore.modeLabel
            tapHandler: () => hub.open("/change-theme")
        }
    }
}
