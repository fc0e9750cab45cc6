import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Shell
import Korvella.SignIn
import Korvella.SignInTest

Item {
    id: window
    width: 1280
    height: 800

    MyApp {
        id: app
        anchors.fill: parent
        shell: TestShell
    }

    KorvellaTestCase {
        name: "SignIn"
        when: windowShown

        // Popups live in the window's layers, beside the pages.
        function find(name) {
            const onPage = findChild(app, name)
            return onPage !== null ? onPage : findChild(UiHost.layer, name)
        }
        function field(name) { return findChild(find(name), "input") }

        function shoot(item, name) {
            let done = false
            item.grabToImage(function(result) { done = result.saveToFile(SignInTest.screenshot(name)) })
            tryVerify(function() { return done }, 10000)
        }
        function typeInto(name, text) {
            const input = field(name)
            verify(input !== null, name)
            mouseClick(input)
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }
        function click(name) {
            const item = find(name)
            verify(item !== null && item.visible, name)
            mouseClick(item)
        }
        function openLoginPage() {
            TestShell.routerHost.go("/mobile-login")
            tryVerify(function() { return find("loginPage") !== null }, 10000)
            wait(50)
        }
        function atHome() { return SignInTest.location() === "/friend" }

        function init() {
            SignInTest.reset()
            TestShell.routerHost.go("/login")
        }

        function test_emailAndPasswordSignsInAndKeepsTheTokenSecret() {
            openLoginPage()
            click("switchAccountKind")
            typeInto("emailField", "ann@example.org")
            typeInto("passwordField", "s3 cret@1!")  // the space and "!" are dropped while typing
            tryCompare(field("passwordField"), "text", "s3cret@1", 10000)
            shoot(app, "sign_in_form_email")
            click("submitButton")
            tryVerify(atHome, 10000)
            const sent = SignInTest.requests("/v1/auth/pwd/signin")
            compare(sent.length, 1)
            compare(sent[0].body, {"email": "ann@example.org", "password": "s3cret@1"})
            compare(SignInTest.preference("LoginAccountCacheKey"), {"account": "ann@example.org", "password": true})
            compare(SignInTest.preference("CountryCacheKey"), {"isoCode": "CN", "dialCode": "+86"})
            const token = SignInTest.token()
            verify(token.length > 0)
            compare(SignInTest.storedToken(), token)
            verify(SignInTest.preferencesFile().indexOf(token) < 0)
            verify(!SignInTest.logsContain(token))
            verify(!SignInTest.logsContain("s3cret@1"))
        }

        function test_gbPhoneAndCodeThenTheNextOpeningRemembersBoth() {
            openLoginPage()
            click("countrySelector")
            const selector = find("countrySelectorButton")
            tryVerify(function() { return selector.dropDownPanel !== null && findChild(selector.dropDownPanel, "countrySearch") !== null }, 10000)
            const list = findChild(selector.dropDownPanel, "countryList")
            verify(list !== null)
            const search = findChild(findChild(selector.dropDownPanel, "countrySearch"), "input")
            search.text = "+44"
            verify(selector.dropDownPanel !== null)
            tryCompare(list, "count", 1, 10000)
            waitForRendering(list)
            tryVerify(function() { return list.itemAtIndex(0) !== null && list.itemAtIndex(0).label.indexOf("+44") === 0 }, 10000)
            mouseClick(list.itemAtIndex(0))
            tryCompare(find("countryLabel"), "text", "GB+44", 10000)
            typeInto("phoneField", "74001 23456x")
            tryCompare(field("phoneField"), "text", "7400123456", 10000)
            click("switchCodeStyle")
            verify(!find("forgetPassword").visible)
            click("sendCode")
            tryCompare(find("sendCode"), "label", "60s", 10000)
            const codes = SignInTest.requests("/v1/auth/verifications")
            compare(codes.length, 1)
            compare(codes[0].body, {"content": "7400123456", "b_type": "login", "s_type": "phone", "area_code": 44})
            const code = SignInTest.code("login", "7400123456")
            verify(code.length > 0)
            typeInto("codeField", code)
            click("submitButton")
            tryVerify(atHome, 10000)
            const sent = SignInTest.requests("/v1/auth/sms/signin")
            compare(sent.length, 1)
            compare(sent[0].body, {"phone": "7400123456", "area_code": 44, "code": code})

            SignInTest.forgetSignIn()
            openLoginPage()
            tryVerify(function() { return find("codeField").visible }, 10000)
            compare(field("phoneField").text, "7400123456")
            compare(find("countryLabel").text, "GB+44")
        }

        function test_refusedAndDroppedSignInsKeepTheFields() {
            openLoginPage()
            click("switchAccountKind")
            typeInto("emailField", "ann@example.org")
            typeInto("passwordField", "wrongpw")
            click("submitButton")
            tryCompare(find("errorBox"), "message", "Your username or password is incorrect", 10000)
            compare(SignInTest.requests("/v1/auth/pwd/signin").length, 1)

            SignInTest.scriptSignIn("drop")
            click("submitButton")
            tryVerify(function() {
                return Toast.current !== null && Toast.current.text === "Network exception, please try again later"
            }, 10000)
            compare(find("errorBox").visible, false)
            // The network layer itself may resend once over a fresh connection when a reused one closes
            // unanswered; the sign-in never sends again of its own.
            verify(SignInTest.requests("/v1/auth/pwd/signin").length >= 2)
            compare(field("emailField").text, "ann@example.org")
            compare(field("passwordField").text, "wrongpw")
            compare(SignInTest.location(), "/mobile-login")
        }

        function test_changedAddressAsksForTheCodeOnTheCard() {
            openLoginPage()
            click("switchAccountKind")
            typeInto("emailField", "ivan@example.org")
            typeInto("passwordField", "pw-ivan")
            click("submitButton")
            tryCompare(find("panelTitle"), "text", "Tips", 10000)
            verify(find("panelText").text.indexOf("+44 7400123457") >= 0)
            click("panelOk")
            tryCompare(AuthRoute, "topMode", AuthRoute.IpChange, 10000)
            tryVerify(function() { return find("ipChangeCard") !== null }, 10000)
            tryVerify(function() { return SignInTest.requests("/v1/auth/verifications").length === 1 }, 10000)
            compare(SignInTest.requests("/v1/auth/verifications")[0].body,
                    {"content": "7400123457", "b_type": "sms_check", "s_type": "phone", "area_code": 44})
            tryCompare(find("ipSendCode"), "label", "60s", 10000)
            shoot(app, "sign_in_ip_change_card")
            typeInto("ipCodeField", "000000")
            click("ipEnter")
            tryVerify(function() { return SignInTest.requests("/v1/auth/verifications/000000").length === 1 }, 10000)
            wait(100)
            compare(SignInTest.ipCheckStatus(), 0)
            verify(!atHome())
            field("ipCodeField").text = SignInTest.code("sms_check", "7400123457")
            click("ipEnter")
            tryVerify(atHome, 10000)
            compare(SignInTest.ipCheckStatus(), 1)
        }

        function test_bannedAccountsSeeTheNoticeAndNothingIsStored_data() {
            return [{tag: "until a date", email: "boris@example.org", password: "pw-boris"},
                    {tag: "for good", email: "bruno@example.org", password: "pw-bruno"}]
        }
        function test_bannedAccountsSeeTheNoticeAndNothingIsStored(row) {
            openLoginPage()
            click("switchAccountKind")
            typeInto("emailField", row.email)
            typeInto("passwordField", row.password)
            click("submitButton")
            tryCompare(TestShell.routerHost, "currentLocation", "/dialog/loggedout?reason=banned", 10000)
            verify(!SignInTest.signedIn())
            compare(SignInTest.preference("LoginAccountCacheKey"), undefined)
            compare(SignInTest.preference("loggedInUser"), undefined)
        }

        function test_aDoubleClickOnASlowAnswerSendsOneRequest() {
            SignInTest.scriptSignIn("slow")
            openLoginPage()
            click("switchAccountKind")
            typeInto("emailField", "ann@example.org")
            typeInto("passwordField", "s3cret@1")
            click("submitButton")
            click("submitButton")
            tryCompare(find("errorBox"), "message", "Your username or password is incorrect", 10000)
            wait(400)
            compare(SignInTest.requests("/v1/auth/pwd/signin").length, 1)
        }

        function test_accountStepChecksTheSuggestionAndRatesThePassword() {
            SignInTest.setNickname("Alice")
            TestShell.routerHost.go("/input-account-password-page")
            tryVerify(function() { return find("accountPasswordPage") !== null }, 10000)
            const name = field("usernameField").text
            verify(/^Alice[0-9]{4}$/.test(name), name)
            tryVerify(function() { return SignInTest.requests("/v1/auth/users/check").length === 1 }, 10000)
            compare(SignInTest.requests("/v1/auth/users/check")[0].body,
                    {"check_content": name, "check_type": "username"})
            tryVerify(function() { return find("usernameAvailable").visible }, 10000)
            verify(!find("strengthChip").visible)
            typeInto("newPasswordField", "abc")
            tryCompare(find("strengthLabel"), "text", "Low", 10000)
            typeInto("newPasswordField", "DEF12!xyz")
            tryCompare(find("strengthLabel"), "text", "Strong", 10000)
            tryVerify(function() { return find("accountPasswordPage").model.canCreate }, 10000)
            shoot(app, "sign_up_account_password_step")
        }
    }
}
