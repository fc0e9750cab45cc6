import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Components
import Korvella.PermissionGateTest

Item {
    id: root
    width: 480
    height: 900

    Component { id: sheetComponent; CommunityMenuSheet { width: 420 } }
    Component { id: inviteComponent; InviteSheet { width: 420 } }
    Component { id: cardComponent; CommunityInfoSheet { width: 400 } }
    Component { id: switchComponent; PermissionSwitch {} }
    Component { id: switchRowComponent; PermissionSwitchRow { width: 420 } }
    Component { id: reorderComponent; RoleReorderItem { width: 420; communityId: "m" } }
    Component { id: memberComponent; RoleMemberItem { width: 420; communityId: "m" } }
    Component { id: holderComponent; QtObject { property var value: null } }
    Component { id: baseComponent; RoleBase { width: 420; communityId: "m" } }
    Component {
        id: galleryComponent
        Rectangle {
            width: 460
            height: content.implicitHeight + 32
            color: Theme.tokens.colors.background01
            Column {
                id: content
                x: 16; y: 16
                width: 428
                spacing: 12
                Row {
                    spacing: 8
                    RoleCardWidget { name: "Editors"; roleColor: "#E06020" }
                    RoleCardWidget { name: "Helper bot"; roleColor: "#3399FF" }
                    RoleCardWidget { name: "Selected"; roleColor: Theme.tokens.colors.schemesPrimary; borderColor: Theme.tokens.colors.schemesPrimary }
                }
                PermissionSwitchRow { width: parent.width; permission: Permission.ManageRoles; value: 1 }
                PermissionSwitchRow { width: parent.width; permission: Permission.SendContent; value: 0; divider: false }
                RoleReorderItem { width: parent.width; communityId: "m"; role: RoleViews.role("m", "mn"); memberCount: 1234; position: 0; count: 2 }
                RoleReorderItem { width: parent.width; communityId: "m"; role: RoleViews.role("m", "mb"); memberCount: 1; position: 1; count: 2; divider: false }
                RoleMemberItem { width: parent.width; communityId: "m"; user: ({ userId: "7", nickname: "Ada", roles: ["mn", "gone", "mb"] }) }
                RoleBase { width: parent.width; communityId: "m"; role: RoleViews.role("m", "mb") }
            }
        }
    }

    KorvellaTestCase {
        name: "RoleViewsAndSheets"
        when: windowShown

        function find(item, name) { return findChild(item, name) }
        function shoot(item, name) {
            let saved = false
            verify(item.grabToImage((r) => { r.saveToFile(PermissionGateTest.path(name)); saved = true }))
            tryVerify(() => saved, 10000)
        }

        function test_communitySheetHeader_data() {
            return [
                { tag: "verified with a code", id: "g", count: 1234, members: "1,234 Members", link: true, description: true },
                { tag: "plain member", id: "m", count: 1, members: "1 member", link: false, description: false },
                { tag: "no one counted", id: "own", count: 0, members: "no members", link: false, description: false },
            ]
        }
        function test_communitySheetHeader(data) {
            const sheet = createTemporaryObject(sheetComponent, root, { communityId: data.id })
            verify(sheet)
            PermissionGateTest.setMemberCount(data.id, data.count)
            tryCompare(sheet.menus, "memberCount", data.members, 10000)
            compare(find(sheet, "communitySheetLink").visible, data.link)
            compare(find(sheet, "communitySheetDescription").visible, data.description)
            if (data.description)
                compare(sheet.menus.description, "A guild for everyone who builds")
        }

        function test_communitySheetScreenshot() {
            const sheet = createTemporaryObject(sheetComponent, root, { communityId: "g" })
            PermissionGateTest.setMemberCount("g", 1234)
            tryCompare(sheet.menus, "memberCount", "1,234 Members", 10000)
            waitForRendering(sheet)
            shoot(sheet, "community_sheet_light.png")
            sheet.Theme.mode = Theme.Dark
            waitForRendering(sheet)
            shoot(sheet, "community_sheet_dark.png")
        }

        function test_inviteSheetPicksAChannel_data() {
            return [
                { tag: "given", id: "m", channel: "mt", chosen: "mt" },
                { tag: "a category is passed over", id: "m", channel: "", chosen: "mt" },
                { tag: "no channel", id: "own", channel: "", chosen: "" },
            ]
        }
        function test_inviteSheetPicksAChannel(data) {
            const sheet = createTemporaryObject(inviteComponent, root, { communityId: data.id, channelId: data.channel })
            tryVerify(() => sheet.model.found, 10000)
            compare(sheet.model.inviteChannelId, data.chosen)
            compare(find(sheet, "inviteNoChannel").visible, data.chosen === "")
        }

        function test_inviteSheetReportsTheGuideStepOnceWhenItGoes() {
            const before = PermissionGateTest.inviteStepsHeard("m")
            const sheet = inviteComponent.createObject(root, { communityId: "m" })
            tryVerify(() => sheet.model.found, 10000)
            compare(PermissionGateTest.inviteStepsHeard("m"), before)
            sheet.destroy()
            tryVerify(() => PermissionGateTest.inviteStepsHeard("m") === before + 1, 10000)
            wait(0)
            compare(PermissionGateTest.inviteStepsHeard("m"), before + 1)
        }

        function test_communityCard_data() {
            return [
                { tag: "joined", id: "m", height: 255, button: true },
                { tag: "not joined", id: "elsewhere", height: 210, button: false },
            ]
        }
        function test_communityCard(data) {
            const card = createTemporaryObject(cardComponent, root,
                                               { record: { name: "Elsewhere", icon: "" }, communityId: data.id })
            compare(card.height, data.height)
            compare(find(card, "communityInfoView").visible, data.button)
            compare(card.model.name, data.id === "m" ? "m" : "Elsewhere")
            waitForRendering(card)
            shoot(card, "community_card_" + data.tag.replace(" ", "_") + "_light.png")
            card.Theme.mode = Theme.Dark
            waitForRendering(card)
            shoot(card, "community_card_" + data.tag.replace(" ", "_") + "_dark.png")
        }

        function test_switchReportsEveryTap() {
            const s = createTemporaryObject(switchComponent, root, { value: 1 })
            const told = []
            s.chosen.connect((v) => told.push(v))
            for (const v of [1, 2, 0, 0]) mouseClick(find(s, "permissionSwitch_" + v))
            compare(told, [1, 2, 0, 0])
        }

        function test_switchRowShowsTheChoiceOnceTheCallbackIsDone() {
            let finish = null
            const row = createTemporaryObject(switchRowComponent, root, {
                permission: Permission.ManageRoles, value: 2,
                changeHandler: (v) => new Promise((resolve) => { finish = resolve })
            })
            compare(find(row, "permissionRowTitle").text, "Manage Permissions")
            mouseClick(find(row, "permissionSwitch_0"))
            compare(row.shown, 2)
            finish()
            tryCompare(row, "shown", 0, 10000)
            row.value = 1
            compare(row.shown, 1)
        }

        function test_overwriteBits_data() {
            const bit = (p) => RoleViews.bitOf(p)
            return [
                { tag: "in both shows deny", allow: bit(Permission.ManageRoles), deny: bit(Permission.ManageRoles), value: 1 },
                { tag: "allow only", allow: bit(Permission.ManageRoles), deny: "0", value: 0 },
                { tag: "neither", allow: "0", deny: "0", value: 2 },
            ]
        }
        function test_overwriteBits(data) {
            compare(RoleViews.switchValue(Permission.ManageRoles, data.allow, data.deny), data.value)
            const cleared = RoleViews.applySwitch(Permission.ManageRoles, 2, data.allow, data.deny)
            compare(cleared.allow, "0")
            compare(cleared.deny, "0")
        }

        function test_reorderRowDeletesOnlyNormalRoles_data() {
            return [
                { tag: "bot", role: "mb", deletable: false, opacity: 0.5 },
                { tag: "everyone", role: "m", deletable: false, opacity: 0.5 },
                { tag: "normal", role: "mn", deletable: true, opacity: 1 },
            ]
        }
        function test_reorderRowDeletesOnlyNormalRoles(data) {
            const row = createTemporaryObject(reorderComponent, root, { role: RoleViews.role("m", data.role), memberCount: 0 })
            compare(row.deletable, data.deletable)
            compare(find(row, "roleDeleteButton").opacity, data.opacity)
            compare(find(row, "roleMemberCount").text, "no members")
        }

        function test_memberRowSkipsRolesNotHeld() {
            const row = createTemporaryObject(memberComponent, root,
                                              { user: { userId: "7", nickname: "Ada", roles: ["mn", "gone", "mb"] } })
            compare(row.tags.map((t) => t.name), ["Editors", "Helper bot"])
        }

        function test_roleBaseNoticeAndSaveBar() {
            const holder = createTemporaryObject(holderComponent, root)
            const base = createTemporaryObject(baseComponent, root, { role: RoleViews.role("m", "mb"), saveBar: holder })
            verify(find(base, "roleBotNotice").visible)
            base.form.formState.setFieldValue("name", "Robots")
            tryVerify(() => holder.value !== null && holder.value.showBottomPanel, 10000)
            compare(base.form.formState.getPatchValues(), { name: "Robots" })
            holder.value.onNotSavePressed()
            tryVerify(() => !holder.value.showBottomPanel, 10000)
            const plain = createTemporaryObject(baseComponent, root, { role: RoleViews.role("m", "mn") })
            verify(!find(plain, "roleBotNotice").visible)
        }

        function test_roleViewsScreenshots() {
            const gallery = createTemporaryObject(galleryComponent, root)
            waitForRendering(gallery)
            shoot(gallery, "role_views_light.png")
            gallery.Theme.mode = Theme.Dark
            waitForRendering(gallery)
            shoot(gallery, "role_views_dark.png")
        }
    }
}
