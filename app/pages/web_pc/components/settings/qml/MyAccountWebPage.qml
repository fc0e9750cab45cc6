// "My Account": the own header with the sign-in identifiers, the password change and the account deletion.
// Which dialog an "Edit" opens, and the unbind notice or confirmation in front of it, is MyAccountWeb's choice.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.Settings
import Korvella.WebPc.Settings

SettingsPageFrame {
    id: page
    objectName: "myAccountWebPage"
    property QtObject dialogModel: null
    heading: Tr.wpsMyAccount

    MyAccountWeb { id: flows }
    // Held until answered, so that the collector keeps it.
    property QtObject confirmation: null
    AccountSettingsModel { id: account }

    function edit(identifier) {
        switch (flows.edit(identifier)) {
        case MyAccountWeb.UnbindNotice:
            DialogHost.showConfirmationDialog({
                title: Tr.wpaTips,
                subtitle: Tr.onlyLoginMethod,
                okText: Tr.callGotIt,
                showCancel: false
            })
            break
        case MyAccountWeb.UnbindConfirm: {
            // The next dialog opens once this one has closed: pushed from its OK, it would keep it underneath.
            const asked = DialogHost.showConfirmationDialog({
                title: Tr.wpaTips,
                subtitle: Tr.afterUnbinding(identifier === MyAccountWeb.Email ? Tr.accountEmailRow : Tr.wpaPhone),
                okText: Tr.accountConfirm,
                cancelText: Tr.accountCancel,
                dangerous: true
            })
            page.confirmation = asked
            asked.finished.connect(function() {
                if (asked.hasValue && asked.value)
                    flows.openChange(identifier)
            })
            break
        }
        default:
            flows.openChange(identifier, account.username)
        }
    }
    function openChangePassword() {
        return DialogHost.showDialogRoute({
            title: { title: Tr.changePassword, subtitle: Tr.wpaChangePasswordSubtitle },
            childSource: Qt.resolvedUrl("ChangePwdDialog.qml"),
            width: 420,
            showDialogClose: false
        })
    }

    Column {
        width: parent.width
        Text {
            text: Tr.wpaAccountSettings
            font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.Medium }
            color: Theme.tokens.colors.text03
        }
        Item { width: 1; height: 8 }
        SettingsMineHeaderWidget {
            width: parent.width
            dialogModel: page.dialogModel
            onEditRequested: function(identifier) { page.edit(identifier) }
        }
        Item { width: 1; height: 40 }
        AccountActionSection {
            objectName: "passwordManagement"
            rowTitle: Tr.wpaPasswordManagement
            subtitle: Tr.wpaChangePassword
            button: Tr.passwordModification
            action: () => page.openChangePassword()
        }
        Item { width: 1; height: 32 }
        AccountActionSection {
            objectName: "accountManagement"
            rowTitle: Tr.wpaAccountManagement
            subtitle: Tr.wpaAccountManagementTip
            button: Tr.deleteAccount
            action: () => flows.openDeleteAccount()
        }
        Item { width: 1; height: 60 }
    }

    component AccountActionSection: FormSection {
        id: section
        property string rowTitle
        property string subtitle
        property string button
        property var action
        width: parent.width
        ListItem {
            width: parent.width
            title: section.rowTitle
            subtitle: section.subtitle
            subtitleMaxLines: 2
            trailing: Component {
                AppFilledButton {
                    objectName: section.objectName + "Button"
                    size: ButtonStyle.ButtonSize.Small
                    label: section.button
                    pressHandler: () => section.action()
                }
            }
        }
    }
}
