// The current address must be proved first; leads to the code page.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Settings

SettingsScaffold {
    id: page
    objectName: "editEmailPage"
    title: Tr.verifyEmailAddress
    AccountChange { id: change }

    Text {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: Tr.verifyEmailAddress
        font.family: Theme.controls.fontFamily
        font.pixelSize: 20
        font.weight: Font.DemiBold
        color: Theme.tokens.colors.text01
    }
    Text {
        width: parent.width
        wrapMode: Text.Wrap
        textFormat: Text.StyledText
        text: Tr.verifyExistingEmail("<font color=\"" + Theme.tokens.colors.primary02 + "\">"
                                     + change.currentEmail.replace(/&/g, "&amp;").replace(/</g, "&lt;") + "</font>")
        font.family: Theme.controls.fontFamily
        font.pixelSize: 14
        color: Theme.tokens.colors.text02
    }
    foot: MainButton {
        objectName: "sendVerificationEmail"
        label: Tr.sendVerificationEmail
        pressHandler: () => change.pushEmailVerify()
    }
}
