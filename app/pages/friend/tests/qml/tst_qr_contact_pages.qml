import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Components
import Korvella.Friend
import Korvella.FriendTest

Item {
    id: root
    width: 420
    height: 760

    Component { id: myQrComponent; MyQrCodePage { anchors.fill: parent } }
    Component { id: scanComponent; ScanQrCodePage { anchors.fill: parent } }
    Component { id: textComponent; TextualQrCodeResultPage { anchors.fill: parent } }
    Component { id: introComponent; ContactInviteIntroPage { anchors.fill: parent } }
    Component { id: listComponent; ContactInvitePage { anchors.fill: parent } }
    Component { id: codeComponent; AppQrImage {
        width: 300; height: 300; size: 300; quietZone: 24; background: "white"
        finderStyle: ({ color: "black" }); moduleStyle: ({ color: "black" })
    }  }

    KorvellaTestCase {
        name: "QrContactPages"
        when: windowShown

        function init() {
            verify(UiHost.install(root.Window.window))
            FriendTest.reset()
            FriendTest.go("/friend")
        }
        function shoot(name, both) {
            for (const dark of (both ? [false, true] : [false])) {
                ThemeSwitcher.mode = dark ? ThemeSwitcher.Dark : ThemeSwitcher.Light
                tryVerify(() => !ThemeSwitcher.switching, 10000)
                waitForRendering(root)
                let saved = false
                root.grabToImage(r => { r.saveToFile(FriendTest.path(name + (dark ? "_dark.png" : "_light.png"))); saved = true })
                tryVerify(() => saved, 10000)
            }
            ThemeSwitcher.mode = ThemeSwitcher.Light
        }
        function find(item, name) {
            if (!item) return null
            if (item.objectName === name) return item
            for (let i = 0; i < item.children.length; ++i) {
                const f = find(item.children[i], name)
                if (f) return f
            }
            return null
        }
        // A picture of the code of `text`, saved where the scanner can read it.
        function codePicture(text, name) {
            const code = createTemporaryObject(codeComponent, root, { qrData: text })
            waitForRendering(code)
            const file = FriendTest.path(name + ".png")
            let saved = false
            code.grabToImage(r => { saved = r.saveToFile(file) })
            tryVerify(() => saved, 10000)
            code.visible = false
            return file
        }

        function test_myQrCodeShowsTheLinkAndTheWaitingRequests() {
            FriendTest.seed([], true, [])
            tryVerify(() => FriendTest.settled(0, 0), 10000)
            FriendTest.reloadInvitation()
            const page = createTemporaryObject(myQrComponent, root)
            tryVerify(() => page.model.link.indexOf("/") > 0, 10000)
            tryCompare(page.model, "waitingRequests", 1, 10000)
            const pill = find(page, "myQrRequestsText")
            tryVerify(() => pill && pill.text === "1 friend requests", 10000)
            verify(find(page, "qrCapture").visible)
            shoot("my_qr_code", false)
        }

        function test_myQrCodeWithoutRequestsOrInvitation() {
            FriendTest.seed([], false, [])
            tryVerify(() => FriendTest.settled(0, 0), 10000)
            FriendTest.refuse("InviteApi.getMyInvitationLink", "no link")
            FriendTest.reloadInvitation()
            const page = createTemporaryObject(myQrComponent, root)
            wait(300)
            compare(page.model.link, "")
            verify(!find(page, "qrCapture").visible)
            compare(find(page, "myQrRequests").visible, false)
            compare(find(page, "myQrRequests").parent.height, 0)
            verify(find(page, "qrScan").visible)
        }

        function test_scannerWithoutACameraShowsItsError() {
            const page = createTemporaryObject(scanComponent, root)
            tryCompare(page.controller, "errorCode", "unsupported", 10000)
            compare(find(page, "scannerErrorMessage").text, "Scanning is unsupported on this device")
            compare(find(page, "scannerErrorButton").label, "Quit")
            shoot("scan_qr_code_error", false)
        }

        function test_scannedPlainTextOpensTheTextPage() {
            const file = codePicture("Hello from a sticker", "scan_plain_text")
            const page = createTemporaryObject(scanComponent, root)
            page.controller.analyzeFile(file)
            tryVerify(() => FriendTest.location().indexOf("/textual-qr-code-result") === 0, 10000)
            verify(FriendTest.location().indexOf("Hello") > 0)
            const text = createTemporaryObject(textComponent, root, { content: "Hello from a sticker" })
            compare(find(text, "textualResultText").text, "Hello from a sticker")
            shoot("textual_qr_code_result", true)
        }

        function test_scannedWebAddressAsksFirst() {
            const file = codePicture("https://example.org/offer", "scan_web_address")
            const page = createTemporaryObject(scanComponent, root)
            page.controller.analyzeFile(file)
            tryVerify(() => page.controller.handled, 10000)
            tryVerify(() => FriendTest.location().indexOf("/friend") !== 0, 10000)
            // A confirmation stands over the scanner; nothing opened yet.
            verify(FriendTest.location().indexOf("confirm") >= 0 || FriendTest.location().indexOf("dialog") >= 0,
                   FriendTest.location())
            FriendTest.back()
        }

        function test_contactsWithAPhoneShowTheEmptyList() {
            FriendTest.setMyPhone("+44 7400 555001")
            const page = createTemporaryObject(listComponent, root)
            tryCompare(page.state_, "viewState", 1, 10000)
            compare(FriendTest.location(), "/friend")
            const empty = find(page, "contactInviteEmpty")
            verify(empty.visible)
            compare(empty.text, "No contacts available to invite")
            shoot("contact_invite_list", true)
        }

        function test_contactsWithoutAPhoneAskForOneFirst() {
            FriendTest.setMyPhone("")
            const page = createTemporaryObject(listComponent, root)
            const closed = createTemporaryObject(signalSpyComponent, root, { target: page.state_, signalName: "closeRequested" })
            tryVerify(() => FriendTest.location() === "/settings/phone", 10000)
            FriendTest.back()
            tryCompare(closed, "count", 1, 10000)
            FriendTest.setMyPhone("+44 7400 555001")
        }
        Component { id: signalSpyComponent; SignalSpy {} }

        function test_contactSearchFiltersTheRows() {
            FriendTest.setMyPhone("+44 7400 555001")
            const page = createTemporaryObject(listComponent, root)
            tryCompare(page.state_, "viewState", 1, 10000)
            FriendTest.useContacts(page.state_, 3)
            compare(page.state_.count, 3)
            compare(page.state_.rows[2].displayName, "Contact 2")
            const list = find(page, "contactInviteList")
            verify(list.visible)
            compare(list.sections.length, 1)
            waitForRendering(page)
            shoot("contact_invite_rows", false)
            page.state_.onSearchChanged("  contact 2 ")
            tryCompare(page.state_, "count", 1, 10000)
            page.state_.onSearchChanged("nobody")
            tryCompare(page.state_, "count", 0, 10000)
            verify(find(page, "contactInviteNoResults").visible)
            page.state_.onSearchChanged("")
            tryCompare(page.state_, "count", 3, 10000)
        }

        function invite(page, row) {
            let done = false
            page.state_.invite(row, () => { done = true })
            tryVerify(() => done, 10000)
        }

        function test_invitationLimits_data() {
            return [
                { tag: "sixth within a minute", day: 10, count: 6, step: 5, sameHash: false,
                  refusal: "You are sending invitations too frequently. Please try again later." },
                { tag: "thirty-first of a day", day: 11, count: 31, step: 61, sameHash: false,
                  refusal: "You have reached today's contact invitation limit." },
                { tag: "same contact twice a day", day: 12, count: 2, step: 120, sameHash: true,
                  refusal: "You have already invited this contact today." },
            ]
        }
        function test_invitationLimits(data) {
            FriendTest.setMyPhone("+44 7400 555001")
            FriendTest.recordSms(true)
            const page = createTemporaryObject(listComponent, root)
            tryCompare(page.state_, "viewState", 1, 10000)
            FriendTest.useContacts(page.state_, 31)
            const start = data.day * 86400
            for (let i = 0; i < data.count; ++i) {
                FriendTest.setContactClock(start + i * data.step)
                invite(page, data.sameHash ? 0 : i)
            }
            compare(FriendTest.smsOpened().length, data.count - 1)
            compare(FriendTest.toasts(), ["info:" + data.refusal])
            const first = FriendTest.smsOpened()[0]
            verify(first.indexOf("sms:") === 0 && first.indexOf("body=") > 0, first)
            if (data.sameHash) shoot("contact_invite_refused", false)
        }

        function test_noMessageAppSaysSo() {
            FriendTest.setMyPhone("+44 7400 555001")
            FriendTest.recordSms(false)
            FriendTest.setContactClock(20 * 86400)
            const page = createTemporaryObject(listComponent, root)
            tryCompare(page.state_, "viewState", 1, 10000)
            FriendTest.useContacts(page.state_, 1)
            invite(page, 0)
            compare(FriendTest.toasts(), ["info:SMS is not supported on this device"])
        }

        function test_discoverableSwitchSendsOneUpdate() {
            const page = createTemporaryObject(introComponent, root)
            const before = page.state_.discoverable
            page.state_.toggle(!before)
            page.state_.toggle(before)
            compare(page.state_.discoverable, !before)
            verify(page.state_.busy)
            tryCompare(page.state_, "busy", false, 10000)
            compare(FriendTest.requests("/v1/users/phone-discover").length, 1)
            compare(page.state_.discoverable, !before)
            shoot("contact_invite_intro", true)
        }

        function test_refusedDiscoverableUpdateReturnsTheSwitch() {
            FriendTest.refuse("AccountApi.setPhoneDiscoverable", "not now")
            const page = createTemporaryObject(introComponent, root)
            const before = page.state_.discoverable
            page.state_.toggle(!before)
            tryCompare(page.state_, "busy", false, 10000)
            compare(page.state_.discoverable, before)
        }
    }
}
