// The blocking layer: transparent over the whole window, it takes every press and shows nothing; the first
// tap removes it and brings up the reminder.
import QtQuick
import Korvella.SignIn

MouseArea {
    objectName: "emailReminderLayer"
    anchors.fill: parent
    hoverEnabled: true
    acceptedButtons: Qt.AllButtons
    onWheel: wheel => wheel.accepted = true
    onClicked: EmailReminderLayer.tapped()
}
