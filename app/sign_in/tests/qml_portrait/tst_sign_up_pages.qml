import QtQuick
import QtTest
import Korvella.Testing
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

    KorvellaTestCase {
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
            tryVerify(function() { return done }, 10000)
        }
        // The whole window with its popups, which lie outside the app item.
        function shootWindow(name) {
            wait(350)
            let done = false
            app.Window.contentItem.grabToImage(function(result) { done = result.saveToFile(SignInTest.screenshot(name)) })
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
            tryVerify(function() { return shown(name) }, 10000, name)
            mouseClick(find(name))
        }
        function waitFor(name) { tryVerify(function() { return find(name) !== null }, 10000, name) }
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
            tryVerify(function() { return shown("nicknameHint") }, 10000)
            shoot("sign_up_nickname_step")
            click("nicknameNext")
            waitFor("accountPasswordPage")
            const name = field("usernameField").text
            verify(/^Alice[0-9]{4}$/.test(name), name)
            tryVerify(function() { return shown("usernameAvailable") }, 10000)
            typeInto("newPasswordField", "Str0ng@pass")
            tryVerify(function() { return find("accountPasswordPage").model.canCreate }, 10000)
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
            tryVerify(atHome, 10000)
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
            tryVerify(function() { return SignInTest.requests("/v1/auth/verifications").length === 1 }, 10000)
            compare(SignInTest.requests("/v1/auth/verifications")[0].body,
                    {"content": "13900139000", "b_type": "register", "s_type": "phone", "area_code": 86})
            tryCompare(find("registerSendCode"), "label", "60s", 10000)
            verify(find("registerSentTo").text.indexOf("+86 13900139000") >= 0)
            shoot("sign_up_code_step")

            typeInto("registerCodeField", "000000")
            click("registerVerify")
            tryVerify(function() { return SignInTest.requests("/v1/auth/verifications/000000").length === 1 }, 10000)
            tryVerify(function() { return !find("registerVerify").busy }, 10000)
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
            tryVerify(function() { return find("signUpPage").model.errorText.length > 0 }, 10000)
            compare(SignInTest.requests("/v1/auth/users/check").length, 0)
            field("signUpEmailField").text = "ann@example.org"
            click("signUpNext")
            tryVerify(function() { return SignInTest.requests("/v1/auth/users/check").length === 1 }, 10000)
            tryVerify(function() { return !find("signUpNext").busy }, 10000)
            verify(find("inputNicknamePage") === null)
            verify(find("signUpPage") !== null)
        }

        function test_phoneResetByCodeThenSignInWithTheNewPassword() {
            click("rootLogin")
            waitFor("loginPage")
            typeInto("phoneField", "13800138000")
            click("forgetPassword")
            waitFor("forgotPasswordFullPage")
            tryVerify(function() { return SignInTest.requests("/v1/auth/verifications").length === 1 }, 10000)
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
            tryVerify(function() { return find("passwordField").visible }, 10000)
            typeInto("phoneField", "13800138000")
            typeInto("passwordField", "n3w-secret")
            click("submitButton")
            tryVerify(atHome, 10000)
            verify(!SignInTest.logsContain("n3w-secret"))
        }

        function test_anEmailResetSendsItsCodeByEmailWithoutAnAreaCode() {
            // An area code that is no number counts as absent.
            TestShell.routerHost.push("/forgot-password-page?email=ann%40example.org&area-code=x")
            waitFor("forgotPasswordFullPage")
            tryVerify(function() { return SignInTest.requests("/v1/auth/verifications").length === 1 }, 10000)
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
            tryVerify(atHome, 10000)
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
            tryVerify(function() { return SignInTest.requests("/v1/register/email/send").length === 2 }, 10000)
            tryVerify(function() { return !find("resendEmail").busy }, 10000)
            click("resendEmail")  // no countdown: again as soon as the answer is in
            tryVerify(function() { return SignInTest.requests("/v1/register/email/send").length === 3 }, 10000)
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
            tryVerify(function() { return SignInTest.requests("/v1/register/email/send").length === 1 }, 10000)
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
            tryVerify(function() { return find("loginPage") === null }, 10000)
            click("directlyCreate")
            waitFor("thirdPartyRegisterPage")
            typeInto("thirdPartyUsername", "t")
            verify(shown("thirdPartyAvailable"))  // at once, beside the length error
            verify(find("thirdPartyNext").pressHandler === null)
            typeInto("thirdPartyUsername", "aken_name")
            tryVerify(function() { return find("thirdPartyUsername").errorText === "already bound" }, 10000)
            verify(!shown("thirdPartyAvailable"))
            verify(find("thirdPartyNext").pressHandler === null)
            field("thirdPartyUsername").text = "xavier_x"
            tryVerify(function() { return shown("thirdPartyAvailable") && find("thirdPartyNext").pressHandler !== null }, 10000)
            shoot("third_party_register_page")
            click("thirdPartyNext")
            tryVerify(atHome, 10000)
            const created = SignInTest.requests("/v1/auth/third/register")
            compare(created.length, 1)
            compare(created[0].body.username, "xavier_x")
            compare(created[0].body.nickname, "Xavier")
            compare(created[0].body.provider, "x")
            compare(created[0].body.uid, "x-77")
            verify(SignInTest.signedIn())
        }
        function test_birthdayStepPicksWithinTheAgeLimitAndCreatesTheAccount() {
            SignInTest.holdClock(new Date(2026, 11, 18, 10, 0))
            SignInTest.setAgeLimit("18")
            click("rootRegister")
            waitFor("signUpPage")
            click("switchSignUpStyle")
            typeInto("signUpEmailField", "bea@example.org")
            click("signUpNext")
            waitFor("inputNicknamePage")
            typeInto("nicknameField", "Bea")
            click("nicknameNext")
            waitFor("accountPasswordPage")
            TestShell.routerHost.push("/input-birthday-page")  // reached by its path only
            waitFor("inputBirthdayPage")
            const page = find("inputBirthdayPage")
            tryCompare(page.model, "ageLimit", 18, 10000)
            const asked = SignInTest.requests("/v1/key/setting")
            compare(asked.length, 1)
            compare(asked[0].query, {"module": "global", "key": "register_age_limit"})
            compare(find("birthDateText").text, "Select your birth date")
            click("birthdayCreate")
            tryVerify(function() { return Toast.current !== null && Toast.current.text === "Select your birth date" }, 10000)
            compare(SignInTest.requests("/v1/auth/register").length, 0)

            click("birthDateLine")
            tryVerify(function() { return find("inputBirthdayPage").picker !== null && find("inputBirthdayPage").picker.opened }, 10000)
            // 18 x 365 days before 18 December 2026 is 22 December 2008 (four leap days in between).
            const m = page.model
            compare(m.latestDate.getFullYear(), 2008)
            compare(m.latestDate.getMonth(), 11)
            compare(m.latestDate.getDate(), 22)
            compare(m.first(0), 1970)
            compare(m.count(0), 2008 - 1970 + 1)
            compare(m.selected(0), 2008)  // today, brought within the range
            compare(m.count(2), 22)
            const wheels = find("inputBirthdayPage").picker.contentItem
            const dayWheel = findChild(wheels, "birthWheel2")
            dayWheel.selected(dayWheel.itemCount - 1)
            compare(m.selected(2), 22)
            m.select(2, 31)  // past the latest date: kept at it
            compare(m.selected(2), 22)
            shootWindow("sign_up_birthday_picker")
            findChild(wheels, "birthWheel0").selected(2000 - 1970)
            compare(m.selected(0), 2000)
            compare(m.count(1), 12)  // a year before the last has every month
            findChild(wheels, "birthWheel1").selected(1)
            compare(m.count(2), 29)
            findChild(wheels, "birthWheel2").selected(28)
            compare(m.selected(2), 29)
            mouseClick(findChild(find("inputBirthdayPage").picker.contentItem, "birthPickerOk"))
            tryVerify(function() { return !find("inputBirthdayPage").picker.visible }, 10000)
            verify(find("birthDateText").text.indexOf("2000") >= 0, find("birthDateText").text)
            verify(find("birthDateText").text !== "Select your birth date")
            shoot("sign_up_birthday_step")

            click("birthdayCreate")
            waitFor("signupResultPage")
            const created = SignInTest.requests("/v1/auth/register")
            compare(created.length, 1)
            compare(created[0].body.birthday, new Date(2000, 1, 29, 10, 0).getTime() / 1000)
            compare(created[0].body.email, "bea@example.org")
            compare(created[0].body.nickname, "Bea")
            verify(SignInTest.signedIn())
        }

        function test_birthdayLimitStaysThirteenWhenTheSettingIsRefused() {
            SignInTest.holdClock(new Date(2026, 11, 18, 10, 0))
            SignInTest.setAgeLimit("")
            TestShell.routerHost.push("/input-birthday-page")
            waitFor("inputBirthdayPage")
            const m = find("inputBirthdayPage").model
            tryVerify(function() { return SignInTest.requests("/v1/key/setting").length === 1 }, 10000)
            wait(50)
            compare(m.ageLimit, 13)
            click("birthDateLine")
            tryVerify(function() { return find("inputBirthdayPage").picker.opened }, 10000)
            compare(m.latestDate.getFullYear(), 2013)
            compare(m.latestDate.getMonth(), 11)
            compare(m.latestDate.getDate(), 21)
            mouseClick(findChild(find("inputBirthdayPage").picker.contentItem, "birthPickerCancel"))
            tryVerify(function() { return !find("inputBirthdayPage").picker.visible }, 10000)
            verify(!m.hasDate)  // Cancel leaves no date
        }

        function test_changeEmailChecksTheAddressThenThePassword() {
            signInAnn()
            TestShell.routerHost.push("/change-email-address-page")
            waitFor("changeEmailAddressPage")
            verify(find("currentEmailLine").text.indexOf("ann@example.org") >= 0)
            verify(find("confirmTheChange").pressHandler === null)
            typeInto("newEmailField", "taken@example.org")
            click("confirmTheChange")
            tryVerify(function() { return SignInTest.requests("/v1/auth/users/check").length === 1 }, 10000)
            compare(SignInTest.requests("/v1/auth/users/check")[0].body,
                    {"check_content": "taken@example.org", "check_type": "email"})
            tryVerify(function() { return Toast.current !== null && Toast.current.text === "already bound" }, 10000)
            verify(find("changeEmailVerifyPasswordPage") === null)
            field("newEmailField").text = "ann.new@example.org"
            shoot("change_email_address_page")
            click("confirmTheChange")
            waitFor("changeEmailVerifyPasswordPage")
            compare(SignInTest.location(), "/change-email-verify-password-page?new-email=ann.new%40example.org")

            typeInto("changeEmailPassword", "wrong-pw")
            click("changeEmailEnter")
            tryVerify(function() { return SignInTest.requests("/v1/verify/password").length === 1 }, 10000)
            compare(SignInTest.requests("/v1/verify/password")[0].body, {"password": "wrong-pw", "b_type": "modify_email"})
            tryVerify(function() { return Toast.current !== null && Toast.current.text === "password error" }, 10000)
            compare(SignInTest.requests("/v1/users").filter(r => r.method === "PATCH").length, 0)
            compare(SignInTest.signedInEmail(), "ann@example.org")
            verify(find("changeEmailVerifyPasswordPage") !== null)
            field("changeEmailPassword").text = "s3cret@1"
            shoot("change_email_password_page")
            click("changeEmailEnter")
            tryVerify(atHome, 10000, SignInTest.location())
            const patch = SignInTest.requests("/v1/users").filter(r => r.method === "PATCH")
            compare(patch.length, 1)
            compare(patch[0].body, {"email": "ann.new@example.org"})
            compare(SignInTest.signedInEmail(), "ann.new@example.org")
            compare(SignInTest.preference("LoginAccountCacheKey"), {"account": "ann.new@example.org", "password": true})
            verify(!SignInTest.logsContain("s3cret@1"))
            verify(!SignInTest.logsContain("wrong-pw"))
        }

        function test_theBlockingLayerTurnsATapIntoTheReminder() {
            signInAnn()
            SignInTest.markEmailUnchecked()
            SignInTest.askForEmailVerification()
            verify(SignInTest.reminderLayerShown())
            verify(!SignInTest.verificationStripShown())
            tryVerify(function() { return find("emailReminderLayer") !== null }, 10000)
            mouseClick(app, 640, 400)
            tryVerify(function() { return find("confirmationDialog") !== null }, 10000)
            verify(!SignInTest.reminderLayerShown())
            const title = findChild(find("confirmationDialog"), "generalDialogTitle")
            compare(title.title, "Tips")
            verify(title.subtitle.indexOf("You have not completed email verification.") === 0, title.subtitle)
            mouseClick(app, 20, 20)  // the barrier does not dismiss it
            wait(100)
            verify(find("confirmationDialog") !== null)
            shoot("email_reminder_dialog")
            click("dialogCancelButton")
            tryVerify(function() { return SignInTest.reminderLayerShown() }, 10000)  // cancelled: the layer is back
            tryVerify(function() { return find("confirmationDialog") === null }, 10000)

            mouseClick(app, 100, 700)
            tryVerify(function() { return find("confirmationDialog") !== null }, 10000)
            click("dialogOkButton")
            waitFor("verifyEmailAddressPage")
            verify(!SignInTest.reminderLayerShown())  // none while the page is open
            TestShell.routerHost.pop()
            tryVerify(function() { return SignInTest.reminderLayerShown() }, 10000)  // closed unverified

            mouseClick(app, 640, 400)
            tryVerify(function() { return find("confirmationDialog") !== null }, 10000)
            click("dialogOkButton")
            waitFor("verifyEmailAddressPage")
            SignInTest.emailVerifiedByService()
            TestShell.routerHost.pop()
            tryVerify(function() { return find("verifyEmailAddressPage") === null }, 10000)
            wait(100)
            verify(!SignInTest.reminderLayerShown())  // verified meanwhile: no layer
        }

        function test_onTheDesktopTheConfirmedReminderShowsTheStrip() {
            signInAnn()
            SignInTest.markEmailUnchecked()
            SignInTest.setMobileBrowser(false)
            SignInTest.showReminderLayer()
            mouseClick(app, 640, 400)
            tryVerify(function() { return find("confirmationDialog") !== null }, 10000)
            click("dialogOkButton")
            tryVerify(function() { return SignInTest.verificationStripShown() }, 10000)
            wait(100)
            verify(find("verifyEmailAddressPage") === null)
            verify(!SignInTest.reminderLayerShown())
        }
        function test_theChangedAddressPromptGivesWayToTheCodePage() {
            click("rootLogin")
            waitFor("loginPage")
            click("switchAccountKind")
            typeInto("emailField", "ivan@example.org")
            typeInto("passwordField", "pw-ivan")
            click("submitButton")
            tryVerify(function() { return find("dialogOkButton") !== null }, 10000)
            const depth = SignInTest.routeDepth()
            click("dialogOkButton")
            waitFor("ipChangePage")
            compare(SignInTest.routeDepth(), depth, "the prompt is not kept beneath the page")
        }

        function test_leavingTheAddressCheckUncheckedPutsUpTheLayer() {
            signInAnn()
            SignInTest.markIpUnchecked()
            SignInTest.openIpChangeVerification()
            waitFor("ipChangePage")
            verify(!SignInTest.reminderLayerShown())
            TestShell.routerHost.pop()
            tryVerify(function() { return SignInTest.reminderLayerShown() }, 10000)
        }
    }
}
