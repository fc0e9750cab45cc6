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
        name: "LoginRegisterSwitch"
        when: windowShown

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
        // The page of `name` is shown once the switch's transition has settled.
        function shown(name) {
            tryVerify(function() {
                const p = find(name)
                return p !== null && p.visible && p.opacity === 1 && find("authSwitcher").busy === false
            }, 10000)
        }
        function atHome() { return SignInTest.location() === "/friend" }
        function toastSays(text) {
            tryVerify(function() { return Toast.current !== null && Toast.current.text === text }, 10000)
        }

        function init() {
            SignInTest.reset()
            TestShell.routerHost.go("/mobile-login")
            tryVerify(function() { return find("loginRegisterSwitchPage") === null }, 10000)
        }
        function openScreen() {
            TestShell.routerHost.go("/login")
            shown("loginWebPage")
        }

        function test_theStackDecidesTheStepAndLivesWithTheScreen() {
            openScreen()
            compare(AuthRoute.depth, 1)
            AuthRoute.pop()
            compare(AuthRoute.depth, 1)
            AuthRoute.push(AuthRoute.IpChange)
            shown("ipChangePage")
            verify(find("loginWebPage") === null)
            AuthRoute.pop()
            shown("loginWebPage")
            compare(AuthRoute.topMode, AuthRoute.Login)

            AuthRoute.push(AuthRoute.IpChange)
            TestShell.routerHost.go("/mobile-login")
            tryVerify(function() { return find("loginRegisterSwitchPage") === null }, 10000)
            TestShell.routerHost.go("/login")
            shown("loginWebPage")
            compare(AuthRoute.depth, 1)
        }

        function test_anAddressChangeAskedBeforeTheScreenIsShownOnIt() {
            SignInTest.askIpChangeWithoutScreen()
            TestShell.routerHost.go("/login")
            shown("ipChangePage")
            compare(AuthRoute.depth, 2)
            click("ipCancel")
            shown("loginWebPage")
        }

        function test_aTapOutsideThePopoverIsItsOwn() {
            const host = createTemporaryQmlObject('import QtQuick; import Korvella.SignIn; Item {'
                + ' anchors.fill: parent; property int outside: 0; property int below: 0;'
                + ' MouseArea { anchors.fill: parent; onClicked: parent.below++ }'
                + ' Rectangle { id: t; objectName: "popTrigger"; x: 400; y: 100; width: 40; height: 40 }'
                + ' PopWidget { trigger: t; shown: true; offset: Qt.point(-350, 20); outsideTap: () => outside++;'
                + '  popup: Component { Rectangle { objectName: "popBody"; implicitWidth: 300; implicitHeight: 120 } } } }',
                window)
            const card = find("popCard")
            verify(card !== null)
            const at = card.mapToItem(window, 0, 0)
            compare(at.x, 440 - 350)
            compare(at.y, 120)
            mouseClick(card, 10, 10)
            compare(host.outside, 0)
            mouseClick(window, 1200, 700)
            compare(host.outside, 1)
            compare(host.below, 0)
        }

        function test_theBackdropStripIsCentredAndCut() {
            openScreen()
            const strip = find("backgroundStrip")
            compare(strip.width, 1920)
            compare(strip.x, (1280 - 1920) / 2)
            compare(find("backgroundRight").x + find("backgroundRight").width, 1920)
            verify(find("loginRegisterSwitchPage").clip)
            // Only the shown columns are decoded: the window starts 320 into the left picture and ends 345 into
            // the right one (in 64-pixel steps).
            const left = find("backgroundLeft").children[0]
            const right = find("backgroundRight").children[0]
            tryCompare(left, "status", Image.Ready, 10000)
            tryCompare(right, "status", Image.Ready, 10000)
            compare([left.x, left.width, left.implicitWidth, left.implicitHeight], [320, 496, 496, 334])
            compare([right.x, right.width, right.implicitWidth, right.implicitHeight], [0, 384, 384, 334])
            shoot(find("loginRegisterSwitchPage"), "sign_in_backdrop")
        }

        function test_theBackdropDecodesOnlyTheColumnsTheWindowShows_data() {
            // A picture 816 wide at `at` in a strip placed at `stripX`, in a window `window` wide.
            return [
                {tag: "all shown", at: 0, stripX: 0, window: 1920, from: 0, width: 816},
                {tag: "cut on the left, on a step", at: 0, stripX: -320, window: 1280, from: 320, width: 496},
                {tag: "cut on the left, between steps", at: 0, stripX: -420, window: 1080, from: 384, width: 432},
                {tag: "cut on the right", at: 1255, stripX: -320, window: 1280, from: 0, width: 384},
                {tag: "cut on both sides", at: 0, stripX: -100, window: 200, from: 64, width: 256},
                {tag: "starts at the window's edge", at: 1255, stripX: -255, window: 1000, from: 0, width: 0},
                {tag: "beyond the window", at: 1255, stripX: -710, window: 500, from: 0, width: 0},
            ]
        }
        function test_theBackdropDecodesOnlyTheColumnsTheWindowShows(data) {
            openScreen()
            const got = find("loginRegisterSwitchPage").shownColumns(data.at, 816, data.stripX, data.window)
            compare([got.from, got.width], [data.from, data.width])
        }

        function test_eachFormKindSendsItsOwnBody_data() {
            return [
                {tag: "email + password", tab: "emailTab", account: ["emailField", "ann@example.org"],
                 secret: ["passwordField", "s3cret@1"], path: "/v1/auth/pwd/signin",
                 body: {"email": "ann@example.org", "password": "s3cret@1"}},
                {tag: "phone + password", tab: "phoneTab", account: ["phoneField", "13800138000"],
                 secret: ["passwordField", "s3cret@1"], path: "/v1/auth/pwd/signin",
                 body: {"phone": "13800138000", "area_code": 86, "password": "s3cret@1"}},
                {tag: "phone + code", tab: "phoneTab", code: true, account: ["phoneField", "13800138000"],
                 path: "/v1/auth/sms/signin"},
            ]
        }
        function test_eachFormKindSendsItsOwnBody(row) {
            openScreen()
            click(row.tab)
            typeInto(row.account[0], row.account[1])
            if (row.code) {
                click("switchCodeStyle")
                verify(!find("forgetPassword").visible)
                click("sendCode")
                tryVerify(function() { return SignInTest.code("login", row.account[1]).length > 0 }, 10000)
                row.secret = ["codeField", SignInTest.code("login", row.account[1])]
                row.body = {"phone": row.account[1], "area_code": 86, "code": row.secret[1]}
            }
            const submit = find("submitButton")
            verify(submit.pressHandler === null)
            typeInto(row.secret[0], "   ")
            verify(submit.pressHandler === null)  // white space is no secret
            field(row.secret[0]).text = row.secret[1]
            tryVerify(function() { return submit.pressHandler !== null }, 10000)
            // Enter in the card never sends the form.
            keyClick(Qt.Key_Return)
            wait(100)
            compare(SignInTest.requests(row.path).length, 0)
            click("submitButton")
            tryVerify(atHome, 10000)
            const sent = SignInTest.requests(row.path)
            compare(sent.length, 1)
            const body = sent[0].body
            for (const key of ["email", "phone", "area_code", "password", "code"])
                compare(body[key], row.body[key], key)
            verify(SignInTest.storedToken().length > 0)
            verify(!AuthRoute.exists)
        }

        function test_aRefusedSignInToastsAndKeepsTheText() {
            openScreen()
            typeInto("emailField", "ann@example.org")
            typeInto("passwordField", "wrongpw")
            click("submitButton")
            toastSays("Your username or password is incorrect")
            compare(SignInTest.requests("/v1/auth/pwd/signin").length, 1)
            compare(field("emailField").text, "ann@example.org")
            compare(field("passwordField").text, "wrongpw")
            compare(SignInTest.location(), "/login")

            // Switching tabs clears only the password; the hidden e-mail keeps its text.
            click("phoneTab")
            click("emailTab")
            compare(field("emailField").text, "ann@example.org")
            compare(field("passwordField").text, "")
        }

        // Tab goes from each field to the next one below it, so typing lands there.
        function test_tabMovesToTheNextField_data() {
            return [{tag: "sign-in", mode: AuthRoute.Login, page: "loginWebPage",
                     fields: ["emailField", "passwordField"]},
                    {tag: "registration", mode: AuthRoute.EmailRegister, page: "emailRegisterPage",
                     fields: ["registerEmailField", "nicknameField", "usernameField", "registerPasswordField"]}]
        }
        function test_tabMovesToTheNextField(row) {
            openScreen()
            if (row.mode !== AuthRoute.Login) {
                AuthRoute.push(row.mode)
                shown(row.page)
            }
            mouseClick(field(row.fields[0]))
            for (let i = 1; i < row.fields.length; ++i) {
                keyClick(Qt.Key_Tab)
                tryVerify(function() { return field(row.fields[i]).activeFocus }, 10000, row.fields[i])
                keyClick("a")
                compare(field(row.fields[i]).text, "a", row.fields[i])
            }
        }

        function test_registerFollowsTheSelectedTab_data() {
            return [{tag: "email", tab: "emailTab", mode: AuthRoute.EmailRegister},
                    {tag: "phone", tab: "phoneTab", mode: AuthRoute.PhoneRegister}]
        }
        function test_registerFollowsTheSelectedTab(row) {
            openScreen()
            click(row.tab)
            click("registerLink")
            tryCompare(AuthRoute, "topMode", row.mode, 10000)
            compare(AuthRoute.depth, 2)
        }

        function codeCells() { return find("codeInputText") }
        function typeCode(text) {
            mouseClick(find("resetCodeInput"))
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }

        function test_passwordResetByCodeBackToSignIn() {
            openScreen()
            typeInto("emailField", "ann@example.org")
            click("forgetPassword")
            tryCompare(find("panelTitle"), "text", "Password modification", 10000)
            click("panelOk")
            shown("forgotPasswordPage")
            // The code goes out without a tap.
            tryVerify(function() { return SignInTest.requests("/v1/auth/verifications").length === 1 }, 10000)
            const sent = SignInTest.requests("/v1/auth/verifications")[0].body
            compare(sent.content, "ann@example.org")
            compare(sent.b_type, "reset_pwd")
            verify(sent.area_code === undefined)

            const verifyButton = find("resetVerify")
            typeCode("12a345")
            tryCompare(codeCells(), "text", "12345", 10000)
            verify(verifyButton.pressHandler === null)
            // Pasted text keeps its digits, at most six.
            codeCells().text = "9x87-654 321"
            tryCompare(codeCells(), "text", "987654", 10000)
            tryVerify(function() { return verifyButton.pressHandler !== null }, 10000)
            keyClick("1")
            compare(codeCells().text, "987654")
            click("resetVerify")
            tryVerify(function() { return SignInTest.requests("/v1/auth/verifications/987654").length === 1 }, 10000)
            wait(100)
            verify(find("forgotPasswordPage") !== null)
            compare(codeCells().text, "987654")

            const code = SignInTest.code("reset_pwd", "ann@example.org")
            codeCells().text = code
            tryCompare(codeCells(), "reported", code, 10000)
            click("resetVerify")
            shown("resetPasswordPage")
            typeInto("newPasswordField", "abc12")
            tryCompare(find("newPasswordField"), "errorText", "The minimum password length is six", 10000)
            verify(find("modifyPassword").pressHandler === null)
            typeInto("newPasswordField", "3")
            tryVerify(function() { return find("modifyPassword").pressHandler !== null }, 10000)
            shoot(app, "login_register_switch_reset")
            click("modifyPassword")
            toastSays("Modified successfully")
            shown("loginWebPage")
            compare(AuthRoute.depth, 1)
            const reset = SignInTest.requests("/v1/auth/reset_password")
            compare(reset.length, 1)
            compare(reset[0].body, {"password": "abc123", "code": code, "email": "ann@example.org"})
        }

        function fillAccount(email, username) {
            if (email)
                typeInto("registerEmailField", email)
            typeInto("nicknameField", "Zed")
            typeInto("usernameField", username)
            typeInto("registerPasswordField", "abc123")
        }

        function test_registrationByEmailThroughTheAvatarToVerification() {
            openScreen()
            click("registerLink")
            shown("emailRegisterPage")
            verify(find("registerEmailField").visible)
            typeInto("usernameField", "zed")
            click("registerNext")
            tryCompare(find("usernameField"), "errorText", "The length of the username cannot be less than 5 characters", 10000)
            compare(SignInTest.requests("/v1/auth/register").length, 0)
            field("usernameField").text = ""
            fillAccount("zed@example.org", "zed_one")
            shoot(app, "login_register_switch_register")
            click("registerNext")
            shown("avatarStepPage")
            const created = SignInTest.requests("/v1/auth/register")
            compare(created.length, 1)
            compare(created[0].body.email, "zed@example.org")
            compare(created[0].body.username, "zed_one")
            // Nothing of the password waits in memory once the account exists.
            verify(SignInTest.signUpBody().password === undefined)
            click("defaultAvatar5")
            click("avatarNext")
            shown("emailVerificationPage")
            compare(AuthRoute.depth, 1)
            const avatar = SignInTest.requests("/v1/users").filter(r => r.method === "PATCH")
            compare(avatar.length, 1)
            verify(avatar[0].body.avatar.indexOf("avatar-6.png") > 0)
            tryVerify(function() { return SignInTest.requests("/v1/register/email/send").length === 1 }, 10000)
            verify(find("emailVerificationText").text.indexOf("zed@example.org") > 0)
            click("iGotIt")
            tryVerify(atHome, 10000)
        }

        function test_registrationByPhoneSkipsTheEmailAndGoesHome() {
            openScreen()
            click("phoneTab")
            click("registerLink")
            shown("phoneRegisterPage")
            typeInto("registerPhoneField", "13900139000")
            click("registerSendCode")
            tryVerify(function() { return SignInTest.code("register", "13900139000").length > 0 }, 10000)
            typeInto("registerCodeField", SignInTest.code("register", "13900139000"))
            click("phoneRegisterNext")
            shown("emailRegisterPage")
            verify(!find("registerEmailField").visible)
            fillAccount("", "zed_phone")
            click("registerNext")
            shown("avatarStepPage")
            const body = SignInTest.requests("/v1/auth/register")[0].body
            compare(body.phone, "13900139000")
            compare(body.area_code, 86)
            compare(body.iso_code, "CN")
            verify(body.email === undefined)
            compare(SignInTest.preference("LoginAccountCacheKey"), {"account": "13900139000", "password": true})
            click("avatarNext")
            tryVerify(atHome, 10000)
            const avatar = SignInTest.requests("/v1/users").filter(r => r.method === "PATCH")[0].body.avatar
            verify(/avatar-[1-4]\.png$/.test(avatar), avatar)
        }

        function test_screenshots_data() { return [{tag: "light", dark: false}, {tag: "dark", dark: true}] }
        function test_screenshots(row) {
            openScreen()
            const screen = find("loginRegisterSwitchPage")
            screen.Theme.mode = row.dark ? Theme.Dark : Theme.Light
            typeInto("emailField", "demo@korvella.local")
            wait(350)
            shoot(app, "login_register_switch_" + row.tag)
            screen.Theme.mode = Theme.Light
        }
    }
}
