import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Components
import Korvella.Circle
import Korvella.CircleTest

Item {
    id: root
    width: 900
    height: 760

    Component {
        id: pageComponent
        CirclePublishMediaPage { }
    }
    Component {
        id: dropdownComponent
        DesktopTopicDropdown { x: 20; y: 20; hintText: "choosing a topic"; emptyText: "No topic at the moment" }
    }
    Component {
        id: topicListComponent
        CircleTopicListWidget { width: 390 }
    }
    Component {
        id: mobileComponent
        Item {
            property alias editor: mobileEditor
            width: 390
            height: 760
            CirclePublishMediaEditor { id: mobileEditor }
            CirclePublishMediaMobile { anchors.fill: parent; editor: mobileEditor }
        }
    }
    Component {
        id: spyComponent
        SignalSpy { }
    }

    KorvellaTestCase {
        name: "CirclePublishMedia"
        when: windowShown

        function init() { CircleTest.reset() }

        function post(props) {
            return JSON.stringify(Object.assign({
                post_id: "p1", author: { user_id: "42" }, title: "Title", content: "Body", post_type: "image",
                channel_id: "c1", community_id: "g1",
                attachments: JSON.stringify([{ filename: "a.png", url: "a/a.png", content_type: "image/png", size: 100, width: 24, height: 16 }])
            }, props || {}))
        }
        function editor(param) {
            const page = createTemporaryObject(pageComponent, root)
            CircleTest.openMediaEditor(page.editor, Object.assign({ circleId: "c1" }, param || {}))
            return page
        }
        function spy(target, signalName) {
            return createTemporaryObject(spyComponent, root, { target: target, signalName: signalName })
        }

        function test_aNewPostWithMediaStartsChangedAndLeavingAsks() {
            const e = editor({ medias: ["image"] }).editor
            verify(e.isChanged)
            const asked = spy(e, "draftDialogRequested")
            const closed = spy(e, "closeRequested")
            e.leave()
            compare(asked.count, 1)
            compare(closed.count, 0)
        }

        function test_anUntouchedEditClosesWithoutAsking() {
            const e = editor({ post: post() }).editor
            verify(e.isEdit)
            verify(!e.isChanged)
            e.title = "Title 2"
            verify(e.isChanged)
            e.title = "Title"
            verify(!e.isChanged)
            const asked = spy(e, "draftDialogRequested")
            const closed = spy(e, "closeRequested")
            e.leave()
            compare(asked.count, 0)
            compare(closed.count, 1)
            compare(closed.signalArguments[0][0], false)
        }

        function test_picks_data() {
            return [
                { tag: "a text file", post: "", picks: ["text"], toast: "Only images and videos are supported", count: 0 },
                { tag: "two pictures", post: "", picks: ["png", "jpeg"], toast: "", count: 2 },
                { tag: "ten pictures keep nine", post: "", picks: ["png", "png", "png", "png", "png", "png", "png", "png", "png", "png"],
                  toast: "You can upload up to 9 images or 1 video at a time", count: 9 },
                // Its video deleted first: a video post takes no other media.
                { tag: "a picture for a video post", post: "video", picks: ["png"],
                  toast: "This post is of video type, and images cannot be selected when re editing", count: 0 },
            ]
        }
        function test_picks(data) {
            const e = data.post === "video"
                ? editor({ post: post({ post_type: "video", attachments: JSON.stringify([{ filename: "v.mp4", url: "a/v.mp4", size: 100,
                                                                                         content_type: "video/mp4" }]) }) }).editor
                : editor({}).editor
            if (data.post === "video") {
                e.addMedia()
                verify(CircleTest.toasts().indexOf("After selecting the video, you cannot choose any other one") >= 0)
                e.removeMedia(0)
            }
            const before = e.mediaLength
            CircleTest.scriptPicks(data.picks)
            e.addMedia()
            tryVerify(() => CircleTest.picksLeft() === 0, 10000)
            tryCompare(e, "mediaLength", data.count, 10000)
            if (data.toast) tryVerify(() => CircleTest.toasts().indexOf(data.toast) >= 0, 10000)
            else compare(CircleTest.toasts(), [])
            if (data.count === 9) {
                verify(!e.canAddMedia)
                e.addMedia()
                verify(CircleTest.toasts().indexOf("Only 9 images can be selected at most") >= 0)
            }
            if (data.post === "video") compare(e.mediaLength, before)
        }

        // On the desktop the upload dialog comes first, the editor once something is picked, and back after the
        // last item goes.
        function test_desktopUploadThenEditorAndBack() {
            const page = editor({})
            const e = page.editor
            tryVerify(() => findChild(page, "circleUploadDialog") !== null, 10000)
            page.width = 600
            page.height = page.implicitHeight
            waitForRendering(page)
            verify(page.grabToImage((r) => r.saveToFile(CircleTest.path("circle_media_upload_dialog.png"))))
            wait(50)
            CircleTest.scriptPicks(["png"])
            mouseClick(findChild(page, "circleUploadZone"))
            tryVerify(() => findChild(page, "circleEditorDialog") !== null, 10000)
            compare(findChild(page, "circleMediaCount").text, "(1/9) supports drag sorting")
            const strip = findChild(page, "circleMediaStrip")
            verify(strip.showAddButton)
            e.removeMedia(0)
            tryVerify(() => findChild(page, "circleUploadDialog") !== null, 10000)
        }

        // The picker always answers "original"; only the user's tick under the media asks for it.
        function test_originalQualityOnlyByTheUsersTick() {
            const page = editor({})
            const e = page.editor
            tryVerify(() => findChild(page, "circleUploadDialog") !== null, 10000)
            CircleTest.scriptPicks(["png"])
            mouseClick(findChild(page, "circleUploadZone"))
            tryVerify(() => findChild(page, "circleEditorDialog") !== null, 10000)
            const tick = findChild(page, "circleOriginalQuality")
            tryVerify(() => tick.visible && tick.width > 0, 10000)
            verify(!e.selectOriginal, "a pick alone keeps the compressed upload")
            mouseClick(tick)
            verify(e.selectOriginal)
            mouseClick(tick)
            verify(!e.selectOriginal)
            // A reopened edit shows the post's own choice.
            const again = editor({ post: post({ select_original: true }) }).editor
            verify(again.selectOriginal)
            verify(!again.isChanged)
            again.selectOriginal = false
            verify(again.isChanged)
        }

        // "retain" keeps the draft through the real table; a failed check keeps the editor open with nothing
        // stored, so the edit is not lost.
        function test_retainKeepsTheDraftOrStaysOpenOnAFailedCheck() {
            CircleTest.keepDraft("c1", "")
            const e = editor({ medias: ["image", "image"], topicId: "tp1", topicName: "News" }).editor
            const closed = spy(e, "closeRequested")
            e.title = "x".repeat(101)
            e.retain()
            verify(CircleTest.toasts().indexOf("The length of the title cannot exceed 100") >= 0)
            compare(closed.count, 0)
            compare(CircleTest.draftOf("c1"), "")
            e.title = "Kept title"
            e.content = "  Hello @{!7}  "
            e.retain()
            tryCompare(closed, "count", 1, 10000)
            const kept = JSON.parse(CircleTest.draftOf("c1"))
            compare(kept.post_id, "")
            compare(kept.title, "Kept title")
            compare(kept.content, "Hello @{!7}")
            compare(kept.topic_id, "tp1")
            compare(kept.mentions, ["7"])
            compare(kept.post_type, "image")
            compare(JSON.parse(kept.attachments).length, 2)
        }

        // An edit keeps its draft under its own key: the circle's kept new post survives editing and
        // discarding another post.
        function test_anEditsDraftLeavesTheNewPostDraftAlone() {
            CircleTest.keepDraft("c1", JSON.stringify({ post_id: "", title: "My new post", content: "x", post_type: "image" }))
            CircleTest.keepDraft("c1_edit_p1", "")
            let e = editor({ post: post() }).editor
            e.title = "Edited"
            e.retain()
            tryVerify(() => CircleTest.draftOf("c1_edit_p1") !== "", 10000)
            compare(JSON.parse(CircleTest.draftOf("c1_edit_p1")).title, "Edited")
            compare(JSON.parse(CircleTest.draftOf("c1")).title, "My new post")
            // Editing the post again resumes the kept edit.
            e = editor({ post: post() }).editor
            tryCompare(e, "title", "Edited", 10000)
            verify(e.isChanged)
            e.discard()
            tryVerify(() => CircleTest.draftOf("c1_edit_p1") === "", 10000)
            compare(JSON.parse(CircleTest.draftOf("c1")).title, "My new post")
        }

        function test_publishHandsOverOnceAndCloses() {
            CircleTest.keepDraft("c1", "")
            CircleTest.setPublishFlag("c1", false)
            const e = editor({ medias: ["image"] }).editor
            const closed = spy(e, "closeRequested")
            e.title = "Published title"
            e.publish()
            e.publish()
            tryCompare(closed, "count", 1, 10000)
            compare(closed.signalArguments[0][0], true)
            verify(CircleTest.flagOn("c1"))
            compare(JSON.parse(CircleTest.draftOf("c1")).title, "Published title")
            wait(600)
            compare(closed.count, 1)
        }

        function test_publishRefusesWithTheFirstFailingCheck() {
            const e = editor({}).editor
            const closed = spy(e, "closeRequested")
            e.publish()
            verify(CircleTest.toasts().indexOf("Please select a media file first") >= 0)
            compare(closed.count, 0)
        }

        function typeText(text) {
            for (const ch of text) keySequence(ch === " " ? "Space" : ch)
        }
        function closeSheet(sheet) {
            keyClick(Qt.Key_Escape)
            tryVerify(() => !sheet.opened, 10000)
        }

        // "@" typed with nothing after it opens the member sheet at once, "#" the channel sheet, on both layouts.
        function test_mentionSignsOpenTheirPickers_data() {
            return [{ tag: "desktop @", phone: false, sign: "@", sheet: "membersSheet" },
                    { tag: "desktop #", phone: false, sign: "#", sheet: "channelsSheet" },
                    { tag: "phone @", phone: true, sign: "@", sheet: "membersSheet" },
                    { tag: "phone #", phone: true, sign: "#", sheet: "channelsSheet" }]
        }
        function test_mentionSignsOpenTheirPickers(data) {
            let form, field, pickers
            if (data.phone) {
                const phone = createTemporaryObject(mobileComponent, root)
                CircleTest.openMediaEditor(phone.editor, { circleId: "c1", medias: ["image"] })
                form = findChild(phone, "circlePublishMediaMobile")
                pickers = form.pickers
                field = form.contentField
            } else {
                const page = editor({ medias: ["image"] })
                tryVerify(() => findChild(page, "circleMediaPickers") !== null, 10000)
                pickers = findChild(page, "circleMediaPickers")
                field = findChild(page, "circleContentInput")
                // The dialog gives the title the keyboard first.
                tryVerify(() => findChild(page, "circleTitleInput").activeFocus, 10000)
            }
            mouseClick(field)
            tryVerify(() => field.activeFocus, 10000)
            typeText("hi ")
            verify(!pickers.busy, "plain text opens nothing")
            typeText(data.sign)
            tryVerify(() => pickers.picker[data.sheet] !== null && pickers.picker[data.sheet].opened, 10000)
            closeSheet(pickers.picker[data.sheet])
            tryVerify(() => !pickers.busy && field.activeFocus, 10000)
            compare(field.text, "hi " + data.sign, "dismissing inserts nothing")
        }

        // A picked mention is kept as markup in the draft; the limit counts the text as shown.
        function test_aPickedMentionIsKeptAsMarkupAndCountedAsShown() {
            CircleTest.keepDraft("c1", "")
            const page = editor({ medias: ["image"] })
            const e = page.editor
            tryVerify(() => findChild(page, "circleMediaPickers") !== null, 10000)
            const pickers = findChild(page, "circleMediaPickers")
            const field = findChild(page, "circleContentInput")
            tryVerify(() => findChild(page, "circleTitleInput").activeFocus, 10000)
            mouseClick(field)
            tryVerify(() => field.activeFocus, 10000)
            typeText("hi ")
            pickers.insertMention("@Ann", "@{!8001}")
            pickers.insertMention("@Mods", "@{&55}")
            tryVerify(() => e.content.indexOf("@{!8001}") > 0 && e.content.indexOf("@{&55}") > 0, 10000)
            compare(e.contentLength, field.text.length)
            verify(e.contentLength < e.content.length, "the names, not the markup, are counted")
            e.retain()
            tryVerify(() => CircleTest.draftOf("c1") !== "", 10000)
            const kept = JSON.parse(CircleTest.draftOf("c1"))
            compare(kept.mentions, ["8001"])
            compare(kept.mention_roles, ["55"])
            // The kept post opens again with its mentions shown, not their markup.
            const again = editor({ post: CircleTest.draftOf("c1") })
            tryVerify(() => findChild(again, "circleContentInput") !== null, 10000)
            const shown = findChild(again, "circleContentInput")
            tryVerify(() => shown.text.indexOf("hi ") === 0 && shown.text.indexOf("{") < 0, 10000)
            // A role the client knows shows by its name.
            const named = editor({ post: post({ content: "Thanks @{&g1}" }) })
            tryVerify(() => findChild(named, "circleContentInput") !== null, 10000)
            tryCompare(findChild(named, "circleContentInput"), "text", "Thanks @everyone", 10000)
            verify(!named.editor.isChanged)
        }

        // Focus in a field enters the phone's editing mode; a picker over the text leaves it be; the end-editing
        // action leaves it.
        function test_phoneEditingMode() {
            const phone = createTemporaryObject(mobileComponent, root)
            CircleTest.openMediaEditor(phone.editor, { circleId: "c1", medias: ["image"] })
            const form = findChild(phone, "circlePublishMediaMobile")
            const bar = findChild(form, "circleMediaToolBar")
            verify(!form.menuVisible)
            verify(findChild(form, "circlePublishBack").visible)
            verify(!bar.visible)
            mouseClick(form.titleField)
            tryVerify(() => form.menuVisible && !form.contentFocused, 10000)
            verify(!findChild(form, "circlePublishBack").visible)
            verify(findChild(form, "circlePublishDone").visible)
            verify(bar.visible)
            tryCompare(findChild(form, "circleMediaArea"), "height", 0, 10000)
            verify(!findChild(form, "circlePublishButton").visible)
            mouseClick(form.contentField)
            tryVerify(() => form.contentFocused, 10000)
            compare(form.contentLines, 6)
            form.menuPanelHeight = 300
            compare(form.contentLines, Math.floor((form.height - 44 - 144 - 300) / 24) - 1)
            // The member sheet takes the focus and gives it back: the mode stays.
            mouseClick(findChild(bar, "mobileTool_at"))
            tryVerify(() => form.pickers.picker.membersSheet !== null && form.pickers.picker.membersSheet.opened, 10000)
            closeSheet(form.pickers.picker.membersSheet)
            tryVerify(() => !form.pickers.busy && form.contentField.activeFocus, 10000)
            verify(form.menuVisible && form.contentFocused)
            waitForRendering(phone)
            verify(phone.grabToImage((r) => r.saveToFile(CircleTest.path("circle_media_editor_mobile_editing.png"))))
            wait(50)
            mouseClick(findChild(form, "circlePublishDone"))
            tryVerify(() => !form.menuVisible, 10000)
            verify(!form.contentField.activeFocus && !form.titleField.activeFocus)
            tryCompare(findChild(form, "circleMediaArea"), "height", findChild(form, "circleMediaArea").children[0].implicitHeight, 10000)
            verify(findChild(form, "circlePublishButton").visible)
        }

        // A system back on the phone asks first when the edit changed; an untouched edit closes at once.
        function test_phoneBackGuard_data() {
            return [{ tag: "changed", param: { medias: ["image"] }, asks: 1, closes: 0 },
                    { tag: "untouched edit", edit: true, asks: 0, closes: 1 }]
        }
        function test_phoneBackGuard(data) {
            const phone = createTemporaryObject(mobileComponent, root)
            CircleTest.openMediaEditor(phone.editor, Object.assign({ circleId: "c1" }, data.edit ? { post: post() } : data.param))
            const form = findChild(phone, "circlePublishMediaMobile")
            const asked = spy(phone.editor, "draftDialogRequested")
            const closed = spy(phone.editor, "closeRequested")
            mouseClick(form.contentField)
            tryVerify(() => form.contentField.activeFocus, 10000)
            keyClick(Qt.Key_Back)
            compare(asked.count, data.asks)
            compare(closed.count, data.closes)
        }

        function test_topicDropdown() {
            verify(UiHost.install(root.Window.window))
            const d = createTemporaryObject(dropdownComponent, root, {
                items: [{ label: "#News#", value: "t1" }, { label: "#" + "Long".repeat(40) + "#", value: "t2" }],
                selected: "zz" })
            // A selection not among the entries shows the hint and offers no clear.
            compare(findChild(d, "topicDropdownText").text, "choosing a topic")
            mouseMove(d, 10, 10)
            verify(!d.clearShown)
            const order = []
            d.cleared.connect(() => order.push("cleared"))
            d.changed.connect((v) => { order.push("changed " + v); d.selected = v })
            mouseClick(d, 10, 10)
            tryCompare(d, "menuOpen", true, 10000)
            compare(findChild(d, "topicDropdownChevron").codePoint, 0xF25D)
            d.openMenu()
            verify(d.menuOpen)
            tryVerify(() => d.menuPanel !== null && findChild(d.menuPanel, "topicDropdownEntry") !== null, 10000)
            tryCompare(d.menuPanel, "opacity", 1, 10000)
            const entry = findChild(d.menuPanel, "topicDropdownEntry")
            mouseMove(entry, 10, 10)
            mouseClick(entry, 10, 10)
            tryCompare(d, "menuOpen", false, 10000)
            compare(findChild(d, "topicDropdownText").text, "#News#")
            mouseMove(d, 10, 10)
            tryCompare(d, "clearShown", true, 10000)
            mouseClick(findChild(d, "topicDropdownClear"))
            compare(order, ["changed t1", "cleared", "changed undefined"])
            verify(!d.menuOpen)
        }

        function test_topicSheetTogglesTheCurrentTopic_data() {
            return [{ tag: "another topic", tap: 1, want: "tl2" }, { tag: "the current topic", tap: 0, want: "none" }]
        }
        function test_topicSheetTogglesTheCurrentTopic(data) {
            CircleTest.seedTopic("c5", "tl1", "First")
            CircleTest.seedTopic("c5", "tl2", "Second")
            CircleTest.reloadTopics("c5")
            let got = ""
            const w = createTemporaryObject(topicListComponent, root, { circleId: "c5", selectedTopicId: "tl1",
                                                                        onSelected: (t) => got = t ? t.topicId : "none" })
            tryVerify(() => findChild(w, "circleTopicListRows").count === 2, 10000)
            const rows = findChild(w, "circleTopicListRows")
            rows.forceLayout()
            const row = rows.itemAtIndex(data.tap)
            verify(findChild(rows.itemAtIndex(0), "circleTopicTick").visible)
            mouseClick(row)
            compare(got, data.want)
        }

        function test_zScreenshots() {
            CircleTest.seedTopic("c1", "tp1", "News")
            CircleTest.reloadTopics("c1")
            for (const dark of [false, true]) {
                const page = editor({ medias: ["image", "image", "image"], topicId: "tp1", topicName: "News" })
                page.width = 820
                page.height = page.implicitHeight
                if (dark) page.Theme.mode = Theme.Dark
                page.editor.title = "A walk by the river"
                tryVerify(() => findChild(page, "circleEditorDialog") !== null, 10000)
                const body = findChild(page, "circleContentInput")
                body.text = "Three pictures from this morning with "
                body.cursorPosition = body.length
                findChild(page, "circleMediaPickers").insertMention("@Mira", "@{!7}")
                waitForRendering(page)
                verify(page.grabToImage((r) => r.saveToFile(CircleTest.path(dark ? "circle_media_editor_dark.png" : "circle_media_editor_light.png"))))
                wait(50)
                const phone = createTemporaryObject(mobileComponent, root)
                CircleTest.openMediaEditor(phone.editor, { circleId: "c1", medias: ["image", "image"], topicId: "tp1", topicName: "News" })
                if (dark) phone.Theme.mode = Theme.Dark
                phone.editor.title = "A walk by the river"
                waitForRendering(phone)
                verify(phone.grabToImage((r) => r.saveToFile(CircleTest.path(dark ? "circle_media_editor_mobile_dark.png" : "circle_media_editor_mobile_light.png"))))
                wait(50)
            }
        }
    }
}
