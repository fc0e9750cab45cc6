import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Router
import Korvella.Components
import Korvella.DirectMessagePage
import Korvella.DmPaneTest
import Korvella.L10n

Item {
    id: root
    width: 480
    height: 720

    // The confirmations' host, over the page only while one is open.
    RouterView { id: view; anchors.fill: parent; z: 10; visible: false; host: DmPaneTest.routerHost }

    Component { id: overviewOf; DirectMessageSettingsPage { width: root.width; height: root.height } }
    Component { id: settingsOf; DirectSettingsPage { width: root.width; height: root.height } }
    Component { id: paneOf; DirectMessagePane { width: root.width; height: root.height } }

    KorvellaTestCase {
        name: "DmSettings"
        when: windowShown

        function initTestCase() {
            verify(UiHost.install(root.Window.window))
            Toast.useManualClock(true)
            DmPaneTest.watchPrefs()
        }
        function init() {
            DmPaneTest.unblockPartner()
            DmPaneTest.restoreAnswers()
            befriend(true, "friend")
        }
        function befriend(friends, relation) {
            DmPaneTest.setFriendship(friends, relation)
            tryVerify(() => DmPaneTest.friendshipDone(), 10000)
        }

        function open(component, channelId) {
            const page = createTemporaryObject(component, root, { channelId: channelId })
            verify(page !== null)
            waitForRendering(page)
            return page
        }
        function part(page, name) { return findChild(page, name) }
        function shown(page, name) { const p = findChild(page, name); return p !== null && p.visible }
        function actions(page) { return part(page, "overviewActions").items.map(i => i.key).join(",") }
        function press(target) {
            verify(target !== null, "no target")
            tryVerify(() => target.visible && target.enabled, 10000, target.objectName)
            mouseClick(target)
        }
        function shoot(name) {
            for (const dark of [false, true]) {
                ThemeSwitcher.mode = dark ? ThemeSwitcher.Dark : ThemeSwitcher.Light
                tryVerify(() => !ThemeSwitcher.switching, 10000)
                waitForRendering(root)
                let saved = false
                root.grabToImage(r => { r.saveToFile(DmPaneTest.path(name + (dark ? "_dark.png" : "_light.png"))); saved = true })
                tryVerify(() => saved, 10000)
            }
            ThemeSwitcher.mode = ThemeSwitcher.Light
        }
        // Answers the open confirmation after checking its texts.
        function confirm(title, subtitle) {
            view.visible = true
            tryVerify(() => findChild(view, "dialogOkButton") !== null, 10000)
            tryCompare(findChild(view, "dialogTitleText"), "text", title, 10000)
            if (subtitle !== undefined) compare(findChild(view, "dialogSubtitleText").text, subtitle)
            waitForRendering(view)
            mouseClick(findChild(view, "dialogOkButton"))
            tryVerify(() => findChild(view, "dialogOkButton") === null, 10000)
            view.visible = false
        }
        function toastIs(text) {
            tryVerify(() => Toast.current !== null && Toast.current.text === text, 10000, text)
            Toast.advanceClock(10000)
            tryVerify(() => Toast.current === null, 10000)
        }

        function test_1_theOverviewOfAFriend() {
            DmPaneTest.addConversation("901", "plain")
            const page = open(overviewOf, "901")
            tryVerify(() => page.settings.present, 10000)
            compare(actions(page), "search,mute,pin,settings")
            tryVerify(() => shown(page, "overviewCreateGroupChat") && shown(page, "overviewCreatePrivate"), 10000)
            verify(part(page, "overviewMember_0") !== null && part(page, "overviewMember_1") !== null)
            shoot("dm_overview")
        }

        function test_2_aPendingRequestOffersNeitherCreation() {
            DmPaneTest.addConversation("903", "plain")
            befriend(false, "sent")
            const page = open(overviewOf, "903")
            tryVerify(() => page.settings.present, 10000)
            tryVerify(() => !shown(page, "overviewCreateGroupChat") && !shown(page, "overviewCreatePrivate"), 10000)
            compare(actions(page), "search,mute,pin,settings")
        }

        function test_3_aPrivateConversationShowsItsOwnRows() {
            DmPaneTest.addConversation("902", "crypto-waiting")
            const overview = open(overviewOf, "902")
            tryVerify(() => overview.settings.present, 10000)
            compare(actions(overview), "search,settings")
            verify(!shown(overview, "overviewCreateGroupChat") && !shown(overview, "overviewCreatePrivate"))
            overview.destroy()
            const page = open(settingsOf, "902")
            tryVerify(() => shown(page, "settingsFavorite"), 10000)
            verify(shown(page, "settingsSilent") && shown(page, "settingsBurn"))
            verify(!shown(page, "settingsPinned") && !shown(page, "settingsInvisible"))
            verify(!shown(page, "settingsVoiceForwarding"))
        }

        function test_4_aConversationNoLongerListed() {
            const overview = open(overviewOf, "999")
            verify(!overview.settings.present)
            verify(!shown(overview, "overviewActions"))
            overview.destroy()
            const page = open(settingsOf, "999")
            verify(shown(page, "settingsSilent") && shown(page, "settingsInvisible") && shown(page, "settingsDelete"))
            verify(shown(page, "settingsTranslation"))
            verify(!shown(page, "settingsFavorite") && !shown(page, "settingsPinned") && !shown(page, "settingsBurn"))
            verify(!shown(page, "settingsVoiceForwarding"))
        }

        function test_5_muteThenUnmuteIsOpenEnded() {
            DmPaneTest.addConversation("904", "plain")
            const page = open(settingsOf, "904")
            tryVerify(() => shown(page, "settingsFavorite"), 10000)
            compare(part(page, "settingsSilentIcon").codePoint, 0xF11E)
            press(part(page, "settingsSilent"))
            confirm(Tr.dmMuteOnTitle, Tr.dmMuteOnQuestion)
            tryVerify(() => DmPaneTest.muteOf("904") === "-1", 10000)
            tryCompare(part(page, "settingsSilentIcon"), "codePoint", 0xF161, 10000)
            shoot("dm_settings")
            press(part(page, "settingsSilent"))
            confirm(Tr.dmMuteUnmuteTitle, "Cancel [Mira Holt] conversation mute")
            tryVerify(() => DmPaneTest.muteOf("904") === "0", 10000)
            tryCompare(part(page, "settingsSilentIcon"), "codePoint", 0xF11E, 10000)
        }

        function test_6_aRefusedHideStaysAndAnAcceptedOneGoesHome() {
            DmPaneTest.addConversation("905", "plain")
            DmPaneTest.serveConversation("905")
            // The settings page as the route shows it, over the home location.
            DmPaneTest.push("/direct_settings?channel-id=905")
            tryVerify(() => DmPaneTest.pagesAt("/direct_settings") === 1, 10000)
            view.visible = true
            tryVerify(() => findChild(view, "directSettingsPage") !== null, 10000, "routed page")
            tryVerify(() => findChild(view, "directSettingsPage").settings.present, 10000, "the route's conversation")
            view.visible = false
            const page = open(settingsOf, "905")
            tryVerify(() => shown(page, "settingsInvisible"), 10000)
            DmPaneTest.refuse("DmApi.patchDirectMessage", "Hiding is not possible now")
            press(part(page, "settingsInvisible"))
            tryVerify(() => DmPaneTest.errorToasts().indexOf("Hiding is not possible now") >= 0, 10000)
            verify(DmPaneTest.listed("905"), "still listed")
            compare(DmPaneTest.pagesAt("/direct_settings"), 1, "the page stays")
            DmPaneTest.restoreAnswers()
            press(part(page, "settingsInvisible"))
            tryVerify(() => !DmPaneTest.listed("905"), 10000, DmPaneTest.errorToasts().join("|"))
            tryVerify(() => DmPaneTest.pagesAt("/direct_settings") === 0, 10000, DmPaneTest.topLocation())
            DmPaneTest.goHome()
        }

        function test_7_theDesktopHeaderNameOpensTheOverview() {
            DmPaneTest.addConversation("906", "plain")
            const pane = createTemporaryObject(paneOf, root, { channelId: "906", desktop: true })
            tryVerify(() => pane.page.present, 10000)
            let who = null
            tryVerify(() => { who = findChild(pane, "dmDesktopWho"); return who !== null && who.visible && who.width > 40 }, 10000)
            mouseClick(who, 20, who.height / 2)
            tryVerify(() => DmPaneTest.pagesAt("/direct_message_settings?channel-id=906") === 1, 10000)
            verify(DmPaneTest.popPage())
        }

        function test_8_theCreateSheetNamesThePeerAndCreates() {
            DmPaneTest.addConversation("907", "plain")
            const page = open(overviewOf, "907")
            tryVerify(() => page.settings.present, 10000)
            press(part(page, "overviewCreatePrivate"))
            view.visible = true
            let sheet = null
            tryVerify(() => { sheet = findChild(view, "optionsSheet"); return sheet !== null }, 10000)
            // The three pieces keep the catalogue's spaces between them.
            compare(sheet.subTitleRuns.map(r => r.text).join(""),
                    "Do you need to work with Mira Holt Create a private conversation")
            compare(sheet.subTitleRuns[1].color, "primary03")
            waitForRendering(view)
            mouseClick(findChild(view, "option_0"))
            tryVerify(() => findChild(view, "optionsSheet") === null, 10000)
            view.visible = false
            tryVerify(() => DmPaneTest.bodies("POST", "/v1/security/create").length === 1, 10000)
            compare(JSON.parse(DmPaneTest.bodies("POST", "/v1/security/create")[0]).to_user_id, "7")
            DmPaneTest.goHome()
        }
    }
}
