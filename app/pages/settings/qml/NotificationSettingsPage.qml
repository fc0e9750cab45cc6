// Which kinds of notification the application raises: four switches over the account's notice bits and the
// row that opens the system's own notification page.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.Settings

SettingsScaffold {
    id: page
    objectName: "notificationSettingsPage"
    title: Tr.apsNotificationSettings

    AppNoticeModel { id: notice }

    component NoticeSwitch: SwitchListItem {
        property int bit: 0
        width: parent ? parent.width : 0
        value: (notice.flags & bit) !== 0
        changeHandler: function(on) { notice.setCategory(bit, on) }
    }

    FormSection {
        width: parent.width
        title: Tr.apsSystemInternalNotifications
        NoticeSwitch { objectName: "inAppSwitch"; bit: 1; title: Tr.apsInAppNotifications }
    }
    FormSection {
        width: parent.width
        title: Tr.apsPushNotifications
        ListItemWithChevron {
            objectName: "systemPageRow"
            title: Tr.apsSystemMessageNotifications
            tapHandler: () => notice.openSystemPage()
        }
    }
    Column {
        width: parent.width
        spacing: 8
        FormSection {
            width: parent.width
            title: Tr.apsMessageNotificationSettings
            NoticeSwitch { objectName: "systemSwitch"; bit: 2; title: Tr.apsSystemMessageNotifications }
            NoticeSwitch { objectName: "communitySwitch"; bit: 4; title: Tr.apsCommunityMessageNotifications }
            NoticeSwitch { objectName: "circleSwitch"; bit: 8; title: Tr.apsCircleMessageNotifications }
        }
        Text {
            width: parent.width
            text: Tr.apsNotificationNote
            wrapMode: Text.Wrap
            font.family: Theme.controls.fontFamily
            font.pixelSize: 12
            color: Theme.tokens.colors.text04
        }
    }
}
