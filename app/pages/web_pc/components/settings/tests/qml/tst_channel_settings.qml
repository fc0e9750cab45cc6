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
        name: "ChannelSettings"
        when: windowShown

        function find(name, from) {
            const onPage = findChild(from || app, name)
            return onPage !== null || from ? onPage : findChild(UiHost.layer, name)
        }
        function dialog() { return find("userSettingsDialog") }
        function open(item, kind, channelId) {
            SettingsDialogTest.open(item, kind, channelId, "c1")
            tryVerify(() => dialog() !== null && dialog().currentPage !== null, 10000)
            return dialog().currentPage
        }
        function shoot(name) {
            // A refusal's toast of an earlier test has gone.
            tryVerify(() => Toast.current === null, 15000)
            waitForRendering(app)
            let done = false
            window.Window.window.contentItem.grabToImage(function(r) { done = r.saveToFile(SettingsDialogTest.screenshot(name)) })
            tryVerify(() => done, 10000)
        }
        function puts() { return SettingsDialogTest.requests("/v1/channels/9001/permissions").filter(r => r.method === "PUT") }
        // Waits until the OK button has stopped moving (the opening animation), then presses it.
        function confirm() {
            tryVerify(() => find("dialogOkButton") !== null, 10000)
            const ok = find("dialogOkButton")
            let last = ""
            tryVerify(() => {
                const p = ok.mapToItem(null, 0, 0)
                const now = p.x + "," + p.y
                const still = now === last && ok.width > 0
                last = now
                return still
            }, 10000)
            mouseClick(ok)
            tryVerify(() => find("dialogOkButton") === null, 10000)
        }
        function init() {
            SettingsDialogTest.go("/")
            tryVerify(() => dialog() === null, 10000)
            SettingsDialogTest.reset()
            SettingsDialogTest.seedChannelPermissions()
        }
        function cleanupTestCase() { SettingsDialogTest.go("/") }

        function test_privateThenPublicChangesOnlyTheViewBitOfEveryone() {
            const page = open(Settings.permissions, Settings.channelSettings, "9001")
            tryVerify(() => page.permissions.found && page.permissions.mayManage, 10000)
            compare(page.selected, "c1")
            compare(page.entries.map(e => e.id), ["c1", "r1", "7"])
            verify(!page.permissions.isPrivate)
            shoot("channel_permissions_public")

            page.switchTo(true)
            tryVerify(() => page.permissions.isPrivate, 10000)
            compare(puts().length, 1)
            compare(puts()[0].body, { relate_id: "c1", is_user: false, allow: "0", deny: "1024" })
            // Mira's overwrite allows the view; the signed-in owner and the Admins role are always in.
            const section = find("channelAccessSection", page)
            tryVerify(() => section.visible && page.access.members.length === 2, 10000)
            compare(page.access.members.map(m => m.id).sort(), ["42", "7"])
            compare(page.access.roles.map(r => r.id), ["r9"])
            verify(page.access.roles[0].locked)
            compare(page.access.members.find(m => m.id === "42").tooltip, "Unable to remove community owner")
            shoot("channel_permissions_private")

            page.switchTo(false)
            confirm()
            tryVerify(() => !page.permissions.isPrivate, 10000)
            compare(puts()[1].body, { relate_id: "c1", is_user: false, allow: "1024", deny: "0" })
        }

        function test_aRefusedSaveKeepsTheBarAndOtherEntriesShake() {
            const page = open(Settings.permissions, Settings.channelSettings, "9001")
            tryVerify(() => page.permissions.found, 10000)
            page.choose("7")
            compare(page.selected, "7")
            tryVerify(() => page.editor.groups.length > 0, 10000)
            page.editor.choose(11, 0)   // allow the permission at bit 6
            const bar = find("permissionsBottomPanel", page)
            tryVerify(() => bar.visible, 10000)
            page.choose("r1")
            compare(page.selected, "7", "unsaved edits keep the selection")

            SettingsDialogTest.refuse("ChannelApi.putOverwrite", "No way")
            bar.saveAction()
            tryVerify(() => !page.editor.busy && puts().length === 1, 10000)
            verify(page.editor.dirty && bar.hasChanges, "a refusal keeps the bar")
            compare(SettingsDialogTest.overwrite("9001", "7"), { allow: "1024", deny: "8192" })

            SettingsDialogTest.reset()
            bar.saveAction()
            tryVerify(() => !page.editor.dirty, 10000)
            const sent = puts()[puts().length - 1].body
            // The view bit kept, the chosen one (64) added, the deny untouched, still a member's overwrite.
            compare(sent, { relate_id: "7", is_user: true, allow: "1088", deny: "8192" })
            page.choose("r1")
            compare(page.selected, "r1")
        }

        function test_removingTheSelectedEntryShowsEveryone() {
            const page = open(Settings.permissions, Settings.channelSettings, "9001")
            tryVerify(() => page.permissions.found, 10000)
            page.choose("r1")
            page.remove("r1", false)
            confirm()
            tryVerify(() => page.entries.length === 2, 10000)
            compare(page.selected, "c1")
            const dels = SettingsDialogTest.requests("/v1/channels/9001/permissions").filter(r => r.method === "DELETE")
            compare(dels.length, 1)
            compare(SettingsDialogTest.lastQuery("/v1/channels/9001/permissions", "relate_id"), "r1")
            compare(SettingsDialogTest.lastQuery("/v1/channels/9001/permissions", "is_user"), "false")
        }

        function test_pickerSendsOneRequestPerChangeInOrder() {
            const page = open(Settings.permissions, Settings.channelSettings, "9001")
            tryVerify(() => page.permissions.found, 10000)
            page.switchTo(true)
            tryVerify(() => page.permissions.isPrivate, 10000)
            page.openPicker()
            tryVerify(() => find("addMemberAndRoleDialog") !== null, 10000)
            const picker = find("addMemberAndRoleDialog").picker
            tryVerify(() => picker.roles.length === 2, 10000)
            const admins = picker.roles.find(r => r.id === "r9")
            verify(admins.selected && !admins.enabled)
            verify(picker.memberSelected("42") && !picker.memberEnabled("42"))
            // Checked and unchecked again: nothing to send.
            picker.toggle("r1", false, true)
            picker.toggle("r1", false, false)
            compare(picker.pendingCount, 0)
            picker.toggle("7", true, false)
            picker.toggle("r1", false, true)
            picker.toggle("42", true, false)   // the owner stays
            compare(picker.pendingCount, 2)
            tryVerify(() => find("pickMember_7") !== null, 10000)
            shoot("channel_permissions_picker")
            const before = puts().length
            mouseClick(find("accessOk"))
            tryVerify(() => find("addMemberAndRoleDialog") === null, 10000)
            const sent = puts().slice(before).map(r => r.body)
            compare(sent, [{ relate_id: "7", is_user: true, allow: "0", deny: "8192" },
                           { relate_id: "r1", is_user: false, allow: "1024", deny: "0" }])
        }

        function test_listEditorDropsRenumberAndARefusalPutsTheOrderBack() {
            const page = open(Settings.communityChannelSettings, Settings.communitySettings, "")
            tryVerify(() => page.editor.canManage && page.editor.rowOf("text-1") >= 0, 10000)
            shoot("channel_list_editor")
            // Dragged by the pointer onto the gap of the loose channels above the category: out of it.
            const rowItem = find("channelListRow_text-1", page)
            const gap = find("channelListGap_0", page)
            verify(rowItem !== null && gap !== null)
            tryVerify(() => rowItem.width > 0 && gap.width > 0, 10000)
            mousePress(rowItem, 60, 25)
            const start = rowItem.mapToItem(window, 60, 25)
            const end = gap.mapToItem(window, 60, gap.height / 2)
            for (let i = 1; i <= 10; ++i)
                mouseMove(window, start.x + (end.x - start.x) * i / 10, start.y + (end.y - start.y) * i / 10, -1, Qt.LeftButton)
            tryVerify(() => gap.highlighted, 10000, "the gap takes general")
            mouseRelease(window, end.x, end.y)
            tryVerify(() => SettingsDialogTest.requestCount("PATCH", "/v1/communities/batch/position/c1") === 1, 10000)
            const body = SettingsDialogTest.requests("/v1/communities/batch/position/c1")[0].body
            // The whole text-like group renumbered, "general" first and out of its category.
            compare(body, { channels: [{ channel_id: "text-1", position: 0, parent_id: "0" },
                                       { channel_id: "9001", position: 1, parent_id: "cat-1" }] })
            tryVerify(() => SettingsDialogTest.placesOfChannels()["text-1"] === "0/0", 10000)
            verify(!page.editor.acceptsChannel("voice-1", 0), "voice never lands among text")

            SettingsDialogTest.refuse("ChannelApi.communitiesBatchPosition", "Too fast")
            page.editor.dropChannel("text-1", page.editor.rowOf("voice-1"))
            tryVerify(() => SettingsDialogTest.requestCount("PATCH", "/v1/communities/batch/position/c1") === 2, 10000)
            // Back where the refused move found it, in the store and in the painted rows.
            tryVerify(() => SettingsDialogTest.placesOfChannels()["text-1"] === "0/0", 10000)
            tryCompare(page.editor, "canManage", true, 10000)
            // The rows follow the restored store on a later turn.
            tryVerify(() => page.editor.rowOf("text-1") === 0, 10000, "the painted rows back in the old order")
        }

        function test_aCategoryOverARowOfABlockShowsItsLineOnTheBlocksHead() {
            SettingsDialogTest.addCategory("cat-2", "Lounges", 5)
            try {
                dragACategoryOverABlock()
            } finally {
                SettingsDialogTest.go("/")
                tryVerify(() => dialog() === null, 10000)
                SettingsDialogTest.removeChannel("cat-2")
            }
        }
        function dragACategoryOverABlock() {
            const page = open(Settings.communityChannelSettings, Settings.communitySettings, "")
            tryVerify(() => page.editor.canManage && page.editor.rowOf("cat-2") > page.editor.rowOf("voice-1"), 10000)
            const dragged = find("channelListCategory_cat-2", page)
            const over = find("channelListRow_voice-1", page)
            const head = find("channelListCategory_cat-1", page)
            tryVerify(() => dragged !== null && over !== null && head !== null && dragged.width > 0, 10000)
            mousePress(dragged, 60, 14)
            const start = dragged.mapToItem(window, 60, 14)
            const end = over.mapToItem(window, 60, over.height / 2)
            for (let i = 1; i <= 10; ++i)
                mouseMove(window, start.x + (end.x - start.x) * i / 10, start.y + (end.y - start.y) * i / 10, -1, Qt.LeftButton)
            tryVerify(() => over.target.highlighted, 10000, "a row of CAT-1 takes the category")
            verify(!over.target.showsLine, "no line on the row under the pointer")
            tryVerify(() => head.target.showsLine, 10000, "the line on the block's head")
            // The picture shows the line once it has grown in.
            tryCompare(findChild(head.target, "dragSortLine"), "height", 2, 10000)
            shoot("channel_list_category_drop_line")
            mouseRelease(window, end.x, end.y)
            tryVerify(() => SettingsDialogTest.requestCount("PATCH", "/v1/communities/batch/position/c1") === 1, 10000)
            tryVerify(() => page.editor.rowOf("cat-2") < page.editor.rowOf("cat-1"), 10000, "before the block")
            tryVerify(() => { const h = find("channelListCategory_cat-1", page); return h !== null && !h.target.showsLine },
                      10000, "the line goes with the drag")
        }

        function test_withoutTheRightsNothingChanges() {
            SettingsDialogTest.setOwner("c1", "7")
            const page = open(Settings.permissions, Settings.channelSettings, "9001")
            tryVerify(() => page.permissions.found && !page.permissions.mayManage, 10000)
            verify(find("permissionsReadOnly", page).visible)
            verify(!find("overwriteAdd", page).visible)
            verify(!find("overwriteGroups", page).enabled)
            page.switchTo(true)
            page.permissions.remove("7", true)
            wait(300)
            compare(SettingsDialogTest.requests("/v1/channels/9001/permissions").length, 0)
            SettingsDialogTest.go("/")
            tryVerify(() => dialog() === null, 10000)
            const list = open(Settings.communityChannelSettings, Settings.communitySettings, "")
            tryVerify(() => list.editor.rowOf("text-1") >= 0, 10000)
            verify(!list.editor.canManage)
            verify(!list.editor.acceptsChannel("text-1", 0))
            list.editor.dropChannel("text-1", 0)
            wait(300)
            compare(SettingsDialogTest.requestCount("PATCH", "/v1/communities/batch/position/c1"), 0)
            SettingsDialogTest.setOwner("c1", "42")
        }

        function test_framesShowTheirForms() {
            open(Settings.channelInfo, Settings.channelSettings, "text-1")
            tryVerify(() => find("channelSettingsPage", dialog()) !== null, 10000)
            shoot("channel_info_frame")
            SettingsDialogTest.go("/")
            tryVerify(() => dialog() === null, 10000)
            open(Settings.categoryInfo, Settings.categorySettings, "cat-1")
            tryVerify(() => find("categorySettingsPage", dialog()) !== null, 10000)
            tryCompare(find("categorySettingsPage", dialog()).category, "found", true, 10000)
            shoot("category_info_frame")
            SettingsDialogTest.go("/")
            tryVerify(() => dialog() === null, 10000)
            open(Settings.appCommandSet, Settings.channelSettings, "text-1")
            tryVerify(() => find("appCommandSetContent", dialog()) !== null, 10000)
            shoot("app_command_set_frame")
        }
    }
}
