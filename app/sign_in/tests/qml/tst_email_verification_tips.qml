import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Shell
import Korvella.SignIn
import Korvella.SignInTest
import Korvella.WebPc.Components

Item {
    id: window
    width: 1280
    height: 800

    MyApp {
        id: app
        anchors.fill: parent
        shell: TestShell
    }
    // The home window's tips strip, over the panes as the home window places it (this shell's home is a
    // placeholder).
    TopTipsWindow { id: tips; x: 72; width: window.width - 72 }

    KorvellaTestCase {
        name: "EmailVerificationTips"
        when: windowShown

        function find(name) {
            const onPage = findChild(app, name)
            return onPage !== null ? onPage : findChild(tips, name)
        }
        function shoot(item, name) {
            let done = false
            item.grabToImage(function(result) { done = result.saveToFile(SignInTest.screenshot(name)) })
            tryVerify(function() { return done }, 10000)
        }
        function sends() { return SignInTest.requests("/v1/register/email/send").length }
        // Signed in (through the QR code: the quickest way in) and at home.
        function signInAtHome() {
            TestShell.routerHost.go("/login")
            tryVerify(function() { const p = find("qrCodeLoginWidget"); return p !== null && p.state === 1 }, 10000)
            const code = SignInTest.qrLastCode()
            tryVerify(function() { return SignInTest.qrStreamOpen(code) }, 10000)
            verify(SignInTest.qrConfirm(code, "ann"))
            tryVerify(function() { return SignInTest.location() === "/friend" }, 10000)
        }

        function init() {
            SignInTest.reset()
            TestShell.routerHost.go("/mobile-login")
            tryVerify(function() { return find("loginRegisterSwitchPage") === null }, 10000)
        }

        function test_theStripResendsAndHandsOnPressesOutsideIt() {
            signInAtHome()
            compare(find("emailVerificationTips"), null)
            SignInTest.showVerificationStrip()
            tryVerify(function() { return find("emailVerificationTips") !== null }, 10000)
            const strip = find("emailVerificationTips")
            compare(TopTipsWidgetNotifier.tip, TopTipsWidgetNotifier.EmailVerification)
            compare(strip.width, tips.width)
            compare(strip.height, 38)
            verify(findChild(strip, "resendEmail").visible)
            // Nothing of the reminder outside the tips strip.
            compare(findChild(UiHost.layer, "emailVerificationTips"), null)
            shoot(app.Window.contentItem, "email_verification_strip")

            // Each press sends again; presses on the strip stay on it.
            mouseClick(findChild(strip, "resendEmail"))
            tryVerify(function() { return sends() === 1 }, 10000)
            mouseClick(findChild(strip, "resendEmail"))
            tryVerify(function() { return sends() === 2 }, 10000)
            mouseClick(strip, 20, 19)
            compare(SignInTest.outsidePresses(), 0)
            mouseClick(app, 640, 500)
            compare(SignInTest.outsidePresses(), 1)
        }

        function test_verificationByTheServiceRemovesTheStrip() {
            signInAtHome()
            SignInTest.showVerificationStrip()
            tryVerify(function() { return find("emailVerificationTips") !== null }, 10000)
            SignInTest.emailVerifiedByService()
            tryVerify(function() { return find("emailVerificationTips") === null }, 10000)
            compare(TopTipsWidgetNotifier.tip, TopTipsWidgetNotifier.None)
            mouseClick(app, 640, 500)
            compare(SignInTest.outsidePresses(), 0)
        }
    }
}
