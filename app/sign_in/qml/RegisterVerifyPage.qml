// The wizard's code step: with a phone the first code goes out as the page appears; with only an
// e-mail the person asks for it.
import QtQuick
import Korvella.SignIn

SignUpScaffold {
    objectName: "registerVerifyPage"
    RegisterVerifyModel { id: verify }
    CodeStepContent { model: verify; prefix: "register"; sendAtOnce: verify.phoneMode }
}
