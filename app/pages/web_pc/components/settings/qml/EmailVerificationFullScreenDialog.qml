// The e-mail verification over the whole window, on the sign-in background. Only the page inside closes it.
import QtQuick
import Korvella.SignIn

GeneralBackgroundWidget {
    objectName: "emailVerificationFullScreen"
    implicitWidth: Window.window ? Window.window.width : 1280
    implicitHeight: Window.window ? Window.window.height : 800
    EmailVerificationWebPage { anchors.fill: parent }
}
