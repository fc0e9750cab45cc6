import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Components
import Korvella.Shell
import Korvella.DebugTest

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
        name: "DeveloperPages"
        when: windowShown

        function find(name) {
            const onPage = findChild(app, name)
            return onPage !== null ? onPage : findChild(UiHost.layer, name)
        }
        function shoot(item, name) {
            let done = false
            item.grabToImage(function(result) { done = result.saveToFile(DebugTest.screenshot(name)) })
            tryVerify(function() { return done }, 10000)
        }
        function shootBoth(item, name) {
            for (const [mode, suffix] of [[ThemeSwitcher.Light, "_light"], [ThemeSwitcher.Dark, "_dark"]]) {
                ThemeSwitcher.mode = mode
                tryVerify(() => !ThemeSwitcher.switching, 10000)
                waitForRendering(item)
                shoot(item, name + suffix)
            }
            ThemeSwitcher.mode = ThemeSwitcher.Light
            tryVerify(() => !ThemeSwitcher.switching, 10000)
        }
        function atRest(name) {
            let last = ""
            tryVerify(function() {
                const item = find(name)
                if (!item || !item.visible || item.width <= 0) return false
                const p = item.mapToItem(null, 0, 0)
                const now = p.x + "," + p.y + "," + item.width
                const still = now === last
                last = now
                return still
            }, 10000, name)
            return find(name)
        }
        function click(name) { mouseClick(atRest(name)) }
        // The visible item of that name in the topmost dialog (every dialog frame holds a button row).
        function dialogButton(name) {
            const found = []
            const walk = item => {
                for (let i = 0; i < item.children.length; ++i) {
                    const c = item.children[i]
                    if (c.objectName === name && c.visible) found.push(c)
                    walk(c)
                }
            }
            walk(app)
            return found.length > 0 ? found[found.length - 1] : null
        }
        function answer(name) {
            tryVerify(() => dialogButton(name) !== null, 10000, name)
            let last = ""
            tryVerify(function() {
                const p = dialogButton(name).mapToItem(null, 0, 0)
                const now = p.x + "," + p.y
                const still = now === last
                last = now
                return still
            }, 10000)
            mouseClick(dialogButton(name))
        }
        function toastSays(text) {
            tryVerify(function() { return Toast.current !== null && Toast.current.text === text }, 10000, text)
        }
        function typeInto(name, text) {
            const input = findChild(atRest(name), "textInput")
            verify(input !== null, name)
            mouseClick(input)
            input.selectAll()
            keyClick(Qt.Key_Delete)
            for (let i = 0; i < text.length; ++i) keyClick(text[i])
        }
        function openDebugPage() {
            TestShell.routerHost.go("/")
            verify(RootNavigator.pushPlainPage("debug"))
            return atRest("debugPage")
        }
        function closeAll() {
            TestShell.routerHost.go("/")
            tryVerify(() => find("debugPage") === null, 10000)
        }

        function initTestCase() {
            verify(DebugTest.signIn())
        }
        function cleanup() { closeAll() }

        function test_1_theSwitchesStartOffAndTheDockFollowsAtOnce() {
            compare(JSON.stringify(DebugTest.switches()), "{}")
            const page = openDebugPage()
            compare(find("debugTitle").text, "Developer")
            shootBoth(dialogButton("generalDialog"), "debug_page")
            click("openExperimentalFeatures")
            atRest("experimentalFeaturesPage")
            const dock = findChild(find("switch_debugDock"), "switch")
            compare(findChild(find("switch_highlightMentionMe"), "switch").checked, false)
            compare(dock.checked, false)
            shootBoth(dialogButton("generalDialog"), "experimental_features")
            verify(find("debugButton") === null)
            mouseClick(dock)
            tryCompare(dock, "checked", true, 10000)
            tryVerify(() => find("debugButton") !== null, 10000)
            compare(DebugTest.switches().debugDock, true)
            // Read back from the stored state, as after a restart.
            DebugTest.rebuildSwitches()
            tryVerify(() => DebugTest.switches().debugDock === true, 10000)
            tryVerify(() => find("debugButton") !== null, 10000)
            mouseClick(dock)
            tryVerify(() => find("debugButton") === null, 10000)
            compare(DebugTest.switches().debugDock, false)
        }

        function test_2_theProxyIsStoredShownAgainAndCleared() {
            openDebugPage()
            typeInto("proxyField", "   ")
            click("applyProxy")
            toastSays("Please enter proxy address")
            compare(DebugTest.preference("proxy"), undefined)
            typeInto("proxyField", "10.0.0.2:8080")
            click("applyProxy")
            toastSays("Proxy updated")
            compare(DebugTest.preference("proxy"), "PROXY 10.0.0.2:8080")
            closeAll()
            openDebugPage()
            tryCompare(findChild(find("proxyField"), "textInput"), "text", "10.0.0.2:8080", 10000)
            click("clearProxy")
            toastSays("Proxy cleared, please restart the app")
            compare(DebugTest.preference("proxy"), undefined)
            tryCompare(findChild(find("proxyField"), "textInput"), "text", "", 10000)
        }

        function test_3_eachWipeAsksFirstAndLeavesTheRest() {
            DebugTest.seed()
            openDebugPage()
            click("clean_2")
            answer("dialogCancelButton")
            tryVerify(() => dialogButton("dialogCancelButton") === null, 10000)
            verify(DebugTest.messageStored())

            click("clean_1")
            answer("dialogOkButton")
            toastSays("Done")
            verify(!DebugTest.imageCached())
            verify(!DebugTest.fileCached())
            verify(DebugTest.messageStored())
            compare(DebugTest.usersStored(), 1)

            DebugTest.seed()
            click("clean_2")
            answer("dialogOkButton")
            toastSays("Restart your app to take effect")
            verify(!DebugTest.messageStored())
            verify(DebugTest.imageCached())
            verify(DebugTest.fileCached())
            compare(DebugTest.usersStored(), 1)
        }

        function test_4_theLoggerShowsRecentLines() {
            openDebugPage()
            DebugTest.logLine("a line for the log view")
            click("openLogger")
            const lines = atRest("logLines")
            tryVerify(() => {
                for (let i = 0; i < lines.count; ++i) {
                    const item = lines.itemAtIndex(i)
                    if (item && item.text.indexOf("a line for the log view") >= 0) return true
                }
                return false
            }, 10000)
            DebugTest.logLine("a later line")
            tryVerify(() => { const item = lines.itemAtIndex(lines.count - 1); return item && item.text.indexOf("a later line") >= 0 }, 10000)
        }

        // Last: the boxes stay closed afterwards, as until the restart the toast asks for.
        function test_5_cleanCacheDeletesTheBoxesBeforeItSaysSo() {
            verify(DebugTest.boxesOpen())
            DebugTest.seed()
            openDebugPage()
            click("clean_0")
            answer("dialogOkButton")
            toastSays("Restart your app to take effect")
            verify(!DebugTest.boxesOpen())
            verify(!DebugTest.imageCached())
            verify(!DebugTest.fileCached())
            verify(DebugTest.messageStored())
        }
    }
}
