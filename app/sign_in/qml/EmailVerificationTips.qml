// The strip at the top of the main window while the signed-in user's e-mail address is unverified.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.SignIn

TipsBackground {
    id: strip
    objectName: "emailVerificationTips"
    color: Theme.tokens.colors.fill01
    EmailVerificationTipsModel { id: tips }
    Row {
        anchors.centerIn: parent
        spacing: 6
        KvlIcon {
            anchors.verticalCenter: parent.verticalCenter
            codePoint: 61749
            size: 16
            color: Theme.tokens.colors.text02
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, strip.width - resend.width - 80)
            elide: Text.ElideRight
            text: Tr.emailVerificationTipsText
            font.family: Theme.controls.fontFamily
            font.pixelSize: 14
            color: Theme.tokens.colors.text02
        }
        Row {
            id: resend
            anchors.verticalCenter: parent.verticalCenter
            AppLinkButton {
                objectName: "resendEmail"
                anchors.verticalCenter: parent.verticalCenter
                label: Tr.emailVerificationResend
                pressHandler: () => tips.resend()
            }
            KvlIcon {
                anchors.verticalCenter: parent.verticalCenter
                codePoint: 61916
                size: 16
                color: Theme.tokens.colors.primary02
            }
        }
    }
}
