// The sign-in form at "/mobile-login": phone and password, phone and SMS code,
// or e-mail and password; with an outside account waiting it links it while
// signing in.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.SignIn

Rectangle {
    id: page
    objectName: "loginPage"
    color: Theme.tokens.colors.background01

    LoginPageModel {
        id: form
        // An outside identity to link travels with the route, never in its location.
        thirdParty: SignUpSteps.routeThirdParty()
        Component.onCompleted: init()
    }
    readonly property bool byEmail: form.style === LoginPageModel.EmailPassword
    readonly property bool byCode: form.style === LoginPageModel.PhoneCode

    // On the desktop this page holds the sign-in stack while it is shown, so the address-change
    // step the sign-in asks for appears here.
    Component.onCompleted: AuthRoute.open(page)
    Component.onDestruction: AuthRoute.dispose(page)

    MouseArea { anchors.fill: parent; onClicked: page.forceActiveFocus() }

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 64
        Column {
            id: column
            width: Math.min(400, page.width - 32)
            anchors.horizontalCenter: parent.horizontalCenter
            y: 48
            spacing: 16

            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: Tr.welcomeBack
                font.family: Theme.controls.fontFamily
                font.pixelSize: 24
                font.weight: Font.DemiBold
                color: Theme.tokens.colors.text01
            }
            Item {
                width: parent.width
                height: form.errorText.length > 0 ? errorBox.implicitHeight : 28
                TipsView {
                    id: errorBox
                    objectName: "errorBox"
                    width: parent.width
                    visible: form.errorText.length > 0
                    message: form.errorText
                }
            }
            Text { text: page.byEmail ? Tr.authEmail : Tr.authPhoneNumber; font.family: Theme.controls.fontFamily; font.pixelSize: 16; font.weight: Font.Medium; color: Theme.tokens.colors.text01 }
            SignInTextField {
                id: phoneField
                objectName: "phoneField"
                visible: !page.byEmail
                width: parent.width
                hint: Tr.enterYourPhoneNumber
                filterField: LoginPageModel.Phone
                text: form.phone
                onTextChanged: form.phone = text
                leading: Component { CountrySelectorButton { onChosen: clear => { if (clear) phoneField.text = "" } } }
            }
            SignInTextField {
                objectName: "emailField"
                visible: page.byEmail
                width: parent.width
                hint: Tr.enterYourEmail
                text: form.email
                onTextChanged: form.email = text
            }
            Text { text: page.byCode ? Tr.verificationCode : Tr.authPassword; font.family: Theme.controls.fontFamily; font.pixelSize: 16; font.weight: Font.Medium; color: Theme.tokens.colors.text01 }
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
            AgreementLine { visible: !form.linking; type: 0 }
            AppFilledButton {
                objectName: "submitButton"
                width: parent.width
                size: ButtonStyle.ButtonSize.Large
                label: form.linking ? Tr.bindAndLogin : Tr.authLogin
                pressHandler: form.canSubmit ? () => form.submit() : null
            }
            SpaceOrLine { width: parent.width }
            AppTextButton {
                objectName: "switchAccountKind"
                anchors.horizontalCenter: parent.horizontalCenter
                label: page.byEmail ? Tr.loginWithPhone : Tr.loginWithEmail
                pressHandler: () => form.switchAccountKind()
            }
        }
    }

    // The desktop address-change step, shown here when the sign-in asked for it.
    Loader {
        anchors.fill: parent
        active: AuthRoute.topMode === AuthRoute.IpChange
        sourceComponent: Rectangle {
            color: Theme.tokens.colors.background01
            IPChangeVerificationPage { anchors.fill: parent; landscape: true }
        }
    }
    SignInPanelHost {}
}
