import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Shell
import Korvella.HomeTest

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
        name: "HomeGroupPane"
        when: windowShown

        function find(name) { return findChild(app, name) }
        function typeInto(name, text) {
            const input = findChild(find(name), "input")
            mouseClick(input)
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }
        function shot(name) {
            waitForRendering(app)
            let done = false
            app.grabToImage(function(result) { done = result.saveToFile(HomeTest.screenshot(name)) })
            tryVerify(function() { return done }, 10000)
        }

        function initTestCase() {
            if (HomeTest.signedIn())
                return
            TestShell.routerHost.go("/mobile-login")
            tryVerify(function() { return find("loginPage") !== null }, 10000)
            wait(50)
            mouseClick(find("switchAccountKind"))
            typeInto("emailField", "demo@korvella.local")
            typeInto("passwordField", "demo-password")
            mouseClick(find("submitButton"))
            tryVerify(function() { return find("homePage") !== null }, 10000)
        }

        // A tap on the selected "dm" rail button is a tap outside the composer: the open conversation's
        // composer takes the keyboard back, a group's as a direct one's.
        function test_bRetappingDmGivesTheComposerTheKeyboard_data() {
            return [{ tag: "direct", group: false }, { tag: "group", group: true }]
        }
        function test_bRetappingDmGivesTheComposerTheKeyboard(data) {
            const id = data.group ? HomeTest.addGroupChat("Retap Crew", false) : HomeTest.addDirectMessage()
            HomeTest.refreshDms()
            mouseClick(find("railItem_dm"))
            HomeTest.selectDirectMessage(id)
            function editor() {
                const pane = find("directMessagePane")
                const composer = pane && pane.channelId === id ? findChild(pane, "dmComposer") : null
                const input = composer ? findChild(composer, "textInput") : null
                return input && input.visible ? input : null
            }
            tryVerify(function() { return editor() !== null && editor().activeFocus }, 10000)
            tryVerify(function() { return find("dmComposer").session.ready }, 10000)
            for (let i = 0; i < 2; ++i) {
                mouseClick(find("railItem_dm"))
                tryVerify(function() { return editor() !== null && editor().activeFocus }, 10000, "tap " + i)
            }
            keyClick("r")
            tryCompare(find("dmComposer"), "text", "r", 10000)
            keyClick(Qt.Key_Backspace)
            HomeTest.selectDirectMessage("")
        }

        function test_aBannedGroupShowsItsBannedViewAndLeavingGoesHome() {
            const banned = HomeTest.addGroupChat("Closed Crew", true)
            const open = HomeTest.addGroupChat("Open Crew", false)
            HomeTest.refreshDms()
            mouseClick(find("railItem_dm"))

            // A banned group: the banned view in the chat pane, no conversation under it.
            HomeTest.selectDirectMessage(banned)
            tryVerify(function() {
                const page = find("groupChatMessagePage")
                return page !== null && findChild(page, "groupBannedView") !== null
            }, 10000)
            const bannedPage = find("groupChatMessagePage")
            compare(bannedPage.channelId, banned)
            verify(bannedPage.desktop)
            // (a plain pane made while the group was not yet held goes with the next frames)
            tryVerify(function() { return find("directMessagePane") === null }, 10000)
            tryVerify(function() { return findChild(bannedPage, "groupBannedAction") !== null }, 10000)
            // The header stays over it, every button off.
            const bannedHeader = findChild(bannedPage, "dmDesktopHeader")
            verify(bannedHeader !== null)
            tryVerify(function() { return bannedHeader.page.headerButtons.length > 0 }, 10000)
            verify(bannedHeader.page.headerButtons.every(function(b) { return !b.enabled }))
            shot("home_group_banned")

            // A group in good standing: its conversation inside the group page, without a back control.
            HomeTest.selectDirectMessage(open)
            tryVerify(function() {
                const page = find("groupChatMessagePage")
                return page !== null && page.channelId === open && findChild(page, "directMessagePane") !== null
            }, 10000)
            const openPage = find("groupChatMessagePage")
            verify(findChild(openPage, "groupBack") === null)
            tryVerify(function() { return findChild(openPage, "groupBannedView") === null }, 10000)

            // Leaving it elsewhere closes it: nothing selected, the pane back to its empty state.
            HomeTest.pushOwnGroupQuit(open)
            tryVerify(function() { return HomeTest.selectedDm() === "" }, 10000)
            tryVerify(function() { return find("groupChatMessagePage") === null }, 10000)
            verify(find("directMessagePane") === null)
            verify(find("chatPaneTitle").visible)
            compare(find("chatPaneTitle").text, "Pick a conversation to start chatting")
        }
    }
}
