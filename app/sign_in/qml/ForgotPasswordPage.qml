// Password reset, first page: a "reset_pwd" code goes to the account as the page appears.
import QtQuick
import Korvella.SignIn

SignUpScaffold {
    objectName: "forgotPasswordFullPage"
    ForgotPasswordPageModel { id: reset }
    CodeStepContent { model: reset; prefix: "forgot" }
}
