import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Router
import Korvella.Components
import Korvella.Roles
import Korvella.RolesTest

Item {
    id: root
    width: 480
    height: 860

    Rectangle { anchors.fill: parent; color: Theme.tokens.colors.background01 }
    RouterView { id: routes; anchors.fill: parent; host: RolesTest.routerHost }

    KorvellaTestCase {
        id: testCase
        name: "RolePages"
        when: windowShown

        function init() {
            verify(UiHost.install(root.Window.window))
            RolesTest.reset()
            RolesTest.back()
            tryVerify(() => RolesTest.depth() === 1, 10000)
            RolesTest.clearRequests()
        }
        function page(name) {
            const p = findChild(routes, name)
            return p !== null && p.visible ? p : null
        }
        function open(location, name) {
            RolesTest.push(location)
            tryVerify(() => page(name) !== null, 10000)
            return page(name)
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
        // Scrolls the nearest flickable until the item is inside the window: taps outside it reach nothing.
        function bringIntoView(item) {
            const below = item.mapToItem(root, 0, item.height).y - root.height
            if (below <= 0) return
            for (let f = item.parent; f; f = f.parent)
                if (f.contentY !== undefined && f.contentHeight !== undefined) {
                    f.contentY = Math.min(f.contentY + below + 16, Math.max(0, f.contentHeight - f.height))
                    return
                }
        }
        function tap(item) {
            verify(item !== null)
            atRest(item)
            bringIntoView(item)
            atRest(item)
            mouseClick(item)
        }
        // The top page in light and dark, once it has come to rest.
        function save(name) {
            const top = findChild(routes, "page_" + RolesTest.topPageKey()) || routes
            // Offscreen, the entrance moves only as frames render: two equal samples can fall between frames.
            tryVerify(() => !top.entering || !top.entering.running, 10000)
            atRest(top)
            for (const dark of [false, true]) {
                ThemeSwitcher.mode = dark ? ThemeSwitcher.Dark : ThemeSwitcher.Light
                tryVerify(() => !ThemeSwitcher.switching, 10000)
                waitForRendering(routes)
                let saved = false
                let ok = false
                root.grabToImage(function(r) { ok = r.saveToFile(RolesTest.path(name + (dark ? "_dark" : "_light") + ".png")); saved = true })
                tryVerify(() => saved, 10000)
                verify(ok, name)
            }
            ThemeSwitcher.mode = ThemeSwitcher.Light
            tryVerify(() => !ThemeSwitcher.switching, 10000)
        }
        function bodyOf(entry) { return JSON.parse(entry.substring(entry.indexOf("{"))) }

        function test_1_theListShowsTheFixedEntriesAndTheRolesHighestFirst() {
            const list = open("/community-settings/roles?community-id=c1", "communityRolesSettingPage")
            tryCompare(list.model.rows, "count", 3, 10000)
            const rows = list.model.rows
            compare(rows.data(rows.index(0, 0), 258), "Mods")
            compare(rows.data(rows.index(2, 0), 258), "Bots")
            verify(findChild(list, "rolesEveryone") !== null)
            save("roles_list")
        }

        function test_2_theWizardCreatesOneTrimmedRoleWithItsTemplateAndMembers() {
            const list = open("/community-settings/roles?community-id=c1", "communityRolesSettingPage")
            tryCompare(list.model.rows, "count", 3, 10000)
            tap(findChild(list, "appBarText"))
            tryVerify(() => page("newRolePage") !== null, 10000)
            const one = page("newRolePage")
            const field = findChild(one, "newRoleName")
            tap(field.editor)
            field.editor.selectAll()
            for (const ch of "  Crew ") keyClick(ch)
            save("new_role_step1")
            tap(findChild(one, "newRoleNext"))
            tryVerify(() => page("newRoleStepTwoPage") !== null, 10000)
            const two = page("newRoleStepTwoPage")
            tryVerify(() => findChild(two, "templateCard_0") !== null, 10000)
            const description = findChild(findChild(two, "templateCard_0"), "templateDescription")
            verify(description.text.indexOf("&#xF21F;") >= 0 || description.text.indexOf("\uF21F") >= 0, "dashes become checks")
            save("new_role_step2")
            tap(findChild(two, "stepTwoNext"))
            tryVerify(() => page("newRoleStepThreePage") !== null, 10000)
            const three = page("newRoleStepThreePage")
            tryVerify(() => three.members.count === 4, 10000)
            const rows = findChild(three, "roleMemberList")
            atRest(rows)
            for (let i = 1; i < 4; ++i) mouseClick(rows.itemAtIndex(i))
            tryCompare(three.members, "selectedCount", 3, 10000)
            save("new_role_step3")
            const create = findChild(three, "stepThreeCreate")
            atRest(create)
            mouseClick(create)
            mouseClick(create)
            tryVerify(() => page("communityRolesSettingPage") !== null, 10000)
            tryCompare(list.model.rows, "count", 4, 10000)
            compare(list.model.rows.data(list.model.rows.index(3, 0), 258), "Crew")
            const posts = RolesTest.requests("/communities/c1/roles").filter(e => e.startsWith("POST"))
            compare(posts.length, 1, "a double tap creates one role")
            const body = bodyOf(posts[0])
            compare(body.name, "Crew")
            compare(body.mentionable, true)
            compare(body.visible, true)
            compare(body.permissions, "8198")
            compare(body.color, 0x95A5A6)
            const adds = RolesTest.requests("/members").filter(e => e.startsWith("PATCH"))
            compare(adds.length, 1)
            compare(bodyOf(adds[0]).member_ids.length, 3)
            compare(RolesTest.memberRoleCount("9"), 1)
        }

        function test_3_aFailedMemberAddRetriesOnlyTheMembers() {
            RolesTest.refuse("RoleApi.addRoleMembers", "no right")
            const list = open("/community-settings/roles?community-id=c1", "communityRolesSettingPage")
            tryVerify(() => list.model.rows.count >= 3, 10000)
            list.model.openCreate()
            tryVerify(() => page("newRolePage") !== null, 10000)
            tap(findChild(page("newRolePage"), "newRoleNext"))
            tryVerify(() => page("newRoleStepTwoPage") !== null, 10000)
            tap(findChild(page("newRoleStepTwoPage"), "stepTwoSkip"))
            tryVerify(() => page("newRoleStepThreePage") !== null, 10000)
            const three = page("newRoleStepThreePage")
            tryVerify(() => three.members.count === 4, 10000)
            three.members.toggle(1)
            const create = findChild(three, "stepThreeCreate")
            tap(create)
            tryVerify(() => RolesTest.refusals().length === 1, 10000)
            verify(page("newRoleStepThreePage") !== null, "the step stays")
            RolesTest.reset()
            tryVerify(() => create.enabled, 10000)
            mouseClick(create)
            tryVerify(() => page("communityRolesSettingPage") !== null, 10000)
            const posts = RolesTest.requests("/communities/c1/roles").filter(e => e.startsWith("POST"))
            compare(posts.length, 1, "the role is never created twice")
            compare(bodyOf(posts[0]).name, "new role")
            compare(bodyOf(posts[0]).permissions, "0")
            compare(RolesTest.requests("/members").filter(e => e.startsWith("PATCH")).length, 2)
        }

        function test_4_theEditorFiltersAndTheOwnerEntryIsFixed() {
            const perms = open("/role-community-permissions?community-id=c1&role-id=mods", "roleCommunityPermissionsPage")
            const search = findChild(perms, "permissionSearch")
            tap(search)
            for (const ch of "MANAGE") keyClick(ch)
            tryVerify(() => findChild(perms, "permissionGroup_Voice Channel Permissions") === null, 10000)
            verify(findChild(perms, "permissionGroup_Circle permissions") !== null)
            verify(findChild(perms, "permissionGroup_Activity permissions") !== null)
            save("role_permissions_manage")
            RolesTest.back()
            const owner = open("/role-community-permissions?community-id=c1&role-id=owner", "roleCommunityPermissionsPage")
            compare(owner.model.title, "Owner")
            compare(findChild(owner, "appBarText"), null)
            const admin = findChild(owner, "permission_3")
            verify(admin.value)
            verify(admin.disabled)
            save("role_permissions_owner")
        }

        function test_5_switchingOnAndOffThenSaveSendsNothing() {
            const perms = open("/role-community-permissions?community-id=c1&role-id=helpers", "roleCommunityPermissionsPage")
            const start = perms.model.permissions
            const kick = () => findChild(findChild(perms, "permission_1"), "switch")
            tap(kick())
            tryVerify(() => perms.model.edited && perms.model.permissions !== start, 10000)
            tap(kick())
            tryCompare(perms.model, "permissions", start, 10000)
            tap(findChild(perms, "appBarText"))
            tryVerify(() => page("roleCommunityPermissionsPage") === null, 10000)
            compare(RolesTest.requests("/roles/helpers").length, 0)
        }

        function test_6_editingOnlyTheMentionSwitchSendsItAlone() {
            const edit = open("/community-settings/role?community-id=c1&role-id=helpers", "modifyRolePage")
            const sw = findChild(findChild(edit, "roleMentionable"), "switch")
            tap(sw)
            tryVerify(() => edit.formChanged, 10000)
            save("modify_role")
            tap(findChild(edit, "appBarText"))
            tryVerify(() => page("modifyRolePage") === null, 10000)
            const patches = RolesTest.requests("/roles/helpers").filter(e => e.startsWith("PATCH"))
            compare(patches.length, 1)
            compare(JSON.stringify(bodyOf(patches[0])), JSON.stringify({ mentionable: true }))
        }

        function test_7_presetEightColoursTheRole() {
            const edit = open("/community-settings/role?community-id=c1&role-id=mods", "modifyRolePage")
            tap(findChild(edit, "roleColorField"))
            tryVerify(() => findChild(UiHost.layer, "preset_8") !== null || findChild(routes, "preset_8") !== null, 10000)
            const preset = findChild(routes, "preset_8") || findChild(UiHost.layer, "preset_8")
            tap(preset)
            save("color_presets")
            const saveButton = findChild(routes, "colorSheetSave") || findChild(UiHost.layer, "colorSheetSave")
            tap(saveButton)
            tryCompare(findChild(edit, "roleColorCode"), "text", "#E74C3C", 10000)
            tap(findChild(edit, "appBarText"))
            tryVerify(() => page("modifyRolePage") === null, 10000)
            const patches = RolesTest.requests("/roles/mods").filter(e => e.startsWith("PATCH"))
            compare(bodyOf(patches[0]).color, 15158332)
            compare(RolesTest.roleColor("mods"), "#E74C3C")
        }

        function test_8_aBotRoleShowsTheNoticeAndCannotBeDeleted() {
            const edit = open("/community-settings/role?community-id=c1&role-id=bots", "modifyRolePage")
            verify(findChild(edit, "botNotice").visible)
            verify(!findChild(edit, "roleDeleteRow").visible)
            compare(edit.model.deletable, false)
        }

        function test_9_reorderSendsPositionsTopDownAndARefusalKeepsThePage() {
            const reorder = open("/community-settings/reorder-roles?community-id=c1", "communityRolesReorderPage")
            tryVerify(() => reorder.model.rows.count >= 3, 10000)
            const n = reorder.model.rows.count
            const rows = reorder.model.rows
            const first = rows.data(rows.index(0, 0), 258)
            const list = findChild(reorder, "reorderList")
            atRest(list)
            // Dragged by its handle from the top row onto the bottom row.
            mousePress(list, 20, 30)
            mouseMove(list, 20, 60 * n - 30)
            mouseRelease(list, 20, 60 * n - 30)
            tryVerify(() => reorder.model.moved, 10000)
            compare(rows.data(rows.index(n - 1, 0), 258), first)
            save("reorder_roles")
            RolesTest.refuse("RoleApi.reorderRoles", "no right")
            tap(findChild(reorder, "appBarText"))
            tryVerify(() => RolesTest.refusals().length === 1, 10000)
            verify(page("communityRolesReorderPage") !== null, "a refusal keeps the page")
            compare(RolesTest.rolePosition("mods"), "3")
            RolesTest.reset()
            mouseClick(findChild(reorder, "appBarText"))
            tryVerify(() => page("communityRolesReorderPage") === null, 10000)
            const sent = RolesTest.requests("/roles/positions")
            const body = bodyOf(sent[sent.length - 1])
            compare(body.positions.length, n)
            compare(body.positions[0].position, n - 1)
            compare(body.positions[n - 1].role_id, "mods")  // the top row, dragged to the bottom
            compare(body.positions[n - 1].position, 0)
        }

        function test_10_aPickedRoleSeesAPrivateChannelAndGetsNothingInAPublicOne_data() {
            return [{ tag: "private", channel: "secret", isPrivate: true, allow: "1024" },
                    { tag: "public", channel: "open", isPrivate: false, allow: "0" }]
        }
        function test_10_aPickedRoleSeesAPrivateChannelAndGetsNothingInAPublicOne(data) {
            RolesTest.putChannel(data.channel, data.isPrivate)
            const pick = open("/members?community-id=c1&channel-id=" + data.channel, "roleSelectionPage")
            tryCompare(pick.model.rows, "count", 3, 10000)
            if (data.isPrivate) save("role_selection")
            pick.model.pick("helpers")
            tryVerify(() => RolesTest.requests("/channels/" + data.channel + "/permissions").length === 1, 10000)
            const body = bodyOf(RolesTest.requests("/channels/" + data.channel + "/permissions")[0])
            compare(body.allow, data.allow)
            compare(body.deny, "0")
        }

        function test_11_aSearchWithNoMatchShowsNoRoles() {
            RolesTest.putChannel("quiet", false)
            const pick = open("/members?community-id=c1&channel-id=quiet", "roleSelectionPage")
            tryCompare(pick.model.rows, "count", 3, 10000)
            pick.model.search("zz")
            compare(pick.model.rows.count, 0)
            verify(findChild(pick, "noRoles").visible)
            pick.model.search("")
            compare(pick.model.rows.count, 3)
        }

        function test_12_aRoleAboveTheUsersOwnOpensReadOnly() {
            RolesTest.becomeMember("helpers")
            const edit = open("/community-settings/role?community-id=c1&role-id=mods", "modifyRolePage")
            verify(edit.model.readOnly)
            compare(findChild(edit, "appBarText"), null)
            verify(!findChild(edit, "roleDeleteRow").visible)
            RolesTest.back()
            const perms = open("/role-community-permissions?community-id=c1&role-id=helpers", "roleCommunityPermissionsPage")
            verify(!perms.model.readOnly)
            verify(!findChild(perms, "permission_1").disabled, "a bit the editor holds moves")
            verify(findChild(perms, "permission_2").disabled, "a bit the editor lacks does not")
            verify(findChild(perms, "permission_3").disabled, "only the owner gives administrator")
            RolesTest.becomeOwner()
        }

        function test_13_theCustomPickerStartsFromTheRowsColour() {
            const edit = open("/community-settings/role?community-id=c1&role-id=helpers", "modifyRolePage")
            tap(findChild(edit, "roleColorField"))
            tryVerify(() => findChild(routes, "preset_8") !== null, 10000)
            tap(findChild(routes, "preset_8"))
            tap(findChild(routes, "presetCustom"))
            tryVerify(() => findChild(routes, "colorHsvPicker") !== null, 10000)
            verify(Qt.colorEqual(findChild(routes, "colorHsvPicker").color, "#E67E22"))
            save("color_picker")
            tap(findChild(routes, "colorSheetSelect"))
            tryVerify(() => findChild(routes, "colorHsvPicker") === null, 10000)
            // The colour it already had, now with its alpha byte: still a change.
            tryVerify(() => edit.formChanged, 10000)
            compare(findChild(edit, "roleColorCode").text, "#E67E22")
        }

        function test_14_leavingAfterAToggleAsks() {
            const perms = open("/role-community-permissions?community-id=c1&role-id=helpers", "roleCommunityPermissionsPage")
            const start = perms.model.permissions
            const kick = () => findChild(findChild(perms, "permission_1"), "switch")
            tap(kick())
            tryVerify(() => perms.model.edited && perms.model.permissions !== start, 10000)
            tap(kick())
            tryCompare(perms.model, "permissions", start, 10000)
            tap(findChild(perms, "conditionalBackButton"))
            tryVerify(() => RolesTest.depth() === 3, 10000)
            verify(page("roleCommunityPermissionsPage") !== null, "the page waits for the answer")
        }

        Component { id: memberListComponent; RoleMemberList {} }

        function test_15_aDirectConversationListsItsPartiesLocally() {
            RolesTest.putDirectConversation()
            const list = createTemporaryObject(memberListComponent, root, { conversationId: "dm7" })
            tryVerify(() => list.loaded, 10000)
            compare(list.count, 2)
            verify(list.ended)
            list.keyword = "sev"
            tryCompare(list, "count", 1, 10000)
            compare(RolesTest.requests("members").length, 0, "no request for a direct conversation")
        }

        function test_16_aCommunityListPagesByNumberAndDropsTheExcluded() {
            const list = createTemporaryObject(memberListComponent, root, { communityId: "c1" })
            tryVerify(() => list.loaded, 10000)
            compare(list.count, 4, "without exclusions the signed-in user is listed")
            compare(RolesTest.memberSearchAfters(), ["1"])
            list.excludedUserIds = ["7"]
            compare(list.count, 3, "an excluded member goes at once")
            list.refresh()
            tryVerify(() => list.count === 2, 10000)  // now the signed-in user is left out as well
            compare(RolesTest.memberSearchAfters(), ["1", "1"])
        }

        function test_17_theNextPageIsAskedAfterItsNumber() {
            RolesTest.putLargeCommunity()
            const list = createTemporaryObject(memberListComponent, root, { communityId: "c2" })
            tryVerify(() => list.loaded, 10000)
            compare(list.count, 50)
            verify(!list.ended)
            list.loadMore()
            tryCompare(list, "count", 60, 10000)
            verify(list.ended)
            compare(RolesTest.memberSearchAfters(), ["1", "2"])
        }

        function openMembers(roleId, communityId) {
            const p = open("/community-settings/role/add-member?community-id=" + (communityId || "c1") + "&role-id=" + roleId,
                           "communityRoleSettingsMembersPage")
            tryVerify(() => p.model.loaded, 10000)
            // The list makes its rows at its next polish, which a loaded machine can hold back.
            tryVerify(() => p.model.count === 0 || findChild(p, "roleMemberRemove") !== null, 10000)
            return p
        }

        function test_20_roleMembersAddedFromTheSheetAreAppendedAndCounted() {
            const p = openMembers("helpers")
            const before = p.model.count
            if (before === 0)
                compare(p.model.emptyText, "No members have been added at present")
            tryVerify(() => RolesTest.roleMemberCount("helpers") >= 0, 10000)
            const counted = RolesTest.roleMemberCount("helpers")
            tap(findChild(p, "roleMembersAdd"))
            tryVerify(() => p.selector !== null && p.selector.list.loaded, 10000)
            const add = findChild(routes, "roleMembersSheetAdd")
            verify(!add.enabled, "nothing ticked yet")
            const candidates = p.selector.list
            const offered = candidates.count
            verify(offered >= 3)
            candidates.toggle(1)
            tryVerify(() => add.enabled, 10000)
            candidates.toggle(1)
            tryVerify(() => !add.enabled, 10000, "the last tick taken back disables Add")
            candidates.toggle(1)
            candidates.toggle(2)
            save("role_members_add_sheet")
            tap(add)
            tryVerify(() => p.selector === null, 10000)
            const patches = RolesTest.requests("/roles/helpers/members").filter(e => e.startsWith("PATCH"))
            compare(patches.length, 1)
            compare(bodyOf(patches[0]).member_ids.length, 2)
            compare(p.model.count, before + 2)
            compare(p.model.emptyText, "")
            tryVerify(() => RolesTest.roleMemberCount("helpers") === counted + 2, 10000)
            save("role_members")

            // Holders of the role are no longer offered.
            tap(findChild(p, "roleMembersAdd"))
            tryVerify(() => p.selector !== null && p.selector.list.loaded, 10000)
            compare(p.selector.list.count, offered - 2)
        }

        function test_21_roleMembersRemovalAsksAndARefusalKeepsTheRow() {
            RolesTest.putRoleHolders("c1", "helpers", 7, 3)
            const p = openMembers("helpers")
            const before = p.model.count
            tryVerify(() => RolesTest.roleMemberCount("helpers") >= 0, 10000)
            const counted = RolesTest.roleMemberCount("helpers")
            const first = findChild(p, "roleMemberRemove")
            const name = p.model.data(p.model.index(0, 0), 258)
            RolesTest.refuse("RoleApi.removeRoleMembers", "no right")
            tap(first)
            tryVerify(() => findChild(routes, "confirmationDialog") !== null, 10000)
            const dialog = findChild(routes, "confirmationDialog")
            compare(dialog.fields.subtitle, "Would you like to remove " + name + " from role Helpers?")
            tap(findChild(dialog, "dialogOkButton"))
            tryVerify(() => RolesTest.refusals().length === 1, 10000)
            compare(p.model.count, before, "a refusal keeps the row")
            RolesTest.reset()
            tryVerify(() => findChild(routes, "confirmationDialog") === null, 10000)
            tap(findChild(p, "roleMemberRemove"))
            tryVerify(() => findChild(routes, "confirmationDialog") !== null, 10000)
            tap(findChild(findChild(routes, "confirmationDialog"), "dialogOkButton"))
            tryVerify(() => p.model.count === before - 1, 10000)
            compare(RolesTest.requests("/roles/helpers/members/").filter(e => e.startsWith("DELETE")).length, 2)
            tryVerify(() => RolesTest.roleMemberCount("helpers") === Math.max(0, counted - 1), 10000)
        }

        function test_22_roleMembersPageAfterTheLastIdAndAnEmptySearchSaysSo() {
            RolesTest.putLargeCommunity()
            RolesTest.putRoleHolders("c2", "mods", 1000, 60)
            const p = openMembers("mods", "c2")
            compare(p.model.count, 50)
            RolesTest.clearRequests()
            p.model.loadMore()
            tryVerify(() => p.model.count === 60, 10000)
            verify(p.model.ended)
            compare(RolesTest.roleMemberAfters(), ["1049"])
            p.model.keyword = "nobody"
            tryVerify(() => p.model.loaded && p.model.emptyText === "No relevant members were found", 10000)
            p.model.keyword = ""
            tryVerify(() => p.model.count === 50, 10000)
        }

        function test_23_roleMembersDropAnOlderKeywordsLateAnswer() {
            const p = openMembers("mods")
            RolesTest.answerRoleMembersByKeyword()
            p.model.keyword = "slow"
            p.model.keyword = "fast"
            tryVerify(() => p.model.count === 1, 10000)
            wait(1200)
            compare(p.model.count, 1)
            compare(p.model.data(p.model.index(0, 0), 257), "7", "the current keyword's member")
        }
    }
}
