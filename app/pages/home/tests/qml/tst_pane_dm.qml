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
        name: "HomeDmPane"
        when: windowShown

        function find(name) { return findChild(app, name) }
        function typeInto(name, text) {
            const input = findChild(find(name), "input")
            mouseClick(input)
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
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

        function test_chosenConversationShowsInTheChatPane() {
            const channelId = HomeTest.addDirectMessage()
            HomeTest.refreshDms()
            tryVerify(function() { return HomeTest.dmCount() > 0 }, 10000)
            mouseClick(find("railItem_dm"))
            HomeTest.selectDirectMessage(channelId)
            tryVerify(function() { return find("directMessagePane") !== null }, 10000)
            const pane = find("directMessagePane")
            tryVerify(function() { return pane.page.present }, 10000)
            compare(pane.channelId, channelId)
            verify(find("groupChatMessagePage") === null)  // a one-to-one conversation gets no group rules
            tryVerify(function() { return findChild(pane, "dmComposer") !== null }, 10000)
            verify(!find("chatPaneTitle").visible)
            waitForRendering(app)
            let done = false
            app.grabToImage(function(result) { done = result.saveToFile(HomeTest.screenshot("home_dm_pane")) })
            tryVerify(function() { return done }, 10000)

            // The friends list in the centre: no conversation in the pane.
            HomeTest.selectDirectMessage("fl")
            tryVerify(function() { return find("directMessagePane") === null }, 10000)
            HomeTest.selectDirectMessage("")
        }
    }
}
