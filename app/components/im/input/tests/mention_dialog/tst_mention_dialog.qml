import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Im.Input
import Korvella.ImInputTest

Rectangle {
    id: host
    color: "white"
    width: 560
    height: 680

    ImInput {
        id: input
        width: 520
        x: 20
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 10
        channelId: ImInputTest.slowChannel()
        hintText: "Message"
        toolBar: true
        toolBarChannel: false
    }

    // A group chat's composer, bound once the chat exists.
    ImInput {
        id: groupInput
        width: 520
        x: 20
        y: 380
        channelId: ""
        hintText: "Group"
    }

    KorvellaTestCase {
        name: "MentionDialog"
        when: windowShown

        function findChild(item, name) {
            if (!item) return null
            if (item.objectName === name) return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = findChild(item.children[i], name)
                if (found) return found
            }
            return null
        }
        function type(text) {
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }
        function save(item, name) {
            let saved = false
            item.grabToImage(function(result) { result.saveToFile(ImInputTest.path(name)); saved = true })
            tryVerify(() => saved, 10000)
        }
        function editor() { return findChild(input, "textInput") }
        function memberTool() {
            const button = findChild(findChild(input, "composerToolBar"), "toolMember")
            return findChild(button, "toolButtonLabelled") || findChild(button, "toolButtonIcon")
        }
        function dialog() { return input.mentionDialog }
        function isOpen() { return dialog() !== null && dialog().opened }
        // The dialog's rows: "[title]", "(chips)" and member names with "*" when ticked.
        function rows() {
            const m = dialog().model
            const out = []
            for (let i = 0; i < m.count; ++i) {
                const ix = m.index(i, 0)
                const type = m.data(ix, Qt.UserRole + 1)
                if (type === "title") out.push("[" + m.data(ix, Qt.UserRole + 2) + "]")
                else if (type === "roles") out.push("(" + m.data(ix, Qt.UserRole + 3).map(c => c.name + (c.selected ? "*" : "")).join(",") + ")")
                else out.push(m.data(ix, Qt.UserRole + 5) + (m.data(ix, Qt.UserRole + 7) ? "*" : ""))
            }
            return out.join(" ")
        }
        function openDialog() {
            mouseClick(memberTool())
            tryVerify(() => isOpen(), 10000)
            tryVerify(() => !dialog().model.loading && dialog().model.count > 0, 10000)
        }
        function row(name) { return findChild(dialog().contentItem, "mentionDialogUser_" + name) }
        function afterGuard() { tryVerify(() => !input.mentionBusy && editor().activeFocus, 10000) }

        function cleanup() {
            if (isOpen()) dialog().close()
        }

        function initTestCase() {
            ImInputTest.scriptMemberSearch(1500)
            tryVerify(() => input.session.ready, 10000)
        }

        function test_0_searchTickDoneAndSend() {
            editor().forceActiveFocus()
            editor().text = ""
            type("Hi ")
            openDialog()
            // No bots in the dialog; everyone stands above the list.
            tryVerify(() => rows().endsWith("[Select by role] (Mods) [Select by member] Ann Abby"), 10000, rows())
            verify(findChild(dialog().contentItem, "mentionDialogEveryone").visible)
            // A second press while it is open opens nothing more.
            mouseClick(memberTool())
            verify(isOpen())

            mouseClick(findChild(dialog().contentItem, "mentionDialogSearch"))
            type("ab")
            tryVerify(() => rows() === "[Select by member] Abby", 10000, rows())
            tryVerify(() => row("Abby") !== null, 10000)
            mouseClick(row("Abby"))
            compare(rows(), "[Select by member] Abby*")
            mouseClick(findChild(dialog().contentItem, "mentionDialogEveryoneBox"))
            verify(dialog().model.everyoneTicked)
            waitForRendering(host)
            save(host.parent ? host.parent : host, "mention_dialog_ticked.png")

            mouseClick(findChild(dialog().contentItem, "mentionDialogDone"))
            tryVerify(() => !isOpen(), 10000)
            compare(editor().text, "Hi @Abby @everyone ")
            compare(input.session.fieldMarkup(), "Hi @{!8002} @{&900} ")
            // The user became the newest recent target; everyone never does.
            tryVerify(() => ImInputTest.recentTargets("900")[0] === "user:8002", 10000,
                      ImInputTest.recentTargets("900").join(","))
            verify(ImInputTest.recentTargets("900").indexOf("role:900") < 0)
            afterGuard()

            const before = ImInputTest.sent(ImInputTest.slowChannel()).length
            keyClick(Qt.Key_Return)
            tryVerify(() => ImInputTest.sent(ImInputTest.slowChannel()).length === before + 1, 10000)
            const body = ImInputTest.sent(ImInputTest.slowChannel())[before]
            verify(body.indexOf("Hi @{!8002} @{&900}") >= 0, body)
        }

        function test_1_recentChipsAndDismissInsertsNothing() {
            editor().forceActiveFocus()
            editor().text = ""
            openDialog()
            // The last "Done" put Abby first among the recently mentioned.
            tryVerify(() => rows().indexOf("[Recently mentioned]") === 0 && rows().indexOf("Abby [") > 0, 10000, rows())
            verify(rows().endsWith("[Select by role] (Mods) [Select by member] Ann Abby"), rows())
            waitForRendering(host)
            save(host.parent ? host.parent : host, "mention_dialog_recent.png")
            // A chip of the role group lights up when ticked; a search clears the light, not the tick.
            const m = dialog().model
            let groupRow = -1
            for (let i = 0; i < m.count; ++i)
                if (m.data(m.index(i, 0), Qt.UserRole + 2) === "Select by role") groupRow = i + 1
            tryVerify(() => findChild(dialog().contentItem, "mentionDialogChip_" + groupRow + "_Mods") !== null, 10000)
            mouseClick(findChild(dialog().contentItem, "mentionDialogChip_" + groupRow + "_Mods"))
            verify(rows().endsWith("[Select by role] (Mods*) [Select by member] Ann Abby"), rows())
            compare(dialog().model.ticked, 1)
            mouseClick(findChild(dialog().contentItem, "mentionDialogSearch"))
            type("mo")
            tryVerify(() => rows() === "[Select by role] (Mods) [Select by member] Ann Abby", 10000, rows())
            compare(dialog().model.ticked, 1)
            // A refused search keeps the rows; one that finds nobody shows only the notice.
            const answers = dialog().model.answers
            keyClick(Qt.Key_Backspace)
            keyClick(Qt.Key_Backspace)
            type("zz")
            tryVerify(() => dialog().model.answers > answers, 10000)
            compare(rows(), "[Select by member] Ann Abby")  // no role holds "zz"; the members stay
            keyClick(Qt.Key_Backspace)
            keyClick(Qt.Key_Backspace)
            type("none")
            tryVerify(() => dialog().model.noMembers, 10000)
            compare(rows(), "")
            verify(findChild(dialog().contentItem, "mentionDialogEmpty").visible)
            verify(findChild(dialog().contentItem, "mentionDialogEveryone").visible, "everyone stays")
            compare(dialog().model.ticked, 1)

            // Dismissing hands over nothing and stores nothing.
            const recentBefore = ImInputTest.recentTargets("900").join(",")
            keyClick(Qt.Key_Escape)
            tryVerify(() => !isOpen(), 10000)
            compare(editor().text, "")
            compare(ImInputTest.recentTargets("900").join(","), recentBefore)
            // Pressed within 300 ms after it closed: nothing.
            mouseClick(memberTool())
            verify(!isOpen())
            afterGuard()
        }

        function test_2_buttonMenuClosedWithoutPickGivesTheFocusBack() {
            editor().forceActiveFocus()
            editor().text = ""
            const button = findChild(input, "mentionButton")
            const menu = findChild(input, "mentionMenu")
            mouseClick(button)
            tryVerify(() => menu.open, 10000)
            verify(menu.height <= 360)
            // A press elsewhere closes it; the field has the focus again 300 ms later.
            host.forceActiveFocus()
            tryVerify(() => !menu.open, 10000)
            verify(!editor().activeFocus)
            afterGuard()
            compare(editor().text, "")
        }

        function test_3_typedListsKeepClearOfTheWindowTop() {
            // The composer near the top of the window: the list is cut to what fits above it.
            input.anchors.bottomMargin = host.height - 200
            editor().forceActiveFocus()
            editor().text = ""
            type("@")
            const menu = findChild(input, "mentionMenu")
            tryVerify(() => menu.open && menu.candidates.count >= 7, 10000)
            const top = menu.panel.mapToItem(null, 0, 0).y
            verify(top >= 24 - 0.5, "top " + top)
            verify(menu.height < 7 * 42 + 8, "cut to the room above: " + menu.height)
            editor().text = ""
            input.anchors.bottomMargin = 10
        }
    
        function groupNames() {
            const m = findChild(groupInput, "mentionMenu").candidates
            const out = []
            for (let i = 0; i < m.count; ++i) {
                const type = m.data(m.index(i, 0), Qt.UserRole + 1)
                const name = m.data(m.index(i, 0), Qt.UserRole + 3)
                out.push(type === "title" ? "[" + name + "]" : name)
            }
            return out.join(" ")
        }
        function groupEditor() { return findChild(groupInput, "textInput") }

        function test_4_groupChatMemberSearch() {
            ImInputTest.addGroupChat("8500", true)
            ImInputTest.addGroupChat("8501", false)
            groupInput.channelId = "8500"
            tryVerify(() => groupInput.session.ready, 10000)
            groupEditor().forceActiveFocus()
            const before = ImInputTest.groupSearches("8500")
            type("@")
            // The owner may mention everyone; the group's own search finds its members, bots too.
            tryVerify(() => groupNames().startsWith("everyone [All members]") && groupNames().indexOf("Gbot") > 0,
                      10000, groupNames())
            verify(ImInputTest.groupSearches("8500") > before)
            type("gi")
            tryVerify(() => groupNames() === "[All members] Gia", 10000, groupNames())
            keyClick(Qt.Key_Return)
            compare(groupEditor().text, "@Gia ")
            compare(groupInput.session.fieldMarkup(), "@{!8101} ")
            // Recent targets of a group chat live under its id.
            tryVerify(() => ImInputTest.recentTargets("8500").join(",") === "user:8101", 10000,
                      ImInputTest.recentTargets("8500").join(","))
            // Everyone in a group chat is the chat's own role, and never a recent target.
            type("@")
            tryVerify(() => groupNames().startsWith("everyone"), 10000, groupNames())
            keyClick(Qt.Key_Return)
            compare(groupInput.session.fieldMarkup(), "@{!8101} @{&8500} ")
            compare(ImInputTest.recentTargets("8500").join(","), "user:8101")
            groupEditor().text = ""

            // A plain member has no everyone.
            groupInput.channelId = "8501"
            tryVerify(() => groupInput.session.ready, 10000)
            groupEditor().forceActiveFocus()
            type("@")
            tryVerify(() => groupNames().indexOf("Gia") > 0, 10000, groupNames())
            verify(groupNames().indexOf("everyone") < 0, groupNames())
            waitForRendering(host)
            save(host, "mention_menu_group_member.png")
            groupEditor().text = ""
        }
    }
}
