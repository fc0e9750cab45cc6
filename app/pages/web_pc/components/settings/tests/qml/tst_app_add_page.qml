// The phone layout's add-to-community page over the same model as the desktop dialog: its group sheets, the
// community rules, a second add after a success, and the install success sheet closed early.
import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Shell
import Korvella.Components
import Korvella.Robot
import Korvella.SettingsDialogTest

Item {
    id: window
    width: 420
    height: 860

    MyApp {
        id: app
        anchors.fill: parent
        shell: TestShell
    }
    Component { id: installed; InstallAppSuccessSheet {} }
    Component { id: other; Text { objectName: "otherSheet"; text: "Another sheet"; height: 80 } }

    KorvellaTestCase {
        name: "AppAddPage"
        when: windowShown

        readonly property string dice: "800000000000000001"
        readonly property string diceBot: "810000000000000001"
        readonly property string join: "/v1/communities/join"

        function find(name) {
            const onPage = findChild(app, name)
            return onPage !== null ? onPage : findChild(UiHost.layer, name)
        }
        function resting(item) {
            let last = ""
            tryVerify(function() {
                if (!item || !item.visible || item.width <= 0) return false
                const p = item.mapToItem(null, 0, 0)
                const now = p.x + "," + p.y + "," + item.width + "," + item.height
                const still = now === last
                last = now
                return still
            }, 10000, item ? item.objectName : "no item")
            return item
        }
        function shoot(name) {
            const target = window.Window.window.contentItem
            let done = false
            target.grabToImage(function(result) { result.saveToFile(SettingsDialogTest.screenshot(name)); done = true })
            tryVerify(function() { return done }, 10000)
        }
        // The page for Dice as a bot installation link opens it: by the bot's id only, in `community`.
        function openPage(community) {
            RobotPages.pushAddPage(diceBot, community, 1, "")
            tryVerify(function() { return find("appAddPage") !== null }, 10000)
            const page = find("appAddPage")
            tryVerify(function() { return page.hasApp && page.model.groups.length > 0 }, 10000, "the app and its rights")
            return page
        }
        function bit(n) { return Math.pow(2, n) }
        // The open page's multi-choice sheet for `key`; untick its row `row`, then dismiss it.
        function untickInSheet(page, key, row) {
            page.chooseGroup(key)
            tryVerify(function() { return find("multiOption_" + row) !== null }, 10000, "the group's sheet")
            mouseClick(resting(find("multiOption_" + row)))
            mouseClick(app, 5, 5)
            tryVerify(function() { return find("multiOption_" + row) === null }, 10000, "the sheet closed")
        }

        function init() {
            SettingsDialogTest.go("/")
            tryVerify(function() { return find("appAddPage") === null && find("addRobotSuccessSheet") === null }, 10000)
            SettingsDialogTest.reset()
            SettingsDialogTest.seedStore(2, 0)
        }
        // c2 is another's again, as the later test programs of this folder expect.
        function cleanup() { SettingsDialogTest.setOwner("c2", "7") }
        function cleanupTestCase() { SettingsDialogTest.go("/") }

        function test_aRequestWithoutVoiceRightsHasNoVoiceRow() {
            SettingsDialogTest.setAppField(dice, "permissions", String(bit(11) + bit(8)))
            const page = openPage("c1")
            compare(page.model.groups.map(g => g.key), ["text", "advanced"])
            verify(findChild(page, "groupRow_text") !== null)
            verify(findChild(page, "groupRow_voice") === null, "no voice right asked, no voice row")
        }

        function test_aCommunityNotOfferedIsNotChosenAndAddingWarns() {
            const page = openPage("c2")   // a plain member of c2 may not manage its bots
            compare(page.model.communities.map(c => c.value), ["c1"])
            compare(page.model.communityId, "")
            const row = findChild(page, "addCommunityRow")
            const trailing = findChild(row, "rowTrailing")
            compare(trailing.text, "Select a community")
            const calm = String(trailing.color)
            mouseClick(resting(find("addAuthorize")))
            tryVerify(function() { return page.model.showCommunityError }, 10000)
            tryVerify(function() { return Toast.current !== null && Toast.current.text === "Select a community" }, 10000,
                      "the warning")
            verify(calm !== String(Theme.tokens.colors.redPrimary))
            compare(String(trailing.color), String(Theme.tokens.colors.redPrimary), "the row in the error colour")
            wait(200)
            compare(SettingsDialogTest.requests(join).length, 0)
        }

        function test_aGroupSheetNarrowsItsGroupThenAnotherCommunityStartsAgain() {
            SettingsDialogTest.setOwner("c2", "42")
            const page = openPage("c1")
            const all = String(bit(11) + bit(20) + bit(8))
            compare(page.model.communityId, "c1")
            compare(page.model.granted, all)
            tryVerify(function() { return Math.abs(page.mapToItem(null, 0, 0).x) < 1 }, 10000, "the page at rest")
            tryVerify(function() { return Toast.current === null }, 10000, "no toast of an earlier test")
            shoot("app_add_page")
            // Unticking the voice group's only right leaves the text and advanced bits as they were.
            untickInSheet(page, "voice", 0)
            compare(page.model.granted, String(bit(11) + bit(8)))
            compare(findChild(findChild(page, "groupRow_voice"), "rowTrailing").text, "0/1")
            const authorize = find("addAuthorize")
            compare(authorize.label, "Authorize & Add")
            mouseClick(resting(authorize))
            tryVerify(function() { return find("addRobotSuccessSheet") !== null }, 10000, "the success sheet")
            const first = SettingsDialogTest.requests(join)[0].body
            compare(first.community_id, "c1")
            compare(first.permissions, String(bit(11) + bit(8)))
            tryCompare(authorize, "label", "Added", 10000)
            verify(!authorize.enabled)
            resting(find("addRobotSuccessSheet"))
            wait(500)   // the mark's check draws itself
            shoot("app_add_page_success")
            DialogHost.popRoute(find("addRobotSuccessSheet"))
            tryVerify(function() { return find("addRobotSuccessSheet") === null }, 10000)
            // Another community: everything asked for is granted again, and it can be added there too.
            mouseClick(resting(findChild(page, "addCommunityRow")))
            tryVerify(function() { return find("choiceOption_1") !== null }, 10000, "the community sheet")
            compare(find("choiceOption_1").modelData.title, "Demo Studio")
            mouseClick(resting(find("choiceOption_1")))
            tryCompare(page.model, "communityId", "c2", 10000)
            tryVerify(function() { return find("choiceOption_1") === null }, 10000, "the sheet closed")
            compare(page.model.granted, all)
            tryCompare(authorize, "label", "Authorize & Add", 10000)
            verify(authorize.enabled)
            mouseClick(resting(authorize))
            tryVerify(function() { return SettingsDialogTest.requests(join).length === 2 }, 10000)
            const second = SettingsDialogTest.requests(join)[1].body
            compare(second.community_id, "c2")
            compare(second.permissions, all)
            tryVerify(function() { return find("addRobotSuccessSheet") !== null }, 10000)
            DialogHost.popRoute(find("addRobotSuccessSheet"))
        }

        function test_anInstallSheetClosedEarlyClosesNothingElse() {
            const first = DialogHost.showSheet({ child: installed })
            tryVerify(function() { return find("installAppSuccessSheet") !== null }, 10000)
            DialogHost.popRoute(find("installAppSuccessSheet"))
            tryCompare(first, "done", true, 10000)
            const second = DialogHost.showSheet({ child: other })
            tryVerify(function() { return find("otherSheet") !== null }, 10000)
            wait(1600)   // past the first sheet's own close
            verify(find("otherSheet") !== null, "the next sheet stays")
            verify(!second.done)
            DialogHost.popRoute(find("otherSheet"))
            tryCompare(second, "done", true, 10000)
        }
    }
}
