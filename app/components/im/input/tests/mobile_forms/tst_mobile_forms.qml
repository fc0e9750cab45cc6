import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Im.Input
import Korvella.ImInputTest

// The touch forms: the mobile tool bar, the portrait member and channel sheets
// from a portrait composer, and the blocked-input bar.
Rectangle {
    id: host
    color: "white"
    width: 390
    height: 760

    ImInput {
        id: input
        width: 390
        anchors.bottom: parent.bottom
        channelId: ImInputTest.slowChannel()
        hintText: "Message"
        toolBar: true
        landscape: false
    }

    Component {
        id: barOf
        Rectangle {
            color: "white"
            width: 390
            height: 420
            property alias bar: bar
            property alias field: field
            TextEdit { id: field; width: 390; height: 40; text: "typing" }
            MobileInputMenuBar {
                id: bar
                y: 40
                width: 390
                focusNodes: [field]
                keyboardInset: 0
                keyboardVisible: false
                safeBottom: 20
                property var picked: []
                onEmojiSelected: function(name) { picked.push(name) }
            }
        }
    }
    Component {
        id: blockedOf
        MobileBlockedMessageBar { width: 320 }
    }
    Component {
        id: webMenuOf
        DesktopWebTriggerMenu {
            y: 420
            channelId: ImInputTest.slowChannel()
            communityId: "900"
            property var closes: []
            onClosed: (picked) => closes.push(picked)
        }
    }
    Component {
        id: gridOf
        MoreTabGridView { width: 390; y: 480 }
    }
    Component { id: unblockButton; AppFilledButton { label: "Unblock"; pressHandler: function() {} } }

    KorvellaTestCase {
        name: "MobileForms"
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
        function tool(bar, key) { return findChild(bar, "mobileTool_" + key) }
        function editor() { return findChild(input, "textInput") }
        function afterGuard() { tryVerify(() => !input.mentionPicker.busy && editor().activeFocus, 10000) }

        function initTestCase() {
            ImInputTest.scriptMemberSearch(0)
            ImInputTest.addCommunityChannels()
            tryVerify(() => input.session.ready, 10000)
        }

        function test_0_barItemsEmojiPanelAndKeyboardHeight() {
            const page = createTemporaryObject(barOf, host)
            const bar = page.bar
            // Without actions "@" is shown disabled and "#" and the image are left out.
            verify(tool(bar, "emoji").enabled)
            verify(tool(bar, "at") !== null && !tool(bar, "at").enabled)
            compare(tool(bar, "channel"), null)
            compare(tool(bar, "image"), null)
            bar.onAt = function() {}
            bar.onChannel = function() {}
            bar.onImage = function() {}
            bar.imageEnabled = false
            tryVerify(() => tool(bar, "image") !== null, 10000)
            verify(tool(bar, "at").enabled && tool(bar, "channel").enabled && !tool(bar, "image").enabled)

            // Before any keyboard the emoji panel is 280 high; a tap gives the emoji's name.
            mouseClick(tool(bar, "emoji"))
            tryVerify(() => findChild(bar, "mobileEmojiPanel") !== null, 10000)
            compare(findChild(bar, "mobileInputBelow").height, 280)
            const thumbs = findChild(bar, "emoji_thumbs_up")
            verify(thumbs !== null)
            mouseClick(thumbs)
            compare(bar.picked, ["thumbs_up"])
            waitForRendering(page)
            save(page, "mobile_tool_bar_emoji.png")

            // The keyboard shows (the field tapped): the panel goes, the keyboard's height stays free.
            page.field.forceActiveFocus()
            bar.keyboardInset = 300
            bar.keyboardVisible = true
            compare(bar.barState.inputType, 0)
            verify(bar.barState.inputting)
            compare(findChild(bar, "mobileInputBelow").height, 300)
            // The emoji item: the panel takes the keyboard's height, so nothing jumps.
            mouseClick(tool(bar, "emoji"))
            bar.keyboardVisible = false
            bar.keyboardInset = 0
            tryVerify(() => findChild(bar, "mobileEmojiPanel") !== null, 10000)
            compare(findChild(bar, "mobileInputBelow").height, 300)
            verify(bar.barState.inputting)
        }

        function test_1_aTrailingControlHidesTheBarWhileNotTyping() {
            const page = createTemporaryObject(barOf, host)
            const bar = page.bar
            bar.trailing = unblockButton
            verify(!bar.visible)
            page.field.forceActiveFocus()
            bar.keyboardVisible = true
            tryVerify(() => bar.visible, 10000)
            waitForRendering(page)
            save(page, "mobile_tool_bar_trailing.png")
            // While a picker covers the field, losing the focus and the keyboard keep the bar.
            bar.focusSyncPaused = true
            host.forceActiveFocus()
            bar.keyboardVisible = false
            verify(bar.visible)
            bar.focusSyncPaused = false
            tryVerify(() => !bar.visible, 10000)
        }

        function test_2_portraitMemberSheetInsertsTheTickedInOrder() {
            verify(findChild(input, "composerMobileToolBar").visible)
            verify(!findChild(input, "composerToolBar").visible)
            editor().forceActiveFocus()
            editor().text = "mail a@b.c "
            editor().cursorPosition = editor().text.length
            mouseClick(tool(input, "at"))
            const sheet = () => input.mentionPicker.membersSheet
            tryVerify(() => sheet() !== null && sheet().opened, 10000)
            // While it is open the bar shows the "@" input and keeps its typing state.
            const bar = findChild(input, "composerMobileToolBar")
            verify(input.mentionPicker.busy)
            compare(bar.barState.inputType, 2)
            verify(bar.barState.focusSyncPaused)
            tryVerify(() => findChild(sheet().contentItem, "atListUser_Abby") !== null, 10000)
            mouseClick(findChild(sheet().contentItem, "atListUser_Abby"))
            mouseClick(findChild(sheet().contentItem, "atListUser_Ann"))
            mouseClick(findChild(sheet().contentItem, "atListEveryoneBox"))
            compare(sheet().model.ticked, 3)
            waitForRendering(host)
            save(host.parent ? host.parent : host, "mention_portrait_sheet.png")
            mouseClick(findChild(sheet().contentItem, "portraitSheetDone"))
            tryVerify(() => !sheet().opened, 10000)
            // The earlier address stays; users in the order ticked, then the role.
            compare(editor().text, "mail a@b.c @Abby @Ann @everyone ")
            compare(input.session.fieldMarkup(), "mail a@b.c @{!8002} @{!8001} @{&900} ")
            afterGuard()
            tryCompare(bar.barState, "inputType", 0, 10000)

            // Dismissed: nothing inserted, the focus back after the guard.
            mouseClick(tool(input, "at"))
            tryVerify(() => sheet().opened, 10000)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !sheet().opened, 10000)
            compare(editor().text, "mail a@b.c @Abby @Ann @everyone ")
            afterGuard()
        }

        function test_3_channelSheetListsNoCategoriesOrEvents() {
            editor().forceActiveFocus()
            editor().text = ""
            mouseClick(tool(input, "channel"))
            const sheet = () => input.mentionPicker.channelsSheet
            tryVerify(() => sheet() !== null && sheet().opened, 10000)
            const names = () => {
                const m = sheet().results
                return m ? m.items().map(row => row.name).join(",") : ""
            }
            // The community's order, without the category "Info" and the event channel "Meetup".
            tryVerify(() => names() === "slow,general,help", 10000, names())
            mouseClick(findChild(sheet().contentItem, "scaffoldSearch"))
            type("HE")
            tryVerify(() => names() === "help", 10000, names())
            mouseClick(findChild(sheet().contentItem, "channelSheetRow_help"))
            compare(sheet().model.tickedCount, 1)
            waitForRendering(host)
            save(host.parent ? host.parent : host, "mention_channel_sheet.png")
            mouseClick(findChild(sheet().contentItem, "portraitSheetDone"))
            tryVerify(() => !sheet().opened, 10000)
            compare(editor().text, "#help ")
            compare(input.session.fieldMarkup(), "${#512} ")
            afterGuard()
        }

        function test_4_blockedBarWrapsAndTheActionFollows() {
            const plain = createTemporaryObject(blockedOf, host, { text: "You cannot send messages here" })
            const label = findChild(plain, "blockedText")
            // Without an action the icon and text sit in the middle.
            verify(Math.abs(label.mapToItem(plain, 0, 0).x + label.width / 2 - 160) < 20)
            const wrapped = createTemporaryObject(blockedOf, host, {
                text: "You have blocked this user, so neither of you can send messages in this conversation",
                action: unblockButton, y: 80 })
            const text = findChild(wrapped, "blockedText")
            verify(text.lineCount > 1, "wraps")
            verify(wrapped.height >= 68)
            const action = findChild(wrapped, "blockedAction")
            verify(action.mapToItem(wrapped, 0, 0).x >= text.mapToItem(wrapped, 0, 0).x + text.width + 16 - 1)
            waitForRendering(wrapped)
            save(wrapped, "mobile_blocked_bar.png")
        }

        function test_5_theEditorsMatchDrivesTheCaretMenuAndItsPickGoesBack() {
            const menu = createTemporaryObject(webMenuOf, host, { webSource: ImInputTest.webSource() })
            verify(!menu.open)
            ImInputTest.webMatch("@", "ab", 4, 7)
            tryVerify(() => menu.open, 10000)
            tryVerify(() => findChild(menu, "mentionList").count > 0, 10000)
            waitForRendering(menu)
            save(host, "web_trigger_menu.png")
            // Enter picks the selected row; the editor gets the mention, then is restored.
            verify(menu.handleKey(Qt.Key_Return))
            compare(menu.closes, [true])
            tryVerify(() => ImInputTest.webCalls().length === 2, 10000)
            compare(ImInputTest.webCalls(), ["mention 8002 ! Abby 4-7", "restore"])
            // The editor's match ends: the menu empties and closes after that frame.
            ImInputTest.webMatch("", "", -1, -1)
            verify(!menu.open)
            tryCompare(menu, "closes", [true, false], 10000)
            // With no match the keys stay the editor's.
            verify(!menu.handleKey(Qt.Key_Down))
        }

        function test_6_moreGridShowsTheFirstFourTiles() {
            let tapped = ""
            const items = []
            for (const name of ["Poll", "File", "Camera", "Location", "Contact", "Gift"])
                items.push({ label: name, glyph: 0xF1E2, onTap: function() { tapped = name } })
            const grid = createTemporaryObject(gridOf, host, { items: items })
            compare(grid.metrics.columns, 4)
            verify(findChild(grid, "moreTab_3") !== null)
            compare(findChild(grid, "moreTab_4"), null)
            mouseClick(findChild(grid, "moreTab_2"))
            compare(tapped, "Camera")
            waitForRendering(grid)
            save(grid, "more_tab_grid.png")
        }
    }
}
