// The settings dialog's "Feedback": the desktop feedback view from its chooser, the title at the start.
import QtQuick
import Korvella.WebPc.Settings

UserFeedbackDesktopDialog {
    objectName: "userFeedbackSettingsPage"
    source: "profilePage"
    startAligned: true
}
