import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Components
import Korvella.Im.Input
import Korvella.ImInputTest

Rectangle {
    id: host
    color: "white"
    width: 560
    height: 560

    // Whatever lies under the menus: a pick there must not tap it.
    property int underTaps: 0
    Item { anchors.fill: parent; TapHandler { onTapped: host.underTaps++ } }

    ImInput {
        id: input
        width: 520
        x: 20
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 10
        channelId: ImInputTest.slowChannel()
        hintText: "Message"
    }

    Component {
        id: dmInputOf
        ImInput { width: 520; x: 20; y: 100; channelId: ImInputTest.channel(); hintText: "Message" }
    }
    Component {
        id: keyboardComponent
        Rectangle {
            color: "white"
            width: 400
            height: 420
            property alias keyboard: keyboard
            EmojiKeyboard { id: keyboard; anchors.fill: parent }
        }
    }
    SignalSpy { id: emojiTapped; signalName: "tapped" }

    KorvellaTestCase {
        name: "Mentions"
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
        function save(name) {
            let saved = false
            // The list is in the window's popup, above the host.
            host.Window.contentItem.grabToImage(function(result) { result.saveToFile(ImInputTest.path(name)); saved = true })
            tryVerify(() => saved, 10000)
        }
        function editor() { return findChild(input, "textInput") }
        function menu() { return findChild(input, "mentionMenu") }
        function candidates() { return menu().candidates }
        function names() {
            const m = candidates()
            const out = []
            for (let i = 0; i < m.count; ++i) {
                const type = m.data(m.index(i, 0), Qt.UserRole + 1)
                const name = m.data(m.index(i, 0), Qt.UserRole + 3)
                out.push(type === "title" ? "[" + name + "]" : name)
            }
            return out.join(" ")
        }
        function lastRowNamed(name) {
            const m = candidates()
            for (let i = m.count - 1; i >= 0; --i)
                if (m.data(m.index(i, 0), Qt.UserRole + 3) === name) return i
            return -1
        }
        function clearField() {
            editor().text = ""
            tryVerify(() => !menu().open, 10000)
        }

        function initTestCase() {
            ImInputTest.scriptMemberSearch(1500)
            tryVerify(() => input.session.ready, 10000)
            editor().forceActiveFocus()
        }

        function init() {
            editor().forceActiveFocus()
            ImInputTest.takeFocusEvents()
        }
        // The input focus events fired so far, waiting until at least one came.
        function focusEvents() {
            let got = []
            tryVerify(() => { got = got.concat(ImInputTest.takeFocusEvents()); return got.length > 0 }, 10000)
            return got
        }

        function test_0_emojiKeyboardGridAndTap() {
            const page = createTemporaryObject(keyboardComponent, host)
            emojiTapped.target = page.keyboard
            tryVerify(() => findChild(page, "emojiRow_10") !== null, 10000)
            verify(findChild(page, "emojiRow_11") === null, "11 rows of 7")
            const first = findChild(page, "emoji_ok")
            verify(first !== null)
            mouseClick(first)
            compare(emojiTapped.count, 1)
            compare(emojiTapped.signalArguments[0][0], "ok")
            tryVerify(() => findChild(first, "emojiTooltip") !== null, 10000)
            compare(findChild(first, "emojiTooltip").message, "ok")
            // The pictures load (a binary without them drew a blank grid).
            tryVerify(() => findChild(first, "emojiImage").status === Image.Ready, 10000,
                      "status " + findChild(first, "emojiImage").status)
            waitForRendering(page)
            let saved = false
            page.grabToImage(function(result) { result.saveToFile(ImInputTest.path("emoji_keyboard.png")); saved = true })
            tryVerify(() => saved, 10000)
        }

        function test_1_atListsEveryoneRolesAndMembers() {
            type("@")
            tryVerify(() => menu().open, 10000)
            tryCompare(candidates(), "count", 7, 10000)
            compare(names(), "everyone [All Roles] Mods [All members] Ann Abby Helper")
            compare(candidates().selectedIndex, 0)
            // The bot's second label names it with its user name.
            tryVerify(() => findChild(menu().panel, "mentionRow_6") !== null, 10000)
            compare(findChild(findChild(menu().panel, "mentionRow_6"), "mentionRowSecond").text, "Helper#helper")
            verify(menu().height <= 360)
            waitForRendering(host)
            save("mention_menu_at.png")

            // Up on the first row stays; Down skips the title.
            keyClick(Qt.Key_Up)
            compare(candidates().selectedIndex, 0)
            keyClick(Qt.Key_Down)
            compare(candidates().selectedIndex, 2)
            keyClick(Qt.Key_Down)
            compare(candidates().selectedIndex, 4)
            keyClick(Qt.Key_Return)
            compare(editor().text, "@Ann ")
            compare(input.session.fieldMarkup(), "@{!8001} ")
            compare(focusEvents(), [input.channelId], "a user pick asks this channel's input for the focus")
            tryVerify(() => !menu().open, 10000)
            clearField()
        }

        function test_2_outOfOrderAnswersKeepTheLater() {
            const before = ImInputTest.memberSearches()
            type("@a")
            // "a" is answered late; "ab" at once: the late answer must not win.
            tryVerify(() => ImInputTest.memberSearches() >= before + 2, 10000)
            type("b")
            tryVerify(() => names().indexOf("Abby") >= 0 && names().indexOf("Ann") < 0, 10000)
            wait(2000)  // the late "a" answer has arrived by now
            verify(names().indexOf("Ann") < 0, names())
            // A refused search keeps the rows.
            keyClick(Qt.Key_Backspace)
            keyClick(Qt.Key_Backspace)
            type("zz")
            const searches = ImInputTest.memberSearches()
            tryVerify(() => ImInputTest.memberSearches() > searches, 10000)
            wait(300)
            verify(names().indexOf("Abby") >= 0, names())
            clearField()
        }

        function test_3_roleAndEveryoneAndRecent() {
            type("@mo")
            tryVerify(() => names() === "[All Roles] Mods [All members] Ann Abby Helper", 10000,
                      names() + " / " + editor().text + " / " + candidates().trigger + " / " + input.session.trigger)
            keyClick(Qt.Key_Return)
            compare(editor().text, "@Mods ")
            tryVerify(() => ImInputTest.recentTargets("900").join(",") === "role:901", 10000)
            type("@")
            tryVerify(() => names().indexOf("[Recently mentioned] Mods") >= 0, 10000)
            keyClick(Qt.Key_Return)  // everyone, first
            compare(editor().text, "@Mods @everyone ")
            compare(input.session.fieldMarkup(), "@{&901} @{&900} ")
            // Fired in order: one event, the everyone pick's; the role pick before it fired none.
            compare(focusEvents(), [input.channelId])
            compare(ImInputTest.recentTargets("900").join(","), "role:901")
            // Backspace behind a mention takes it whole; a letter taken out of one leaves text.
            keyClick(Qt.Key_Backspace)
            keyClick(Qt.Key_Backspace)
            compare(editor().text, "@Mods ")
            clearField()
        }

        function test_4_escapeClosesAndTheButtonInsertsAtTheCaret() {
            type("@")
            tryVerify(() => menu().open, 10000, names() + " / " + editor().text + " / " + candidates().trigger)
            keyClick(Qt.Key_Escape)
            verify(!menu().open)
            compare(editor().text, "@")
            clearField()

            type("mail a@b.c ")
            const button = findChild(input, "mentionButton")
            mouseClick(button)
            mouseClick(button)  // a second quick press opens nothing more
            tryVerify(() => menu().open && names().indexOf("Ann") >= 0, 10000)
            waitForRendering(host)
            save("mention_menu_button.png")
            const annRow = lastRowNamed("Ann")
            verify(findChild(menu().panel, "mentionRow_" + annRow) !== null)
            const under = host.underTaps
            mouseClick(findChild(menu().panel, "mentionRow_" + annRow))
            compare(host.underTaps, under, "the row's press stays in the menu")
            compare(editor().text, "mail a@b.c @Ann ")
            compare(input.session.fieldMarkup(), "mail a@b.c @{!8001} ")
            verify(!menu().open)
            // Within 300 ms after it closed the button does nothing.
            mouseClick(button)
            verify(!menu().open)
            tryVerify(() => !input.mentionBusy, 10000)
            clearField()
        }

        function test_5_noTriggerAfterALetterAndTheQueryEndsAtTheCaret() {
            type("a@")
            wait(300)
            verify(!menu().open)
            compare(input.session.trigger, "")
            compare(candidates().trigger, "")
            clearField()

            type("@abcde")
            tryCompare(input.session, "query", "abcde", 10000)
            keyClick(Qt.Key_Left)
            tryCompare(input.session, "query", "abcd", 10000)
            compare(editor().text, "@abcde")
            compare(candidates().trigger, "@")
            compare(candidates().search, "abcd")
            clearField()
        }

        function test_6_theFirstSearchAtOnceThenOneAfterTheLastChange() {
            const c = candidates()
            c.debounceMs = 6000  // far wider than any pause between the keys below, on a loaded machine too
            const before = ImInputTest.memberSearches()
            type("@")
            tryVerify(() => ImInputTest.memberSearches() > before, 10000, "the first search waits for no debounce")
            wait(300)  // a search of the last test still on its way has arrived too
            const opened = ImInputTest.memberSearches()
            type("abc")
            wait(300)
            compare(ImInputTest.memberSearches(), opened, "none while typing")
            tryVerify(() => ImInputTest.memberSearches() === opened + 1, 15000)
            wait(500)
            compare(ImInputTest.memberSearches(), opened + 1, "one search for the three letters")
            c.debounceMs = 300
            clearField()
        }

        function test_7_aDirectMessageListsItsTwoUsersFilteredHere() {
            ImInputTest.putUser("42", "Me", "me")
            ImInputTest.putUser("7", "Tom", "tom")
            const dm = createTemporaryObject(dmInputOf, host)
            tryVerify(() => dm.session.ready, 10000)
            findChild(dm, "textInput").forceActiveFocus()
            const list = findChild(dm, "mentionMenu").candidates
            const rows = () => {
                const out = []
                for (let i = 0; i < list.count; ++i) {
                    const type = list.data(list.index(i, 0), Qt.UserRole + 1)
                    const name = list.data(list.index(i, 0), Qt.UserRole + 3)
                    out.push(type === "title" ? "[" + name + "]" : name)
                }
                return out.join(" ")
            }
            const before = ImInputTest.memberSearches()
            type("@")
            // No everyone in a conversation, and no recent or role rows.
            tryVerify(() => rows() === "[All members] Me Tom", 10000, rows())
            type("to")
            tryVerify(() => rows() === "[All members] Tom", 10000, rows())
            compare(ImInputTest.memberSearches(), before, "the conversation's users are filtered here")
            compare(ImInputTest.groupSearches("70"), 0)
            keyClick(Qt.Key_Return)
            compare(findChild(dm, "textInput").text, "@Tom ")
            compare(ImInputTest.recentTargets("70").length, 0, "no recent targets in a conversation")
        }
    }
}
