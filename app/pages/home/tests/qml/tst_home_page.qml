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
        name: "HomePage"
        when: windowShown

        function find(name) { return findChild(app, name) }
        function field(name) { return findChild(find(name), "input") }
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

        function test_signInShowsTheDemoCommunitiesOnTheRail() {
            // A token older than its age limit at start-up: the start renews it.
            HomeTest.setSessionClockAhead(400)
            TestShell.routerHost.go("/mobile-login")
            tryVerify(function() { return find("loginPage") !== null }, 10000)
            wait(50)
            click("switchAccountKind")
            typeInto("emailField", "demo@korvella.local")
            typeInto("passwordField", "demo-password")
            click("submitButton")
            tryVerify(function() { return find("homePage") !== null }, 10000)
            tryVerify(function() { return HomeTest.binds() === 1 }, 10000)
            tryVerify(function() { return HomeTest.requestCount("POST", "/v1/user/token") === 1 }, 10000)
            HomeTest.setSessionClockAhead(0)
            const list = find("railList")
            tryCompare(list, "count", 11, 10000)  // four demo communities, two banned ones and five joined public ones
            verify(find("railItem_dm") !== null)
            verify(find("railCreate") !== null)
            // The demo service allows discovery, so the explore entry shows.
            tryVerify(function() { return find("railExplore").visible }, 10000)
            // "Download the App" opens the dialog with the mobile application's code; Escape closes it.
            click("railDownload")
            tryVerify(function() { return find("qrDownloadDialog") !== null && find("qrDownloadDialog").visible }, 10000)
            compare(HomeTest.location(), "/dialog")
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return HomeTest.location() !== "/dialog" }, 10000)

            // A tap selects the community and opens its page.
            const studio = findChild(list, "railItem_" + list.model.data(list.model.index(1, 0), 257))
            verify(studio !== null)
            mouseClick(studio)
            tryVerify(function() { return HomeTest.location().indexOf("/channels/") === 0 }, 10000)
            tryVerify(function() { return studio.selected }, 10000)

            let done = false
            app.grabToImage(function(result) { done = result.saveToFile(HomeTest.screenshot("home_rail_demo")) })
            tryVerify(function() { return done }, 10000)
        }

        // The three panes: the rail 72 wide, the centre 254, the right pane the rest; in a call the call bar
        // sits over the user bar with the call's name.
        function test_theHomeWindowHasItsThreePanesAndTheCallBar() {
            compare(find("scaffoldRail").width, 72)
            compare(find("scaffoldCentre").width, 254)
            verify(find("scaffoldRight").width > 600)
            verify(!find("callBar").visible)
            const community = HomeTest.demoId("community")
            const general = HomeTest.channelIdByName(community, "general")
            HomeTest.stageCall(general)
            tryVerify(function() { return find("callBar").visible }, 10000)
            compare(findChild(find("callBar"), "callBarStatus").text, "Connecting...")
            compare(findChild(find("callBar"), "callBarName").text, "general")
            for (const dark of [false, true]) {
                ThemeSwitcher.mode = dark ? ThemeSwitcher.Dark : ThemeSwitcher.Light
                tryVerify(function() { return !ThemeSwitcher.switching }, 10000)
                wait(100)
                let done = false
                app.grabToImage(function(result) {
                    done = result.saveToFile(HomeTest.screenshot(dark ? "home_panes_dark" : "home_panes_light"))
                })
                tryVerify(function() { return done }, 10000)
            }
            ThemeSwitcher.mode = ThemeSwitcher.Light
            HomeTest.stageCall("")
            tryVerify(function() { return !find("callBar").visible }, 10000)
        }

        // The right pane follows the home shell's route: the friends route shows the friend pages (their module is
        // not linked here, so only the screen the pane loads is read), unless a conversation of the list is open
        // beside it.
        function test_theRightPaneShowsTheFriendsRoutesPage() {
            const before = HomeTest.location()
            HomeTest.selectDirectMessage("")
            TestShell.routerHost.go("/friend")
            tryVerify(function() { return HomeTest.location() === "/friend" }, 10000)
            const routePage = find("rightPaneRoutePage")
            tryVerify(function() { return routePage.item !== null }, 10000)
            compare(String(routePage.item.source), "qrc:/qt-project.org/imports/Korvella/Friend/FriendPagesWidget.qml")
            verify(!find("chatPane").visible)
            const dm = HomeTest.firstDm()
            verify(dm !== "")
            HomeTest.selectDirectMessage(dm)
            tryVerify(function() { return !routePage.active && find("chatPane").visible }, 10000)
            HomeTest.selectDirectMessage("")
            TestShell.routerHost.go(before)
            tryVerify(function() { return HomeTest.location() === before }, 10000)
            tryVerify(function() { return !routePage.active }, 10000)
        }

        function test_startUpCarriesTheTokenToEveryHostAndFetchesTheUser() {
            verify(HomeTest.token() !== "")
            tryVerify(function() { return HomeTest.selfInfoFetches() >= 1 }, 10000)
            HomeTest.probeHosts()
            for (let host = 0; host < 3; ++host) {
                const h = host
                tryVerify(function() { return HomeTest.probeAuthorization(h) !== "-" }, 10000, "host " + h)
                compare(HomeTest.probeAuthorization(h), HomeTest.token(), "host " + h)
            }
        }

        function test_to_userBarSettingsOpensTheAccountSettingsOverHome() {
            const before = HomeTest.location()
            mouseClick(find("userBarSettings"))
            tryVerify(function() { return HomeTest.location() === "/settings/account" }, 10000)
            TestShell.routerHost.go(before)
            tryVerify(function() { return HomeTest.location() === before }, 10000)
        }
    }
}
