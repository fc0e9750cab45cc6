// The category settings placeholder: a centred title and nothing else; only its location reaches it.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Rectangle {
    objectName: "categoryNotificationSettingsPage"
    color: Theme.tokens.colors.background02
    Rectangle {
        id: bar
        width: parent.width
        height: 56
        color: Theme.tokens.colors.background01
        ConditionalBackButton {
            unchanged: true
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
        }
        Text {
            objectName: "categoryNotificationTitle"
            anchors.centerIn: parent
            text: Tr.cnCategoryTitle
            font { family: Theme.controls.fontFamily; pixelSize: 17; weight: Font.DemiBold }
            color: Theme.tokens.colors.text01
        }
    }
}
