// Under the centre pane: the signed-in user's avatar, nickname and user name (a tap opens the profile
// editing page), the sign-out button with its confirmation, the wallet ("My Assets", where the account's
// settings list offers it) and the account settings button.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Home.Profile

Rectangle {
    id: bar
    objectName: "userBar"
    property QtObject home
    // In a preview the settings are not offered.
    property bool visitor: false
    readonly property string userId: home ? home.signedInUserId() : ""

    height: 68
    color: Theme.tokens.colors.background03

    Rectangle {
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 1
        color: Theme.tokens.colors.line04
    }

    function confirmSignOut() {
        return DialogHost.showConfirmationDialog({
            title: Tr.homeSignOut,
            subtitle: Tr.homeSignOutQuestion,
            okText: Tr.homeSignOutQuit,
            cancelText: Tr.homeSignOutCancel,
            dangerous: true,
            barrierDismissible: false,
            onOk: function() { bar.home.signOut() }
        })
    }

    Item {
        id: me
        objectName: "userBarProfile"
        anchors { left: parent.left; leftMargin: 16; right: buttons.left; rightMargin: 8; top: parent.top; bottom: parent.bottom }
        RealtimeAvatar {
            id: avatar
            objectName: "userBarAvatar"
            anchors.verticalCenter: parent.verticalCenter
            userId: bar.userId
            size: 36
            showUserInfoOnTap: false
        }
        Column {
            anchors { left: avatar.right; leftMargin: 8; right: parent.right; verticalCenter: parent.verticalCenter }
            spacing: 4
            RealtimeNickname {
                objectName: "userBarNickname"
                width: parent.width
                userId: bar.userId
                showUserInfoOnTap: false
                colorByRole: false
                font: Qt.font({ family: Theme.controls.fontFamily, pixelSize: 14, weight: Font.DemiBold })
                color: Theme.tokens.colors.text02
            }
            RealtimeUsername {
                objectName: "userBarUsername"
                width: parent.width
                userId: bar.userId
                font.pixelSize: 12
                color: Theme.tokens.colors.text07
            }
        }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
        TapHandler { onTapped: bar.home.openProfileEditing() }
    }

    Row {
        id: buttons
        anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
        spacing: 4
        KvlTooltip {
            width: 32; height: 32
            message: Tr.homeSignOut
            direction: KvlTooltip.Up
            AppIconButton {
                objectName: "userBarSignOut"
                anchors.fill: parent
                glyph: 0xF104
                iconSize: 18
                iconColor: Theme.tokens.colors.schemesError
                tapHandler: function() { bar.confirmSignOut() }
            }
        }
        MySettingsListModel { id: entries }
        KvlTooltip {
            visible: !bar.visitor && entries.assetsShown
            width: 32; height: 32
            message: Tr.w3MyAssets
            direction: KvlTooltip.Up
            AppIconButton {
                objectName: "userBarAssets"
                anchors.fill: parent
                glyph: 0xF116
                iconSize: 18
                tapHandler: function() { entries.openMyAssets() }
            }
        }
        KvlTooltip {
            visible: !bar.visitor
            width: 32; height: 32
            message: Tr.homeRailAccountSettings
            direction: KvlTooltip.Up
            AppIconButton {
                objectName: "userBarSettings"
                anchors.fill: parent
                glyph: 0xF2C7
                iconSize: 18
                tapHandler: function() { bar.home.openAccountSettings() }
            }
        }
    }
}
