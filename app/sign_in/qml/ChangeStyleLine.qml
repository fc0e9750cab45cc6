// Under the form: switch between password and code sign-in, and the way into password reset.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.SignIn

Item {
    id: line
    required property LoginPageModel model
    implicitHeight: 24

    AppLinkButton {
        objectName: "switchCodeStyle"
        visible: line.model.style !== LoginPageModel.EmailPassword
        label: line.model.style === LoginPageModel.PhonePassword ? Tr.verificationCode : Tr.passwordStyleLink
        pressHandler: () => line.model.switchCodeStyle()
    }
    AppLinkButton {
        objectName: "forgetPassword"
        anchors.right: parent.right
        visible: line.model.style !== LoginPageModel.PhoneCode
        label: Tr.forgetPassword
        pressHandler: () => line.model.forgetPassword()
    }
}
