import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Shell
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

    KorvellaTestCase {
        name: "AuthorizedApps"
        when: windowShown

        function find(name) {
            const onPage = findChild(app, name)
            return onPage !== null ? onPage : findChild(UiHost.layer, name)
        }
        function shown(name) {
            tryVerify(function() { const i = find(name); return i !== null && i.visible && i.width > 0 }, 10000, name)
            return find(name)
        }
        // Clicks once the item has stopped moving.
        function click(name) {
            const item = shown(name)
            let last = ""
            tryVerify(function() {
                const p = item.mapToItem(null, 0, 0)
                const now = p.x + "," + p.y
                const still = now === last
                last = now
                return still
            }, 10000, name)
            mouseClick(item)
        }
        function shoot(name, item) {
            const target = item || app
            waitForRendering(target)
            let done = false
            target.grabToImage(function(result) { done = result.saveToFile(SettingsTest.screenshot(name)) })
            tryVerify(function() { return done }, 10000)
        }
        function shootBoth(name) {
            for (const [mode, suffix] of [[ThemeSwitcher.Light, "_light"], [ThemeSwitcher.Dark, "_dark"]]) {
                ThemeSwitcher.mode = mode
                tryVerify(() => !ThemeSwitcher.switching, 10000)
                shoot(name + suffix)
            }
            ThemeSwitcher.mode = ThemeSwitcher.Light
            tryVerify(() => !ThemeSwitcher.switching, 10000)
        }
        // Waits until the item stops moving (a pushed page slides in).
        function atRest(item) {
            let last = ""
            tryVerify(function() {
                const p = item.mapToItem(null, 0, 0)
                const now = p.x + "," + p.y
                const still = now === last
                last = now
                return still
            }, 10000)
        }
        function pages(keyword) {
            return SettingsTest.requests("/v1/users/installed-apps").filter(function(r) {
                return keyword === undefined || r.query.keyword === keyword
            })
        }
        function openList() {
            TestShell.routerHost.go("/")
            // A page of the last test may still hold the shared state for a moment.
            tryVerify(function() { return !SettingsTest.appsStateHeld() }, 10000)
            TestShell.routerHost.push("/settings/authorization-management")
            atRest(shown("authorizationManagementPage"))
        }
        function texts(name) {
            const out = []
            const walk = function(item) {
                if (item.objectName === name && item.visible) out.push(item.text)
                for (let i = 0; i < item.children.length; ++i) walk(item.children[i])
            }
            walk(find("authPermissionRow"))
            return out
        }

        function init() {
            SettingsTest.reset()
            TestShell.routerHost.go("/login")
            verify(SettingsTest.signIn())
        }

        function test_theDetailShowsItsPermissionsAndTheRevokeReturnsToTheList() {
            SettingsTest.authorizeApps(3)
            openList()
            shown("authApp_760000000000000003")
            const first = pages()[0]
            compare(first.query.after, "0")
            compare(first.query.limit, "20")
            verify(first.query.keyword === undefined)
            shootBoth("authorized_apps_list")

            click("authApp_760000000000000001")
            shown("authDetail")
            compare(find("authDetailDate").text, "Authorized on Nov 14, 2023")
            verify(find("authTerms").enabled !== false && !find("authTerms").resolvedDisabled)
            compare(texts("authPermission").length, 0)
            click("authPermissionRow")
            tryCompare(find("authPermissionBlock"), "visible", true, 10000)
            compare(texts("authPermission"), ["Check the location of your server",
                                              "Access your username, avatar, and banner", "Create Command"])
            shootBoth("authorized_app_detail")

            click("authRevoke")
            click("dialogOkButton")
            shown("authList")
            tryVerify(function() { return find("authApp_760000000000000001") === null }, 10000)
            verify(find("authApp_760000000000000002") !== null)
            const deleted = SettingsTest.requests("/v1/users/apps/760000000000000001")
            compare(deleted.length, 1)
            compare(deleted[0].method, "DELETE")
        }

        function test_anFtpTermsAddressDisablesItsRow() {
            SettingsTest.authorizeApps(2)
            openList()
            click("authApp_760000000000000002")
            shown("authDetail")
            verify(find("authTerms").resolvedDisabled)
            verify(find("authPrivacy").resolvedDisabled)
        }

        function test_aRefusedRevokeKeepsTheDialogWithTheServicesMessage() {
            SettingsTest.authorizeApps(2)
            SettingsTest.refuseRevoke()
            openList()
            click("authApp_760000000000000001")
            click("authRevoke")
            click("dialogOkButton")
            tryVerify(function() { return Toast.current !== null
                                   && Toast.current.text === "This authorization cannot be revoked now" }, 10000)
            verify(find("dialogOkButton") !== null && find("dialogOkButton").visible)
            verify(find("authDetail") !== null)
        }

        function test_typingSearchesOnceAfterThePauseAndEnterAtOnce() {
            SettingsTest.authorizeApps(3)
            openList()
            shown("authApp_760000000000000001")
            const apps = findChild(find("authorizationManagementPage"), "authorizedApps")
            apps.searchDelay = 1500
            const input = findChild(find("authSearch"), "searchInput")
            mouseClick(input)
            for (const letter of "plann") keyClick(letter)
            tryVerify(function() { return pages("plann").length === 1 }, 10000)
            compare(pages().length, 2)
            tryVerify(function() {
                return find("authApp_760000000000000002") === null && find("authApp_760000000000000001") !== null
            }, 10000)

            keyClick("x")
            keyClick(Qt.Key_Return)
            tryVerify(function() { return pages("plannx").length === 1 }, 10000)
            shown("authNoResults")
            // Enter dropped the pending search: nothing follows once its pause is over.
            wait(2000)
            compare(pages().length, 3)
        }

        function test_noAppsShowsTheEmptyView() {
            SettingsTest.authorizeApps(0)
            openList()
            compare(shown("authEmpty").text, "There are no authorized applications yet")
        }

        function test_thePhoneOpensTheDetailAsAPage() {
            SettingsTest.useLayout("phone")
            SettingsTest.authorizeApps(2)
            openList()
            click("authApp_760000000000000002")
            shown("authorizationDetailPage")
            tryCompare(findChild(find("authorizationDetailPage"), "appBarTitle"), "text", "Translator", 10000)
            atRest(find("authorizationDetailPage"))
            shoot("authorized_app_detail_phone", find("authorizationDetailPage"))

            TestShell.routerHost.go("/")
            tryVerify(function() { return !SettingsTest.appsStateHeld() }, 10000)
            TestShell.routerHost.push("/settings/authorization-management/123")
            shown("authDetailMissing")
            compare(findChild(find("authorizationDetailPage"), "appBarTitle").text, "Authorization management")
        }

        function test_ownedAppsShowTheirCommunitiesOnlyWhenInSome() {
            SettingsTest.ownApps()
            TestShell.routerHost.go("/")
            TestShell.routerHost.push("/settings/application-list")
            const page = shown("applicationListPage")
            const cards = []
            const walk = function(item) {
                if (item.objectName === "ownedApp") cards.push(item)
                for (let i = 0; i < item.children.length; ++i) walk(item.children[i])
            }
            tryVerify(function() { cards.length = 0; walk(page); return cards.length === 2 }, 10000)
            const byName = {}
            for (const card of cards) byName[card.name] = card
            verify(findChild(byName["Harbour Helper"], "ownedAppCommunities").visible)
            verify(!findChild(byName["Draft Bot"], "ownedAppCommunities").visible)
            compare(findChild(byName["Draft Bot"], "ownedAppDescription").text, "")
            atRest(page)
            shootBoth("owned_apps")
        }
    }
}
