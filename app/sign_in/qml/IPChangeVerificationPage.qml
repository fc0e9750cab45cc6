// The code check after a sign-in from a changed address; on the desktop a
// 420-wide card inside the sign-in screen.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.SignIn

Item {
    id: page
    objectName: "ipChangePage"
    property bool landscape: true
    IpChangeModel { id: check }

    Rectangle {
        objectName: "ipChangeCard"
        width: 420
        height: card.implicitHeight + 48
        anchors.centerIn: parent
        radius: 16
        color: Theme.tokens.colors.background02
        Column {
            id: card
            x: 24; y: 24
            width: parent.width - 48
            spacing: 16
            VerificationCodeIconWidget { anchors.horizontalCenter: parent.horizontalCenter }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: Tr.ipChangedTitle
                font.family: Theme.controls.fontFamily
                font.pixelSize: 20
                font.weight: Font.DemiBold
                color: Theme.tokens.colors.text01
            }
            Text {
                width: parent.width
                wrapMode: Text.Wrap
                textFormat: Text.StyledText
                text: SignInText.highlighted(Tr.verificationSentTo + " " + check.shownAccount, check.shownAccount,
                                             Theme.tokens.colors.primary02)
                font.family: Theme.controls.fontFamily
                font.pixelSize: 14
                color: Theme.tokens.colors.text02
            }
            SignInTextField {
                id: code
                objectName: "ipCodeField"
                width: parent.width
                hint: Tr.enterVerificationCode
                errorText: ""
                trailing: Component {
                    CodeCountdownButton {
                        objectName: "ipSendCode"
                        sendAction: () => check.sendCode()
                        // The first code is requested without a tap.
                        Component.onCompleted: Qt.callLater(trigger)
                    }
                }
            }
            Row {
                width: parent.width
                spacing: 12
                AppOutlinedButton {
                    objectName: "ipCancel"
                    width: (parent.width - 12) / 2
                    label: Tr.authCancel
                    pressHandler: () => check.cancel()
                }
                AppFilledButton {
                    objectName: "ipEnter"
                    width: (parent.width - 12) / 2
                    label: Tr.authEnter
                    pressHandler: code.text.length > 0 ? () => check.verify(code.text) : null
                }
            }
        }
    }
}
