import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Shell
import Korvella.Components
import Korvella.WebPc.Settings
import Korvella.Settings as AccountPages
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
        name: "RoleSettings"
        when: windowShown

        function find(name, from) {
            const onPage = findChild(from || app, name)
            return onPage !== null || from ? onPage : findChild(UiHost.layer, name)
        }
        function dialog() { return find("userSettingsDialog") }
        // Waits until the item is shown and has stopped moving (opening animations), then returns it.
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
        function open(item, kind, channelId, communityId) {
            SettingsDialogTest.open(item, kind, channelId || "", communityId || "")
            tryVerify(function() { return dialog() !== null }, 10000)
            return resting(dialog())
        }
        function labels() {
            const out = []
            for (const g of dialog().model.groups)
                for (const e of g.items) out.push(e.label)
            return out
        }
        function entry(label) {
            const bar = find("settingsSideBar", dialog())
            let found = null
            const walk = function(item) {
                for (let i = 0; i < item.children.length && !found; ++i) {
                    const c = item.children[i]
                    if (c.objectName === "sideBarEntry" && c.modelData && c.modelData.label === label) found = c
                    else walk(c)
                }
            }
            walk(bar.contentItem)
            return found
        }
        // Scrolls the side bar to the entry first: the lower entries lie below a short window's fold.
        function clickEntry(label) {
            const e = entry(label)
            verify(e !== null, label)
            const bar = find("settingsSideBar", dialog())
            const y = e.mapToItem(bar.contentItem, 0, 0).y
            if (y + e.height > bar.contentY + bar.height)
                bar.contentY = Math.min(bar.contentHeight - bar.height, y + e.height - bar.height)
            else if (y < bar.contentY)
                bar.contentY = y
            mouseClick(resting(e))
        }
        function page() { return dialog().currentPage }
        function shoot(name) {
            tryVerify(() => !ThemeSwitcher.switching, 10000)
            waitForRendering(app)
            let done = false
            window.Window.window.contentItem.grabToImage(function(r) { done = r.saveToFile(SettingsDialogTest.screenshot(name)) })
            tryVerify(function() { return done }, 10000)
        }
        // The light shot under the name, the dark one beside it; the test goes on in light.
        function shootBoth(name) {
            shoot(name)
            ThemeSwitcher.mode = ThemeSwitcher.Dark
            tryVerify(() => !ThemeSwitcher.switching, 10000)
            // Colours with a transition of their own (the unsaved bar) follow the switch.
            wait(250)
            shoot(name + "_dark")
            ThemeSwitcher.mode = ThemeSwitcher.Light
            tryVerify(() => !ThemeSwitcher.switching, 10000)
        }

        function init() {
            SettingsDialogTest.go("/")
            tryVerify(function() { return dialog() === null }, 10000)
            SettingsDialogTest.reset()
            SettingsDialogTest.putRoles()
            ThemeSwitcher.mode = ThemeSwitcher.Light
            tryVerify(() => !ThemeSwitcher.switching, 10000)
        }
        function cleanupTestCase() {
            ThemeSwitcher.mode = ThemeSwitcher.Light
            SettingsDialogTest.go("/")
        }
        function roleNames(model) {
            const out = []
            for (let i = 0; i < model.count; ++i) out.push(model.data(model.index(i, 0), 258))
            return out
        }
        function openList() {
            open(Settings.role, Settings.communitySettings, "", "c1")
            tryVerify(() => page().shown !== null && page().shown.objectName === "communityIdentityGroupListWebPage", 10000)
            const list = page().shown
            tryVerify(() => list.model.count >= 3, 10000)
            return list
        }
        function openEditor(roleId, type) {
            const list = openList()
            page().openEditor(roleId, type)
            tryVerify(() => page().shown !== null && page().shown.objectName === "editRolesWebPage", 10000)
            return resting(page().shown)
        }

        // Counts the service has not given show no count, never "no members".
        function test_1_countsNotYetKnownShowNone() {
            SettingsDialogTest.refuse("RoleApi.getRolesMembersCount", "busy")
            const list = openList()
            resting(find("roleRow_Bots", list))
            for (let i = 0; i < list.model.count; ++i)
                compare(list.model.data(list.model.index(i, 0), 260), "", i)
        }
        function test_1_theListOrdersCountsAndPutsARefusedOrderBack() {
            const list = openList()
            compare(roleNames(list.model), ["Mods", "Helpers", "Bots"])
            tryVerify(() => list.model.data(list.model.index(1, 0), 260) === "2 Members", 10000)
            compare(list.model.data(list.model.index(0, 0), 260), "1 member")
            compare(list.model.data(list.model.index(2, 0), 260), "no members")
            verify(!list.model.data(list.model.index(2, 0), 261), "a bot role cannot be deleted")
            resting(find("roleRow_Bots", list))
            shootBoth("role_list")

            // On itself or on the next row: nothing is sent.
            list.model.move("mods", "mods")
            list.model.move("mods", "helpers")
            compare(SettingsDialogTest.requests("/v1/communities/c1/roles/positions").length, 0)

            SettingsDialogTest.refuse("RoleApi.reorderRoles", "no right")
            list.model.move("bots", "mods")
            compare(roleNames(list.model), ["Bots", "Mods", "Helpers"], "shown at once")
            tryVerify(() => roleNames(list.model)[0] === "Mods", 10000, "a refusal puts the old order back")
            compare(SettingsDialogTest.rolePosition("bots"), "1")
            SettingsDialogTest.reset()
            SettingsDialogTest.putRoles()

            // The lowest to the top, then the top on the trailing target.
            list.model.move("bots", "mods")
            tryVerify(() => SettingsDialogTest.rolePosition("bots") === "2", 10000)
            list.model.move("bots", "")
            tryVerify(() => SettingsDialogTest.rolePosition("bots") === "0", 10000)
            const sent = SettingsDialogTest.requests("/v1/communities/c1/roles/positions")
            compare(sent.length, 2)
            compare(JSON.stringify(sent[1].body.positions.map(p => [p.role_id, p.position])),
                    JSON.stringify([["mods", 2], ["helpers", 1], ["bots", 0]]))

            // While a keyword is set nothing moves.
            list.model.keyword = "help"
            compare(roleNames(list.model), ["Helpers"])
            verify(!list.model.accepts("helpers", ""))
        }

        function test_2_creatingARoleOpensItsOverview() {
            const list = openList()
            mouseClick(resting(find("roleListCreate", list)))
            tryVerify(() => page().shown.objectName === "editRolesWebPage", 10000)
            const posts = SettingsDialogTest.requests("/v1/communities/c1/roles").filter(r => r.method === "POST")
            compare(posts.length, 1)
            compare(JSON.stringify(posts[0].body), JSON.stringify({ color: 9807270, mentionable: false, name: "New Role",
                                                                    permissions: "0", visible: false }))
            compare(page().shown.editor.tab, 0)
            compare(page().shown.editor.name, "New Role")
        }

        function test_3_theEditorsTabsFollowTheEntry() {
            const editor = openEditor("mods", 0).editor
            compare(editor.tabs.length, 3)
            compare(editor.title, "Edit Roles- [Mods]")
            shootBoth("role_editor_overview")
            editor.select("bots")
            compare(editor.tabs.length, 2, "a bot role has no member management")
            editor.select("c1", 1)
            compare(editor.tabs.length, 1)
            editor.select("owner", 1)
            compare(editor.title, "Edit Roles- [Owner]")
            compare(editor.permissions, "18446744073709551615")
            tryVerify(() => find("rolePermissionsWebTab", page().shown).readOnly, 10000, "the owner's switches are fixed")
            const rows = find("rolePermissionsWebTab", page().shown).content.groups[0].rows
            verify(rows.every(r => r.on && !r.enabled))
        }

        function test_4_oneSwitchedPermissionIsSavedAloneAndADirtyTabRefusesToLeave() {
            const editorPage = openEditor("mods", 1)
            const editor = editorPage.editor
            const tab = find("rolePermissionsWebTab", editorPage)
            tab.content.flip(10, true)
            tryVerify(() => editorPage.panel.hasChanges, 10000)
            // A dirty tab keeps the entry, the tab and the page.
            editorPage.choose("helpers", -1)
            compare(editor.selectedId, "mods")
            editorPage.jumpToPage(0)
            compare(editor.tab, 1)
            shootBoth("role_editor_permissions")
            tab.content.flip(10, false)
            tryVerify(() => !editorPage.panel.hasChanges, 10000, "on and off again is clean")
            tab.content.flip(10, true)
            tryVerify(() => editorPage.panel.hasChanges, 10000)
            const working = tab.working
            verify(working !== "1024")
            editorPage.panel.saveAction()
            tryVerify(() => SettingsDialogTest.requests("/v1/communities/c1/roles/mods").length === 1, 10000)
            const body = SettingsDialogTest.requests("/v1/communities/c1/roles/mods")[0].body
            compare(JSON.stringify(Object.keys(body)), JSON.stringify(["permissions"]))
            compare(body.permissions, working)
            tryVerify(() => !editorPage.panel.hasChanges, 10000)
        }

        function test_5_membersTabAddsThroughTheDialog() {
            const editorPage = openEditor("helpers", 2)
            const tab = find("roleMembersWebTab", editorPage)
            tryVerify(() => tab.members.loaded && tab.members.count === 2, 10000)
            shootBoth("role_editor_members")
            mouseClick(resting(find("roleMembersWebAdd", tab)))
            tryVerify(() => find("memberSelectWebDialog") !== null, 10000)
            const dialog = resting(find("memberSelectWebDialog"))
            tryVerify(() => dialog.selector.list.loaded, 10000)
            compare(dialog.selector.list.count, 2, "holders are not offered")
            verify(!find("memberSelectWebAdd", dialog).enabled)
            dialog.selector.list.toggle(0)
            tryVerify(() => find("memberSelectWebAdd", dialog).enabled, 10000)
            shootBoth("role_member_dialog")
            mouseClick(find("memberSelectWebAdd", dialog))
            tryVerify(() => find("memberSelectWebDialog") === null, 10000)
            compare(tab.members.count, 3)
        }

        function test_6_theColourFieldTiles() {
            const editorPage = openEditor("helpers", 0)
            const field = find("roleColorField", editorPage)
            const base = find("roleBaseWebTab", editorPage)
            compare(base.color, 0xE67E22)
            mouseClick(resting(find("colorCustom", field)))
            compare(base.color, 0, "the custom tile starts black")
            verify(field.pickerOpen)
            resting(findChild(field.overlay, "colorPickerCard"))
            shootBoth("role_colour_overlay")
            mouseClick(findChild(field.overlay, "colorOverlayOutside"), 5, 5)
            verify(!field.pickerOpen, "a tap outside closes the picker")
            compare(base.color, 0, "and picks nothing under it")
            mouseClick(resting(find("colorDefault", field)))
            compare(base.color, 0x95A5A6)
            verify(editorPage.panel.hasChanges)
            editorPage.panel.cancelAction()
            compare(base.color, 0xE67E22)
        }

        function test_7_thePickerFollowsADragAcrossItsSquare() {
            const editorPage = openEditor("helpers", 0)
            const field = find("roleColorField", editorPage)
            const base = find("roleBaseWebTab", editorPage)
            mouseClick(resting(find("colorCustom", field)))
            const area = resting(findChild(field.overlay, "hsvArea"))
            // Saturation across, value down, at the hue the picker starts on (red).
            const rgbAt = (x, y) => field.rgbOf(Qt.hsva(0, x / area.width, 1 - y / area.height, 1))
            mousePress(area, 20, 20)
            const seen = [base.color]
            for (const [x, y] of [[60, 40], [120, 90], [180, 150]]) {
                mouseMove(area, x, y, -1, Qt.LeftButton)
                tryVerify(() => base.color === rgbAt(x, y), 10000, "the colour follows the pointer to " + x + "," + y)
                seen.push(base.color)
            }
            mouseRelease(area, 180, 150)
            compare(new Set(seen).size, seen.length, "each move gave a new colour")
            verify(find("colorCustom", field).selected, "the custom tile holds the picked colour")
            compare(field.rgbOf(field.customColor), base.color)
            verify(editorPage.panel.hasChanges)
            editorPage.panel.cancelAction()
            compare(base.color, 0xE67E22)
        }

        function test_8_aPushWhileATabIsDirtyRestartsIt() {
            const editorPage = openEditor("mods", 1)
            const tab = find("rolePermissionsWebTab", editorPage)
            tab.content.flip(10, true)
            tryVerify(() => editorPage.panel.hasChanges, 10000)
            SettingsDialogTest.pushRolePermissions("mods", "3072")
            tryVerify(() => editorPage.editor.permissions === "3072", 10000)
            tryVerify(() => !editorPage.panel.hasChanges, 10000, "the pushed role replaces the edits")
            const restarted = find("rolePermissionsWebTab", editorPage)
            tryCompare(restarted, "working", "3072", 10000)
            compare(SettingsDialogTest.requests("/v1/communities/c1/roles/mods").length, 0, "nothing was sent")
        }
    }
}
