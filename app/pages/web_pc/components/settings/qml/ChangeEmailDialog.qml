// The first step for an address: unbind verifies the present address by a code first; bind resends the
// verification mail or binds another address. The next dialog replaces this one.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.WebPc.Settings

AccountDialogCard {
    id: dialog
    objectName: "changeEmailDialog"
    property bool unbind: false
    AccountDialogsWeb { id: flows }
    readonly property string email: flows.currentEmail()

    title: Tr.verifyYourEmail
    text: unbind ? Tr.verifyExistingEmail(email) : Tr.wpaEmailBindTip
    marked: unbind ? email : ""
    cancelText: unbind ? Tr.accountCancel : Tr.bindNewEmail
    cancelHandler: function() {
        DialogHost.popRoute(dialog, false)
        if (!dialog.unbind)
            flows.openNewEmail()
    }
    okText: Tr.sendVerificationEmail
    okHandler: function() {
        DialogHost.popRoute(dialog, true)
        if (dialog.unbind)
            flows.openChangeEmailVerify()
        else
            flows.openEmailVerificationFullScreen()
        return null
    }
}
