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
        name: "StickerWeb"
        when: windowShown

        readonly property string stickers: "/v1/communities/c1/stickers"

        function find(name, from) {
            const onPage = findChild(from || app, name)
            return onPage !== null || from ? onPage : findChild(UiHost.layer, name)
        }
        function shoot(name) {
            const target = window.Window.window.contentItem
            let done = false
            target.grabToImage(function(result) { result.saveToFile(SettingsDialogTest.screenshot(name)); done = true })
            tryVerify(function() { return done }, 10000)
        }
        // c1's emoji page after its load settled.
        function openPage(status) {
            SettingsDialogTest.open(Settings.communityStickerManagement, Settings.communitySettings, "", "c1")
            tryVerify(function() { const d = find("userSettingsDialog"); return d !== null && find("communityStickerManagementWebPage", d) !== null }, 10000)
            const page = find("communityStickerManagementWebPage", find("userSettingsDialog"))
            tryVerify(function() { return page.model.status === (status || "data") }, 10000)
            return page
        }
        function headings(page) {
            const rows = page.model.rows, out = []
            for (let i = 0; i < rows.rowCount(); ++i)
                if (rows.data(rows.index(i, 0), 257) === "heading") out.push(rows.data(rows.index(i, 0), 259))
            return out
        }
        function visibleItem(page, name) { const i = find(name, page); return i !== null && i.visible }

        // From the home route: the dialog then sits above one route, which cleanup keeps.
        function init() {
            SettingsDialogTest.go("/")
            tryVerify(function() { return find("userSettingsDialog") === null }, 10000)
            SettingsDialogTest.reset()
        }
        function cleanup() {
            while (SettingsDialogTest.depth() > 1) { DialogHost.popRoutes(1); wait(50) }
            tryVerify(function() { return find("userSettingsDialog") === null }, 10000)
        }

        function test_whatThePageShowsForEachState_data() {
            return [
                { tag: "no stickers", ungrouped: 0, groups: [], count: 0, menu: false, empty: true, headings: [] },
                { tag: "ungrouped only", ungrouped: 3, groups: [], count: 1, menu: true, empty: false, headings: ["Ungrouped Emojis"] },
                { tag: "empty groups only", ungrouped: 0, groups: [0, 0], count: 0, menu: true, empty: false, headings: [] },
                { tag: "a full group", ungrouped: 2, groups: [50, 0, 4], count: 3, menu: true, empty: false,
                  headings: ["Ungrouped Emojis", "g0", "g2"] },
            ]
        }
        function test_whatThePageShowsForEachState(data) {
            SettingsDialogTest.seedStickers(data.ungrouped, data.groups)
            const page = openPage()
            compare(find("stickerWebGroupCount", page).text, "Groups can be created: " + data.count + "/10 (including ungrouped)")
            compare(visibleItem(page, "stickerWebSortMenuButton"), data.menu)
            compare(visibleItem(page, "stickerWebEmpty"), data.empty)
            compare(headings(page), data.headings)
            verify(find("stickerWebUpload", page).enabled, "the owner manages stickers")
            if (data.tag === "a full group") {
                tryVerify(function() { return find("stickerWebHeading_700", page) !== null }, 10000)
                compare(find("stickerWebHeading_700", page).count, "50/50")
                wait(300)
                shoot("sticker_web_page")
            }
        }

        function test_aFailedLoadOffersReloadAndAReloadShowsOnlyTheSpinner() {
            SettingsDialogTest.seedStickers(1, [])
            SettingsDialogTest.refuse("CommunityApi.getStickers", "down")
            const page = openPage("error")
            verify(visibleItem(page, "stickerWebError"))
            verify(!visibleItem(page, "stickerWebUpload"))
            shoot("sticker_web_error")
            SettingsDialogTest.reset()
            SettingsDialogTest.seedStickers(1, [])
            page.model.reload()
            tryVerify(function() { return page.model.status === "data" }, 10000)
            compare(headings(page), ["Ungrouped Emojis"])
        }

        function test_theEditDialogMovesAStickerAndAFullGroupRefuses() {
            SettingsDialogTest.seedStickers(2, [50, 1])
            const page = openPage()
            tryVerify(function() { return find("stickerWebEdit_u1", page) !== null }, 10000)
            mouseClick(find("stickerWebEdit_u1", page))
            tryVerify(function() { const d = find("stickerUploadDialog"); return d !== null && d.visible }, 10000)
            const dialog = find("stickerUploadDialog")
            compare(find("stickerNameField", dialog).editor.text, "u1")
            verify(find("stickerNewGroup", dialog).enabled)
            wait(300)
            shoot("sticker_web_edit_dialog")
            // Into the group of 50: refused, nothing sent.
            find("stickerGroupPicker", dialog).selected("700")
            mouseClick(find("stickerUploadSave", dialog))
            wait(300)
            compare(SettingsDialogTest.requestCount("PUT", stickers), 0)
            verify(find("stickerUploadDialog") !== null)
            // Into the other group: one PUT, the dialog closes and the page reloads.
            find("stickerGroupPicker", dialog).selected("701")
            mouseClick(find("stickerUploadSave", dialog))
            tryVerify(function() { return find("stickerUploadDialog") === null }, 10000)
            compare(SettingsDialogTest.requestCount("PUT", stickers), 1)
            tryVerify(function() { return page.model.status === "data" && page.model.openStickerDialog("u1").groupId === "701" }, 10000)
        }

        // A row's actions are bare glyphs until the pointer comes over them; either way a press acts.
        function test_theRowActionsBecomeButtonsUnderThePointerAndDelete() {
            SettingsDialogTest.seedStickers(2, [])
            const page = openPage()
            tryVerify(function() { return find("stickerWebDelete_u1", page) !== null }, 10000)
            const del = find("stickerWebDelete_u1", page)
            compare(del.button, null)
            mouseMove(del, del.width / 2, del.height / 2)
            tryVerify(function() { return del.button !== null }, 10000)
            mouseClick(del.button)
            tryVerify(function() { return SettingsDialogTest.requestCount("PUT", stickers) === 1 }, 10000)
            const put = SettingsDialogTest.requests(stickers).filter(function(r) { return r.method === "PUT" })[0]
            const sent = JSON.stringify(put.body)
            verify(sent.indexOf("\"u0\"") >= 0 && sent.indexOf("\"u1\"") < 0, sent)
        }

        function test_theGroupDialogChecksNamesAndTheSortingDialogsSendOnlyOnSave() {
            SettingsDialogTest.seedStickers(2, [1, 1])
            const page = openPage()
            // The group creation dialog, over the upload dialog of a still picture.
            page.showUploadDialog("u0", "", false)
            tryVerify(function() { const d = find("stickerUploadDialog"); return d !== null && d.visible }, 10000)
            mouseClick(find("stickerNewGroup", find("stickerUploadDialog")))
            tryVerify(function() { const d = find("stickerCreateGroupDialog"); return d !== null && d.visible }, 10000)
            const create = find("stickerCreateGroupDialog")
            find("stickerGroupNameField", create).editor.text = "a b"
            mouseClick(find("stickerCreateGroupOk", create))
            wait(100)
            verify(find("stickerCreateGroupDialog") !== null, "a refused name keeps the dialog")
            shoot("sticker_web_create_group")
            find("stickerGroupNameField", create).editor.text = "ab_1"
            mouseClick(find("stickerCreateGroupOk", create))
            tryVerify(function() { return find("stickerCreateGroupDialog") === null }, 10000)
            const upload = find("stickerUploadDialog")
            tryVerify(function() { return upload.newGroups.length === 1 && upload.groupId === upload.newGroups[0].groupId }, 10000)
            mouseClick(find("stickerUploadCancel", upload))
            tryVerify(function() { return find("stickerUploadDialog") === null }, 10000)

            // Emoji sorting: a move enables "Save"; closing sends nothing.
            page.showStickerSortingDialog()
            tryVerify(function() { const d = find("stickerSortingDialog"); return d !== null && d.visible }, 10000)
            let sort = find("stickerSortingDialog")
            verify(!find("stickerSortSave", sort).enabled)
            compare(page.model.moveSortRow(4, 1), "")
            verify(find("stickerSortSave", sort).enabled)
            wait(300)
            shoot("sticker_web_sorting")
            mouseClick(find("stickerSortCancel", sort))
            tryVerify(function() { return find("stickerSortingDialog") === null }, 10000)
            compare(SettingsDialogTest.requestCount("PUT", stickers), 0)

            // Group sorting: one place down, saved once.
            page.showGroupSortingDialog()
            tryVerify(function() { const d = find("stickerGroupSortingDialog"); return d !== null && d.visible }, 10000)
            sort = find("stickerGroupSortingDialog")
            page.model.moveGroup(0, 1)
            compare(page.model.groupOrder.map(g => g.name), ["g1", "g0"])
            wait(300)
            shoot("sticker_web_group_sorting")
            mouseClick(find("stickerGroupSortSave", sort))
            tryVerify(function() { return find("stickerGroupSortingDialog") === null }, 10000)
            tryVerify(function() { return !page.model.busy }, 10000)
            compare(SettingsDialogTest.requestCount("PUT", stickers), 1)
            compare(headings(page), ["Ungrouped Emojis", "g1", "g0"])
        }
    }
}
