import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Shell
import Korvella.HomeTest
import Korvella.ComposerShellTest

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
        name: "BurnSheet"
        when: windowShown

        property string dm: ""

        function find(name) { return findChild(app, name) }
        function typeInto(name, text) {
            const input = findChild(find(name), "input")
            mouseClick(input)
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }
        function save(item, name) {
            let done = false
            item.grabToImage(function(result) { done = result.saveToFile(HomeTest.screenshot(name)) })
            tryVerify(function() { return done }, 10000)
        }
        // Also inside the dialog layer, which is no child of the app.
        function anywhere(item, name) {
            if (!item) return null
            if (item.objectName === name && item.visible && item.height > 0) return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = anywhere(item.children[i], name)
                if (found) return found
            }
            return null
        }
        function sheetRow(index) { return anywhere(window.Window.contentItem, "choiceOption_" + index) }
        function burn() { return findChild(findChild(find("directMessagePane"), "dmComposer"), "burnDurationButton") }
        function ttlRequests() {
            return HomeTest.requests().filter(function(r) { return r.indexOf("PATCH /v1/security/" + dm + "/ttl") === 0 })
        }
        function open(ttl) {
            verify(ComposerShellTest.secureDm(dm, ttl))
            tryVerify(function() { return burn() !== null && burn().shown && burn().burnState.seconds === ttl }, 10000)
            const result = burn().showSheet()
            tryVerify(function() { return sheetRow(6) !== null }, 10000)
            // Tapped once the sheet has come to rest, not while it slides in.
            let last = -1
            tryVerify(function() {
                const y = sheetRow(6).mapToItem(null, 0, 0).y
                const still = y === last
                last = y
                return still
            }, 10000)
            waitForRendering(app)
            return result
        }

        function initTestCase() {
            if (!HomeTest.signedIn()) {
                TestShell.routerHost.go("/mobile-login")
                tryVerify(function() { return find("loginPage") !== null }, 10000)
                wait(50)
                mouseClick(find("switchAccountKind"))
                typeInto("emailField", "demo@korvella.local")
                typeInto("passwordField", "demo-password")
                mouseClick(find("submitButton"))
                tryVerify(function() { return find("homePage") !== null }, 10000)
            }
            dm = HomeTest.addDirectMessage()
            HomeTest.refreshDms()
            tryVerify(function() { return ComposerShellTest.hasDm(dm) }, 10000)
            HomeTest.selectDirectMessage(dm)
            tryVerify(function() { return find("directMessagePane") !== null }, 10000)
            tryVerify(function() { return findChild(find("directMessagePane"), "dmComposer") !== null }, 10000)
        }

        // The next test files start from the home without a chosen conversation.
        function cleanupTestCase() { HomeTest.selectDirectMessage("") }

        function test_1_theCurrentDurationIsCheckedAndTheSameChoiceSendsNothing() {
            const result = open(300)
            HomeTest.clearRequests()
            verify(findChild(sheetRow(3), "choiceCheck").visible, "Burn after 5 minutes is checked")
            verify(!findChild(sheetRow(0), "choiceCheck").visible)
            save(window.Window.contentItem, "burn_sheet_five_minutes")
            mouseClick(sheetRow(3))
            tryCompare(result, "done", true, 10000)
            compare(Number(result.value), 300)
            wait(300)
            compare(ttlRequests().length, 0, "the same value sends nothing: " + ttlRequests().join(" "))
        }

        function test_2_anotherChoiceSetsTheTimer() {
            const result = open(300)
            HomeTest.clearRequests()
            mouseClick(sheetRow(5))
            tryCompare(result, "done", true, 10000)
            tryVerify(function() { return ttlRequests().length === 1 }, 10000)
            verify(ttlRequests()[0].indexOf("3600") > 0, ttlRequests()[0])
            tryCompare(burn().burnState, "seconds", 3600, 10000)
        }

        function test_3_withoutSecurityTimeNothingBurnsIsChecked() {
            const result = open(0)
            verify(findChild(sheetRow(0), "choiceCheck").visible, "Do not burn messages is checked")
            save(window.Window.contentItem, "burn_sheet_none")
            HomeTest.clearRequests()
            mouseClick(sheetRow(0))
            tryCompare(result, "done", true, 10000)
            wait(300)
            compare(ttlRequests().length, 0)
        }
    }
}
