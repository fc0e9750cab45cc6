import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Router
import Korvella.Components
import Korvella.Im
import Korvella.MenusTest

Item {
    id: root
    width: 900
    height: 760

    RouterView { id: routes; anchors.fill: parent; host: MenusTest.routerHost }
    Rectangle { id: stage; anchors.fill: parent; color: Theme.tokens.colors.background01 }

    property int serial: 0
    // A message of channel 70 from user 7, or from us when own; kept by the service and in the window.
    function put(fields) {
        serial += 1
        const base = { message_id: String(100000100 + serial), channel_id: "70", author: { user_id: "7", nickname: "Seven" },
                       content: "Hello there", type: 0, time: "2026-03-10T14:50:00Z" }
        return MenusTest.put(JSON.stringify(Object.assign(base, fields)))
    }

    // One row in a list, as the message list holds it: the toolbar is placed against the list's edges.
    Component {
        id: oneRowListComponent
        ListView {
            id: oneRowList
            property var message
            x: 40
            y: 200
            height: 200
            model: 1
            delegate: MessageLayout { width: oneRowList.width; message: oneRowList.message; communityId: "" }
        }
    }
    Component {
        id: twoRowListComponent
        ListView {
            id: twoRowList
            property var messages: []
            x: 40
            y: 120
            width: 700
            height: 360
            model: messages
            delegate: MessageLayout { required property var modelData; width: twoRowList.width; message: modelData; communityId: "" }
        }
    }
    Component {
        id: rowComponent
        MessageLayout {
            width: 700
            x: 40
            y: 240
            communityId: ""
        }
    }
    Component { id: reactionsComponent; MessageReactions { x: 40; y: 120; width: 400 } }
    Component { id: selectionComponent; MultiSelection { communityId: "dm"; channelId: "70" } }
    Component {
        id: barsComponent
        Column {
            id: barsColumn
            property alias selection: sel
            property string channel: "70"
            width: 700
            MultiSelection { id: sel; communityId: "dm"; channelId: barsColumn.channel }
            MultiSelectTopBar { width: parent.width; selection: sel }
            Rectangle { width: parent.width; height: 200; color: Theme.tokens.colors.background01 }
            MultiSelectBottom { width: parent.width; selection: sel }
        }
    }
    Component {
        id: listComponent
        Rectangle {
            property alias list: messages
            property bool extra: false
            width: 700
            height: 420
            color: Theme.tokens.colors.background01
            MessageList {
                id: messages
                anchors.fill: parent
                communityId: "dm"
                channelId: "70"
                bottomWidget: parent.extra ? extraRow : null
            }
            Component { id: extraRow; Rectangle { height: 40; color: Theme.tokens.colors.fill04 } }
        }
    }
    Component { id: pinsComponent; ChatPinListWidget { x: 100; y: 40; width: 480; channelId: "70" } }
    Component { id: balloonComponent; MessageBalloon {} }
    Component { id: toolbarComponent; MessageHoverToolbar { x: 400; y: 40 } }
    Component { id: stickerPanelComponent; ReactionPanelWeb { x: 20; y: 20; showTabs: true } }
    Component { id: footerComponent; MessageTranslationWidget { x: 40; y: 80; width: 500 } }

    KorvellaTestCase {
        id: testCase
        name: "MessageMenu"
        when: windowShown

        function init() {
            verify(UiHost.install(root.Window.window))
            MenusTest.popAll()
            MenusTest.refuse("")
            MenusTest.holdAnswers(false)
            MenusTest.clearWindow()
            MessageMenuActions.menuLock = false
            MenusTest.setClearHistory("")
        }
        function confirm() {
            tryVerify(() => MenusTest.depth() === 2 && findChild(routes, "dialogOkButton") !== null, 10000)
            waitForRendering(routes)
            mouseClick(findChild(routes, "dialogOkButton"))
        }
        function save(item, name) {
            let saved = false
            let ok = false
            item.grabToImage(function(r) { ok = r.saveToFile(MenusTest.path(name)); saved = true })
            tryVerify(() => saved, 10000)
            verify(ok, name)
        }
        function panels() {
            const overlay = findChild(UiHost.layer.popupLayer, "menuOverlay")
            const out = []
            if (!overlay) return out
            for (let i = 0; i < overlay.children.length; ++i)
                if (overlay.children[i].objectName === "menuPanel") out.push(overlay.children[i])
            return out
        }
        // The hover toolbar a user sees on a row: a shown one lying over the row's place, wherever it sits in the tree.
        function toolbarOn(row) {
            const r = row.mapToItem(null, 0, 0, row.width, row.height)
            let top = row
            while (top.parent) top = top.parent
            const walk = (item) => {
                if (item.objectName === "hoverToolbar" && item.visible) {
                    const t = item.mapToItem(null, 0, 0, item.width, item.height)
                    if (t.x < r.x + r.width && r.x < t.x + t.width && t.y < r.y + r.height && r.y < t.y + t.height)
                        return item
                }
                for (let i = 0; i < item.children.length; ++i) {
                    const found = walk(item.children[i])
                    if (found) return found
                }
                return null
            }
            return walk(top)
        }
        function labels(panel) {
            const col = findChild(panel, "menuScroll").contentItem.children[0]
            const out = []
            for (let i = 0; i < col.children.length; ++i)
                if (col.children[i].objectName === "menuEntry") out.push(col.children[i].entry.label)
            return out
        }
        function entryRow(panel, label) {
            const col = findChild(panel, "menuScroll").contentItem.children[0]
            for (let i = 0; i < col.children.length; ++i)
                if (col.children[i].objectName === "menuEntry" && col.children[i].entry.label === label) return col.children[i]
            return null
        }
        function closeMenus() {
            keyClick(Qt.Key_Escape)
            const overlay = findChild(UiHost.layer.popupLayer, "menuOverlay")
            if (overlay) mouseClick(findChild(overlay, "menuBlocker"), 5, 5)
            wait(0)
        }
        function toastText() { return Toast.current ? Toast.current.text : "" }

        function test_right_click_reads_the_entries_and_opens_the_picker() {
            const m = put({ author: { user_id: "42", nickname: "Me" }, time: "2026-03-10T14:59:00Z",
                            reactions: { ok: { name: "ok", count: 2, me: true } } })
            const row = createTemporaryObject(rowComponent, stage, { message: MenusTest.held(m.messageId) })
            waitForRendering(row)
            const body = findChild(row, "rowBackground")
            mouseClick(body, 300, body.height / 2, Qt.RightButton)
            tryVerify(() => panels().length === 1 && panels()[0].height > 40, 10000)
            compare(labels(panels()[0]), ["Add Reactions", "View Reactions", "Reply", "Copy", "Forward", "Pin", "Recall",
                                          "Translate", "Edit", "Multiselect", "Delete"])
            verify(MessageMenuActions.menuLock, "an open menu locks the hover toolbars")
            mouseMove(entryRow(panels()[0], "Add Reactions"), 20, 10)
            tryVerify(() => panels().length === 2 && findChild(panels()[1], "reactionPanelWeb") !== null, 10000)
            waitForRendering(root.Window.window.contentItem)
            save(root.Window.window.contentItem, "message_menu_add_reactions.png")
            // Picking an emoji adds our reaction through the service and closes the menu.
            mouseClick(findChild(panels()[1], "emoji_muscle"))
            tryVerify(() => MenusTest.requests("POST", "/v1/channels/70/messages/" + m.messageId + "/reaction") === 1, 10000)
            tryVerify(() => panels().length === 0, 10000)
            tryVerify(() => !MessageMenuActions.menuLock, 10000)
        }

        function test_forward_opens_the_picker_and_sends_a_copy() {
            MenusTest.listConversation()
            const m = put({ content: "Worth reading" })
            const row = createTemporaryObject(rowComponent, stage, { message: m })
            findChild(row, "menuSlot").item.act("forward")
            let d = null
            tryVerify(() => MenusTest.depth() === 2 && (d = findChild(routes, "sendMessageDialog")) !== null, 10000)
            tryVerify(() => findChild(d, "choiceRow_0") !== null, 10000)
            // Other tests may list a community channel too: pick the conversation by its id.
            let target = null
            for (let i = 0, r; (r = findChild(d, "choiceRow_" + i)) !== null; ++i)
                if (String(r.value) === "70") target = r
            verify(target !== null, "the conversation is offered")
            mouseClick(target)
            const before = MenusTest.requests("POST", "/v2/channels/70/messages")
            mouseClick(findChild(d, "sendButton"))
            tryVerify(() => MenusTest.requests("POST", "/v2/channels/70/messages") === before + 1, 10000)
            tryVerify(() => toastText() === "Forwarded successfully", 10000)
            tryVerify(() => MenusTest.depth() === 1, 10000)
        }

        function test_copy_recall_and_delete_for_everyone_go_through_the_store() {
            const m = put({ author: { user_id: "42", nickname: "Me" }, time: "2026-03-10T14:59:00Z",
                            content: "Ask @{!7} about it" })
            const row = createTemporaryObject(rowComponent, stage, { message: m })
            const menu = findChild(row, "menuSlot").item
            menu.act("copy")
            tryVerify(() => MenusTest.clipboard().startsWith("Ask @"), 10000, "clipboard: " + MenusTest.clipboard())
            compare(MenusTest.clipboard(), "Ask @Seven about it")
            tryVerify(() => toastText() === "Message copied", 10000)

            menu.act("recall")
            tryVerify(() => MenusTest.held(m.messageId).recalled, 10000)
            compare(MenusTest.requests("PATCH", "/v1/channels/70/messages/" + m.messageId + "/retract"), 1)
        }

        function test_pin_toasts_after_the_service_and_a_refusal_its_message() {
            const m = put({})
            const row = createTemporaryObject(rowComponent, stage, { message: MenusTest.held(m.messageId) })
            const menu = findChild(row, "menuSlot").item
            MenusTest.refuse("MessageApi.pinMessage")
            menu.act("pin")
            tryVerify(() => toastText() === "Not allowed", 10000, "toast: " + toastText())
            wait(200)
            verify(toastText() !== "Message Pinned")
            compare(MenusTest.held(m.messageId).pinId, "")
            MenusTest.refuse("")
            menu.act("pin")
            tryVerify(() => toastText() === "Message Pinned", 10000, "toast: " + toastText())
            compare(findChild(Toast.current, "toastIcon").color, Theme.tokens.colors.primary01)
            waitForRendering(Toast.current)
            save(Toast.current, "pin_toast.png")
            compare(MenusTest.held(m.messageId).pinId, "42")
        }

        function test_refused_unpin_keeps_dialog_and_pin() {
            const m = put({ pin_id: "42", pin_list_id: "5" })
            const row = createTemporaryObject(rowComponent, stage, { message: MenusTest.held(m.messageId) })
            MenusTest.refuse("MessageApi.unpinMessage")
            findChild(row, "menuSlot").item.act("unpin")
            tryVerify(() => MenusTest.depth() === 2, 10000)
            waitForRendering(routes)
            save(routes, "pin_delete_dialog.png")
            const ok = findChild(routes, "dialogOkButton")
            verify(ok !== null, "the dialog's OK")
            mouseClick(ok)
            tryVerify(() => MenusTest.requests("PATCH", "/v1/channels/70/messages/" + m.messageId + "/unpin") === 1, 10000)
            wait(200)
            compare(MenusTest.depth(), 2, "the dialog stays")
            verify(toastText() !== "Message Unpinned")
            verify(MenusTest.held(m.messageId).pinId !== "")
            MenusTest.refuse("")
            // The refused press has settled: the button takes the next one.
            tryVerify(() => !ok.busy, 10000)
            mouseClick(ok)
            tryVerify(() => MenusTest.depth() === 1, 10000)
            tryVerify(() => toastText() === "Message Unpinned", 10000)
            compare(findChild(Toast.current, "toastIcon").color, Theme.tokens.colors.primary01)
            compare(MenusTest.held(m.messageId).pinId, "")
        }

        function test_reaction_chips_counts_colours_and_toggle() {
            const m = put({ reactions: { ok: { name: "ok", count: 1, me: true }, heart_hand: { name: "heart_hand", count: 2, me: false } } })
            MenusTest.reactors(m.messageId, "ok", 0, true)
            MenusTest.reactors(m.messageId, "heart_hand", 2, false)
            const row = createTemporaryObject(reactionsComponent, stage, { message: MenusTest.held(m.messageId) })
            waitForRendering(row)
            const own = findChild(row, "reactionChip_ok")
            const other = findChild(row, "reactionChip_heart_hand")
            verify(!findChild(own, "chipCount").visible, "1 shows the emoji alone")
            compare(findChild(other, "chipCount").text, "+2")
            compare(findChild(own, "chipBox").color, Theme.tokens.colors.primary06)
            compare(findChild(other, "chipBox").color, Theme.tokens.colors.fill14)
            // The emoji and the count sit on the chip's middle line, inside it.
            const box = findChild(other, "chipBox")
            for (const part of [findChild(other, "chipEmoji"), findChild(other, "chipCount")]) {
                const at = part.mapToItem(box, 0, 0)
                verify(at.y >= 0 && at.y + part.height <= box.height, part.objectName + " inside the chip")
                fuzzyCompare(at.y + part.height / 2, box.height / 2, 1)
            }
            save(row, "reaction_chips.png")
            // Clicking the other chip adds ours.
            mouseClick(findChild(other, "chipBox"))
            tryVerify(() => {
                const rs = MessageMenuActions.reactions(MenusTest.held(m.messageId))
                return rs.length === 2 && rs[1].count === 3 && rs[1].me
            }, 10000)
            // Clicking our own withdraws it: the last one, so the emoji goes.
            row.message = MenusTest.held(m.messageId)
            mouseClick(findChild(findChild(row, "reactionChip_ok"), "chipBox"))
            tryVerify(() => MessageMenuActions.reactions(MenusTest.held(m.messageId)).length === 1, 10000)
        }

        // A reused list row hands its chips the next message: the chips kept show that one's reactions, colours
        // and counts, and the ones left over go.
        function test_chips_take_another_message() {
            const a = put({ reactions: { ok: { name: "ok", count: 1, me: true }, heart_hand: { name: "heart_hand", count: 2, me: false } } })
            const b = put({ reactions: { muscle: { name: "muscle", count: 3, me: false } } })
            const row = createTemporaryObject(reactionsComponent, stage, { message: MenusTest.held(a.messageId) })
            waitForRendering(row)
            row.message = MenusTest.held(b.messageId)
            waitForRendering(row)
            tryVerify(() => findChild(row, "reactionChip_ok") === null && findChild(row, "reactionChip_heart_hand") === null, 10000)
            const chip = findChild(row, "reactionChip_muscle")
            compare(findChild(chip, "chipCount").text, "+3")
            compare(findChild(chip, "chipBox").color, Theme.tokens.colors.fill14)
            compare(findChild(chip, "chipBox").border.color, Theme.tokens.colors.fill14)
            row.message = MenusTest.held(a.messageId)
            waitForRendering(row)
            compare(findChild(findChild(row, "reactionChip_ok"), "chipBox").color, Theme.tokens.colors.primary06)
            verify(!findChild(findChild(row, "reactionChip_ok"), "chipCount").visible)
            compare(findChild(findChild(row, "reactionChip_heart_hand"), "chipCount").text, "+2")
        }

        function test_hover_popover_then_viewer_pages_and_removal() {
            const m = put({ reactions: { ok: { name: "ok", count: 62, me: false }, muscle: { name: "muscle", count: 1, me: true } } })
            MenusTest.reactors(m.messageId, "ok", 62, false)
            MenusTest.reactors(m.messageId, "muscle", 0, true)
            const row = createTemporaryObject(reactionsComponent, stage, { message: MenusTest.held(m.messageId) })
            waitForRendering(row)
            const chip = findChild(row, "reactionChip_ok")
            mouseMove(chip, 10, 10)
            wait(150)
            verify(findChild(UiHost.layer.popupLayer, "reactionUsersPopover") === null, "under 500 ms nothing opens")
            tryVerify(() => findChild(UiHost.layer.popupLayer, "reactionUsersPopover") !== null, 10000)
            const card = findChild(UiHost.layer.popupLayer, "reactionUsersPopover")
            wait(300)
            compare(findChild(card, "reactionUsersText").text.replace(/<[^>]*>/g, ""), "[ok] added by 62 members")
            waitForRendering(root.Window.window.contentItem)
            save(root.Window.window.contentItem, "reaction_users_popover.png")
            mouseClick(card)
            tryVerify(() => MenusTest.depth() === 2, 10000)
            const viewer = () => findChild(routes, "reactionViewer")
            tryVerify(() => viewer() !== null && findChild(viewer(), "reactionUsers").count === 50, 10000)
            const users = findChild(viewer(), "reactionUsers")
            users.positionViewAtEnd()
            tryVerify(() => users.count === 62, 10000)
            compare(MenusTest.queries("/v1/messages/" + m.messageId + "/reactions/users"), ["", "1049"])
            // In a one-to-one conversation nobody manages: no "Remove Reactions".
            verify(!findChild(viewer(), "removeReactions").visible)
            waitForRendering(routes)
            save(routes, "reaction_viewer.png")
            // Our own row of our own reaction: removing the last user of one emoji keeps the viewer on the other.
            mouseClick(findChild(viewer(), "reactionTile_muscle"))
            tryVerify(() => findChild(viewer(), "reactionUser_42") !== null, 10000)
            const mine = findChild(viewer(), "reactionUser_42")
            mouseMove(mine, 40, 20)
            tryVerify(() => findChild(mine, "removeUserReaction").visible, 10000)
            mouseClick(findChild(mine, "removeUserReaction"))
            tryVerify(() => findChild(viewer(), "reactionTile_muscle") === null, 10000)
            compare(MenusTest.depth(), 2, "another reaction remains")
            tryVerify(() => findChild(viewer(), "reactionUsers").count > 0, 10000)
        }

        function test_removing_the_only_user_of_the_only_reaction_closes_the_viewer() {
            const m = put({ reactions: { muscle: { name: "muscle", count: 1, me: true } } })
            MenusTest.reactors(m.messageId, "muscle", 0, true)
            const row = createTemporaryObject(reactionsComponent, stage, { message: MenusTest.held(m.messageId) })
            waitForRendering(row)
            mouseMove(findChild(row, "reactionChip_muscle"), 10, 10)
            tryVerify(() => findChild(UiHost.layer.popupLayer, "reactionUsersPopover") !== null, 10000)
            wait(300)
            mouseClick(findChild(UiHost.layer.popupLayer, "reactionUsersPopover"))
            const viewer = () => findChild(routes, "reactionViewer")
            tryVerify(() => viewer() !== null && findChild(viewer(), "reactionUser_42") !== null, 10000)
            const mine = findChild(viewer(), "reactionUser_42")
            mouseMove(mine, 40, 20)
            tryVerify(() => findChild(mine, "removeUserReaction").visible, 10000)
            mouseClick(findChild(mine, "removeUserReaction"))
            tryVerify(() => MenusTest.depth() === 1, 10000)
            tryVerify(() => MessageMenuActions.reactions(MenusTest.held(m.messageId)).length === 0, 10000)
        }

        // Users 1000 and 1001 reacted "ok"; we and 1000 "muscle".
        function reactedIn(channel, community) {
            const fields = { channel_id: channel,
                             reactions: { ok: { name: "ok", count: 2, me: false }, muscle: { name: "muscle", count: 2, me: true } } }
            if (community) fields.community_id = community
            const m = put(fields)
            MenusTest.reactors(m.messageId, "ok", 2, false)
            MenusTest.reactors(m.messageId, "muscle", 1, true)
            return m
        }
        function openViewer(m, name) {
            MessageDialogs.openReactionViewer(MenusTest.held(m.messageId, m.channelId), name)
            tryVerify(() => findChild(routes, "reactionViewer") !== null, 10000)
            return findChild(routes, "reactionViewer")
        }
        function hoverUser(viewer, id) {
            let row = null
            tryVerify(() => (row = findChild(viewer, "reactionUser_" + id)) !== null, 10000)
            mouseMove(row, 40, 20)
            wait(50)
            return row
        }

        function test_who_may_remove_reactions_data() {
            return [
                { tag: "a manager in a community", channel: MenusTest.communityChannel(), community: "900", manager: true, manage: true },
                { tag: "a member in a community", channel: MenusTest.communityChannel(), community: "900", manager: false, manage: false },
                { tag: "the owner of a group chat", channel: MenusTest.groupChat(), community: "", manager: false, manage: false },
            ]
        }
        function test_who_may_remove_reactions(data) {
            MenusTest.joinCommunity(data.manager)
            const m = reactedIn(data.channel, data.community)
            const viewer = openViewer(m, "ok")
            tryVerify(() => findChild(viewer, "reactionUsers").count === 2, 10000)
            compare(findChild(viewer, "removeReactions").visible, data.manage, "Remove Reactions")
            const other = hoverUser(viewer, "1000")
            compare(findChild(other, "removeUserReaction").visible, data.manage, "another's row")
            if (data.manage) {
                waitForRendering(routes)
                save(routes, "reaction_viewer_manager.png")
            }
            mouseClick(findChild(viewer, "reactionTile_muscle"))
            const mine = hoverUser(viewer, "42")
            tryVerify(() => findChild(mine, "removeUserReaction").visible, 10000, "our own row")
            MenusTest.popAll()
        }

        function test_a_manager_removes_everyones_reaction_then_anothers() {
            MenusTest.joinCommunity(true)
            const channel = MenusTest.communityChannel()
            const m = reactedIn(channel, "900")
            const viewer = openViewer(m, "ok")
            tryVerify(() => findChild(viewer, "reactionUsers").count === 2, 10000)
            const path = "/v1/channels/" + channel + "/messages/" + m.messageId + "/reactions/remove"
            mouseClick(findChild(viewer, "removeReactions"))
            tryVerify(() => MenusTest.requests("PATCH", path) === 1, 10000)
            const all = JSON.parse(MenusTest.lastBody(path))
            compare([all.all, all.name], [true, "ok"])
            compare(MenusTest.reactorCount(m.messageId, "ok"), 0, "the service dropped every user's")
            tryVerify(() => MessageMenuActions.reactions(MenusTest.held(m.messageId, channel)).map(r => r.name).join() === "muscle", 10000)
            // The viewer stays, on the emoji left.
            tryVerify(() => findChild(viewer, "reactionTile_ok") === null, 10000)
            compare(MenusTest.depth(), 2)
            // Another user's reaction: only that row goes.
            const other = hoverUser(viewer, "1000")
            tryVerify(() => findChild(other, "removeUserReaction").visible, 10000)
            mouseClick(findChild(other, "removeUserReaction"))
            tryVerify(() => MenusTest.requests("PATCH", path) === 2, 10000)
            const one = JSON.parse(MenusTest.lastBody(path))
            compare([one.all, one.name, one.user_id], [false, "muscle", "1000"])
            compare(MenusTest.reactorCount(m.messageId, "muscle"), 1, "ours stays on the service")
            tryVerify(() => findChild(viewer, "reactionUser_1000") === null, 10000)
            verify(findChild(viewer, "reactionUser_42") !== null)
            compare(MenusTest.depth(), 2)
            tryVerify(() => {
                const rs = MessageMenuActions.reactions(MenusTest.held(m.messageId, channel))
                return rs.length === 1 && rs[0].name === "muscle" && rs[0].count === 1 && rs[0].me
            }, 10000)
        }

        function test_choose_to_come_here_takes_the_rows_on_screen_data() {
            return [ { tag: "no extra row", extra: false }, { tag: "an extra row below the newest", extra: true } ]
        }
        function test_choose_to_come_here_takes_the_rows_on_screen(data) {
            // 40 messages, among the newest a system notice and a recalled one; the newest is selected.
            const ids = []
            const system = 36, recalled = 37
            for (let i = 0; i < 40; ++i) {
                const fields = { content: "Message " + i, time: new Date(Date.UTC(2026, 2, 10, 13, i)).toISOString() }
                if (i === system) fields.type = 14
                if (i === recalled) fields.retract_id = "7"
                ids.push(put(fields).messageId)
            }
            MenusTest.completeWindow()
            const holder = createTemporaryObject(listComponent, stage, { extra: data.extra })
            const view = findChild(holder.list, "messageListView")
            tryVerify(() => view.count === 40, 10000)
            MessageMenuActions.multiselect(MenusTest.held(ids[39]))
            tryVerify(() => holder.list.selection.active && holder.list.selection.count === 1, 10000)
            let button = null
            tryVerify(() => (button = findChild(holder.list, "chooseHereTop")) !== null && button.visible, 10000)
            waitForRendering(holder)
            // The rows on screen, newest first, as the user sees them.
            const shown = []
            for (let i = 0; i < view.count; ++i) {
                const item = view.itemAtIndex(i)
                if (item && item.y + item.height > view.contentY && item.y < view.contentY + view.height) shown.push(item.messageId)
            }
            verify(shown.length > 4 && shown.length < 40, "a screenful: " + shown.length)
            verify(shown.indexOf(ids[system]) >= 0 && shown.indexOf(ids[recalled]) >= 0, "both on screen")
            const expected = shown.filter(id => id !== ids[39] && id !== ids[system] && id !== ids[recalled])
            save(holder, data.extra ? "choose_to_come_here_extra_row.png" : "choose_to_come_here.png")
            mouseClick(button)
            tryCompare(holder.list.selection, "count", expected.length + 1, 10000)
            for (const id of expected) verify(holder.list.selection.isSelected(id), "on screen: " + id)
            const above = ids[ids.indexOf(shown[shown.length - 1]) - 1]
            verify(!holder.list.selection.isSelected(above), "the row above the screen")
            verify(!holder.list.selection.isSelected(ids[system]) && !holder.list.selection.isSelected(ids[recalled]))
            holder.list.selection.setActive(false)
        }

        function test_list_rows_make_their_menu_on_the_first_hover_or_right_press() {
            const ids = []
            for (let i = 0; i < 3; ++i)
                ids.push(put({ content: "Row " + i, time: new Date(Date.UTC(2026, 2, 10, 12, i)).toISOString() }).messageId)
            MenusTest.completeWindow()
            const holder = createTemporaryObject(listComponent, stage)
            const view = findChild(holder.list, "messageListView")
            tryVerify(() => findChild(view, "messageRow_" + ids[2]) !== null && findChild(view, "messageRow_" + ids[1]) !== null, 10000)
            waitForRendering(holder)
            const pressed = findChild(view, "messageRow_" + ids[2])
            const hovered = findChild(view, "messageRow_" + ids[1])
            verify(findChild(pressed, "menuSlot").item === null, "no menu before the pointer comes")
            // A right press with no hover before it still opens the menu at once.
            const body = findChild(pressed, "rowBackground")
            mousePress(body, 300, body.height / 2, Qt.RightButton)
            mouseRelease(body, 300, body.height / 2, Qt.RightButton)
            tryVerify(() => panels().length === 1 && panels()[0].height > 40, 10000)
            verify(labels(panels()[0]).indexOf("Reply") >= 0)
            findChild(pressed, "menuSlot").item.close()
            tryVerify(() => panels().length === 0, 10000)
            // The first hover shows the toolbar and makes no menu: that waits for a right press.
            const other = findChild(hovered, "rowBackground")
            mouseMove(other, 300, other.height / 2)
            let bar = null
            tryVerify(() => (bar = toolbarOn(hovered)) !== null, 10000)
            verify(findChild(hovered, "menuSlot").item === null, "a hover makes no menu")
            mousePress(other, 300, other.height / 2, Qt.RightButton)
            mouseRelease(other, 300, other.height / 2, Qt.RightButton)
            tryVerify(() => panels().length === 1 && findChild(hovered, "menuSlot").item !== null, 10000)
            findChild(hovered, "menuSlot").item.close()
            tryVerify(() => panels().length === 0, 10000)
            mouseMove(stage, 5, 5)
            tryVerify(() => !bar.visible, 10000)
        }

        // A row the lean layout cannot draw (here a rich text) tracks no hover of its own: the list's one pointer
        // handler gives it the toolbar, and takes it away when the pointer leaves.
        function test_general_rows_take_the_toolbar_from_the_lists_pointer() {
            const rich = put({ type: 7, content: JSON.stringify({ content: [{ insert: "Agenda for the week\n" }] }),
                               time: "2026-03-10T12:00:00Z" }).messageId
            put({ content: "After it", time: "2026-03-10T12:01:00Z" })
            MenusTest.completeWindow()
            const holder = createTemporaryObject(listComponent, stage)
            const view = findChild(holder.list, "messageListView")
            let row = null
            tryVerify(() => (row = findChild(view, "messageRow_" + rich)) !== null, 10000)
            waitForRendering(holder)
            const own = findChild(row, "menuAreaHover")
            verify(own !== null && !own.enabled, "the row tracks no hover itself")
            const body = findChild(row, "richBody")
            mouseMove(body, 20, body.height / 2)
            let bar = null
            tryVerify(() => (bar = toolbarOn(row)) !== null, 10000)
            verify(findChild(row, "menuSlot").item === null, "a hover makes no menu")
            mouseMove(stage, 5, 5)
            tryVerify(() => !bar.visible, 10000)
            // Nor a right press of its own: the list's one press handler opens this message's menu.
            tryVerify(() => {
                if (panels().length === 0) mouseClick(body, 20, body.height / 2, Qt.RightButton)
                return panels().length === 1 && findChild(row, "menuSlot").item !== null
            }, 10000)
            verify(labels(panels()[0]).indexOf("Reply") >= 0)
            findChild(row, "menuSlot").item.close()
            tryVerify(() => panels().length === 0, 10000)
        }

        function test_pin_panel_empty_and_listed_newest_pin_first() {
            let panel = createTemporaryObject(pinsComponent, stage)
            tryVerify(() => panel.pins.loaded && panel.pins.count === 0, 10000)
            verify(findChild(panel, "pinListEmpty").visible)
            verify(findChild(panel, "pinListTip").visible)
            waitForRendering(panel)
            save(panel, "pin_panel_empty.png")
            panel.destroy()
            const older = put({ content: "Older message, newer pin", pin_id: "7", pin_list_id: "20" })
            const newer = put({ content: "Newer message, older pin", pin_id: "7", pin_list_id: "10" })
            panel = createTemporaryObject(pinsComponent, stage)
            tryVerify(() => panel.pins.loaded && panel.pins.count === 2, 10000)
            const list = findChild(panel, "pinList")
            tryVerify(() => list.itemAtIndex(0) !== null, 10000)
            compare(list.itemAtIndex(0).messageId, older.messageId)
            compare(list.itemAtIndex(1).messageId, newer.messageId)
            let jumped = []
            panel.tapped.connect((message, remove) => jumped.push([message.messageId, remove]))
            const first = list.itemAtIndex(0)
            mouseMove(first, 100, 20)
            tryVerify(() => findChild(first, "pinRowActions").visible, 10000)
            waitForRendering(panel)
            save(panel, "pin_panel.png")
            mouseClick(findChild(first, "pinJump"))
            compare(jumped, [[older.messageId, false]])
            mouseClick(findChild(first, "pinRemove"))
            compare(jumped[1], [older.messageId, true])
        }

        function test_pin_list_follows_pins_and_unpins_while_open() {
            const a = put({ content: "Pinned from the menu" })
            const b = put({ content: "Already pinned", pin_id: "7", pin_list_id: "10" })
            const panel = createTemporaryObject(pinsComponent, stage)
            tryVerify(() => panel.pins.loaded && panel.pins.count === 1, 10000)
            MessageMenuActions.pin(MenusTest.held(a.messageId))
            tryVerify(() => panel.pins.count === 2, 10000)
            const list = findChild(panel, "pinList")
            tryVerify(() => list.itemAtIndex(0) !== null && list.itemAtIndex(0).messageId === a.messageId, 10000)
            MenusTest.refuse("MessageApi.unpinMessage")
            panel.pins.unpin(b.messageId)
            tryVerify(() => MenusTest.requests("PATCH", "/v1/channels/70/messages/" + b.messageId + "/unpin") === 1, 10000)
            wait(200)
            compare(panel.pins.count, 2, "a refused unpin keeps the row")
            MenusTest.refuse("")
            panel.pins.unpin(b.messageId)
            tryVerify(() => panel.pins.count === 1, 10000)
            compare(list.itemAtIndex(0).messageId, a.messageId)
        }

        function test_touch_balloon_entries_and_quick_reactions_act_then_close() {
            const m = put({ content: "Meet at @{!7}? 14:00", time: "2026-03-10T14:59:00Z" })
            const row = createTemporaryObject(rowComponent, stage, { message: m })
            const balloon = createTemporaryObject(balloonComponent, stage)
            verify(balloon.show(row, MenusTest.held(m.messageId)))
            tryCompare(findChild(balloon, "balloonCard"), "opacity", 1, 10000)
            mouseClick(findChild(balloon, "balloon_copy"))
            verify(!balloon.open, "an entry closes the balloon")
            tryVerify(() => MenusTest.clipboard() === "Meet at @Seven? 14:00", 10000, "clipboard: " + MenusTest.clipboard())
            tryVerify(() => toastText() === "Message copied", 10000)
            // A quick reaction reacts and closes.
            verify(balloon.show(row, MenusTest.held(m.messageId)))
            tryCompare(findChild(balloon, "balloonCard"), "opacity", 1, 10000)
            mouseClick(findChild(balloon, "panel_thumbs_up"))
            verify(!balloon.open)
            tryVerify(() => {
                const rs = MessageMenuActions.reactions(MenusTest.held(m.messageId))
                return rs.length === 1 && rs[0].name === "thumbs_up" && rs[0].me
            }, 10000)
        }

        function test_touch_reaction_sheet_opens_on_the_pressed_chip() {
            const m = put({ reactions: { ok: { name: "ok", count: 2, me: false }, muscle: { name: "muscle", count: 1, me: false },
                                         applause: { name: "applause", count: 1, me: true } } })
            MenusTest.reactors(m.messageId, "ok", 2, false)
            MenusTest.reactors(m.messageId, "muscle", 1, false)
            MenusTest.reactors(m.messageId, "applause", 0, true)
            const row = createTemporaryObject(reactionsComponent, stage, { message: MenusTest.held(m.messageId), desktop: false })
            waitForRendering(row)
            const names = MessageMenuActions.reactions(MenusTest.held(m.messageId)).map(r => r.name)
            const third = findChild(findChild(row, "reactionChip_" + names[2]), "chipBox")
            mousePress(third)
            wait(1000)
            mouseRelease(third)
            const sheet = () => findChild(routes, "reactionSheet")
            tryVerify(() => MenusTest.depth() === 2 && sheet() !== null, 10000)
            tryVerify(() => findChild(sheet(), "reactionTab_" + names[2]) !== null
                            && findChild(sheet(), "reactionTab_" + names[2]).current, 10000)
            compare(MessageMenuActions.reactions(MenusTest.held(m.messageId)).map(r => r.name + r.me), names.map(n => n + (n === "applause")),
                    "a long press toggles nothing")
            const users = findChild(sheet(), "reactionSheetUsers")
            tryVerify(() => users.count === (names[2] === "ok" ? 2 : 1), 10000)
            verify(!findChild(sheet(), "reactionSheetRemoveAll").visible, "nobody manages a conversation")
            wait(300)
            waitForRendering(routes)
            save(routes, "reaction_sheet.png")
            // Our own reaction withdrawn from its tab: the tab goes and the sheet stays on one that exists.
            mouseClick(findChild(sheet(), "reactionTab_applause"))
            tryVerify(() => findChild(sheet(), "reactionSheetUser_42") !== null, 10000)
            verify(findChild(findChild(sheet(), "reactionSheetUser_42"), "reactionSheetRemoveUser").visible)
            mouseClick(findChild(sheet(), "reactionTab_ok"))
            tryVerify(() => findChild(sheet(), "reactionSheetUser_1000") !== null, 10000)
            verify(!findChild(findChild(sheet(), "reactionSheetUser_1000"), "reactionSheetRemoveUser").visible, "not another's")
            mouseClick(findChild(sheet(), "reactionTab_applause"))
            tryVerify(() => findChild(sheet(), "reactionSheetUser_42") !== null, 10000)
            mouseClick(findChild(findChild(sheet(), "reactionSheetUser_42"), "reactionSheetRemoveUser"))
            tryVerify(() => findChild(sheet(), "reactionTab_applause") === null, 10000)
            compare(MenusTest.depth(), 2)
            tryVerify(() => findChild(sheet(), "reactionTabs").count === 2, 10000)
            verify(["ok", "muscle"].some(n => findChild(sheet(), "reactionTab_" + n).current))
            keyClick(Qt.Key_Escape)
            tryVerify(() => MenusTest.depth() === 1, 10000)
        }

        function test_touch_pin_page_reads_its_channel_and_closes_on_a_tap() {
            const m = put({ content: "Pinned for the touch page", pin_id: "7", pin_list_id: "40" })
            MenusTest.routerHost.push("/pin-list/70")
            tryVerify(() => MenusTest.depth() === 2 && findChild(routes, "chatPinList") !== null, 10000)
            const page = findChild(routes, "chatPinList")
            compare(page.channelId, "70")
            const widget = findChild(page, "chatPinListWidget")
            tryVerify(() => widget.pins.loaded && widget.pins.count === 1, 10000)
            const list = findChild(widget, "pinList")
            tryVerify(() => list.itemAtIndex(0) !== null, 10000)
            wait(400)  // the page slides in
            waitForRendering(routes)
            save(routes, "pin_page_touch.png")
            mouseClick(list.itemAtIndex(0), 100, 20)
            tryVerify(() => MenusTest.depth() === 1, 10000)
        }

        function test_delete_for_everyone_and_a_refused_publish() {
            const m = put({ author: { user_id: "42", nickname: "Me" }, time: "2026-03-10T14:59:00Z" })
            const row = createTemporaryObject(rowComponent, stage, { message: m })
            const menu = findChild(row, "menuSlot").item
            menu.act("publish")
            MenusTest.refuse("MessageApi.publishMessage")
            confirm()
            tryVerify(() => MenusTest.requests("POST", "/v1/channels/70/messages/" + m.messageId + "/crosspost") === 1, 10000)
            wait(200)
            compare(MenusTest.depth(), 2, "a refused publish keeps the confirmation")
            verify(toastText() !== "Published successfully!")
            MenusTest.popAll()
            MenusTest.refuse("")
            menu.act("deleteAll")
            confirm()
            tryVerify(() => MenusTest.requests("DELETE", "/v1/channels/70/messages/" + m.messageId + "/all") === 1, 10000)
            tryVerify(() => !MenusTest.held(m.messageId).valid, 10000)
            tryVerify(() => MenusTest.depth() === 1, 10000)
        }

        function test_batch_delete_with_one_refusal_then_success() {
            const a = put({}), b = put({}), c = put({})
            MessageMenuActions.multiselect(a)
            const bars = createTemporaryObject(barsComponent, stage)
            bars.selection.addAll([b.messageId, c.messageId])
            compare(bars.selection.count, 3)
            MenusTest.refuse("MessageApi.deleteMessage")
            mouseClick(findChild(bars, "deleteForMe").children[1])
            confirm()
            tryVerify(() => toastText() === "Some messages failed to be deleted", 10000)
            compare(bars.selection.count, 3)
            verify(bars.selection.active)
            verify(MenusTest.held(b.messageId).valid)
            MenusTest.refuse("")
            tryVerify(() => MenusTest.depth() === 1, 10000)
            mouseClick(findChild(bars, "deleteForMe").children[1])
            confirm()
            tryVerify(() => toastText() === "Delete successfully.", 10000)
            verify(!bars.selection.active)
            compare(bars.selection.count, 0)
            verify(!MenusTest.held(b.messageId).valid)
        }

        // With the service's answers held, the pressed button shows busy and a second press sends nothing;
        // the answer, a refusal too, ends it.
        function test_buttons_stay_busy_until_the_service_answers_data() {
            return [
                { tag: "unpin OK, refused", button: "unpin", refuse: "MessageApi.unpinMessage" },
                { tag: "delete for me", button: "deleteForMe", refuse: "" },
                { tag: "delete for everyone in a group chat, refused", button: "deleteForEveryone",
                  refuse: "MessageApi.deleteMessage" },
            ]
        }
        function test_buttons_stay_busy_until_the_service_answers(data) {
            if (data.refuse) MenusTest.refuse(data.refuse)
            let press, busy, sent, bars = null
            if (data.button === "unpin") {
                const m = put({ pin_id: "42", pin_list_id: "5" })
                const row = createTemporaryObject(rowComponent, stage, { message: MenusTest.held(m.messageId) })
                findChild(row, "menuSlot").item.act("unpin")
                tryVerify(() => MenusTest.depth() === 2 && findChild(routes, "dialogOkButton") !== null, 10000)
                waitForRendering(routes)
                const ok = findChild(routes, "dialogOkButton")
                press = () => mouseClick(ok)
                busy = () => ok.busy
                sent = () => MenusTest.requests("PATCH", "/v1/channels/70/messages/" + m.messageId + "/unpin")
            } else {
                const channel = data.button === "deleteForEveryone" ? MenusTest.groupChat() : "70"
                const ms = [put({ channel_id: channel }), put({ channel_id: channel })]
                bars = createTemporaryObject(barsComponent, stage, { channel: channel })
                bars.selection.setActive(true)
                bars.selection.addAll(ms.map(m => m.messageId))
                compare(bars.selection.count, 2)
                const button = findChild(bars, data.button)
                verify(button.visible, data.button)
                const flag = data.button === "deleteForMe" ? "busyUser" : "busyAll"
                const action = data.button === "deleteForMe" ? "/user" : "/all"
                press = () => mouseClick(button.children[1])
                busy = () => bars.selection[flag] && findChild(button, "deleteSpinner").visible
                sent = () => ms.reduce((n, m) => n + MenusTest.requests(
                                           "DELETE", "/v1/channels/" + channel + "/messages/" + m.messageId + action), 0)
                press()
                tryVerify(() => MenusTest.depth() === 2 && findChild(routes, "dialogOkButton") !== null, 10000)
                waitForRendering(routes)
            }
            const expected = bars ? 2 : 1
            verify(!busy())
            MenusTest.holdAnswers(true)
            mouseClick(findChild(routes, "dialogOkButton"))
            tryVerify(() => sent() === expected && MenusTest.heldAnswers() >= expected, 10000)
            if (bars) tryVerify(() => MenusTest.depth() === 1, 10000)
            tryVerify(busy, 10000, "busy while the answer is held")
            if (bars) {
                waitForRendering(bars)
                save(bars, "multi_select_deleting.png")
            }
            press()
            if (bars) tryVerify(() => toastText() === "Deleting messages, please wait", 10000)
            wait(200)
            compare(sent(), expected, "the second press sends nothing")
            compare(MenusTest.depth(), bars ? 1 : 2, bars ? "no second confirmation" : "the dialog waits")
            verify(busy())
            MenusTest.holdAnswers(false)
            tryVerify(() => !busy(), 10000, "not busy after the answer")
            if (data.button === "unpin") {
                compare(MenusTest.depth(), 2, "a refusal keeps the dialog")
                verify(findChild(routes, "dialogOkButton").enabled)
            } else {
                tryVerify(() => toastText() === (data.refuse ? "Some messages failed to be deleted" : "Delete successfully."), 10000)
                compare(bars.selection.active, !!data.refuse)
            }
            MenusTest.popAll()
        }

        function test_stale_pin_is_faded_and_refuses_the_jump() {
            const old = put({ content: "Before the clearing", pin_id: "7", pin_list_id: "30" })
            const kept = put({ content: "At the clearing", pin_id: "7", pin_list_id: "20" })
            // Listed before the clearing; a list built afterwards reads the clearing once and fades what lies before.
            let panel = createTemporaryObject(pinsComponent, stage)
            tryVerify(() => panel.pins.loaded && panel.pins.count === 2, 10000)
            panel.destroy()
            MenusTest.setClearHistory(kept.messageId)
            panel = createTemporaryObject(pinsComponent, stage)
            tryVerify(() => panel.pins.loaded && panel.pins.count === 2, 10000)
            const list = findChild(panel, "pinList")
            tryVerify(() => list.itemAtIndex(1) !== null, 10000)
            const stale = list.itemAtIndex(0)
            compare(stale.messageId, old.messageId)
            verify(stale.stale)
            verify(findChild(stale, "recordDeleted").visible)
            compare(findChild(stale, "recordDeletedText").text, "Record has been deleted")
            compare(findChild(stale, "pinRowBody").opacity, 0.5)
            verify(!list.itemAtIndex(1).stale, "a clearing id equal to the message's is not stale")
            let jumped = 0
            panel.tapped.connect(() => jumped++)
            stale.jump()
            tryVerify(() => toastText() === "Message record has been deleted and cannot be accessed", 10000)
            compare(jumped, 0)
            waitForRendering(panel)
            save(panel, "pin_panel_stale.png")
        }

        function test_hovering_a_row_builds_its_toolbar() {
            const m = put({})
            const row = createTemporaryObject(rowComponent, stage, { message: m })
            verify(findChild(row, "hoverToolbar") === null, "not built before the first hover")
            const body = findChild(row, "rowBackground")
            mouseMove(body, 300, body.height / 2)
            let bar = null
            tryVerify(() => (bar = toolbarOn(row)) !== null, 10000)
            waitForRendering(stage)
            save(stage, "hover_toolbar.png")
            // The pointer on its way to a button stays over the toolbar, every part of it.
            for (const name of ["toolbarEmoji", "toolbarReply", "toolbarMore"]) {
                const button = bar.button(name)
                mouseMove(button, 2, 2)
                wait(80)
                verify(bar.visible, "kept over " + name + " top")
                mouseMove(button, button.width / 2, button.height - 2)
                wait(80)
                verify(bar.visible, "kept over " + name)
            }
            mouseMove(stage, 5, 5)
            tryVerify(() => !bar.visible, 10000)
            row.destroy()
            wait(50)
        }

        // A list's rows share one toolbar: it moves to the row the pointer rests on and acts on that row's message.
        function test_the_rows_of_a_list_share_one_toolbar() {
            const first = put({ content: "First row" }), second = put({ content: "Second row" })
            const list = createTemporaryObject(twoRowListComponent, stage, { messages: [first, second] })
            tryVerify(() => list.itemAtIndex(0) !== null && list.itemAtIndex(1) !== null, 10000)
            const rows = [list.itemAtIndex(0), list.itemAtIndex(1)]
            const hover = function(row) {
                const body = findChild(row, "rowBackground")
                mouseMove(body, 100, body.height / 2)
            }
            hover(rows[0])
            let bar = null
            tryVerify(() => (bar = toolbarOn(rows[0])) !== null, 10000)
            compare(bar.message.messageId, first.messageId)
            const firstAt = bar.mapToItem(list, 0, 0)
            hover(rows[1])
            tryVerify(() => toolbarOn(rows[1]) === bar && bar.mapToItem(list, 0, 0).y > firstAt.y, 10000)
            compare(bar.message.messageId, second.messageId)
            compare(bar.mapToItem(list, 0, 0).y - firstAt.y, rows[1].y - rows[0].y, "moved by the rows' distance")
            // It stays on its row as a row above it grows (the pointer still on the row's body).
            const onRow = bar.mapToItem(rows[1], 0, 0), rowY = rows[1].y
            rows[0].height += 10
            tryVerify(() => rows[1].y === rowY + 10, 10000)
            compare(bar.mapToItem(rows[1], 0, 0), onRow)
            compare(toolbarOn(rows[1]), bar)
            // Its buttons take presses over the rows, and a menu opened from it keeps it on its row.
            mouseClick(bar.button("toolbarMore"))
            tryVerify(() => panels().length === 1 && MessageMenuActions.menuLock, 10000)
            hover(rows[0])
            wait(100)
            verify(toolbarOn(rows[1]) === bar && bar.message.messageId === second.messageId, "kept while the menu is open")
            closeMenus()
            tryVerify(() => !MessageMenuActions.menuLock, 10000)
            tryVerify(() => { hover(rows[0]); return toolbarOn(rows[0]) === bar && bar.message.messageId === first.messageId }, 10000)
            mouseMove(stage, 5, 5)
            tryVerify(() => !bar.visible, 10000)
        }

        function test_the_toolbar_sits_beside_the_bubble_or_over_its_corner_data() {
            return [{ tag: "room beside", width: 700, content: "Hello there", beside: true },
                    { tag: "a long line up to the edge", width: 420, content: "word ".repeat(120), beside: false }]
        }
        function test_the_toolbar_sits_beside_the_bubble_or_over_its_corner(data) {
            const m = put({ content: data.content })
            const list = createTemporaryObject(oneRowListComponent, stage, { width: data.width, message: m })
            tryVerify(() => list.itemAtIndex(0) !== null, 10000)
            const row = list.itemAtIndex(0)
            const body = findChild(row, "rowBackground")
            mouseMove(body, 100, 10)
            let bar = null
            tryVerify(() => (bar = toolbarOn(row)) !== null, 10000)
            const bubble = findChild(row, "bubble")
            const b = bubble.mapToItem(list, 0, 0)
            const t = bar.mapToItem(list, 0, 0)
            if (data.beside) {
                compare(t.x, b.x + bubble.width + 8)
                compare(t.y, b.y)
            } else {
                compare(t.x, Math.min(b.x + bubble.width - 116, list.width - 120))
                compare(t.y, b.y - 18)
            }
            mouseMove(stage, 5, 5)
        }

        // At rest the toolbar is its face; the pointer reaching it makes the real buttons, which look the same.
        function test_the_resting_toolbar_looks_as_its_buttons_data() {
            return [{ tag: "three buttons, light", reacts: true, dark: false },
                    { tag: "reply and more, light", reacts: false, dark: false },
                    { tag: "three buttons, dark", reacts: true, dark: true },
                    { tag: "reply and more, dark", reacts: false, dark: true }]
        }
        function test_the_resting_toolbar_looks_as_its_buttons(data) {
            const bar = createTemporaryObject(toolbarComponent, stage, { message: put({}), canReact: data.reacts })
            if (data.dark) bar.Theme.mode = Theme.Dark
            bar.hovered = true
            tryVerify(() => bar.visible, 10000)
            compare(bar.width, data.reacts ? 84 : 58)
            verify(findChild(bar, "toolbarReply") === null, "no buttons at rest")
            waitForRendering(bar)
            const face = grabImage(bar)
            // In the padding: on the toolbar, on none of its buttons.
            mouseMove(bar, 2, bar.height / 2)
            tryVerify(() => findChild(bar, "toolbarReply") !== null, 10000, "made as the pointer reaches it")
            compare(findChild(bar, "toolbarPicker").visible, data.reacts)
            waitForRendering(bar)
            const real = grabImage(bar)
            verify(real.equals(face), "the face is drawn as the buttons are")
            mouseMove(stage, 5, 5)
        }

        function test_an_open_menu_freezes_the_hover_toolbar() {
            const m = put({})
            const bar = createTemporaryObject(toolbarComponent, stage, { message: m })
            bar.steps.hideDelay = 200
            bar.hovered = true
            tryVerify(() => bar.visible, 10000)
            MessageMenuActions.menuLock = true
            bar.hovered = false
            wait(250)
            verify(bar.visible, "kept while a menu is open")
            MessageMenuActions.menuLock = false
            verify(bar.visible, "hiding waits a moment")
            tryVerify(() => !bar.visible, 10000, "follows the pointer again once it closes")
            MessageMenuActions.menuLock = true
            bar.hovered = true
            wait(20)
            verify(!bar.visible)
            MessageMenuActions.menuLock = false
            tryVerify(() => bar.visible, 10000)
            // Back over the toolbar before the delay ends: it does not blink out.
            bar.hovered = false
            bar.hovered = true
            wait(250)
            verify(bar.visible && bar.steps.shown)
            // Pointing at "More" names it, as "Reply" is named.
            const moreButton = bar.button("toolbarMore")
            mouseMove(moreButton, moreButton.width / 2, moreButton.height / 2)
            const tip = bar.button("toolbarMoreTip")
            tryVerify(() => tip.isOpen && tip.bubble !== null, 10000, "a tooltip over More")
            compare(findChild(tip.bubble, "tooltipText").text, "More")
            // "More" is the menu without "Add Reactions".
            mouseClick(moreButton)
            tryVerify(() => panels().length === 1 && panels()[0].height > 40, 10000)
            verify(!tip.isOpen, "the menu does not open under its button's tooltip")
            verify(labels(panels()[0]).indexOf("Add Reactions") < 0)
            verify(MessageMenuActions.menuLock)
            closeMenus()
            tryVerify(() => !MessageMenuActions.menuLock, 10000)
        }

        function test_re_picking_ones_emoji_from_the_toolbar_takes_it_back() {
            const m = MenusTest.held(put({}).messageId)
            const bar = createTemporaryObject(toolbarComponent, stage, { message: m })
            const mine = () => MessageMenuActions.reactions(MenusTest.held(m.messageId))
                                                  .filter(r => r.name === "thumbs_up" && r.me).length
            for (const expected of [1, 0]) {
                bar.hovered = false
                bar.hovered = true
                tryVerify(() => bar.visible, 10000)
                mouseClick(bar.button("toolbarEmoji"))
                let pick = null
                tryVerify(() => (pick = findChild(UiHost.layer.popupLayer, "emoji_thumbs_up")) !== null, 10000)
                wait(250)  // the popover's opening
                mouseClick(pick)
                tryVerify(() => mine() === expected, 10000, "own reactions " + expected)
                tryVerify(() => !MessageMenuActions.menuLock && !bar.steps.shown, 10000)
            }
        }

        function test_the_sticker_panel_slides_once_to_a_far_tab() {
            MenusTest.stickerLibrary("900", 2)
            const panel = createTemporaryObject(stickerPanelComponent, stage, { communityId: "900" })
            tryVerify(() => panel.tabs.length === 5, 10000)
            // No tab for the empty pack; the stickers of no group last; no manage tab for a plain member.
            compare(panel.tabs.map(t => t.key), ["emoji", "myStickers", "group:Pack 0", "group:Pack 1", "ungrouped"])
            const pager = findChild(panel, "reactionPager")
            // The tab row lays the new tabs out on the next frame; a click before it can land on another tab.
            waitForRendering(panel)
            mouseClick(findChild(panel, "reactionTab_myStickers"))
            compare(panel.slideDuration, 300)
            tryVerify(() => pager.contentY === 320, 10000)
            tryVerify(() => findChild(panel, "stickerPageEmpty_myStickers") !== null, 10000)
            verify(findChild(panel, "stickerPageEmpty_myStickers").visible, "no stickers of one's own yet")
            waitForRendering(panel)
            save(panel, "reaction_panel_my_emojis.png")
            mouseClick(findChild(panel, "reactionTab_emoji"))
            tryVerify(() => pager.contentY === 0, 10000)
            // First to fifth: one 500 ms slide from the page before the fifth, which shows the emoji meanwhile.
            mouseClick(findChild(panel, "reactionTab_ungrouped"))
            compare(panel.slideDuration, 500)
            compare(panel.shown[3], 0)
            verify(pager.contentY >= 3 * 320 && pager.contentY < 4 * 320, pager.contentY)
            tryVerify(() => pager.contentY === 4 * 320 && panel.warps === 0, 10000)
            compare(panel.shown, [0, 1, 2, 3, 4])
            tryVerify(() => findChild(panel, "sticker_ungrouped_0") !== null, 10000)
            waitForRendering(panel)
            save(panel, "reaction_panel_ungrouped.png")
        }

        function test_the_toolbar_picker_stays_inside_the_window() {
            const m = put({})
            const bar = createTemporaryObject(toolbarComponent, stage, { message: m })
            bar.x = root.width - bar.width - 8
            bar.y = 300
            bar.hovered = true
            tryVerify(() => bar.visible, 10000)
            mouseClick(bar.button("toolbarEmoji"))
            let panel = null
            tryVerify(() => {
                panel = findChild(UiHost.layer.popupLayer, "popoverPanel")
                return panel !== null && panel.measured && findChild(panel, "reactionPanelWeb") !== null
            }, 10000)
            tryVerify(() => panel.parent.progress === 1, 10000)
            waitForRendering(stage)
            const at = panel.mapToItem(root, 0, 0)
            const end = panel.mapToItem(root, panel.width, panel.height)
            verify(at.x >= 8, "left edge " + at.x)
            verify(end.x <= root.width - 8, "right edge " + end.x + " of " + root.width)
            verify(at.y >= 8 && end.y <= root.height - 8, "top " + at.y + ", bottom " + end.y)
            keyClick(Qt.Key_Escape)
            MessageMenuActions.menuLock = false
        }

        function test_touch_balloon_smoke() {
            const m = put({ time: "2026-03-10T14:59:00Z" })
            const row = createTemporaryObject(rowComponent, stage, { message: m })
            const balloon = createTemporaryObject(balloonComponent, stage)
            verify(balloon.show(row, m))
            verify(!balloon.show(row, m), "one balloon at a time")
            const card = findChild(balloon, "balloonCard")
            compare(card.direction, "up")
            verify(findChild(balloon, "balloon_reply") !== null)
            verify(findChild(balloon, "balloon_delete") !== null)
            const panel = findChild(balloon, "reactionPanel")
            verify(panel.visible)
            compare(panel.rows.length, 13)
            compare(panel.rows[0], ["ok", "thumbs_up", "hand_ok", "muscle", "heart_hand", "_end"])
            compare(panel.rows[1][0], "applause")
            compare(panel.rows[12][5], "option_D")
            tryCompare(card, "opacity", 1, 10000)
            waitForRendering(stage)
            save(stage, "message_balloon.png")
            findChild(panel, "panelExpand").tapHandler()
            tryCompare(panel, "expanded", true, 10000)
            verify(!findChild(balloon, "balloonGrid").visible, "the expanded set takes the panel")
            compare(panel.height, 148)
            mouseClick(balloon, 5, balloon.height - 5)
            verify(!balloon.open)
            const sending = put({ status: 0 })
            verify(balloon.show(row, MenusTest.held(m.messageId)))
        }

        function test_multi_select_bars() {
            const m = put({})
            MessageMenuActions.multiselect(m)
            const bars = createTemporaryObject(barsComponent, stage)
            tryCompare(bars.selection, "count", 1, 10000)
            compare(findChild(bars, "multiSelectCount").text, "1 messages have been selected")
            verify(!findChild(bars, "deleteForEveryone").visible, "a one-to-one conversation deletes only for me")
            waitForRendering(bars)
            save(bars, "multi_select_bars.png")
            bars.selection.toggle(m.messageId)
            compare(bars.selection.count, 0)
            mouseClick(findChild(bars, "deleteForMe").children[1])
            tryVerify(() => toastText() === "Please select messages first", 10000)
            compare(MenusTest.depth(), 1, "no confirmation")
            bars.selection.setActive(false)
        }

        function test_translation_footer_and_its_menu() {
            const m = put({ content: "Good morning" })
            const footer = createTemporaryObject(footerComponent, stage, { message: m })
            verify(!footer.visible)
            MessageMenuActions.translate(m)
            // A row first asks the store for its translation on the turn after it is made. Under load the answer
            // can come between two polls, so the spinner may already be gone with the text shown.
            tryVerify(() => findChild(footer, "translationSpinner").visible
                            || findChild(footer, "translationText").text === "[en] Good morning", 10000)
            tryCompare(findChild(footer, "translationText"), "text", "[en] Good morning", 10000)
            verify(MessageMenuActions.entries(m, false).every(e => e.key !== "translate"), "the entry is gone")
            mouseClick(findChild(footer, "translationMenuButton"))
            tryVerify(() => panels().length === 1 && panels()[0].height > 40, 10000)
            compare(labels(panels()[0]), ["Cancel Translation", "Copy Translation", "Change Language"])
            mouseMove(entryRow(panels()[0], "Change Language"), 20, 10)
            tryVerify(() => panels().length === 2, 10000)
            waitForRendering(root.Window.window.contentItem)
            save(root.Window.window.contentItem, "translation_menu.png")
            mouseClick(entryRow(panels()[1], "Japanese"))
            tryCompare(findChild(footer, "translationText"), "text", "[ja] Good morning", 10000)
            compare(MessageMenuActions.channelLang("70"), "japanese")
            // The next menu, of another message of the channel, checks the new language.
            const other = put({ content: "Good night" })
            const second = createTemporaryObject(footerComponent, stage, { message: other, y: 300 })
            MessageMenuActions.translate(other)
            tryCompare(findChild(second, "translationText"), "text", "[ja] Good night", 10000)
            mouseClick(findChild(second, "translationMenuButton"))
            tryVerify(() => panels().length === 1 && panels()[0].height > 40, 10000)
            const langs = findChild(second, "translationMenu").items[2].children
            compare(langs.filter(l => l.trailing.value).map(l => l.label), ["Japanese"])
            closeMenus()
            mouseClick(findChild(footer, "translationMenuButton"))
            tryVerify(() => panels().length === 1 && panels()[0].height > 40, 10000)
            mouseClick(entryRow(panels()[0], "Cancel Translation"))
            tryVerify(() => !footer.visible, 10000)
            tryVerify(() => !MenusTest.storedTranslation(m.messageId), 10000, "the stored row is gone")
            verify(MessageMenuActions.entries(m, false).some(e => e.key === "translate"))
            // The menu's entry translates it again, into the channel's language.
            MessageMenuActions.translate(m)
            tryCompare(findChild(footer, "translationText"), "text", "[ja] Good morning", 10000)
        }

        function test_touch_translation_sheets() {
            const m = put({ content: "Good evening" })
            const footer = createTemporaryObject(footerComponent, stage, { message: m, mobileBrowser: true })
            MessageMenuActions.translate(m)
            const before = MessageMenuActions.channelLang("70")
            tryVerify(() => findChild(footer, "translationText").text.endsWith("Good evening"), 10000)
            verify(!findChild(footer, "translationMenu").visible)
            const operations = () => {
                mouseClick(findChild(footer, "translationSheetButton"))
                tryVerify(() => MenusTest.depth() === 2 && findChild(routes, "actionSheetList") !== null, 10000)
            }
            const languageSheet = () => {
                operations()
                waitForRendering(routes)
                mouseClick(findChild(findChild(routes, "actionSheetList"), "actionRow_2"))
                tryVerify(() => findChild(routes, "translationLanguage_korean") !== null
                                && findChild(routes, "translationLanguage_korean").height > 0, 10000)
                waitForRendering(routes)
            }
            operations()
            save(routes, "translation_operation_sheet.png")
            keyClick(Qt.Key_Escape)
            tryVerify(() => MenusTest.depth() === 1, 10000)
            // Closed without "OK": the choice is dropped, nothing is sent.
            languageSheet()
            verify(findChild(routes, "translationLanguage_" + before).chosen, "the channel's language first")
            mouseClick(findChild(routes, "translationLanguage_korean"))
            tryVerify(() => findChild(routes, "translationLanguage_korean").chosen, 10000)
            save(routes, "translation_language_sheet.png")
            const asked = MenusTest.requests("POST", "/v1/messages/translate")
            keyClick(Qt.Key_Escape)
            tryVerify(() => MenusTest.depth() === 1, 10000)
            wait(100)
            compare(MessageMenuActions.channelLang("70"), before)
            compare(MenusTest.requests("POST", "/v1/messages/translate"), asked)
            // "OK" saves the language and translates again.
            languageSheet()
            verify(findChild(routes, "translationLanguage_" + before).chosen, "a fresh choice each time")
            mouseClick(findChild(routes, "translationLanguage_korean"))
            mouseClick(findChild(routes, "translationLanguageOk"))
            tryVerify(() => MenusTest.depth() === 1, 10000)
            tryCompare(findChild(footer, "translationText"), "text", "[ko] Good evening", 10000)
            compare(MessageMenuActions.channelLang("70"), "korean")
            MessageMenuActions.setTranslationLang(m, before)
            tryVerify(() => MessageMenuActions.channelLang("70") === before && !findChild(footer, "translationText").text.startsWith("[ko]"), 10000)
            // "Cancel Translation" from the sheet removes the footer.
            operations()
            mouseClick(findChild(findChild(routes, "actionSheetList"), "actionRow_0"))
            tryVerify(() => !footer.visible, 10000)
        }

        function test_another_users_message_translates_on_its_own_in_its_row() {
            const before = MenusTest.requests("POST", "/v1/messages/translate")
            MenusTest.holdAnswers(true)
            MenusTest.autoTranslate(true)
            const m = put({ content: "Guten Morgen" })
            const row = createTemporaryObject(rowComponent, stage, { message: m })
            // Held with it may be the look-up of the author, when no earlier test loaded them.
            tryVerify(() => MenusTest.requests("POST", "/v1/messages/translate") === before + 1 && MenusTest.heldAnswers() >= 1, 10000)
            tryVerify(() => findChild(row, "translationSpinner") !== null && findChild(row, "translationSpinner").visible, 10000)
            MenusTest.holdAnswers(false)
            tryVerify(() => findChild(row, "translationText") !== null
                            && findChild(row, "translationText").text === "[en] Guten Morgen", 10000)
            verify(!findChild(row, "translationSpinner").visible)
            waitForRendering(row)
            save(row, "translation_row.png")
            // A row built again shows the stored translation without asking.
            const asked = MenusTest.requests("POST", "/v1/messages/translate")
            MenusTest.autoTranslate(false)
            const again = createTemporaryObject(rowComponent, stage, { message: m, y: 420 })
            tryVerify(() => findChild(again, "translationText") !== null
                            && findChild(again, "translationText").text === "[en] Guten Morgen", 10000)
            compare(MenusTest.requests("POST", "/v1/messages/translate"), asked)
        }
    }
}
