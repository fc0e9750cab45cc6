// Desktop notifications on or off, bound to the system's permission: checked once when shown, and again when
// the switch is turned on.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.WebPc.Settings

SettingsPageFrame {
    id: page
    objectName: "notificationSettingsPage"
    heading: Tr.wpsNotificationSettings

    NotificationSettingsModel {
        id: notifications
        onWarning: function(text) { Toast.warning(text) }
    }
    Component.onCompleted: notifications.start()

    FormSection {
        width: parent.width
        SwitchListItem {
            objectName: "desktopNotificationsSwitch"
            width: parent.width
            title: Tr.wpsEnableDesktopNotifications
            subtitle: Tr.wpsNotificationHint
            value: notifications.on
            changeHandler: function(on) { notifications.toggle(on) }
        }
    }
}
