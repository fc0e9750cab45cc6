// A hidden wallet password field: at most 18 characters, the house password filter, its message below.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.SignIn

SignInTextField {
    width: parent ? parent.width : 320
    hint: Tr.w3PasswordHint
    secret: true
    filterField: 4
    input.maximumLength: 18
}
