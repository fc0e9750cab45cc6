import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Components
import Korvella.Shell
import Korvella.Settings
import Korvella.SettingsTest

Item {
    id: window
    width: 1280
    height: 800

    MyApp {
        id: app
        anchors.fill: parent
        shell: TestShell
    }
    Component { id: mobileAbout; AboutUsPage { desktop: false; width: 400; height: 760 } }
    // Right of the centred sheet dialog, so that the sheet is not under the page.
    Component { id: mobileHelp; HelpCenterPage { desktop: false; x: 880; width: 400; height: 760 } }

    KorvellaTestCase {
        name: "AboutAndHelp"
        when: windowShown

        function find(name, root) {
            const onPage = findChild(root || app, name)
            return onPage !== null ? onPage : findChild(UiHost.layer, name)
        }
        function all(root, name) {
            const out = []
            const walk = item => {
                for (let i = 0; i < item.children.length; ++i) {
                    const c = item.children[i]
                    if (c.objectName === name && c.visible) out.push(c)
                    walk(c)
                }
            }
            walk(root)
            return out
        }
        function shoot(item, name) {
            let done = false
            item.grabToImage(function(result) { done = result.saveToFile(SettingsTest.screenshot(name)) })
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
        // Waits until the item stops moving (an opening dialog settles), then clicks it.
        function clickAtRest(item) {
            let last = ""
            tryVerify(function() {
                const p = item.mapToItem(null, 0, 0)
                const now = p.x + "," + p.y + "," + item.width
                const still = now === last && item.width > 0
                last = now
                return still
            }, 10000)
            mouseClick(item)
        }
        function open(location, pageName) {
            TestShell.routerHost.go("/")
            TestShell.routerHost.push(location)
            tryVerify(function() { return find(pageName) !== null }, 10000, pageName)
            return find(pageName)
        }
        function toastSays(text) {
            tryVerify(function() { return Toast.current !== null && Toast.current.text === text }, 10000, text)
        }

        function init() {
            SettingsTest.reset()
            TestShell.routerHost.go("/login")
            verify(SettingsTest.signIn())
        }

        function test_desktopAboutShowsTheTextAndTheFourDocuments() {
            const page = open("/settings/about-us", "aboutUsPage")
            tryVerify(() => all(page, "aboutDocument").length === 4, 10000)
            const rows = all(page, "aboutDocument")
            compare(rows.map(r => r.title), ["Agreement", "Privacy", "Guidelines", "Cancellation"])
            compare(find("aboutIntro").text, "To learn more about Korvella, please refer to the relevant documents")
            compare(all(page, "aboutVersionRow").length, 0)
            compare(find("aboutLogo", page), null)
            // Opening the page asks the service for the common settings again.
            tryVerify(() => SettingsTest.requests("/v1/common/settings").length > 0, 10000)
            clickAtRest(rows[1])
            tryVerify(() => JSON.stringify(SettingsTest.launched()) === JSON.stringify([SettingsTest.documentsHost() + "/docs/privacy"]), 10000, JSON.stringify(SettingsTest.launched()))
            shootBoth(page, "about_us")
        }

        function test_aRefusedLaunchShowsItsFailure() {
            SettingsTest.refuseLaunches()
            const page = open("/settings/about-us", "aboutUsPage")
            tryVerify(() => all(page, "aboutDocument").length === 4, 10000)
            clickAtRest(all(page, "aboutDocument")[0])
            toastSays("Failure: " + SettingsTest.documentsHost() + "/docs/agreement")
        }

        function test_theVersionRowOffersTheUpdate_data() {
            return [
                { tag: "latest", version: "", download: "", offered: false, prefix: "Version1.4.0" },
                { tag: "store page", version: "7.0.0", download: "", offered: true, prefix: "Update toVersion7.0.0" },
                { tag: "download", version: "7.0.0", download: "https://dl.example/k.deb", offered: true,
                  prefix: "Update toVersion7.0.0" }
            ]
        }
        function test_theVersionRowOffersTheUpdate(data) {
            if (data.offered) SettingsTest.offerUpdate(data.version, data.download)
            // No routed page may lie over the one made here.
            TestShell.routerHost.go("/")
            const page = createTemporaryObject(mobileAbout, window)
            const row = find("aboutVersionRow", page)
            tryCompare(row, "trailingText", data.prefix, 10000)
            compare(row.showDot, data.offered)
            tryCompare(find("aboutVersionText", page), "text", "Version 1.4.0", 10000)
            clickAtRest(row)
            if (!data.offered) {
                toastSays("The current version is already the latest")
                compare(SettingsTest.launched().length, 0)
            } else {
                const target = data.download !== "" ? data.download : SettingsTest.documentsHost() + "/download"
                tryVerify(() => JSON.stringify(SettingsTest.launched()) === JSON.stringify([target]), 10000, JSON.stringify(SettingsTest.launched()))
            }
            if (data.tag === "store page") shootBoth(page, "about_us_mobile")
        }

        function test_aFiveSecondHoldOnTheTitleOpensTheDebugPage() {
            open("/settings/about-us", "aboutUsPage")
            const title = find("aboutTitle")
            const before = String(RootNavigator.lastPushed)
            clickAtRest(title)
            mousePress(title)
            mouseRelease(title)
            compare(String(RootNavigator.lastPushed), before)
            const started = Date.now()
            mousePress(title)
            tryVerify(() => String(RootNavigator.lastPushed).endsWith("MainButton.qml") &&
                      String(RootNavigator.lastPushed) !== before, 15000)
            // The long-press timer is a coarse one, which may fire up to 5 % early.
            verify(Date.now() - started >= 4700, "held " + (Date.now() - started) + " ms")
            mouseRelease(title)
        }

        function test_helpBlocksOpenAndCloseIndependently() {
            let page = open("/settings/help-center", "helpCenterPage")
            const header = i => findChild(find("helpBlock" + i), "helpBlockHeader")
            const documents = i => all(find("helpBlock" + i), "helpDocument")
            tryVerify(() => find("helpBlock4") !== null, 10000)
            for (let i = 0; i < 5; ++i) compare(documents(i).length, 0)
            clickAtRest(header(1))
            tryCompare(documents(1), "length", 5, 10000)
            clickAtRest(header(3))
            tryCompare(documents(3), "length", 5, 10000)
            clickAtRest(header(1))
            tryCompare(documents(1), "length", 0, 10000)
            compare(documents(3).length, 5)
            compare(documents(3)[1].title, "How to Edit Sent Messages?")
            shootBoth(page, "help_center")
            clickAtRest(documents(3)[1])
            tryVerify(() => JSON.stringify(SettingsTest.launched()) === JSON.stringify([SettingsTest.documentsHost() + "/docs/edit-message"]), 10000, JSON.stringify(SettingsTest.launched()))
            // Leaving and coming back starts collapsed.
            TestShell.routerHost.pop()
            tryVerify(() => find("helpCenterPage") === null, 10000)
            page = open("/settings/help-center", "helpCenterPage")
            tryVerify(() => find("helpBlock4") !== null, 10000)
            for (let i = 0; i < 5; ++i) compare(documents(i).length, 0)
        }

        function queryOf(location) {
            const out = {}
            const q = location.indexOf("?")
            for (const pair of q < 0 ? [] : location.slice(q + 1).split("&")) {
                const [key, value] = pair.split("=")
                out[key] = decodeURIComponent(value.replace(/\+/g, " "))
            }
            return out
        }

        function test_phoneHelpListsTheSectionsAndOpensADocumentInTheAppsWebPage() {
            const page = createTemporaryObject(mobileHelp, window)
            tryVerify(() => all(page, "helpSectionRow").length === 5, 10000)
            compare(all(page, "helpSectionRow").map(r => r.title), ["Overall", "Community", "Friend", "Conversation", "Me"])
            compare(find("helpIntro", page).text,
                    "To learn more about how to use Korvella, you can refer to the relevant help documentation")
            shootBoth(page, "help_center_mobile")
            clickAtRest(all(page, "helpSectionRow")[1])
            tryVerify(() => find("helpDocumentSheet") !== null, 10000)
            const sheet = find("helpDocumentSheet")
            compare(find("helpSheetHeading", sheet).text, "Catalog Name")
            tryVerify(() => all(sheet, "helpSheetDocument").length === 5, 10000)
            compare(all(sheet, "helpSheetDocument")[3].title, "How to set community permissions?")
            shootBoth(sheet, "help_center_sheet")
            clickAtRest(all(sheet, "helpSheetDocument")[3])
            tryVerify(() => SettingsTest.location().startsWith("/web-view-page"), 10000, SettingsTest.location())
            const query = queryOf(SettingsTest.location())
            compare(query["web-url"], SettingsTest.documentsHost() + "/docs/permission")
            compare(query["page-title"], "How to set community permissions?")
            tryVerify(() => find("helpDocumentSheet") === null, 10000)
            compare(SettingsTest.launched().length, 0, "not the system browser")
        }

        function test_aDocumentWithoutAnAddressLeavesTheSheetOpen() {
            const page = createTemporaryObject(mobileHelp, window)
            page.showHelpCenterSheet([{ title: "Blank", url: "" }])
            tryVerify(() => find("helpDocumentSheet") !== null, 10000)
            const before = SettingsTest.location()
            tryVerify(() => all(find("helpDocumentSheet"), "helpSheetDocument").length === 1, 10000)
            clickAtRest(all(find("helpDocumentSheet"), "helpSheetDocument")[0])
            compare(SettingsTest.location(), before)
            verify(find("helpDocumentSheet") !== null)
            compare(SettingsTest.launched().length, 0)
        }

        // A phone layout chosen at start gives the routes the portrait forms.
        function test_thePhoneLayoutOpensThePortraitForms_data() {
            return [
                { tag: "help", location: "/settings/help-center", page: "helpCenterPage", portrait: "helpSectionRow" },
                { tag: "about", location: "/settings/about-us", page: "aboutUsPage", portrait: "aboutVersionRow" }
            ]
        }
        function test_thePhoneLayoutOpensThePortraitForms(data) {
            SettingsTest.useLayout("phone")
            const page = open(data.location, data.page)
            verify(!page.desktop)
            tryVerify(() => all(page, data.portrait).length > 0, 10000)
        }
    }
}
