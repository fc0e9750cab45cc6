import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Components
import Korvella.Chat.List
import Korvella.Chat.Group
import Korvella.DmListTest

Item {
    id: host
    width: 700
    height: 660

    Component { id: paneComponent; DmConversationPane { width: 260; height: 640
            Rectangle { anchors.fill: parent; z: -1; color: Theme.tokens.colors.background02 } } }
    Component { id: pickerComponent; Rectangle { width: 624; height: 624; color: Theme.tokens.colors.background01
            property alias page: page
            GroupQuitSelectOwnerPage { id: page; x: 32; y: 32; channelId: "900" } } }
    // The row's lean picture beside the shared live avatar it stands in for.
    Component { id: avatarPair; Row {
            property alias shared: shared
            property alias lean: lean
            property string userId
            Rectangle { width: 48; height: 48; color: "white"
                RealtimeAvatar { id: shared; x: 6; y: 6; userId: parent.parent.userId; size: 36; showUserInfoOnTap: false } }
            Rectangle { width: 48; height: 48; color: "white"
                DmRowAvatar { id: lean; x: 6; y: 6; userId: parent.parent.userId; size: 36 } } } }
    // The row's lean badge beside the design badge it stands in for.
    Component { id: badgePair; Row {
            property int count
            property bool dot
            property string text
            QtObject { id: pairParts; readonly property var colors: Theme.tokens.colors
                readonly property string fontFamily: Theme.controls.fontFamily }
            Rectangle { width: 40; height: 24; color: "white"
                KvlBadge { x: 6; y: 3; show: true; count: parent.parent.count } }
            Rectangle { width: 40; height: 24; color: "white"
                DmRowPainter { anchors.fill: parent; badgeBox: Qt.point(6, 3); badgeShown: true
                    badgeText: parent.parent.text; fontFamily: pairParts.fontFamily
                    badgeColor: pairParts.colors.schemesError
                    badgeTextColor: pairParts.colors.extendedColorsCommonColorsCommonWhite } } } }
    // A row's lines on their own, as a row shows them.
    Component { id: linesComponent; Rectangle { width: 240; height: 40; color: "white"
            property alias lines: lines
            DmRowPainter { id: lines; anchors.fill: parent; lineX: 8; lineWidth: 160; titleY: 2; previewY: 20
                fontFamily: Theme.controls.fontFamily; titleColor: "black"; previewColor: "gray"; timeColor: "gray" } } }
    Component { id: bannedComponent; Rectangle { width: 640; height: 420; color: Theme.tokens.colors.background01
            property alias view: view
            GroupBannedView { id: view; anchors.fill: parent; channelId: "901" } } }

    KorvellaTestCase {
        name: "DmList"
        when: windowShown

        function fill() {
            Fixture.setNowOffset(0)
            Fixture.setConversation("1", { type: 4, name: "Weekend hikers", owner: "42", favorited: true,
                                           text: "Ana: see you at 8", ageSeconds: 120, unread: 3 })
            Fixture.setConversation("2", { nickname: "Mira", text: "sent earlier", ageSeconds: 30,
                                           draft: "half-written reply" })
            Fixture.setConversation("3", { nickname: "Theo", text: "rude words", ageSeconds: 4000, blocked: true })
            Fixture.setConversation("4", { nickname: "Busy channel", text: "so many", ageSeconds: 90000,
                                           unread: 120 })
            Fixture.setConversation("5", { nickname: "Muted pal", text: "quiet\nnews", ageSeconds: 300000, dot: true })
            Fixture.setConversation("6", { nickname: "Sam", text: "did not go", ageSeconds: 60, failed: true })
            Fixture.setConversation("7", { nickname: "New friend", draft: "hi there" })
            Fixture.setOrder(["1", "2", "3", "4", "5", "6", "7"])
        }
        function row(pane, id) { return findChild(pane, "dmRow_" + id) }
        // The row draws its title, preview, time and badge itself; a line with marks is a line of Text items.
        function painted(pane, id) { return row(pane, id) }
        function text(pane, id, name) {
            const piece = findChild(row(pane, id), name)
            if (piece !== null)
                return piece.text
            const p = painted(pane, id)
            return { dmTitle: p.title, dmPreview: p.preview, dmTime: p.timeText, badgeText: p.badgeText }[name]
        }
        // Rarely shown pieces are made only while shown.
        function shown(pane, id, name) {
            const piece = findChild(row(pane, id), name)
            if (piece !== null)
                return piece.visible
            const p = painted(pane, id)
            return { dmTitle: p.titleShown, dmPreview: p.previewShown, bubble: p.badgeShown }[name] ?? false
        }

        function save(item, name) {
            let done = false
            item.grabToImage(function(result) { done = result.saveToFile(Fixture.screenshot(name)) })
            tryVerify(function() { return done }, 10000)
        }
        function cleanup() {
            Fixture.select("")
            Fixture.setOrder([])
        }

        function test_rows_show_previews_drafts_times_and_badges() {
            fill()
            const pane = createTemporaryObject(paneComponent, host)
            tryVerify(() => row(pane, "7") !== null, 10000)
            compare(text(pane, "1", "dmTitle"), "Weekend hikers")
            verify(findChild(row(pane, "1"), "dmPin").visible)
            compare(text(pane, "2", "dmPreview"), "half-written reply")
            verify(findChild(row(pane, "2"), "dmDraftMarker").visible)
            compare(text(pane, "2", "dmTime"), "Just Now")  // the draft's time is the later one
            compare(text(pane, "3", "dmPreview"), "[This message has been blocked]")
            verify(shown(pane, "4", "bubble"))
            compare(text(pane, "4", "badgeText"), "...")
            compare(text(pane, "5", "dmPreview"), "quiet news")
            verify(shown(pane, "5", "bubble"))
            compare(text(pane, "5", "badgeText"), "")
            compare(painted(pane, "5").badgeBounds.width, 6)
            verify(!shown(pane, "2", "bubble"), "nothing unread: no badge")
            verify(findChild(row(pane, "6"), "dmFailedIcon").visible)
            verify(!shown(pane, "7", "dmPreview"))  // no last message: no preview
            compare(text(pane, "7", "dmTime"), "Just Now")
            save(pane, "dm_list_drafts_badges")
        }

        // The shown texts of a row with the given text, wherever the row draws them.
        function shownTexts(item, text) {
            let n = item.visible && item.text === text ? 1 : 0
            if (item.visible && item.objectName.startsWith("dmRow_"))
                n += (item.titleShown && item.title === text) + (item.previewShown && item.preview === text)
                     + (item.timeText === text)
            for (let i = 0; i < item.children.length; ++i)
                if (item.visible)
                    n += shownTexts(item.children[i], text)
            return n
        }

        function test_a_row_that_gains_and_loses_marks_shows_its_title_and_preview_once() {
            Fixture.setNowOffset(0)
            const plain = { nickname: "Mira", text: "sent earlier", ageSeconds: 30 }
            Fixture.setConversation("2", plain)
            Fixture.setOrder(["2"])
            const pane = createTemporaryObject(paneComponent, host)
            tryVerify(() => row(pane, "2") !== null, 10000)
            const steps = [
                { change: {}, pin: false, failed: false },
                { change: { favorited: true, failed: true }, pin: true, failed: true },
                { change: {}, pin: false, failed: false },
            ]
            for (const step of steps) {
                Fixture.setConversation("2", Object.assign({}, plain, step.change))
                waitForRendering(pane)
                compare(shown(pane, "2", "dmPin"), step.pin, JSON.stringify(step.change))
                compare(shown(pane, "2", "dmFailedIcon"), step.failed)
                compare(text(pane, "2", "dmTitle"), "Mira")
                compare(text(pane, "2", "dmPreview"), "sent earlier")
                compare(shownTexts(row(pane, "2"), "Mira"), 1)
                compare(shownTexts(row(pane, "2"), "sent earlier"), 1)
            }
        }

        function test_service_rows_have_glyphs_and_a_group_call_shows_the_phone() {
            Fixture.setNowOffset(0)
            Fixture.setConversation("11", { type: 8, text: "# Welcome\nto the service", ageSeconds: 60 })
            Fixture.setConversation("12", { type: 9, text: "New rules posted", ageSeconds: 600 })
            Fixture.setConversation("13", { type: 10, text: "Ana liked\nyour post", ageSeconds: 6000 })
            Fixture.setConversation("14", { type: 4, name: "Call crew", text: "Ana: joining", ageSeconds: 30,
                                            inCall: true })
            Fixture.setConversation("15", { type: 4, name: "Quiet crew", text: "Ana: later", ageSeconds: 40 })
            Fixture.setConversation("16", { nickname: "Mira", text: "hi", ageSeconds: 50, inCall: true })
            Fixture.setOrder(["11", "12", "13", "14", "15", "16"])
            const pane = createTemporaryObject(paneComponent, host)
            tryVerify(() => row(pane, "16") !== null, 10000)
            for (const id of ["11", "12", "13"])
                verify(findChild(row(pane, id), "dmServiceIcon") !== null, "service row " + id)
            verify(findChild(row(pane, "16"), "dmServiceIcon") === null)
            compare(text(pane, "11", "dmPreview"), "Welcome")
            verify(findChild(row(pane, "14"), "dmCallIcon").visible)
            verify(!shown(pane, "15", "dmCallIcon"))
            verify(!shown(pane, "16", "dmCallIcon"), "only group chats show a call")
            waitForRendering(pane)
            save(pane, "dm_list_service_and_call")
        }

        // The fixture's rows are not in the conversation store and their people are not loaded: a right click makes
        // the row's menu, which opens with nothing and so stays shut, leaving the row as it was.
        function test_a_right_click_makes_the_rows_menu_which_waits_for_its_records() {
            verify(UiHost.installed || UiHost.install(host.Window.window))
            fill()
            const pane = createTemporaryObject(paneComponent, host)
            tryVerify(() => row(pane, "2") !== null, 10000)
            verify(findChild(row(pane, "2"), "dmItemContextMenu") === null, "no menu before it is asked for")
            mouseClick(row(pane, "2"), 120, 27, Qt.RightButton)
            tryVerify(() => findChild(row(pane, "2"), "dmItemContextMenu") !== null, 10000)
            const menu = findChild(row(pane, "2"), "dmItemContextMenu")
            tryVerify(() => !menu.effectiveOpen, 10000)
            verify(!menu.opened && !row(pane, "2").drawnSelected)
            // The menu made over the row leaves the row its hover.
            mouseMove(row(pane, "2"), 130, 27)
            tryVerify(() => row(pane, "2").hovered, 10000)
            mouseClick(row(pane, "1"), 120, 27, Qt.RightButton)
            tryVerify(() => findChild(row(pane, "1"), "groupRightClickMenu") !== null, 10000)
            findChild(row(pane, "1"), "groupRightClickMenu").close()
        }

        // A picture the row cannot paint itself is an item of its own: the unread bubble stays above it.
        function test_rows_with_pictures_keep_their_bubble_on_top() {
            Fixture.setNowOffset(0)
            Fixture.serviceUser("731", { nickname: "Pia", avatar: "pia.png" })
            Fixture.serviceUser("732", { nickname: "Gone", logoff: true })
            Fixture.setConversation("31", { nickname: "Pia", text: "hey", ageSeconds: 30, unread: 2 })
            Fixture.setConversation("32", { nickname: "Gone", text: "bye", ageSeconds: 60 })
            Fixture.setConversation("33", { nickname: "Plain", text: "hi", ageSeconds: 90, unread: 1 })
            Fixture.setOrder(["31", "32", "33"])
            const pane = createTemporaryObject(paneComponent, host)
            tryVerify(() => findChild(row(pane, "31"), "avatarImage") !== null, 10000)
            const over = findChild(row(pane, "31"), "dmRowBubbleOver")
            verify(over !== null && over.badgeShown)
            compare(over.badgeText, "2")
            verify(over.z > findChild(row(pane, "31"), "avatarImage").parent.z)
            verify(!row(pane, "31").badgeShown, "the row does not draw a second bubble")
            tryVerify(() => findChild(row(pane, "32"), "fixedPicture") !== null
                      && findChild(row(pane, "32"), "fixedPicture").active, 10000)
            verify(findChild(row(pane, "33"), "dmRowBubbleOver") === null)
            verify(row(pane, "33").badgeShown)
            waitForRendering(pane)
            save(pane, "dm_list_pictures")
        }

        function test_times_move_on_with_the_shared_clock() {
            fill()
            const pane = createTemporaryObject(paneComponent, host)
            tryVerify(() => row(pane, "2") !== null, 10000)
            compare(text(pane, "2", "dmTime"), "Just Now")
            Fixture.setNowOffset(60)
            Fixture.tick()
            compare(text(pane, "2", "dmTime"), "1 minute ago")
        }

        function test_selected_conversation_shows_its_message_and_a_click_selects() {
            fill()
            const pane = createTemporaryObject(paneComponent, host)
            tryVerify(() => row(pane, "3") !== null, 10000)
            mouseClick(row(pane, "3"))
            compare(Fixture.selected(), "3")
            Fixture.select("2")
            tryVerify(() => text(pane, "2", "dmPreview") === "sent earlier", 10000)
            verify(!shown(pane, "2", "dmDraftMarker"))
        }

        // The rows name themselves to assistive technology once it is on, the rows already made included, and
        // follow their conversation's title.
        function test_rows_describe_themselves_once_accessibility_is_on() {
            fill()
            const pane = createTemporaryObject(paneComponent, host)
            tryVerify(() => row(pane, "3") !== null, 10000)
            Fixture.setAccessibilityActive(true)
            try {
                compare(row(pane, "3").Accessible.role, Accessible.ListItem)
                compare(row(pane, "3").Accessible.name, "Theo")
                Fixture.setConversation("3", { nickname: "Theo B", text: "rude words", ageSeconds: 4000, blocked: true })
                tryCompare(row(pane, "3").Accessible, "name", "Theo B", 10000)
            } finally {
                Fixture.setAccessibilityActive(false)
            }
        }

        // Lines are drawn once and shared: a line changed in place draws as one made that way.
        function test_changed_lines_draw_as_new_ones_data() {
            return [{ tag: "title", from: { title: "Alpha" }, to: { title: "Bravo" } },
                    { tag: "colour", from: { title: "Alpha" }, to: { title: "Alpha", titleColor: "red" } },
                    { tag: "narrower", from: { preview: "a rather long preview line here" },
                      to: { preview: "a rather long preview line here", lineWidth: 60 } },
                    { tag: "time", from: { timeText: "Just Now" }, to: { timeText: "1 minute ago" } }]
        }
        function test_changed_lines_draw_as_new_ones(data) {
            const changed = createTemporaryObject(linesComponent, host)
            for (const k in data.from)
                changed.lines[k] = data.from[k]
            waitForRendering(changed)
            const before = grabImage(changed)
            for (const k in data.to)
                changed.lines[k] = data.to[k]
            waitForRendering(changed)
            const made = createTemporaryObject(linesComponent, host, { y: 50 })
            for (const k in data.to)
                made.lines[k] = data.to[k]
            waitForRendering(made)
            const after = grabImage(changed)
            verify(!after.equals(before), "the change drew nothing new")
            verify(after.equals(grabImage(made)), "the changed line differs from a new one")
        }

        function test_empty_list() {
            const pane = createTemporaryObject(paneComponent, host)
            const empty = findChild(pane, "dmEmptyView")
            verify(empty !== null)
            verify(empty.visible)
            verify(findChild(pane, "dmFriendRow").visible)
            verify(findChild(pane, "dmChatHeader").visible)
            save(pane, "dm_list_empty")
        }

        function test_far_selection_scrolls_the_row_into_view() {
            const ids = []
            for (let i = 0; i < 40; ++i) {
                Fixture.setConversation("r" + i, { nickname: "Person " + i, text: "line " + i, ageSeconds: 60 + i })
                ids.push("r" + i)
            }
            Fixture.setOrder(ids)
            const pane = createTemporaryObject(paneComponent, host)
            const view = pane.list.listView
            tryVerify(() => view.count === 40, 10000)
            Fixture.select("r30")
            const top = () => pane.list.firstRowOffset() + 30 * 58
            // The last fully visible row.
            tryVerify(() => Math.abs(view.contentY - view.originY - (top() + 54 - view.height)) < 0.5, 10000)
            Fixture.select("r2")
            tryVerify(() => Math.abs(view.contentY - view.originY - (pane.list.firstRowOffset() + 2 * 58)) < 0.5, 10000)
        }

        function test_row_picture_draws_as_the_shared_avatar_data() {
            return [{ tag: "service account", userId: "1" }, { tag: "unknown user", userId: "7999" }]
        }
        function test_row_picture_draws_as_the_shared_avatar(data) {
            const pair = createTemporaryObject(avatarPair, host, { userId: data.userId })
            waitForRendering(pair)
            const sharedPicture = findChild(pair.shared, "avatarImage")
            const leanFixed = findChild(pair.lean, "fixedPicture")
            compare(leanFixed.active, pair.shared.fixed)
            if (pair.shared.fixed) {
                compare(leanFixed.item.file, sharedPicture.file)
                compare(leanFixed.item.radius, sharedPicture.radius)
                compare(leanFixed.item.width, sharedPicture.width)
            }
            // Each picture decodes on its own; under load one may still be loading at the first frame.
            tryVerify(() => grabImage(pair.children[0]).equals(grabImage(pair.children[1])), 10000,
                      "the row's picture differs from the shared avatar")
        }

        function test_row_badge_draws_as_the_design_badge_data() {
            return [{ tag: "one digit", count: 3, text: "3" }, { tag: "two digits", count: 42, text: "42" },
                    { tag: "past 99", count: 120, text: "..." }, { tag: "dot", count: 0, text: "" }]
        }
        function test_row_badge_draws_as_the_design_badge(data) {
            const pair = createTemporaryObject(badgePair, host, { count: data.count, text: data.text })
            waitForRendering(pair)
            const design = grabImage(pair.children[0])
            const lean = grabImage(pair.children[1])
            verify(design.equals(lean), "the row's badge differs from the design badge")
        }

        function test_owner_picker_lists_other_members() {
            Fixture.serviceGroup("900")
            Fixture.setConversation("900", { type: 4, name: "Crew", owner: "42" })
            const box = createTemporaryObject(pickerComponent, host)
            const picker = box.page.picker
            tryVerify(() => !picker.loading && !picker.firstLoad, 10000)
            verify(Fixture.requests().indexOf(
                       "GET /v1/group/channels/900/members-search?keyword=&limit=50&after=1") >= 0)
            compare(picker.count, 1)  // neither the owner nor the deleted account
            const confirm = findChild(box, "groupTransferConfirm")
            verify(!confirm.enabled)
            tryVerify(() => findChild(box, "groupTransferMember_43") !== null, 10000)
            waitForRendering(box)
            const member = findChild(box, "groupTransferMember_43")
            mouseClick(member)
            compare(picker.selected, "43")
            verify(confirm.enabled)
            save(box, "owner_picker")
            box.page.width = 414  // the desktop dialog's content width
            const title = findChild(box, "groupTransferTitle")
            verify(title.contentWidth <= box.page.width)
            verify(title.lineCount > 1)
        }

        function test_banned_view_offers_disband_or_exit() {
            Fixture.setConversation("901", { type: 4, name: "Closed", owner: "42", bannedDays: 3 })
            const box = createTemporaryObject(bannedComponent, host)
            compare(findChild(box, "groupBannedAction").label, "Disband group chat")
            save(box, "banned_view")
            Fixture.setConversation("901", { type: 4, name: "Closed", owner: "43", bannedDays: 3 })
            tryCompare(findChild(box, "groupBannedAction"), "label", "Exit group chat", 10000)
        }
    }
}
