import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.WebPc.Right
import Korvella.RightPaneTest

Item {
    id: root
    width: 640
    height: 640

    Rectangle { anchors.fill: parent; color: Theme.tokens.colors.background01 }
    Component { id: adderComponent; RoleManagerAddWidget { x: 40; y: 40; communityId: "c1" } }

    KorvellaTestCase {
        name: "RoleManagerAdd"
        when: windowShown

        function init() {
            verify(UiHost.install(root.Window.window))
            RightPaneTest.reset()
            RightPaneTest.clearRequests()
        }
        function atRest(item) {
            let last = null
            tryVerify(function() {
                const p = item.mapToItem(null, 0, 0)
                const still = last !== null && last.x === p.x && last.y === p.y
                last = p
                return still && item.visible
            }, 10000)
        }
        function panelRow(name) { return findChild(UiHost.layer.popupLayer, name) }
        function openAdder(channelId) {
            RightPaneTest.putChannelWith(channelId, "mods")
            const w = createTemporaryObject(adderComponent, root, { channelId: channelId })
            tryVerify(() => !w.adder.loading, 10000)
            const button = findChild(w, "roleManagerAddButton")
            atRest(button)
            mouseClick(button)
            tryVerify(() => panelRow("roleManagerAddPanel") !== null && panelRow("addRole_Mods") !== null, 10000)
            // Opened: its grow-in animation is over.
            tryVerify(() => { const b = panelRow("popoverPanel"); return b && b.opacity === 1 && b.scale === 1 }, 10000)
            return w
        }
        function tapRow(name) {
            const row = panelRow(name)
            verify(row !== null, name)
            atRest(row)
            mouseClick(row)
        }

        function test_1_rolesFirstWithTicksAndAClickAddsANeutralOverwrite() {
            const w = openAdder("ch1")
            compare(w.adder.roles.map(r => r.name), ["Mods", "Helpers", "Artists", "Bots"])
            verify(findChild(panelRow("addRole_Mods"), "addedTick").visible)
            verify(!findChild(panelRow("addRole_Helpers"), "addedTick").visible)
            verify(panelRow("addMember_Seven") !== null)
            // An added role ignores clicks.
            tapRow("addRole_Mods")
            tapRow("addRole_Helpers")
            tryVerify(() => RightPaneTest.hasOverwrite("ch1", "helpers"), 10000)
            const puts = RightPaneTest.requests("/v1/channels/ch1/permissions")
            compare(puts.length, 1)
            verify(puts[0].indexOf('"relate_id":"helpers"') > 0, puts[0])
            tryVerify(() => findChild(panelRow("addRole_Helpers"), "addedTick").visible, 10000)
            verify(panelRow("roleManagerAddPanel") !== null, "the panel stays open")
            // A member is added as a user overwrite.
            tapRow("addMember_Seven")
            tryVerify(() => RightPaneTest.hasOverwrite("ch1", "7"), 10000)
            verify(RightPaneTest.requests("/v1/channels/ch1/permissions")[1].indexOf('"is_user":true') > 0)
            for (const dark of [false, true]) {
                ThemeSwitcher.mode = dark ? ThemeSwitcher.Dark : ThemeSwitcher.Light
                tryVerify(() => !ThemeSwitcher.switching, 10000)
                waitForRendering(root)
                let saved = false
                root.Window.window.contentItem.grabToImage(function(r) {
                    r.saveToFile(RightPaneTest.path(dark ? "role_manager_add_dark.png" : "role_manager_add_light.png"))
                    saved = true
                })
                tryVerify(() => saved, 10000)
            }
            ThemeSwitcher.mode = ThemeSwitcher.Light
            tryVerify(() => !ThemeSwitcher.switching, 10000)
        }

        function test_2_typingWaitsForAPauseAndKeepsTheSpace() {
            const w = openAdder("ch2")
            const before = w.adder.searches
            const field = findChild(panelRow("roleManagerAddPanel"), "roleManagerAddSearch")
            w.adder.type("h")
            w.adder.type("he")
            w.adder.type("hel")
            tryVerify(() => w.adder.searchText === "hel" && !w.adder.loading, 10000)
            compare(w.adder.searches, before + 1)
            compare(w.adder.roles.map(r => r.name), ["Helpers"])
            w.adder.type("mods ")
            tryVerify(() => w.adder.searchText === "mods " && !w.adder.loading, 10000)
            compare(w.adder.roles.length, 0)
            // No role and no member: the empty text.
            w.adder.type("zzz")
            tryVerify(() => w.adder.searchText === "zzz" && !w.adder.loading, 10000)
            verify(w.adder.empty)
            tryVerify(() => panelRow("roleManagerAddEmpty") !== null && panelRow("roleManagerAddEmpty").visible, 10000)
            verify(field !== null)
        }

        function test_3_aRefusedAdditionIsToastedAndLeavesNoTick() {
            const w = openAdder("ch3")
            RightPaneTest.refuse("ChannelApi.putOverwrite", "Missing permission")
            tapRow("addRole_Artists")
            tryVerify(() => RightPaneTest.requests("/v1/channels/ch3/permissions").length === 1, 10000)
            tryVerify(() => RightPaneTest.refusals().length > 0, 10000)
            compare(RightPaneTest.refusals()[0], "Missing permission")
            verify(!RightPaneTest.hasOverwrite("ch3", "artists"))
            verify(!findChild(panelRow("addRole_Artists"), "addedTick").visible)
        }

        function test_4_twoAddersOfDifferentChannelsWaitApart() {
            RightPaneTest.putChannelWith("ch4", "mods")
            RightPaneTest.putChannelWith("ch5", "mods")
            const a = createTemporaryObject(adderComponent, root, { channelId: "ch4" })
            const b = createTemporaryObject(adderComponent, root, { channelId: "ch5" })
            tryVerify(() => !a.adder.loading && !b.adder.loading, 10000)
            a.adder.type("Mo")
            b.adder.type("Hel")
            tryVerify(() => a.adder.searchText === "Mo" && b.adder.searchText === "Hel", 10000)
            compare(a.adder.roles.map(r => r.name), ["Mods"])
            compare(b.adder.roles.map(r => r.name), ["Helpers"])
        }
    }
}
