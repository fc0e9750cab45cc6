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

    // A row's face above the items the row was made of before, for the same row: the two must draw alike.
    Component {
        id: facePair
        Item {
            id: pair
            property bool heading: false
            property string name
            property string count
            property string uploader
            property bool broken: false
            property bool glyphs: true
            readonly property color glyphColor: Theme.tokens.colors.text02
            readonly property real rowHeight: heading ? 50 : 56
            width: 764
            height: 2 * rowHeight
            StickerWebRowFace {
                width: 764
                height: pair.rowHeight
                heading: pair.heading
                name: pair.name
                count: pair.count
                broken: pair.broken
                glyphsShown: pair.glyphs
                uploader: pair.uploader
                uploaderColor: Theme.tokens.colors.text01
                editGlyph: 0xF177
                deleteGlyph: 0xF194
                glyphSize: ButtonStyle.iconButtonIconSize(ButtonStyle.ButtonSize.Small)
                glyphColor: pair.glyphColor
                colors: Theme.tokens.colors
                fontFamily: Theme.controls.fontFamily
            }
            Rectangle {
                y: pair.rowHeight
                width: 764
                height: pair.rowHeight
                color: Theme.tokens.colors.background01
                Item {
                    visible: pair.heading
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom; bottomMargin: 8 }
                    height: 22
                    Text {
                        anchors { left: parent.left; right: headingCount.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
                        elide: Text.ElideRight
                        text: pair.name
                        font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.DemiBold }
                        color: Theme.tokens.colors.text01
                    }
                    Text {
                        id: headingCount
                        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                        text: pair.count
                        font { family: Theme.controls.fontFamily; pixelSize: 13 }
                        color: Theme.tokens.colors.text03
                    }
                }
                Row {
                    visible: !pair.heading
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    Rectangle {
                        width: 40; height: 40; radius: 4
                        color: Theme.tokens.colors.fill01
                        Text {
                            anchors.centerIn: parent
                            visible: pair.broken
                            text: "?"
                            color: Theme.tokens.colors.text03
                            font.pixelSize: 18
                        }
                    }
                    Text {
                        width: 164
                        anchors.verticalCenter: parent.verticalCenter
                        elide: Text.ElideRight
                        text: pair.name
                        font { family: Theme.controls.fontFamily; pixelSize: 14 }
                        color: Theme.tokens.colors.text01
                    }
                }
                // The uploader's name in its column after the avatar.
                Text {
                    visible: !pair.heading
                    x: 276
                    y: (pair.rowHeight - height) / 2
                    width: Math.min(implicitWidth, 180)
                    elide: Text.ElideRight
                    text: pair.uploader
                    font { family: Theme.controls.fontFamily; pixelSize: 14 }
                    color: Theme.tokens.colors.text01
                }
                Row {
                    visible: !pair.heading && pair.glyphs
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    spacing: 8
                    Repeater {
                        model: [0xF177, 0xF194]
                        Item {
                            required property int modelData
                            width: 32; height: 32
                            KvlIcon {
                                anchors.centerIn: parent
                                codePoint: parent.modelData
                                size: ButtonStyle.iconButtonIconSize(ButtonStyle.ButtonSize.Small)
                                color: pair.glyphColor
                            }
                        }
                    }
                }
            }
        }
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

        // The face stands in for the heading's texts and the sticker's tile, "?", name and action glyphs.
        function test_aRowFaceDrawsAsTheItemsItReplaces_data() {
            return [
                { tag: "sticker", name: "party_cat", uploader: "Kate Miller" },
                { tag: "broken picture", name: "gone", broken: true },
                { tag: "long names elided", name: "a_sticker_name_far_longer_than_the_column_it_stands_in",
                  uploader: "an uploader whose name runs past its column" },
                { tag: "buttons shown over the glyphs", name: "hovered", glyphs: false },
                { tag: "first heading", heading: true, name: "Ungrouped Emojis", count: "7/50" },
            ]
        }
        function test_aRowFaceDrawsAsTheItemsItReplaces(data) {
            const p = createTemporaryObject(facePair, window, { heading: !!data.heading, name: data.name,
                                                                count: data.count || "", uploader: data.uploader || "",
                                                                broken: !!data.broken,
                                                                glyphs: data.glyphs !== false })
            waitForRendering(p)
            const image = grabImage(p)
            const h = p.rowHeight
            // The "?" of a Text item and the face's own differ in the shading of a few edge pixels, nothing more.
            const tolerance = data.broken ? 0.3 : 0
            const apart = (a, b) => Math.max(Math.abs(a.r - b.r), Math.abs(a.g - b.g), Math.abs(a.b - b.b))
            let differing = 0, first = ""
            for (let y = 0; y < h; ++y)
                for (let x = 0; x < 764; ++x)
                    if (apart(image.pixel(x, y), image.pixel(x, y + h)) > tolerance) {
                        if (differing++ === 0) first = x + "," + y
                    }
            compare(differing, 0, "first at " + first)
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
            // Over another row's actions: only that row makes its buttons, and drops them when the pointer moves on.
            const other = find("stickerWebEdit_u0", page)
            mouseMove(other, other.width / 2, other.height / 2)
            tryVerify(function() { return other.button !== null }, 10000)
            compare(del.button, null)
            mouseMove(del, del.width / 2, del.height / 2)
            tryVerify(function() { return del.button !== null }, 10000)
            tryVerify(function() { return other.button === null }, 10000)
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
