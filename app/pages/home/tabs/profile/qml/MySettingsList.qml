// The Me tab's entries: the help banner, the assets, account and help groups, and signing out; a mobile browser
// keeps only "Account" and signing out.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Home.Profile

Column {
    id: list
    objectName: "mySettingsList"
    property alias model: entries
    property alias mobileBrowser: entries.mobileBrowser
    spacing: 0

    MySettingsListModel {
        id: entries
        mobileBrowser: DialogHost.mobileBrowser
    }

    function confirmSignOut() {
        return DialogHost.showConfirmationRoute({
            subtitle: Tr.homeSignOutQuestion,
            okText: Tr.meOk,
            showCancel: true,
            dangerous: true,
            barrierDismissible: true,
            onOk: function() { entries.activate("signOut") }
        })
    }
    // "Copy Link", then the three outside apps, in this order.
    readonly property var shareTargets: [
        { label: Tr.meCopyLink, picture: "qt-project.org/imports/Korvella/Components/assets/svg/Copy_Circular_Link.svg", action: () => entries.share(0) },
        { label: "Telegram", picture: "qt-project.org/imports/Korvella/Home/Profile/assets/svg/Telegram_Share.svg", action: () => entries.share(1) },
        { label: "Facebook", picture: "qt-project.org/imports/Korvella/Home/Profile/assets/svg/Facebook_Share.svg", action: () => entries.share(2) },
        { label: "Twitter", picture: "qt-project.org/imports/Korvella/Home/Profile/assets/svg/Twitter_Share.svg", action: () => entries.share(3) }
    ]
    Component {
        id: shareSheet
        SharedAppWidget {
            address: entries.shareAddress()
            targets: list.shareTargets
            onShareLink: () => entries.share(0)
        }
    }
    function shareApp() {
        return DialogHost.showSheet({ child: shareSheet })
    }
    function activate(key) {
        if (key === "signOut") confirmSignOut()
        else if (key === "shareApp") shareApp()
        else entries.activate(key)
    }

    Rectangle {
        objectName: "myHelpBanner"
        visible: entries.helpBanner
        width: list.width
        height: 56
        color: Theme.tokens.colors.fill01
        Text {
            anchors.centerIn: parent
            text: Tr.meHelpBanner
            font { family: Theme.controls.fontFamily; pixelSize: 18; weight: Font.DemiBold }
            color: Theme.tokens.colors.text01
        }
        TapHandler { onTapped: entries.openHelpBanner() }
    }

    Repeater {
        id: rows
        model: entries
        delegate: Column {
            id: row
            required property int index
            required property string key
            required property string label
            required property int glyph
            required property bool badge
            required property int group
            required property bool danger
            readonly property bool firstOfGroup: index === 0 || entries.data(entries.index(index - 1, 0), 261) !== group
            width: list.width
            Item { width: 1; height: row.firstOfGroup && row.index > 0 ? 12 : 0 }
            Rectangle {
                objectName: "mySettings_" + row.key
                width: list.width
                height: 52
                color: Theme.tokens.colors.background01
                KvlIcon {
                    id: icon
                    anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
                    codePoint: row.glyph
                    size: 24
                    color: row.danger ? Theme.tokens.colors.redPrimary : Theme.tokens.colors.icon01
                }
                Text {
                    anchors { left: icon.right; leftMargin: 12; verticalCenter: parent.verticalCenter }
                    text: row.label
                    font { family: Theme.controls.fontFamily; pixelSize: 16 }
                    color: row.danger ? Theme.tokens.colors.redPrimary : Theme.tokens.colors.text01
                }
                Row {
                    anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                    spacing: 6
                    Rectangle {
                        objectName: "mySettingsNew"
                        visible: row.badge
                        anchors.verticalCenter: parent.verticalCenter
                        width: newText.implicitWidth + 12
                        height: 18
                        radius: 9
                        color: Theme.tokens.colors.redPrimary
                        Text {
                            id: newText
                            anchors.centerIn: parent
                            text: Tr.meNew
                            font { family: Theme.controls.fontFamily; pixelSize: 12 }
                            color: "white"
                        }
                    }
                    KvlIcon {
                        visible: !row.danger
                        anchors.verticalCenter: parent.verticalCenter
                        codePoint: 0xF1DC
                        size: 14
                        color: Theme.tokens.colors.icon03
                    }
                }
                TapHandler { onTapped: list.activate(row.key) }
            }
        }
    }
}
