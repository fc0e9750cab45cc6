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
        name: "QrCodeLogin"
        when: windowShown

        readonly property int loading: 0
        readonly property int waiting: 1
        readonly property int scan: 2
        readonly property int expired: 3

        function find(name) {
            const onPage = findChild(app, name)
            return onPage !== null ? onPage : findChild(UiHost.layer, name)
        }
        function panel() { return find("qrCodeLoginWidget") }
        function atHome() { return SignInTest.location() === "/friend" }
        function shoot(item, name) {
            let done = false
            item.grabToImage(function(result) { done = result.saveToFile(SignInTest.screenshot(name)) })
            tryVerify(function() { return done }, 10000)
            return SignInTest.screenshot(name)
        }
        function waitState(state) {
            tryVerify(function() { return panel() !== null && panel().state === state }, 10000,
                      "panel state " + state)
        }
        // The screen with its panel waiting on an open stream; the issued code.
        function openWaiting() {
            TestShell.routerHost.go("/login")
            waitState(waiting)
            const code = SignInTest.qrLastCode()
            tryVerify(function() { return SignInTest.qrStreamOpen(code) }, 10000)
            return code
        }
        function codeRequests() { return SignInTest.requests("/v1/auth/qrcode") }
        // The QR painted on screen reads back as exactly the issued text.
        function verifyShownCode(code, name) {
            const file = shoot(find("loginCard"), name)
            compare(SignInTest.decodeQr(file), SignInTest.qrContent(code))
        }

        function init() {
            SignInTest.reset()
            TestShell.routerHost.go("/mobile-login")
            tryVerify(function() { return find("loginRegisterSwitchPage") === null }, 10000)
            tryVerify(function() { return SignInTest.qrOpenStreams() === 0 }, 10000)
        }
        function cleanup() { SignInTest.holdAnswers(false) }

        function test_scanThenConfirmGoesHomeWithTheToken() {
            const code = openWaiting()
            const asked = codeRequests()
            compare(asked.length, 1)
            compare(asked[0].query.brand, "windows")
            compare(asked[0].query.os, "windows")
            verify(asked[0].query.device_id.length > 0)
            verify(asked[0].query.reset_code === undefined)
            const stream = SignInTest.requests("/v1/sse/" + code)
            compare(stream.length, 1)
            verify(stream[0].headers.indexOf("authorization") < 0)
            verify(stream[0].headers.indexOf("x-signature") < 0)
            verifyShownCode(code, "sign_in_qr_waiting")

            verify(SignInTest.qrScan(code, "Annabel Leeworthington-Smythe", ""))
            waitState(scan)
            compare(find("qrTitle").text, "Please check your phone!")
            verify(find("qrLine").text.indexOf("<b>Annabel Leeworthingt...</b>") >= 0, find("qrLine").text)
            verify(find("qrRescan").visible)
            wait(300)  // the tick's one run
            shoot(find("loginCard"), "sign_in_qr_scanned")

            verify(SignInTest.qrConfirm(code, "ann"))
            tryVerify(atHome, 10000)
            const token = SignInTest.token()
            verify(token.length > 0)
            compare(SignInTest.storedToken(), token)
            verify(!SignInTest.logsContain(token))
            verify(!SignInTest.logsContain(code))
            tryVerify(function() { return SignInTest.qrOpenStreams() === 0 }, 10000)
        }

        function test_aRefusedScanShowsAFreshCode() {
            const first = openWaiting()
            verify(SignInTest.qrRefuse(first))
            tryVerify(function() { return codeRequests().length === 2 }, 10000)
            compare(codeRequests()[1].query.reset_code, first)
            waitState(waiting)
            const second = SignInTest.qrLastCode()
            verify(second !== first)
            tryVerify(function() { return SignInTest.qrStreamOpen(second) && !SignInTest.qrStreamOpen(first) }, 10000)
            compare(find("qrImage").text, SignInTest.qrContent(second))
            verifyShownCode(second, "sign_in_qr_fresh")
        }

        function test_notMeAsksForACodeInPlaceOfTheScannedOne() {
            const first = openWaiting()
            SignInTest.qrScan(first, "Mallory", "")
            waitState(scan)
            mouseClick(find("qrRescan"))
            tryVerify(function() { return codeRequests().length === 2 }, 10000)
            compare(codeRequests()[1].query.reset_code, first)
            waitState(waiting)
            compare(find("qrTitle").text, "Scan the QR code to log in")
        }

        function test_failuresShowRefreshWhichIssuesANewCode_data() {
            return [
                {tag: "cut", how: "cut", streamStays: false},
                {tag: "malformed UTF-8", how: "utf8", streamStays: false},
                {tag: "oversized line", how: "oversized", streamStays: false},
                {tag: "unknown cmd", how: "cmd3", streamStays: true},
                {tag: "status 500", status: 500, streamStays: false},
                {tag: "expired by time", timeShift: -200, streamStays: true},
            ]
        }
        function test_failuresShowRefreshWhichIssuesANewCode(row) {
            SignInTest.qrNextCodes(row.timeShift || 0, row.status || 200)
            TestShell.routerHost.go("/login")
            tryVerify(function() { return codeRequests().length === 1 }, 10000)
            const code = SignInTest.qrLastCode()
            if (row.how) {
                tryVerify(function() { return SignInTest.qrStreamOpen(code) }, 10000)
                verify(SignInTest.qrBreak(code, row.how))
            }
            waitState(expired)
            if (row.streamStays) {
                tryVerify(function() { return SignInTest.qrStreamOpen(code) }, 10000)
                verify(panel().model.streamOpen)
            } else {
                tryVerify(function() { return !SignInTest.qrStreamOpen(code) }, 10000)
            }
            verify(find("qrExpired").visible)
            if (row.tag === "expired by time") shoot(find("loginCard"), "sign_in_qr_expired")

            SignInTest.qrNextCodes(0, 200)
            mouseClick(find("qrRefresh"))
            tryVerify(function() { return codeRequests().length === 2 }, 10000)
            verify(codeRequests()[1].query.reset_code === undefined)
            waitState(waiting)
            const fresh = SignInTest.qrLastCode()
            tryVerify(function() { return SignInTest.qrStreamOpen(fresh) }, 10000)
            tryVerify(function() { return SignInTest.qrOpenStreams() === 1 }, 10000)
        }

        function test_aConfirmationAfterExpiryStillSignsIn() {
            SignInTest.qrNextCodes(-200, 200)
            TestShell.routerHost.go("/login")
            waitState(expired)
            const code = SignInTest.qrLastCode()
            tryVerify(function() { return SignInTest.qrStreamOpen(code) }, 10000)
            verify(SignInTest.qrConfirm(code, "ann"))
            tryVerify(atHome, 10000)
        }

        function test_loadingCoversTheCode() {
            SignInTest.holdAnswers(true)
            TestShell.routerHost.go("/login")
            waitState(loading)
            verify(find("qrLoading").visible)
            shoot(find("loginCard"), "sign_in_qr_loading")
            SignInTest.holdAnswers(false)
            waitState(waiting)
        }

        function test_leavingTheScreenClosesTheStream() {
            const code = openWaiting()
            TestShell.routerHost.go("/mobile-login")
            tryVerify(function() { return find("loginRegisterSwitchPage") === null }, 10000)
            tryVerify(function() { return !SignInTest.qrStreamOpen(code) }, 10000)
            verify(SignInTest.qrScan(code, "late", "") === false)
        }

        function test_cardScreenshots_data() { return [{tag: "light", dark: false}, {tag: "dark", dark: true}] }
        function test_cardScreenshots(row) {
            const code = openWaiting()
            const screen = find("loginRegisterSwitchPage")
            screen.Theme.mode = row.dark ? Theme.Dark : Theme.Light
            wait(350)
            const file = shoot(app, "sign_in_card_qr_" + row.tag)
            screen.Theme.mode = Theme.Light
            compare(SignInTest.decodeQr(file), SignInTest.qrContent(code))
        }
    }
}
