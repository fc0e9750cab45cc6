import QtQuick
import QtTest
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

    TestCase {
        name: "MyApp"
        when: windowShown

        function find(name) { return findChild(app, name) }

        function shoot(item, name) {
            var done = false
            item.grabToImage(function(result) { done = result.saveToFile(ShellTestControl.screenshot(name)) })
            tryVerify(function() { return done }, 3000)
        }

        function test_1_signedOutStartLandsOnTheSignInScreen() {
            TestShell.routerHost.go("/friend")
            tryCompare(TestShell.routerHost, "currentLocation", "/login")
            compare(ShellTestControl.currentRoute(), "/login")
            tryVerify(function() { return find("loginRegisterSwitchPage") !== null })
            verify(UiHost.installed)
            verify(PowerFormConfig.globalErrorBuilder !== null, "forms show errors with the application's line")
            verify(Loading.show("Loading"))
            verify(Loading.hide())
            shoot(app, "root_signed_out_login")
        }

        function test_2_signedOutDeepLinkAlsoGoesToSignIn() {
            TestShell.routerHost.go("/channels/1/2")
            tryCompare(TestShell.routerHost, "currentLocation", "/login")
        }

        function test_3_everyOpenPageOpensWhileSignedOut() {
            var open = ["/signup", "/forgot-password-page", "/reset-password-page?code=1", "/register-verify-page"]
            for (var i = 0; i < open.length; ++i) {
                TestShell.routerHost.go(open[i])
                tryCompare(TestShell.routerHost, "currentLocation", open[i])
            }
            // A route whose screen is not built shows the router's placeholder.
            TestShell.routerHost.go("/input-birthday-page")
            tryVerify(function() { return find("placeholderPage") !== null })
            shoot(app, "root_placeholder")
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
