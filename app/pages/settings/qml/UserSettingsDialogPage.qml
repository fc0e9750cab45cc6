// The desktop account settings: a dialog card holding the account's rows and the entries to the help centre
// and the about page.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.Settings

Rectangle {
    id: card
    objectName: "accountDialog"
    implicitWidth: 640
    implicitHeight: 680
    radius: 16
    color: Theme.tokens.colors.background01

    Text {
        id: heading
        x: 24; y: 20
        text: Tr.accountTitle
        font.family: Theme.controls.fontFamily
        font.pixelSize: 20
        font.weight: Font.DemiBold
        color: Theme.tokens.colors.text01
    }
    AppTextButton {
        objectName: "accountDialogClose"
        anchors { right: parent.right; rightMargin: 16; verticalCenter: heading.verticalCenter }
        label: "✕"
        pressHandler: () => DialogHost.popRoute(card)
    }
    Flickable {
        objectName: "accountDialogScroll"
        anchors { fill: parent; topMargin: 64; leftMargin: 24; rightMargin: 24; bottomMargin: 16 }
        contentHeight: rows.implicitHeight + more.implicitHeight
        clip: true
        AccountSettingsRows { id: rows; width: parent.width }
        SettingsPagesOpener { id: opener }
        FormSection {
            id: more
            y: rows.implicitHeight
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
