import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Shell
import Korvella.PowerForm
import Korvella.ShellTest

Item {
    id: window
    width: 1100
    height: 720

    MyApp {
        id: app
        anchors.fill: parent
        shell: TestShell
    }

    StartupFailedPage {
        id: failed
        anchors.fill: parent
        visible: false
        errorText: "The data layer could not start: <b>disk full</b>"
    }

    KorvellaTestCase {
        name: "MyApp"
        when: windowShown

        function find(name) { return findChild(app, name) }

        function shoot(item, name) {
            var done = false
            item.grabToImage(function(result) { done = result.saveToFile(ShellTestControl.screenshot(name)) })
            tryVerify(function() { return done }, 10000)
        }

        function test_1_signedOutStartLandsOnTheSignInScreen() {
            TestShell.routerHost.go("/friend")
            tryCompare(TestShell.routerHost, "currentLocation", "/login", 10000)
            compare(ShellTestControl.currentRoute(), "/login")
            tryVerify(function() { return find("loginRegisterSwitchPage") !== null }, 10000)
            verify(UiHost.installed)
            verify(PowerFormConfig.globalErrorBuilder !== null, "forms show errors with the application's line")
            verify(Loading.show("Loading"))
            verify(Loading.hide())
            shoot(app, "root_signed_out_login")
        }

        function test_2_signedOutDeepLinkAlsoGoesToSignIn() {
            TestShell.routerHost.go("/channels/1/2")
            tryCompare(TestShell.routerHost, "currentLocation", "/login", 10000)
        }

        function test_3_everyOpenPageOpensWhileSignedOut() {
            // Every path the sign-in redirect lets through, each with the keys it requires.
            var open = ["/login", "/signup", "/mobile-login", "/modal-sheet?show-drag-handle=true", "/dialog",
                        "/user-agreement-page", "/privacy-agreement-page", "/ip-change-verification-page",
                        "/forgot-password-page", "/reset-password-page?code=1", "/reset-password-success-page",
                        "/register-verify-page", "/input-nickname-page", "/input-account-password-page",
                        "/input-birthday-page", "/third-party-option-page", "/third-party-register-page",
                        "/twitter-login-page", "/dialog/loggedout?reason=banned",
                        "/feedback/type?feedback-source=profile-page",
                        "/feedback/form?feedback-reason-id=1&feedback-reason-text=Spam&feedback-source=account-banned"]
            compare(open.length, 21)
            for (var i = 0; i < open.length; ++i) {
                TestShell.routerHost.go("/login")
                TestShell.routerHost.go(open[i])
                tryCompare(TestShell.routerHost, "currentLocation", open[i], 10000)
            }
            // The in-app browser rows open the web page on what they name; this program sets no browser engine
            // up, so the page shows its failed state instead of starting one.
            TestShell.routerHost.go("/privacy-agreement-page")
            tryVerify(function() {
                var p = find("webPage")
                return p !== null && p.model.webUrl.indexOf("/docs/privacy") >= 0 && p.failed
            }, 10000)
            TestShell.routerHost.go("/twitter-login-page")
            tryVerify(function() { var p = find("webPage"); return p !== null && p.model.title === "X" }, 10000)
            shoot(app, "root_web_page_without_engine")
        }

        function test_4_startupFailureShowsTheErrorAsTextAndAQuitButton() {
            failed.visible = true
            var error = findChild(failed, "startupError")
            compare(error.text, "The data layer could not start: <b>disk full</b>")
            compare(error.textFormat, Text.PlainText)
            verify(findChild(failed, "quitButton") !== null)
            shoot(failed, "root_startup_failed")
            failed.visible = false
        }
    }
}
