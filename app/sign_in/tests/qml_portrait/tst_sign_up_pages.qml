import QtQuick
import QtTest
import Korvella.Design
import Korvella.Shell
import Korvella.SignIn
import Korvella.SignInTest

// The full-page sign-up wizard, password reset and e-mail verification of the portrait layout (a phone's
// browser), driven by typing and clicking against the in-process service.
Item {
    id: window
    width: 1280
    height: 800

    MyApp {
        id: app
        anchors.fill: parent
        shell: TestShell
    }

    TestCase {
        name: "SignUpPages"
        when: windowShown

        function find(name) {
            const onPage = findChild(app, name)
            return onPage !== null ? onPage : findChild(UiHost.layer, name)
        }
        function field(name) { return findChild(find(name), "input") }
        function shown(name) { const item = find(name); return item !== null && item.visible }
        function shoot(name) {
            wait(350)  // the page transition
            let done = false
            app.grabToImage(function(result) { done = result.saveToFile(SignInTest.screenshot(name)) })
            tryVerify(function() { return done }, 5000)
        }
        function typeInto(name, text) {
            const input = field(name)
            verify(input !== null, name)
            mouseClick(input)
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }
        function click(name) {
            tryVerify(function() { return shown(name) }, 5000, name)
            mouseClick(find(name))
        }
        function waitFor(name) { tryVerify(function() { return find(name) !== null }, 5000, name) }
        function atHome() { const l = SignInTest.location(); return l === "/" || l === "/friend" }

        function init() {
            SignInTest.reset()
            TestShell.routerHost.go("/login")
            waitFor("loginSignupRootPage")
        }

        function test_emailSignUpWalksTheWizardToASignedInHome() {
            shoot("sign_up_root_page")
            click("rootRegister")
            waitFor("signUpPage")
            typeInto("signUpPhoneField", "139")
            click("switchSignUpStyle")
            typeInto("signUpEmailField", "newcomer@example.org")
            shoot("sign_up_start_page")
            click("signUpNext")
            waitFor("inputNicknamePage")
            const check = SignInTest.requests("/v1/auth/users/check")
            compare(check.length, 1)
            compare(check[0].body, {"check_content": "newcomer@example.org", "check_type": "email"})
            compare(SignInTest.requests("/v1/auth/verifications").length, 0)  // no code step for e-mail

            verify(!shown("nicknameHint"))
            typeInto("nicknameField", "Alice")
            tryVerify(function() { return shown("nicknameHint") })
            shoot("sign_up_nickname_step")
            click("nicknameNext")
            waitFor("accountPasswordPage")
            const name = field("usernameField").text
            verify(/^Alice[0-9]{4}$/.test(name), name)
            tryVerify(function() { return shown("usernameAvailable") }, 5000)
            typeInto("newPasswordField", "Str0ng@pass")
            tryVerify(function() { return find("accountPasswordPage").model.canCreate }, 5000)
            click("createButton")

            waitFor("signupResultPage")
            const created = SignInTest.requests("/v1/auth/register")
            compare(created.length, 1)
            const body = created[0].body
            compare(body.email, "newcomer@example.org")
            compare(body.nickname, "Alice")
            compare(body.username, name)
            compare(body.password, "Str0ng@pass")
            verify(!("phone" in body) && !("area_code" in body) && !("iso_code" in body), JSON.stringify(body))
            verify(SignInTest.signedIn())
            verify(!find("backButton").visible)
            shoot("sign_up_result_page")
            click("resultNext")
            waitFor("signupSettingAvatarPage")
            click("defaultAvatar1")
            shoot("sign_up_avatar_step")
            click("avatarNext")
            tryVerify(atHome, 5000)
            const avatar = SignInTest.requests("/v1/users").filter(r => r.method === "PATCH")
            compare(avatar.length, 1)
            verify(/avatar-2\.png$/.test(avatar[0].body.avatar), avatar[0].body.avatar)
            compare(SignInTest.preference("LoginAccountCacheKey"), {"account": "newcomer@example.org", "password": true})
            verify(!SignInTest.logsContain("Str0ng@pass"))
        }

        function test_phoneSignUpSendsOneCodeAtOnceAndChecksIt() {
            click("rootRegister")
            waitFor("signUpPage")
            typeInto("signUpPhoneField", "13900139000")
            click("signUpNext")
            waitFor("registerVerifyPage")
            compare(SignInTest.requests("/v1/auth/users/check")[0].body,
                    {"check_content": "13900139000", "check_type": "phone", "area_code": 86})
            tryVerify(function() { return SignInTest.requests("/v1/auth/verifications").length === 1 }, 5000)
            compare(SignInTest.requests("/v1/auth/verifications")[0].body,
                    {"content": "13900139000", "b_type": "register", "s_type": "phone", "area_code": 86})
            tryCompare(find("registerSendCode"), "label", "60s", 5000)
            verify(find("registerSentTo").text.indexOf("+86 13900139000") >= 0)
            shoot("sign_up_code_step")

            typeInto("registerCodeField", "000000")
            click("registerVerify")
            tryVerify(function() { return SignInTest.requests("/v1/auth/verifications/000000").length === 1 }, 5000)
            tryVerify(function() { return !find("registerVerify").busy }, 5000)
            verify(find("inputNicknamePage") === null)  // a wrong code stays
            field("registerCodeField").text = SignInTest.code("register", "13900139000")
            click("registerVerify")
            waitFor("inputNicknamePage")
            click("nicknameSkip")
            waitFor("accountPasswordPage")
            const body = SignInTest.signUpBody()
            compare(body.phone, "13900139000")
            compare(body.area_code, 86)
            compare(body.iso_code, "CN")
            verify(!("nickname" in body) && !("email" in body), JSON.stringify(body))
            compare(SignInTest.preference("CountryCacheKey"), {"isoCode": "CN", "dialCode": "+86"})
        }

        function test_takenAccountStaysOnTheStartPage() {
            click("rootRegister")
            waitFor("signUpPage")
            click("switchSignUpStyle")
            typeInto("signUpEmailField", "not-an-address")
            click("signUpNext")
            tryVerify(function() { return find("signUpPage").model.errorText.length > 0 })
            compare(SignInTest.requests("/v1/auth/users/check").length, 0)
            field("signUpEmailField").text = "ann@example.org"
            click("signUpNext")
            tryVerify(function() { return SignInTest.requests("/v1/auth/users/check").length === 1 }, 5000)
            tryVerify(function() { return !find("signUpNext").busy }, 5000)
            verify(find("inputNicknamePage") === null)
            verify(find("signUpPage") !== null)
        }

        function test_phoneResetByCodeThenSignInWithTheNewPassword() {
            click("rootLogin")
            waitFor("loginPage")
            typeInto("phoneField", "13800138000")
            click("forgetPassword")
            waitFor("forgotPasswordFullPage")
            tryVerify(function() { return SignInTest.requests("/v1/auth/verifications").length === 1 }, 5000)
            compare(SignInTest.requests("/v1/auth/verifications")[0].body,
                    {"content": "13800138000", "b_type": "reset_pwd", "s_type": "phone", "area_code": 86})
            verify(find("forgotVerify").pressHandler === null)  // nothing typed yet
            typeInto("forgotCodeField", SignInTest.code("reset_pwd", "13800138000"))
            shoot("reset_code_page")
            click("forgotVerify")
            waitFor("resetPasswordFullPage")
            typeInto("resetNewPassword", "n3w-secret")
            shoot("reset_new_password_page")
            click("modifyPassword")
            waitFor("resetPasswordSuccessPage")
            const reset = SignInTest.requests("/v1/auth/reset_password")
            compare(reset.length, 1)
            compare(reset[0].body.phone, "13800138000")
            compare(reset[0].body.area_code, 86)
            compare(reset[0].body.password, "n3w-secret")
            verify(reset[0].body.code.length > 0)
            verify(!("email" in reset[0].body))
            verify(!find("backButton").visible)
            shoot("reset_success_page")
            click("returnToLogin")
            waitFor("loginPage")
            compare(SignInTest.location(), "/mobile-login")
            compare(SignInTest.routeDepth(), 1)  // nothing of the reset is left behind
            tryVerify(function() { return find("passwordField").visible })
            typeInto("phoneField", "13800138000")
            typeInto("passwordField", "n3w-secret")
            click("submitButton")
            tryVerify(atHome, 5000)
            verify(!SignInTest.logsContain("n3w-secret"))
        }

        function test_anEmailResetSendsItsCodeByEmailWithoutAnAreaCode() {
            // An area code that is no number counts as absent.
            TestShell.routerHost.push("/forgot-password-page?email=ann%40example.org&area-code=x")
            waitFor("forgotPasswordFullPage")
            tryVerify(function() { return SignInTest.requests("/v1/auth/verifications").length === 1 }, 5000)
            compare(SignInTest.requests("/v1/auth/verifications")[0].body,
                    {"content": "ann@example.org", "b_type": "reset_pwd", "s_type": "email"})
            verify(find("forgotSentTo").text.indexOf("ann@example.org") >= 0)
            field("forgotCodeField").text = SignInTest.code("reset_pwd", "ann@example.org")
            click("forgotVerify")
            waitFor("resetPasswordFullPage")
            typeInto("resetNewPassword", "abc")
            verify(find("modifyPassword").pressHandler === null)  // under six characters
            typeInto("resetNewPassword", "def")
            click("modifyPassword")
            waitFor("resetPasswordSuccessPage")
            const reset = SignInTest.requests("/v1/auth/reset_password")[0].body
            compare(reset.email, "ann@example.org")
            compare(reset.password, "abcdef")
            verify(!("phone" in reset) && !("area_code" in reset), JSON.stringify(reset))
        }

        function signInAnn() {
            click("rootLogin")
            waitFor("loginPage")
            click("switchAccountKind")
            typeInto("emailField", "ann@example.org")
            typeInto("passwordField", "s3cret@1")
            click("submitButton")
            tryVerify(atHome, 5000)
        }

        function test_verificationPagesSendTheEmailAndAReconnectGoesHome() {
            signInAnn()
            TestShell.routerHost.push("/verify-email-address-page")
            waitFor("verifyEmailAddressPage")
            shoot("verify_email_page")
            click("useEmailVerification")
            waitFor("verifyEmailAddressWaitPage")
            const first = SignInTest.requests("/v1/register/email/send")
            compare(first.length, 1)
            compare(first[0].body, {"send_to": "ann@example.org", "type": "register"})
            verify(!find("bindNewEmail").visible)
            click("resendEmail")
            tryVerify(function() { return SignInTest.requests("/v1/register/email/send").length === 2 }, 5000)
            tryVerify(function() { return !find("resendEmail").busy }, 5000)
            click("resendEmail")  // no countdown: again as soon as the answer is in
            tryVerify(function() { return SignInTest.requests("/v1/register/email/send").length === 3 }, 5000)
            shoot("verify_email_wait_page")
            SignInTest.fireSocketReady()
            tryVerify(function() { return SignInTest.requests("/v1/users").some(r => r.method === "GET") }, 10000)
            tryVerify(atHome, 10000, SignInTest.location())
        }

        function test_bindWaitPageSendsBindAndSignOutReturnsToTheRoot() {
            signInAnn()
            TestShell.routerHost.push("/verify-email-address-wait-page?is-bind-email=true")
            waitFor("verifyEmailAddressWaitPage")
            verify(shown("bindNewEmail"))
            compare(find("resendEmail").label, "Send Verification Email")
            click("resendEmail")
            tryVerify(function() { return SignInTest.requests("/v1/register/email/send").length === 1 }, 5000)
            compare(SignInTest.requests("/v1/register/email/send")[0].body.type, "bind")
            TestShell.routerHost.push("/verify-email-address-page")
            waitFor("verifyEmailAddressPage")
            click("verifySignOut")
            waitFor("loginSignupRootPage")
            compare(SignInTest.location(), "/login")
        }

        function test_anUnlinkedIdentityOffersLinkingOrANewAccount() {
            SignInTest.thirdPartySignIn("x", "x-77", "Xavier")
            waitFor("thirdPartyOptionPage")
            const signIn = SignInTest.requests("/v1/auth/third/signin")
            compare(signIn.length, 1)
            compare(signIn[0].body, {"provider": "x", "token": "x-token", "uid": "x-77", "nonce": "x-token"})
            shoot("third_party_option_page")
            click("bindExistingAccount")
            waitFor("loginPage")
            compare(find("submitButton").label, "Bind and login")
            TestShell.routerHost.pop()
            tryVerify(function() { return find("loginPage") === null }, 5000)
            click("directlyCreate")
            waitFor("thirdPartyRegisterPage")
            typeInto("thirdPartyUsername", "t")
            verify(shown("thirdPartyAvailable"))  // at once, beside the length error
            verify(find("thirdPartyNext").pressHandler === null)
            typeInto("thirdPartyUsername", "aken_name")
            tryVerify(function() { return find("thirdPartyUsername").errorText === "already bound" }, 5000)
            verify(!shown("thirdPartyAvailable"))
            verify(find("thirdPartyNext").pressHandler === null)
            field("thirdPartyUsername").text = "xavier_x"
            tryVerify(function() { return shown("thirdPartyAvailable") && find("thirdPartyNext").pressHandler !== null }, 5000)
            shoot("third_party_register_page")
            click("thirdPartyNext")
            tryVerify(atHome, 5000)
            const created = SignInTest.requests("/v1/auth/third/register")
            compare(created.length, 1)
            compare(created[0].body.username, "xavier_x")
            compare(created[0].body.nickname, "Xavier")
            compare(created[0].body.provider, "x")
            compare(created[0].body.uid, "x-77")
            verify(SignInTest.signedIn())
        }
    }
}
