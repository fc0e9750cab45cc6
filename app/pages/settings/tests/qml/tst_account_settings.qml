import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Shell
import Korvella.Settings
import Korvella.SettingsTest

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
        name: "AccountSettings"
        when: windowShown

        function find(name) {
            const onPage = findChild(app, name)
            if (onPage !== null) return onPage
            const onAccount = rows ? findChild(rows, name) : null
            return onAccount !== null ? onAccount : findChild(UiHost.layer, name)
        }
        // The desktop settings dialog shows only the account's identifiers; every sign-in way's row is the
        // account page of the other layouts, placed here over the window.
        property Item rows: null
        Component { id: accountRows; AccountSettingsPage { objectName: "accountDialog" } }
        function cleanup() {
            if (rows) rows.destroy()
            rows = null
        }
        function field(name) { return findChild(find(name), "input") }
        function shoot(item, name) {
            let done = false
            item.grabToImage(function(result) { done = result.saveToFile(SettingsTest.screenshot(name)) })
            tryVerify(function() { return done }, 10000)
        }
        function typeInto(name, text) {
            const input = field(name)
            verify(input !== null, name)
            // The account rows stay over the window after their page is left; the press must reach the field.
            if (rows) rows.visible = findChild(rows, name) !== null
            mouseClick(input)
            if (rows) rows.visible = false
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }
        // A row of the account page shows it again; what the row opens comes above it.
        function click(name) {
            if (rows) rows.visible = rows !== null && findChild(rows, name) !== null
            tryVerify(function() { const i = find(name); return i !== null && i.visible }, 10000, name)
            mouseClick(find(name))
            if (rows) rows.visible = false
        }
        function open(location, pageName) {
            TestShell.routerHost.go("/")
            if (location === "/settings/account") {
                rows = accountRows.createObject(app, { width: app.width, height: app.height, z: 1 })
                return
            }
            TestShell.routerHost.push(location)
            tryVerify(function() { return find(pageName) !== null }, 10000, pageName)
            wait(50)
        }
        function toastSays(text) {
            tryVerify(function() { return Toast.current !== null && Toast.current.text === text }, 10000, text)
        }
        function sent(path) { return SettingsTest.requests(path) }

        function init() {
            SettingsTest.reset()
            TestShell.routerHost.go("/login")
            verify(SettingsTest.signIn())
        }

        function test_accountDialogShowsTheMethods() {
            open("/settings/account", "accountDialog")
            tryCompare(findChild(find("emailRow"), "emailTrailing"), "text", "ann@example.org", 10000)
            verify(find("emailVerifiedIcon") !== null)
            compare(find("phoneRow").trailingText, "7400123456")
            // The address is drawn as the other rows' trailing texts are.
            const address = findChild(find("emailRow"), "emailTrailing")
            const phone = findChild(find("phoneRow"), "trailingText")
            compare(address.font.pixelSize, phone.font.pixelSize)
            compare(address.font.weight, phone.font.weight)
            compare(String(address.color), String(phone.color))
            compare(find("facebookRow").trailingText, "Bound")
            compare(find("googleRow").trailingText, "Unbound")
            waitForRendering(app)
            shoot(app, "account_dialog")
        }

        function test_unverifiedAddressWarnsAndOpensTheWaitPage() {
            SettingsTest.setRecord({ emailVerified: false })
            open("/settings/account", "accountDialog")
            verify(find("emailWarningIcon") !== null)
            click("emailRow")
            tryCompare(TestShell.routerHost, "currentLocation", "/verify-email-address-wait-page?is-bind-email=true", 10000)
        }

        function test_unbindingThePhoneWithACode() {
            open("/settings/account", "accountDialog")
            click("phoneRow")
            click("dialogOkButton")  // "Confirm" in the unbinding sheet
            tryVerify(function() { return find("editPhoneNumberVerifyPage") !== null }, 10000)
            tryVerify(function() { return SettingsTest.code("modify_phone", "7400123456") !== "" }, 10000)
            compare(find("phoneShown").text, "+447400123456")
            typeInto("phoneCodeField", SettingsTest.code("modify_phone", "7400123456"))
            click("phoneVerify")
            tryVerify(function() { return find("accountDialog") !== null && find("editPhoneNumberVerifyPage") === null }, 10000)
            const unbinds = sent("/v1/users/unbind")
            compare(unbinds.length, 1)
            compare(unbinds[0].method, "PATCH")
            compare(unbinds[0].body, { area_code: 44, content: "7400123456", type: "phone" })
            compare(SettingsTest.record().phone, "")
            compare(SettingsTest.record().area_code, 44)
            tryCompare(find("phoneRow"), "trailingText", "Unbound", 10000)
        }

        function test_theOnlyMethodCannotBeUnbound() {
            SettingsTest.setRecord({ phone: "", facebookId: "" })
            open("/settings/account", "accountDialog")
            click("emailRow")
            tryVerify(function() { return find("generalDialog") !== null }, 10000)
            const cancel = find("dialogCancelButton")
            verify(cancel === null || !cancel.visible)
            click("dialogOkButton")
            wait(100)
            compare(sent("/v1/users/unbind").length, 0)
        }

        function test_unbindingFacebook() {
            open("/settings/account", "accountDialog")
            click("facebookRow")
            click("dialogOkButton")
            tryCompare(find("facebookRow"), "trailingText", "Unbound", 10000)
            const unbinds = sent("/v1/users/unbind")
            compare(unbinds.length, 1)
            compare(unbinds[0].body, { content: "fb-ann", type: "facebook" })
            toastSays("Unbind successful")
        }

        // The provider's sign-in panel: the sheet's "Open" first, then the id and name typed there.
        function signInOutside(row, id, name, shot) {
            click(row)
            click("dialogOkButton")
            tryVerify(function() { return find("outsideSignInDialog") !== null }, 10000)
            // The panel's width is its own 420 in a window this wide, not what a loop through its card left.
            compare(find("outsideSignInDialog").width, 420)
            typeInto("outsideIdField", id)
            if (name) typeInto("outsideNameField", name)
            if (shot) {
                waitForRendering(app)
                shoot(app, shot)
            }
            click("outsideSignInButton")
        }

        function test_bindingAnAppleAccountHeldByAnotherUser() {
            failOnWarning(/Binding loop detected/)
            open("/settings/account", "accountDialog")
            signInOutside("appleRow", "apple-tess", "Tess Apple")
            tryVerify(function() { return find("accountAlreadyBindDialog") !== null }, 10000)
            compare(find("accountAlreadyBindDialog").width, 420)
            compare(sent("/v1/auth/users/check")[0].body, { check_content: "apple-tess", check_type: "apple" })
            compare(find("boundTitle").text, "Binding failed")
            compare(find("boundContent").text,
                    "Your apple account  [Tess Apple]  has been bound to the following account")
            tryCompare(find("boundUserUsername"), "text", "taken_name", 10000)
            tryCompare(find("boundUserName"), "shownName", "Tess", 10000)
            waitForRendering(app)
            shoot(app, "account_bind_refused")
            click("boundGotIt")
            tryVerify(function() { return find("accountAlreadyBindDialog") === null }, 10000)
            // Nothing bound, nothing recorded.
            compare(sent("/v1/users").filter(function(r) { return r.method === "PATCH" }).length, 0)
            compare(find("appleRow").trailingText, "Unbound")
            compare(SettingsTest.record().apple_id || "", "")
        }

        function test_bindingAFreeAppleAccount() {
            open("/settings/account", "accountDialog")
            signInOutside("appleRow", "apple-ann", "", "account_outside_sign_in")
            toastSays("Binding successful")
            const patches = sent("/v1/users").filter(function(r) { return r.method === "PATCH" })
            compare(patches.length, 1)
            compare(patches[0].body, { apple_id: "apple-ann" })
            tryCompare(find("appleRow"), "trailingText", "Bound", 10000)
            compare(find("accountAlreadyBindDialog"), null)
        }

        function test_bindingEndsWithoutASignIn() {
            open("/settings/account", "accountDialog")
            // The sheet cancelled: no panel.
            click("appleRow")
            click("dialogCancelButton")
            wait(100)
            compare(find("outsideSignInDialog"), null)
            // The panel dismissed: no check.
            click("appleRow")
            click("dialogOkButton")
            tryVerify(function() { return find("outsideSignInDialog") !== null }, 10000)
            TestShell.routerHost.pop()
            tryVerify(function() { return find("outsideSignInDialog") === null }, 10000)
            // Google has no sign-in on this computer.
            click("googleRow")
            click("dialogOkButton")
            wait(200)
            compare(find("outsideSignInDialog"), null)
            compare(sent("/v1/auth/users/check").length, 0)
            compare(sent("/v1/users").filter(function(r) { return r.method === "PATCH" }).length, 0)
        }

        function test_passwordRulesAndChange() {
            open("/settings/password", "editPasswordPage")
            typeInto("oldPasswordField", "wrong-old")
            typeInto("newPasswordField", "abcde")
            tryVerify(function() { return findChild(find("newPasswordField"), "fieldError").text
                                   === "The minimum password length cannot be less than 6 characters" }, 10000)
            compare(find("changePasswordButton").pressHandler, null)
            typeInto("newPasswordField", "f1")
            click("changePasswordButton")
            toastSays("wrong password")
            compare(field("oldPasswordField").text, "wrong-old")
            compare(field("newPasswordField").text, "abcdef1")

            field("oldPasswordField").text = "s3cret@1"
            click("changePasswordButton")
            tryVerify(function() { return find("editPasswordPage") === null }, 10000)
            tryVerify(function() { return find("generalDialog") !== null }, 10000)
            waitForRendering(app)
            shoot(app, "password_reminder")
            mouseClick(app, 20, 20)  // outside the card
            wait(100)
            verify(find("generalDialog") !== null)
            click("dialogOkButton")  // "I Got It"
            tryVerify(function() { return find("generalDialog") === null }, 10000)
        }

        function test_usernameChange() {
            open("/settings/account", "accountDialog")
            open("/settings/username", "editUsernamePage")
            typeInto("usernameField", "taken_name")
            click("usernameNext")
            toastSays("already bound")
            compare(sent("/v1/auth/users/check")[0].body, { check_content: "taken_name", check_type: "username" })
            field("usernameField").text = "ann_new"
            click("usernameNext")
            tryVerify(function() { return find("editUsernameConfirmPage") !== null }, 10000)
            typeInto("usernamePasswordField", "nope")
            click("usernameComplete")
            toastSays("password error")
            verify(find("editUsernameConfirmPage") !== null)
            field("usernamePasswordField").text = "s3cret@1"
            click("usernameComplete")
            toastSays("Modified successfully")
            tryVerify(function() { return find("editUsernamePage") === null && find("editUsernameConfirmPage") === null }, 10000)
            compare(sent("/v1/users")[0].body, { username: "ann_new" })
        }

        function test_bindingAPhoneSendsItsHash() {
            SettingsTest.setRecord({ phone: "" })
            open("/settings/phone", "editPhoneNumberPage")
            typeInto("newPhoneField", "2079460958")
            click("phoneNext")
            toastSays("already bound")  // the taken number
            field("newPhoneField").text = ""
            typeInto("newPhoneField", "2079460959")
            click("phoneNext")
            tryVerify(function() { return find("editPhoneNumberVerifyPage") !== null }, 10000)
            tryVerify(function() { return SettingsTest.code("modify_phone", "2079460959") !== "" }, 10000)
            typeInto("phoneCodeField", SettingsTest.code("modify_phone", "2079460959"))
            click("phoneVerify")
            tryVerify(function() { return find("editPhoneNumberPage") === null }, 10000)
            const patches = sent("/v1/users")
            compare(patches.length, 1)
            compare(patches[0].body.phone, "2079460959")
            compare(patches[0].body.area_code, 44)
            compare(patches[0].body.phone_hash.length, 32)
            compare(SettingsTest.record().phone, "2079460959")
        }

        function test_emailChange() {
            open("/settings/email/verify?type=bind", "editEmailVerifyPage")
            tryVerify(function() { return SettingsTest.code("modify_email", "ann@example.org") !== "" }, 10000)
            const codes = sent("/v1/auth/verifications")
            typeInto("emailCodeField", SettingsTest.code("modify_email", "ann@example.org"))
            click("emailVerify")
            tryVerify(function() { return find("editEmailConfirmPage") !== null }, 10000)
            typeInto("newEmailField", "taken@example.org")
            click("emailConfirm")
            toastSays("already bound")
            verify(find("editEmailConfirmPage") !== null)
            field("newEmailField").text = "new@example.org"
            click("emailConfirm")
            tryVerify(function() { return find("editEmailConfirmPage") === null }, 10000)
            const patches = sent("/v1/users")
            compare(patches.length, 1)
            compare(patches[0].body, { email: "new@example.org" })
            compare(SettingsTest.record().email, "new@example.org")
            compare(SettingsTest.record().email_verified, false)
        }

        function test_aFirstAddressSendsABindMail() {
            SettingsTest.setRecord({ email: "", emailVerified: false })
            open("/settings/email/confirm", "editEmailConfirmPage")
            typeInto("newEmailField", "first@example.org")
            click("emailConfirm")
            tryVerify(function() { return sent("/v1/register/email/send").length === 1 }, 10000)
            compare(sent("/v1/register/email/send")[0].body, { send_to: "first@example.org", type: "bind" })
            tryVerify(function() { return find("generalDialog") !== null }, 10000)
        }

        function test_theConfirmPageOverAVerifiedAddressSendsNothing() {
            open("/settings/email/confirm", "editEmailConfirmPage")
            tryVerify(function() { return find("editEmailVerifyPage") !== null }, 10000)
            compare(sent("/v1/users").filter(function(r) { return r.method === "PATCH" }).length, 0)
        }

        function test_unbindingTheEmailClearsItEvenWhenTheNextDialogIsDismissed() {
            open("/settings/account", "accountDialog")
            click("emailRow")
            click("dialogOkButton")  // "Confirm"
            click("sendVerificationEmail")
            tryVerify(function() { return SettingsTest.code("modify_email", "ann@example.org") !== "" }, 10000)
            typeInto("emailCodeField", SettingsTest.code("modify_email", "ann@example.org"))
            click("emailVerify")
            tryVerify(function() { return sent("/v1/users/unbind").length === 1 }, 10000)
            compare(sent("/v1/users/unbind")[0].body, { content: "ann@example.org", type: "email" })
            click("dialogCancelButton")  // no new address now
            tryVerify(function() { return find("editEmailConfirmPage") === null && find("generalDialog") === null }, 10000)
            compare(SettingsTest.record().email, "")
            compare(SettingsTest.record().email_verified, false)
        }

        function test_afterUnbindingANewAddressIsBoundInTheDialog() {
            open("/settings/email/verify?type=unbind", "editEmailVerifyPage")
            tryVerify(function() { return SettingsTest.code("modify_email", "ann@example.org") !== "" }, 10000)
            typeInto("emailCodeField", SettingsTest.code("modify_email", "ann@example.org"))
            click("emailVerify")
            tryVerify(function() { return sent("/v1/users/unbind").length === 1 }, 10000)
            click("dialogOkButton")  // bind a new address
            tryVerify(function() { return find("newEmailDialog") !== null }, 10000)
            typeInto("newEmailField", "next@example.org")
            click("emailConfirm")
            tryVerify(function() { return sent("/v1/register/email/send").length === 1 }, 10000)
            compare(sent("/v1/users")[0].body, { email: "next@example.org" })
            tryVerify(function() { return find("newEmailDialog") === null }, 10000)
            compare(SettingsTest.record().email, "next@example.org")
        }

        function test_emailUnbindingNeedsACode() {
            open("/settings/email/verify?type=unbind", "editEmailVerifyPage")
            tryVerify(function() { return SettingsTest.code("modify_email", "ann@example.org") !== "" }, 10000)
            click("emailVerify")
            toastSays("Enter verification code")
            compare(SettingsTest.requests().filter(r => r.path.indexOf("/v1/auth/verifications/") === 0).length, 0)
            compare(sent("/v1/users/unbind").length, 0)
        }

        function test_devices() {
            open("/settings/device-manager", "deviceManagerPage")
            tryVerify(function() { return find("device_phone-1") !== null }, 10000)
            compare(findChild(find("currentDevice"), "deviceName").text, "this computer")
            compare(find("device_tablet-1"), null)  // removed devices stay hidden
            compare(findChild(find("device_laptop-1"), "deviceName").text, "Korvella windows")
            // The title sits level with the back button, in the bar's middle.
            const page = find("deviceManagerPage")
            const title = findChild(page, "appBarTitle")
            const back = findChild(page, "backButton")
            compare(title.text, "Equipment Management")
            const middle = (item) => item.mapToItem(page, 0, item.height / 2).y
            verify(Math.abs(middle(title) - middle(back)) <= 1, middle(title) + " vs " + middle(back))
            wait(300)  // the page's slide-in
            waitForRendering(app)
            shoot(app, "device_manager")

            mouseClick(findChild(find("device_phone-1"), "removeDevice"))
            typeInto("removalPasswordField", "nope")
            click("removalSubmit")
            tryCompare(findChild(find("removalPasswordField"), "fieldError"), "text", "password error", 10000)
            compare(sent("/v1/user/devices/phone-1").length, 0)

            field("removalPasswordField").text = "s3cret@1"
            click("removalSubmit")
            toastSays("Operation successful")
            tryVerify(function() { return find("device_phone-1") === null }, 10000)
            compare(sent("/v1/user/devices/phone-1")[0].method, "DELETE")
        }

        function test_aFailingPasswordCheckSendsNoRemoval() {
            open("/settings/device-manager", "deviceManagerPage")
            tryVerify(function() { return find("device_phone-1") !== null }, 10000)
            mouseClick(findChild(find("device_phone-1"), "removeDevice"))
            typeInto("removalPasswordField", "s3cret@1")
            for (const how of ["500", "drop"]) {
                SettingsTest.scriptPasswordCheck(how)
                click("removalSubmit")
                tryVerify(function() { return Toast.current !== null }, 10000, how)
                wait(100)
                compare(sent("/v1/user/devices/phone-1").length, 0, how)
                verify(find("pwdAuthentication") !== null, how)
                tryVerify(function() { return Toast.current === null }, 10000)
            }
        }

        function test_aMissingCurrentDeviceIsBuiltLocally() {
            SettingsTest.hideCallingDevice()
            open("/settings/device-manager", "deviceManagerPage")
            tryVerify(function() { return find("device_phone-1") !== null }, 10000)
            verify(findChild(find("currentDevice"), "deviceName").text.length > 0)
            compare(findChild(find("currentDevice"), "deviceLastLogin").text, "-  ")
        }

        function test_deletionWaitsForTheCommunityAndSignsOut() {
            SettingsTest.ownCommunity(true)
            SettingsTest.addApp()
            open("/settings/delete-account", "deleteAccountCard")
            // The conditions are answered one by one by the service.
            tryVerify(function() { return find("appsNotice").visible }, 10000)
            tryVerify(function() { return find("safeCondition").met }, 10000)
            verify(!find("communityCondition").met)
            compare(find("deleteAccountButton").pressHandler, null)
            waitForRendering(app)
            shoot(app, "delete_account_card")

            SettingsTest.ownCommunity(false)
            mouseClick(findChild(find("communityCondition"), "conditionAction"))  // "Pending Community"
            tryVerify(function() { return SettingsTest.location() === "/transfer-communities" }, 10000)
            TestShell.routerHost.pop()
            tryVerify(function() { return find("communityCondition").met }, 10000)

            click("deleteAccountButton")
            tryVerify(function() { return find("generalDialog") !== null }, 10000)
            click("dialogOkButton")  // "Yes"
            toastSays("Delete Account")
            tryCompare(TestShell.routerHost, "currentLocation", "/login", 10000)
            compare(sent("/v1/user/logoff")[0].method, "DELETE")
            verify(!SettingsTest.accountExists())
            compare(SettingsTest.storedRecord(), "")
            compare(Object.keys(SettingsTest.record()).length, 0)
        }
    }
}
