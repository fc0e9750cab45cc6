// The desktop sign-in card: e-mail and password, phone and password, or phone and SMS code on the left, the
// QR code on the right; the ways into registration and password reset. Every field stays built and is only
// hidden, so it keeps its text.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.SignIn

Item {
    id: page
    objectName: "loginWebPage"

    LoginPageModel {
        id: form
        objectName: "loginForm"
        toastFailures: true
        style: LoginPageModel.EmailPassword
        Component.onCompleted: init()
    }
    readonly property bool byEmail: form.style === LoginPageModel.EmailPassword
    readonly property bool byCode: form.style === LoginPageModel.PhoneCode

    function chooseTab(email) {
        form.password = ""
        form.style = email ? LoginPageModel.EmailPassword : LoginPageModel.PhonePassword
    }

    MouseArea { anchors.fill: parent; onClicked: enter.forceActiveFocus() }

    // Enter inside the card is taken and does nothing: the form is sent only by its button.
    OnEnterKey {
        id: enter
        anchors.centerIn: parent
        width: card.width
        height: card.height + footer.height
        // The Login button offers itself as the Enter action of the nearest handler; this one takes the
        // offer and drops it, so the outer handler has no action.
        Item {
            readonly property bool kvlOnEnterKey: true
            property var enterAction: null
            width: card.width
            height: card.height
        KvlShadowBox {
            id: card
            objectName: "loginCard"
            width: 708
            height: Math.max(column.implicitHeight, qrBlock.implicitHeight) + 40 + 24 + footer.height
            radius: 16
            color: Theme.dark ? Theme.tokens.colors.background02 : Theme.tokens.colors.background03
            shadow: Theme.tokens.effects.shadowCard
            Column {
                id: column
                x: 40; y: 40
                width: 343
                spacing: 16
                Text {
                    text: Tr.welcomeToKorvella
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 24
                    font.weight: Font.DemiBold
                    color: Theme.tokens.colors.text01
                }
                Row {
                    spacing: 24
                    SignInTab {
                        objectName: "emailTab"
                        label: Tr.loginWithEmail
                        selected: page.byEmail
                        onChosen: page.chooseTab(true)
                    }
                    SignInTab {
                        objectName: "phoneTab"
                        label: Tr.loginWithPhone
                        selected: !page.byEmail
                        onChosen: page.chooseTab(false)
                    }
                }
                SignInTextField {
                    id: phoneField
                    objectName: "phoneField"
                    visible: !page.byEmail
                    width: parent.width
                    hint: Tr.enterYourPhoneNumber
                    filterField: LoginPageModel.Phone
                    text: form.phone
                    onTextChanged: form.phone = text
                    errorText: page.byEmail ? "" : form.errorText
                    leading: Component { CountrySelectorButton { onChosen: clear => { if (clear) phoneField.text = "" } } }
                }
                SignInTextField {
                    objectName: "emailField"
                    visible: page.byEmail
                    width: parent.width
                    hint: Tr.enterYourEmail
                    text: form.email
                    onTextChanged: form.email = text
                    errorText: page.byEmail ? form.errorText : ""
                }
                SignInTextField {
                    objectName: "passwordField"
                    visible: !page.byCode
                    width: parent.width
                    secret: true
                    hint: Tr.enterYourPassword
                    filterField: LoginPageModel.Password
                    text: form.password
                    onTextChanged: form.password = text
                }
                SignInTextField {
                    objectName: "codeField"
                    visible: page.byCode
                    width: parent.width
                    hint: Tr.enterVerificationCode
                    text: form.code
                    onTextChanged: form.code = text
                    trailing: Component { CodeCountdownButton { objectName: "sendCode"; sendAction: () => form.sendCode() } }
                }
                ChangeStyleLine { width: parent.width; model: form }
                AppFilledButton {
                    objectName: "submitButton"
                    width: parent.width
                    size: ButtonStyle.ButtonSize.Large
                    label: Tr.authLogin
                    pressHandler: form.canSubmit ? () => form.submit() : null
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: Tr.noAccountYet
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: 14
                        color: Theme.tokens.colors.text03
                    }
                    AppLinkButton {
                        objectName: "registerLink"
                        anchors.verticalCenter: parent.verticalCenter
                        label: Tr.authRegister
                        pressHandler: () => AuthRoute.push(page.byEmail ? AuthRoute.EmailRegister : AuthRoute.PhoneRegister)
                    }
                }
            }
            // The QR-code block on the right of the form, behind a thin divider.
            Rectangle {
                x: 391; y: 40
                width: 1
                height: Math.max(column.implicitHeight, qrBlock.implicitHeight)
                color: Theme.tokens.colors.border01
            }
            QrCodeLoginWidget {
                id: qrBlock
                x: card.width - width - 21
                y: 40 + Math.max(0, (column.implicitHeight - implicitHeight) / 2)
            }
            Rectangle {
                id: footer
                anchors.bottom: parent.bottom
                width: parent.width
                height: agreement.implicitHeight + 24
                radius: 16
                color: Theme.dark ? Theme.tokens.colors.background03 : Theme.tokens.colors.background02
                Rectangle { width: parent.width; height: 16; color: parent.color }
                AgreementLine {
                    id: agreement
                    x: 40
                    width: parent.width - 80
                    anchors.verticalCenter: parent.verticalCenter
                    horizontalAlignment: Text.AlignHCenter
                    type: 0
                }
            }
        }
    }
    }
}
