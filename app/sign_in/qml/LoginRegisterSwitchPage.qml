// The desktop sign-in screen at "/login": the page of the sign-in stack's top entry over the shared
// backdrop. The stack lives as long as this screen; leaving it (home after a sign-in) forgets the steps.
import QtQuick
import QtQuick.Controls.Basic
import Korvella.Design
import Korvella.SignIn

GeneralBackgroundWidget {
    id: screen
    objectName: "loginRegisterSwitchPage"
    property var routeExtra: null
    // The mode whose page is shown; a new mode always brings a fresh page through the transition.
    property int shownMode: -1
    readonly property var backOutClamped: [0.34, 1.0, 0.64, 1.0, 1.0, 1.0]

    function pageFor(mode) {
        switch (mode) {
        case AuthRoute.EmailRegister: return emailRegister
        case AuthRoute.PhoneRegister: return phoneRegister
        case AuthRoute.SignupSettingAvatar: return avatar
        case AuthRoute.EmailVerification: return emailVerification
        case AuthRoute.ForgotPassword: return forgotPassword
        case AuthRoute.ResetPassword: return resetPassword
        case AuthRoute.IpChange: return ipChange
        default: return login
        }
    }
    function show() {
        const mode = AuthRoute.topMode
        if (mode === shownMode)
            return
        const first = shownMode < 0
        shownMode = mode
        if (first)
            switcher.replace(null, pageFor(mode), {}, StackView.Immediate)
        else
            switcher.replace(null, pageFor(mode))
    }

    Component.onCompleted: {
        AuthRoute.open(screen)
        show()
    }
    Component.onDestruction: AuthRoute.dispose(screen)
    Connections {
        target: AuthRoute
        function onChanged() { if (AuthRoute.exists) screen.show() }
    }

    StackView {
        id: switcher
        objectName: "authSwitcher"
        anchors.fill: parent
        // Incoming: fade, rise from 5 % of the height and grow from 0.98 on an ease-out-back curve held
        // at its end once it would overshoot; outgoing: fade on an ease-in curve. 300 ms both.
        replaceEnter: Transition {
            ParallelAnimation {
                NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 300; easing.type: Easing.OutCubic }
                NumberAnimation { property: "y"; from: switcher.height * 0.05; to: 0; duration: 300; easing.type: Easing.BezierSpline; easing.bezierCurve: screen.backOutClamped }
                NumberAnimation { property: "scale"; from: 0.98; to: 1; duration: 300; easing.type: Easing.BezierSpline; easing.bezierCurve: screen.backOutClamped }
            }
        }
        replaceExit: Transition {
            NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 300; easing.type: Easing.InCubic }
        }
    }

    Component { id: login; LoginWebPage {} }
    Component { id: ipChange; IPChangeVerificationPage { landscape: true } }
    Component { id: emailRegister; EmailRegisterWebPage {} }
    Component { id: phoneRegister; PhoneRegisterWebPage {} }
    Component { id: avatar; SignupSettingAvatarWebPage {} }
    Component { id: emailVerification; EmailVerificationWebPage {} }
    Component { id: forgotPassword; ForgotPasswordWebPage {} }
    Component { id: resetPassword; ResetPasswordWebPage {} }

    SignInPanelHost {}
}
