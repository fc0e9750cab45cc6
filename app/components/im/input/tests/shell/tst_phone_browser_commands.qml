import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Shell
import Korvella.Im
import Korvella.HomeTest
import Korvella.ComposerShellTest

// The composer's command pickers in a phone's browser: each plain form once, in the real composer.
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
        name: "CommandFormsInAPhonesBrowser"
        when: windowShown

        property string community: ""
        property string help: ""

        function find(name) { return findChild(app, name) }
        function typeInto(name, text) {
            const input = findChild(find(name), "input")
            mouseClick(input)
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }
        function type(text) {
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }
        function save(item, name) {
            let done = false
            item.grabToImage(function(result) { done = result.saveToFile(HomeTest.screenshot(name)) })
            tryVerify(function() { return done }, 10000)
        }
        function composer() { return find("composerLoader").item }
        function editor() { return findChild(composer(), "textInput") }
        function interactions() {
            const path = "POST /v1/interactions "
            return HomeTest.requests().filter(function(r) { return r.indexOf(path) === 0 })
                .map(function(r) { return JSON.parse(r.substring(path.length)) })
        }
        function anywhere(item, name) {
            if (!item) return null
            if (item.objectName === name && item.visible) return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = anywhere(item.children[i], name)
                if (found) return found
            }
            return null
        }
        function overlayItem(name) { return anywhere(window.Window.contentItem, name) }
        function rowsOf(name) {
            const out = []
            const seek = function(item) {
                if (!item) return
                if (item.objectName === name && item.visible) out.push(item)
                for (let i = 0; i < item.children.length; ++i) seek(item.children[i])
            }
            seek(window.Window.contentItem)
            return out
        }
        function ready() {
            tryVerify(function() { return composer() !== null && composer().session.ready }, 10000)
            tryVerify(function() { return !composer().session.throttled() }, 10000)
        }
        // The composer made again, so that it picks its forms for the platform now set.
        function rebuildComposer() {
            const loader = find("composerLoader")
            loader.active = false
            loader.active = true
            ready()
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
            community = HomeTest.communityIdByName("Korvella Demo")
            tryVerify(function() { return findChild(find("railList"), "railItem_" + community) !== null }, 10000)
            help = HomeTest.channelIdByName(community, "help")
            mouseClick(findChild(find("railList"), "railItem_" + community))
            const pane = find("channelListPane")
            tryVerify(function() { return pane.controller.communityId === community }, 10000)
            tryVerify(function() { return findChild(pane, "channelRow_" + help) !== null }, 10000)
            mouseClick(findChild(pane, "channelRow_" + help))
            tryVerify(function() { return HomeTest.selectedChannel() === help }, 10000)
            ready()
            ComposerShellTest.setMobileBrowser(true)
            rebuildComposer()
        }
        // Nothing half typed is left as the channel's draft.
        function cleanup() {
            if (composer().session.slashDrafting) composer().session.slashClose()
            editor().text = ""
        }
        // The next test files start from the direct messages' home, as before this one.
        function cleanupTestCase() {
            ComposerShellTest.setMobileBrowser(false)
            mouseClick(find("railItem_dm"))
            wait(500)
        }

        function test_1_commandPanel() {
            editor().forceActiveFocus()
            editor().text = ""
            type("/")
            const panel = findChild(composer(), "commandListPanel")
            tryVerify(function() { return panel.open && panel.model.count >= 7 }, 10000)
            // The phone's measures: three rows and a header at most, and the strip's cell.
            verify(panel.model.mobileBrowser)
            compare(panel.model.rowHeight, 57)
            compare(panel.height, 3 * 57 + 44 + 28)
            compare(panel.width, composer().width)
            compare(findChild(panel, "commandPinnedHeader").name, panel.model.data(panel.model.index(0, 0), Qt.UserRole + 2))
            waitForRendering(app)
            save(app, "composer_mobile_command_panel")
            editor().text = ""
        }

        function test_2_optionPanel() {
            editor().forceActiveFocus()
            editor().text = ""
            type("/roll")
            const list = findChild(composer(), "commandListPanel")
            tryVerify(function() { return list.open && list.model.count === 1 }, 10000)
            keyClick(Qt.Key_Return)
            tryVerify(function() { return composer().session.slashDrafting }, 10000)
            type("2")
            const panel = findChild(composer(), "slashCommandPanel")
            tryVerify(function() { return panel.visible }, 10000)
            // No close button: the command goes with its text.
            verify(findChild(panel, "slashPanelClose") === null)
            // The choices stand inside the panel, above the chips.
            mouseClick(findChild(panel, "slashOptionChip_2"))
            tryCompare(findChild(panel, "slashChoiceList"), "height", 5 * 56, 10000)
            verify(editor().activeFocus)
            waitForRendering(app)
            save(app, "composer_mobile_option_panel")
            mouseClick(findChild(panel, "slashChoice_4"))
            tryCompare(editor(), "text", "/roll count2 sides20", 10000)
            tryCompare(findChild(panel, "slashChoiceList"), "height", 0, 10000)
            const ran = interactions().length
            keyClick(Qt.Key_Return)
            tryVerify(function() { return interactions().length === ran + 1 }, 10000)
            compare(JSON.stringify(interactions()[ran].data.options),
                    '[{"name":"count","value":2,"type":4},{"name":"sides","value":20,"type":4}]')
        }

        function test_3_commandRow() {
            const row = findChild(composer(), "botCommandRow")
            tryVerify(function() { return row.visible && row.model.count === 2 }, 10000)
            compare(row.height, 44)
            verify(findChild(row, "botCommandBack") === null)
            compare(findChild(row, "botCommand_0").name, "about")
            waitForRendering(app)
            save(find("composerSlot"), "composer_mobile_command_row")
        }

        function test_4_appListAndSendSheet() {
            const add = findChild(composer(), "inputAddButton")
            mouseClick(findChild(add, "inputAddTrigger"))
            tryVerify(function() { return overlayItem("inputAddCommand") !== null }, 10000)
            wait(250)
            mouseClick(overlayItem("inputAddCommand"))
            const list = add.mobileAppList
            tryVerify(function() { return list.opened && !list.model.loading && list.model.count === 2 }, 10000)
            verify(add.appList === null || !add.appList.opened, "the desktop list stays closed")
            // The press on the menu's row reached no shortcut pill under it.
            verify(Toast.current === null || Toast.current.text !== "The command was not found",
                   Toast.current ? Toast.current.text : "")
            compare(list.width, window.width)
            compare(overlayItem("appListTitle").text, "Command")
            // The command run above is a recent card.
            const rollCard = function() {
                const cards = rowsOf("appListRecentCard").filter(function(c) { return c.modelData.command === "/roll" })
                return cards.length > 0 ? cards[0] : null
            }
            tryVerify(function() { return rollCard() !== null }, 10000)
            waitForRendering(app)
            wait(250)
            save(window.Window.contentItem, "composer_mobile_app_list")
            // Here a slash command's card opens its send sheet rather than filling the field.
            mouseClick(rollCard())
            tryVerify(function() { return !list.opened }, 10000)
            tryVerify(function() { return overlayItem("commandSheetTitle") !== null }, 10000)
            verify(!composer().session.slashDrafting)
            compare(overlayItem("commandSheetTitle").text, "/roll")
            // The phone's form: across the whole width, standing on the bottom edge.
            const sheet = overlayItem("commandSheetTitle").parent.parent
            compare(sheet.width, window.width)
            tryCompare(sheet, "y", window.height - sheet.height, 10000)
            waitForRendering(app)
            wait(250)
            save(window.Window.contentItem, "composer_mobile_send_sheet")
            mouseClick(overlayItem("commandSheetClose"))
            tryVerify(function() { return overlayItem("commandSheetTitle") === null }, 10000)
        }
    }
}
