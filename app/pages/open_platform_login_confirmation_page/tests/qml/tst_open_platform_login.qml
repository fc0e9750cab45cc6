import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.OpenPlatformLogin
import Korvella.OpenPlatformLoginTest

Item {
    id: root
    width: 390
    height: 760

    Component {
        id: pageComponent
        Rectangle {
            property alias page: loginPage
            width: 390
            height: 760
            color: Theme.tokens.colors.background01
            OpenPlatformLoginConfirmationPage {
                id: loginPage
                anchors.fill: parent
                qrcodeId: "q7"
                siteName: "<b>Weather</b> Site"
            }
        }
    }

    KorvellaTestCase {
        id: testCase
        name: "OpenPlatformLogin"
        when: windowShown

        function save(item, name) {
            let saved = false
            let ok = false
            item.grabToImage(function(result) {
                ok = result.saveToFile(LoginTest.path(name))
                saved = true
            })
            tryVerify(() => saved, 10000)
            verify(ok, "saved " + name)
        }
        function open(scanOk, code) {
            LoginTest.clearLog()
            LoginTest.answer("AuthApi.getCodeInfo", scanOk, code, "refused")
            const holder = createTemporaryObject(pageComponent, root)
            tryCompare(holder.page.login, "view", scanOk ? "confirmation" : "error", 10000)
            return holder
        }
        function settledClick(item) {
            let last = item.mapToItem(root, 0, 0)
            tryVerify(function() {
                const now = item.mapToItem(root, 0, 0)
                const still = now.x === last.x && now.y === last.y
                last = now
                return still && item.visible && item.width > 0
            }, 10000)
            mouseClick(item)
        }

        function test_1_confirmDetailAndSuccess() {
            const holder = open(true, 0)
            const page = holder.page
            compare(findChild(page, "openPlatformLoginSite").text, "<b>Weather</b> Site")
            save(holder, "open_platform_login_confirmation.png")
            settledClick(findChild(page, "openPlatformLoginDetails"))
            tryCompare(page.login, "view", "detail", 10000)
            save(holder, "open_platform_login_detail.png")
            settledClick(findChild(page, "openPlatformLoginBack"))
            tryCompare(page.login, "view", "confirmation", 10000)
            compare(LoginTest.requests("GET", "/v1/auth/qrcode/q7/scan"), 1)

            LoginTest.answer("AuthApi.authLogin", true, 0, "")
            settledClick(findChild(page, "openPlatformLoginAgree"))
            tryCompare(page.login, "view", "success", 10000)
            compare(LoginTest.requests("POST", "/v1/auth/qrcode/q7/auth"), 1)
            compare(findChild(page, "openPlatformLoginSuccess").title, "Login Successful")
            save(holder, "open_platform_login_success.png")
            holder.Theme.mode = Theme.Dark
            save(holder, "open_platform_login_success_dark.png")
            const closed = signalSpy.createObject(testCase, { target: page, signalName: "closed" })
            settledClick(findChild(page, "openPlatformLoginSuccessOk"))
            tryCompare(closed, "count", 1, 10000)
        }

        function test_2_expiredAndDeviceGone() {
            let holder = open(false, 0)
            compare(holder.page.login.errorTitle, "Invalid Reminder")
            save(holder, "open_platform_login_expired.png")
            holder.destroy()

            holder = open(true, 0)
            LoginTest.answer("AuthApi.authLogin", false, 1002, "gone")
            settledClick(findChild(holder.page, "openPlatformLoginAgree"))
            tryCompare(holder.page.login, "view", "error", 10000)
            compare(holder.page.login.errorTitle, "Cannot find the device")
            save(holder, "open_platform_login_error.png")
        }

        function test_3_cancelSendsAndCloses() {
            const holder = open(true, 0)
            LoginTest.answer("AuthApi.cancelAuth", true, 0, "")
            const closed = signalSpy.createObject(testCase, { target: holder.page, signalName: "closed" })
            settledClick(findChild(holder.page, "openPlatformLoginCancel"))
            tryCompare(closed, "count", 1, 10000)
            tryVerify(() => LoginTest.requests("GET", "/v1/auth/qrcode/q7/cancel") === 1, 10000)
        }
    }
    Component { id: signalSpy; SignalSpy {} }
}
