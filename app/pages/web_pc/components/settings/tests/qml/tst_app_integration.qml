import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Shell
import Korvella.Components
import Korvella.WebPc.Settings
import Korvella.SettingsDialogTest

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
        name: "AppIntegration"
        when: windowShown

        readonly property string store: "/v1/app-store"
        readonly property string join: "/v1/communities/join"

        function find(name, from) {
            const onPage = findChild(from || app, name)
            return onPage !== null || from ? onPage : findChild(UiHost.layer, name)
        }
        function dialog() { return find("userSettingsDialog") }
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
        // The page of c1's "App Integration", its first refresh done.
        function openPage() {
            SettingsDialogTest.open(Settings.appIntegration, Settings.communitySettings, "", "c1")
            tryVerify(function() { return dialog() !== null && find("appIntegrationWebPage", dialog()) !== null }, 10000)
            const page = find("appIntegrationWebPage", dialog())
            tryVerify(function() { return !page.model.loading }, 10000, "the first refresh")
            return page
        }
        function add() { return find("addAppIntegrationDialog") }
        // The same screen in the dark theme, then back to the light one.
        function darkShot(name) {
            ThemeSwitcher.mode = ThemeSwitcher.Dark
            tryVerify(() => !ThemeSwitcher.switching, 10000)
            wait(300)
            shoot(name)
            ThemeSwitcher.mode = ThemeSwitcher.Light
            tryVerify(() => !ThemeSwitcher.switching, 10000)
        }

        function init() {
            SettingsDialogTest.go("/")
            tryVerify(function() { return dialog() === null && add() === null && find("appSuccessDialog") === null }, 10000)
            SettingsDialogTest.reset()
        }
        function cleanupTestCase() {
            ThemeSwitcher.mode = ThemeSwitcher.Light
            SettingsDialogTest.go("/")
        }

        function test_aPageOfTenThenTheEnd() {
            SettingsDialogTest.seedStore(9, 3)   // with Dice: ten apps, exactly one page
            const page = openPage()
            compare(page.model.count, 10, "apps on the first page")
            verify(page.model.canLoadMore, "a full page may have more after it")
            verify(page.model.showAdded)
            compare(page.model.addedApps.length, 3)
            resting(find("appCard_Poll Maker", page))
            shoot("app_integration_list")
            darkShot("app_integration_list_dark")
            const before = SettingsDialogTest.requestCount("GET", store)
            page.model.loadMore()
            tryVerify(function() { return SettingsDialogTest.requestCount("GET", store) === before + 1 }, 10000)
            tryVerify(function() { return !page.model.canLoadMore }, 10000, "an empty page ends the list")
            compare(page.model.count, 10)
        }

        function test_addedRowShowsTwelve() {
            SettingsDialogTest.seedStore(19, 20)
            const page = openPage()
            compare(page.model.addedApps.length, 12)
        }

        function test_keywordAppliedAfterFocusLossAndAtOnceOnEnter() {
            SettingsDialogTest.seedStore(9, 3)
            const page = openPage()
            const before = SettingsDialogTest.requestCount("GET", store)
            // Typed with the focus, the focus lost before the pause ends: still searched.
            page.model.focusChanged(true)
            page.model.textChanged("dice")
            page.model.focusChanged(false)
            tryVerify(function() { return SettingsDialogTest.requestCount("GET", store) === before + 1 }, 10000)
            compare(SettingsDialogTest.lastQuery(store, "keyword"), "dice")
            tryVerify(function() { return !page.model.loading && page.model.count === 1 }, 10000)
            verify(!page.model.showAllHeading, "no All Apps heading with a keyword")
            verify(!page.model.showAdded, "no added row with a keyword")
            // Enter applies at once and drops the pending pause.
            page.model.focusChanged(true)
            page.model.textChanged("")
            page.model.submitted("")
            tryVerify(function() { return SettingsDialogTest.requestCount("GET", store) === before + 2 }, 10000)
            wait(500)
            compare(SettingsDialogTest.requestCount("GET", store), before + 2, "the pending search was dropped")
            tryVerify(function() { return page.model.showAdded && page.model.showAllHeading }, 10000)
        }

        function test_detailThenAddWithAWithheldRight() {
            SettingsDialogTest.seedStore(4, 0)
            const page = openPage()
            page.model.select("800000000000000001")
            tryVerify(function() { return find("appDetailCard", page) !== null }, 10000)
            verify(find("appCompactActions", page).active === false, "no compact actions at the top")
            resting(find("appDetailCard", page))
            shoot("app_integration_detail")
            page.model.addApp("800000000000000001")
            tryVerify(function() { return add() !== null && add().model.groups.length === 3 }, 10000)
            const model = add().model
            compare(model.groups.map(g => g.key), ["text", "voice", "advanced"])
            compare(model.communities.map(c => c.value), ["c1"], "c2 gives no right to manage bots")
            compare(model.communityId, "c1", "the page's community is preselected")
            compare(model.granted, String((1 << 11) + (1 << 20) + (1 << 8)))
            // The voice group is folded: unfold it and withhold "connect".
            model.toggleGroup("voice")
            model.togglePermission(25)   // connect
            compare(model.granted, String((1 << 11) + (1 << 8)))
            // Only an http or https policy address opens; Dice's script address is drawn inert.
            verify(!find("privacyPolicyLink", add()).opens, "a javascript: address never opens")
            verify(find("termsLink", add()).opens)
            verify(find("activeSinceLine", add()).visible, "created_at in seconds gives a date")
            resting(add())
            shoot("app_integration_add_dialog")
            darkShot("app_integration_add_dialog_dark")
            // A refusal keeps the dialog and the choices.
            SettingsDialogTest.refuse("BotApi.communitiesJoin", "Not now")
            mouseClick(resting(find("addAppAuthorize", add())))
            tryVerify(function() { return SettingsDialogTest.requests(join).length === 1 }, 10000)
            wait(200)
            verify(add() !== null, "the dialog stays after a refusal")
            compare(model.granted, String((1 << 11) + (1 << 8)))
            SettingsDialogTest.reset()
            SettingsDialogTest.seedStore(4, 0)
            mouseClick(resting(find("addAppAuthorize", add())))
            tryVerify(function() { return find("appSuccessDialog") !== null }, 10000)
            const body = SettingsDialogTest.requests(join)[0].body
            compare(body.app_id, "810000000000000001")
            compare(body.community_id, "c1")
            compare(body.permissions, String((1 << 11) + (1 << 8)))
            verify(body.channel_id === undefined, "no channel is selected in the main window")
            resting(find("appSuccessDialog"))
            shoot("app_integration_added")
            darkShot("app_integration_added_dark")
            mouseClick(find("successClose"))
            tryVerify(function() { return find("appSuccessDialog") === null }, 10000)
            // The flow read the added apps again: the card now reads "Added".
            page.model.select("")
            tryVerify(function() { return page.model.addedApps.length === 1 }, 10000)
        }

        function test_cancelledAddStillRefreshesTheAddedApps() {
            SettingsDialogTest.seedStore(4, 0)
            const page = openPage()
            const added = "/v1/communities/c1/apps"
            const before = SettingsDialogTest.requests(added).length
            page.model.addApp("800000000000000001")
            tryVerify(function() { return add() !== null }, 10000)
            mouseClick(resting(find("addAppCancel", add())))
            tryVerify(function() { return add() === null }, 10000)
            tryVerify(function() { return SettingsDialogTest.requests(added).length > before }, 10000)
        }

        function test_installIntoTheOwnAccount() {
            SettingsDialogTest.seedStore(4, 0)
            const page = openPage()
            // The seeded app 3 asks for the user's information: the choice comes first.
            const added = "/v1/communities/c1/apps"
            const before = SettingsDialogTest.requests(added).length
            page.model.addApp("700000000000000003")
            tryVerify(function() { return find("appAuthorizationSelection") !== null }, 10000)
            resting(find("appAuthorizationSelection"))
            shoot("app_integration_selection")
            mouseClick(resting(find("choice_installToApp")))
            tryVerify(function() { return find("appInstallDialog") !== null }, 10000)
            resting(find("appInstallDialog"))
            shoot("app_integration_install")
            mouseClick(resting(find("installAdd")))
            tryVerify(function() { return find("appSuccessDialog") !== null }, 10000)
            verify(find("appInstallDialog") === null, "the install dialog closed first")
            compare(SettingsDialogTest.requests("/v1/users/join")[0].body.app_id, "700000000000000003")
            verify(find("successChat") !== null)
            resting(find("appSuccessDialog"))
            shoot("app_integration_installed")
            mouseClick(find("successClose"))
            tryVerify(function() { return find("appSuccessDialog") === null }, 10000)
            compare(SettingsDialogTest.requests(added).length, before, "installing never reads the added apps")
        }

        function test_blockThenUnblockTheAppsBot() {
            SettingsDialogTest.seedStore(4, 0)
            const page = openPage()
            page.model.select("800000000000000001")
            tryVerify(function() { return find("appDetailCard", page) !== null }, 10000)
            verify(!page.model.blocked)
            page.model.blockApp()
            tryVerify(function() { return SettingsDialogTest.requests("/v1/relations").length === 1 }, 10000)
            const sent = SettingsDialogTest.requests("/v1/relations")[0]
            compare(sent.method, "PATCH")
            compare(sent.body.user_id, "810000000000000001")
            compare(sent.body.block, true)
            tryVerify(function() { return page.model.blocked }, 10000, "the detail reads the block")
            page.model.blockApp()
            tryVerify(function() { return SettingsDialogTest.requests("/v2/relations/blocks").length === 1 }, 10000)
            compare(SettingsDialogTest.requests("/v2/relations/blocks")[0].method, "DELETE")
            tryVerify(function() { return !page.model.blocked }, 10000, "the detail reads the unblock")
            // Its toast gone, so that it shows in no later screenshot.
            Toast.useManualClock(true)
            Toast.advanceClock(60000)
            tryVerify(function() { return Toast.current === null }, 10000)
            Toast.useManualClock(false)
        }

        // The card's add button, whether its face or the button made under the pointer, adds the app; the rest of
        // the card opens its detail.
        function test_theCardsAddButtonAddsAndTheCardOpens() {
            SettingsDialogTest.seedStore(4, 0)
            const page = openPage()
            const card = resting(find("appCard_Dice", page))
            mouseClick(card, card.width - 60, card.height - 28)
            tryVerify(function() { return add() !== null }, 10000, "the add dialog")
            verify(!page.inDetail, "the add button opens no detail")
            mouseClick(resting(find("addAppCancel", add())))
            tryVerify(function() { return add() === null }, 10000)
            // Under the pointer the face gives way to the real button, in the face's place, which adds too; in the
            // gap beside the card there is none.
            const face = find("appCardAddFace", card)
            mouseMove(card, 60, 40)
            tryVerify(function() { const b = find("appCardAdd", page); return b !== null && b.visible }, 10000,
                      "the hovered card's button")
            const button = find("appCardAdd", page)
            const at = button.mapToItem(face, 0, 0)
            verify(Math.abs(at.x) < 1 && Math.abs(at.y) < 1 && !face.visible, "button at " + at.x + "," + at.y)
            mouseClick(button)
            tryVerify(function() { return add() !== null }, 10000, "the add dialog from the button")
            verify(!page.inDetail)
            mouseClick(resting(find("addAppCancel", add())))
            tryVerify(function() { return add() === null }, 10000)
            mouseMove(card, card.width + 10, 40)
            tryVerify(function() { return find("appCardAdd", page) === null }, 10000, "no button off the cards")
            verify(face.visible)
            mouseClick(card, 60, 40)
            tryVerify(function() { return page.inDetail }, 10000, "the card opens its detail")
            compare(page.model.selected.name, "Dice")
        }

        // A drag down over the list pulls the page (the frame takes no drag); `dy` pixels of mouse travel.
        function pullBy(page, dy) {
            const x = page.width / 2, y = 30   // on the heading
            mousePress(page, x, y)
            for (let d = 10; d <= dy; d += 10) mouseMove(page, x, y + d)
            mouseRelease(page, x, y + dy)
        }

        function test_aPullPastTheTriggerRefreshesTheStore() {
            SettingsDialogTest.seedStore(9, 3)
            const page = openPage()
            const before = SettingsDialogTest.requestCount("GET", store)
            pullBy(page, 60)   // 30 px pulled: short of the trigger
            wait(300)
            compare(SettingsDialogTest.requestCount("GET", store), before, "a short pull reloads nothing")
            verify(find("appStoreRefresh", page) === null, "the indicator goes with the short pull")
            pullBy(page, 160)
            tryVerify(function() { return SettingsDialogTest.requestCount("GET", store) === before + 1 }, 10000)
            tryVerify(function() { const r = find("appStoreRefresh", page)
                                   return r !== null && r.mode === ListDecisions.Processed }, 10000,
                      "the indicator tells the refresh ended")
            compare(find("appStoreRefresh", page).result, ListDecisions.Success)
            tryVerify(function() { return find("appStoreRefresh", page) === null }, 10000, "then it goes")
            compare(page.model.count, 10)
            compare(page.primaryScroll.y, 0, "the page is back in place")
        }

        function test_aLongStoreMakesOnlyTheCardsOnScreen() {
            SettingsDialogTest.seedStore(39, 0)   // with Dice: forty apps, four pages
            const page = openPage()
            while (page.model.canLoadMore) {
                const before = page.model.count
                page.model.loadMore()
                tryVerify(function() { return page.model.count > before || !page.model.canLoadMore }, 10000)
            }
            compare(page.model.count, 40)
            const cards = function() {
                const grid = find("appStoreGrid", page)
                let n = 0
                const walk = function(item) {
                    for (let i = 0; i < item.children.length; ++i) {
                        const c = item.children[i]
                        if (c.objectName.startsWith("appCard_") && c.visible) ++n
                        walk(c)
                    }
                }
                walk(grid)
                return n
            }
            verify(cards() > 0 && cards() < 20, "cards made: " + cards())
            // Scrolled to the end, the last card is made and stands in the page's window.
            const frame = page.primaryScroll
            frame.contentY = frame.contentHeight - frame.height
            tryVerify(function() { return find("appCard_Dice", page) !== null }, 10000)
            const dice = find("appCard_Dice", page)
            const at = dice.mapToItem(frame, 0, 0)
            verify(at.y >= 0 && at.y + dice.height <= frame.height + 1, "Dice at " + at.y)
            verify(cards() < 20, "cards made at the end: " + cards())
            resting(dice)
            shoot("app_integration_long_store_end")
        }
    }
}
