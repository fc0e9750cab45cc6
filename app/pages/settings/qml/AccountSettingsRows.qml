// The account's rows: information, sign-in methods, users and the account's management.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.Settings

Column {
    id: rows
    property bool mobileBrowser: DialogHost.mobileBrowser
    spacing: 16
    AccountSettingsModel { id: account }

    FormSection {
        width: rows.width
        title: Tr.accountInformation
        ListItemWithChevron {
            objectName: "usernameRow"
            title: Tr.authUsername
            trailingText: account.username
            tapHandler: () => account.open("/settings/username")
        }
        ListItemWithChevron {
            objectName: "displayNameRow"
            title: Tr.accountDisplayName
            trailingText: account.displayName
            tapHandler: () => account.open("/edit_profile_page")
        }
        ListItemWithChevron {
            objectName: "passwordRow"
            title: Tr.accountPassword
            tapHandler: () => account.open("/settings/password")
        }
    }
    FormSection {
        width: rows.width
        visible: account.signedIn
        ListItem {
            id: emailRow
            objectName: "emailRow"
            visible: account.emailShown
            title: Tr.accountEmailRow
            trailingReserve: emailTrail.width
            tapHandler: () => account.tapMethod(AccountSettingsModel.Email)
            Row {
                id: emailTrail
                x: emailRow.width - emailRow.spacer - width
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                Text {
                    objectName: "emailTrailing"
                    width: Math.min(implicitWidth, 160)
                    anchors.verticalCenter: parent.verticalCenter
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignRight
                    text: account.emailText
                    // As the other rows' trailing texts.
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 12
                    font.weight: 500
                    color: Theme.tokens.colors.text04
                }
                Rectangle {
                    objectName: account.emailIcon === 1 ? "emailVerifiedIcon" : "emailWarningIcon"
                    visible: account.emailIcon !== 0
                    width: 24; height: 24; radius: 12
                    anchors.verticalCenter: parent.verticalCenter
                    color: account.emailIcon === 1 ? Theme.tokens.colors.primary02 : Theme.tokens.colors.yellowPrimary
                    Text {
                        anchors.centerIn: parent
                        text: account.emailIcon === 1 ? "✓" : "!"
                        color: "white"
                        font.pixelSize: 14
                        font.bold: true
                    }
                }
                ListItemChevron { anchors.verticalCenter: parent.verticalCenter }
            }
        }
        ListItemWithChevron {
            objectName: "phoneRow"
            title: Tr.accountTypePhone
            trailingText: account.phoneText
            tapHandler: () => account.tapMethod(AccountSettingsModel.Phone)
        }
        ListItemWithChevron {
            objectName: "googleRow"
            title: Tr.accountTypeGoogle
            trailingText: account.googleText
            tapHandler: () => account.tapMethod(AccountSettingsModel.Google)
        }
        ListItemWithChevron {
            objectName: "appleRow"
            title: Tr.accountTypeApple
            trailingText: account.appleText
            tapHandler: () => account.tapMethod(AccountSettingsModel.Apple)
        }
        ListItemWithChevron {
            objectName: "facebookRow"
            title: Tr.accountTypeFacebook
            trailingText: account.facebookText
            tapHandler: () => account.tapMethod(AccountSettingsModel.Facebook)
        }
    }
    FormSection {
        width: rows.width
        visible: !rows.mobileBrowser
        title: Tr.accountUsers
        ListItemWithChevron {
            title: Tr.accountBlockedUsers
            tapHandler: () => account.open("/black_list_page")
        }
    }
    FormSection {
        width: rows.width
        visible: !rows.mobileBrowser
        title: Tr.accountTitle
        ListItemWithChevron {
            objectName: "devicesRow"
            title: Tr.equipmentManagement
            tapHandler: () => account.open("/settings/device-manager")
        }
        ListItemWithChevron {
            title: Tr.authorizationManagement
            tapHandler: () => account.open("/settings/authorization-management")
        }
        ListItemWithChevron {
            objectName: "deleteAccountRow"
            title: Tr.deleteAccount
            tapHandler: () => account.open("/settings/delete-account")
        }
    }
}
