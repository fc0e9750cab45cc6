import QtQuick
import QtTest
import Korvella.Testing
import Korvella.InputMenu
import Korvella.ImInputTest
import Korvella.InputMenuPortraitTest

// The comment composer's portrait layout on a phone-sized host page that
// records what the composer hands back, in community 900 against the fake.
Rectangle {
    id: host
    color: "white"
    width: 390
    height: 760

    property var sends: []
    property int cancelledReplies: 0

    property InputMenu menu: null
    Component {
        id: menuOf
        InputMenu {
        width: 390
        anchors.bottom: parent.bottom
        landscape: false
        channelId: ImInputTest.slowChannel()
        reply: ({ content: "When does it start?", userId: "8001", name: "Ann" })
        onSent: (markup, attachments) => host.sends.push({ markup: markup, attachments: attachments })
        onReplyCancelled: host.cancelledReplies++
        }
    }
    Component {
        id: dmMenu
        InputMenu { width: 390; landscape: false; channelId: ImInputTest.channel() }
    }

    KorvellaTestCase {
        name: "PortraitCommentComposer"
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
        function field() { return menu.editor }
        function layout() { return menu.layoutItem }
        function tool(key) { return findChild(layout().toolBar, "mobileTool_" + key) }
        function sendButton() { return findChild(menu, "inputMenuSend") }
        function settle() { wait(600) }  // past the throttle window
        function save(name) {
            let saved = false
            host.grabToImage(function(r) { r.saveToFile(ImInputTest.path(name)); saved = true })
            tryVerify(() => saved, 10000)
        }

        function initTestCase() {
            verify(PortraitHooks !== null)  // its set-up before the composer's
            host.menu = menuOf.createObject(host)
            ImInputTest.scriptMemberSearch(0)
            ImInputTest.addCommunityChannels()
            tryCompare(menu.menuState, "communityId", "900", 10000)
        }
        function init() {
            host.sends = []
            menu.menuState.clear()
            settle()
        }

        function test_0_limitCountsAnEmojiAsOnePlaceAndKeepsALongText() {
            verify(findChild(menu, "inputMenuPortrait") !== null)
            compare(findChild(menu, "inputMenuCancel"), null, "no Cancel in portrait")
            field().forceActiveFocus()
            field().text = "a".repeat(499)
            field().cursorPosition = 499
            mouseClick(tool("emoji"))
            const thumbs = () => findChild(layout().toolBar, "emoji_thumbs_up")
            tryVerify(() => thumbs() !== null, 10000)
            mouseClick(thumbs())
            compare(field().text.length, 499 + "[thumbs_up]".length)
            mouseClick(sendButton())
            compare(host.sends.length, 1, "499 letters and an emoji are 500")
            verify(host.sends[0].markup.endsWith("a[thumbs_up]"))
            settle()
            field().forceActiveFocus()
            field().text = "b".repeat(501)
            const refused = []
            const spy = function(reason) { refused.push(reason) }
            menu.menuState.refused.connect(spy)
            mouseClick(sendButton())
            menu.menuState.refused.disconnect(spy)
            compare(host.sends.length, 1)
            compare(refused, ["Comment length cannot exceed 500"])
            compare(field().text.length, 501, "the text stays")
        }

        function test_1_twoTapsSendOnceAndEnterBreaksTheLine() {
            field().forceActiveFocus()
            type("one")
            keyClick(Qt.Key_Return)
            type("two")
            compare(field().text, "one\ntwo")
            compare(host.sends.length, 0, "Enter does not send here")
            mouseClick(sendButton())
            type("again")
            mouseClick(sendButton())  // within 500 ms of the first: dropped
            compare(host.sends.length, 1)
            compare(host.sends[0].markup, "one\ntwo")
            compare(field().text, "again")
            settle()
            mouseClick(sendButton())  // the window has closed
            compare(host.sends.length, 2)
            compare(host.sends[1].markup, "again")
        }

        function test_2_blanksAreNotSendableAnImageAloneIs() {
            field().forceActiveFocus()
            type("   ")
            verify(!menu.menuState.sendable)
            verify(!sendButton().enabled)
            mouseClick(sendButton())
            compare(host.sends.length, 0)
            menu.menuState.clear()
            // The picture item needs the attach-files right.
            compare(tool("image"), null)
            PortraitHooks.allowAttachments()
            tryVerify(() => tool("image") !== null, 10000)
            menu.menuState.attachPicked("file://" + PortraitHooks.picture())
            verify(sendButton().enabled)
            mouseClick(sendButton())
            compare(host.sends.length, 1)
            compare(host.sends[0].markup, "")
            compare(host.sends[0].attachments.length, 1)
            compare(menu.menuState.attachments.length, 0)
        }

        function test_3_typedAtOpensTheMemberSheetAndThePickReplacesIt() {
            field().forceActiveFocus()
            type("hi @")
            const picker = layout().mentionPicker
            const sheet = () => picker.membersSheet
            tryVerify(() => sheet() !== null && sheet().opened, 10000)
            verify(layout().toolBar.barState.focusSyncPaused, "the bar keeps its state under the sheet")
            tryVerify(() => findChild(sheet().contentItem, "atListUser_Ann") !== null, 10000)
            mouseClick(findChild(sheet().contentItem, "atListUser_Ann"))
            mouseClick(findChild(sheet().contentItem, "portraitSheetDone"))
            tryVerify(() => !sheet().opened, 10000)
            compare(field().text, "hi @Ann ")
            compare(menu.menuState.markupText(), "hi @{!8001} ")
            tryVerify(() => !picker.busy && field().activeFocus, 10000)
            verify(!sheet().opened, "the pick ended the match: no second sheet")

            // The tool bar's "@" opens the same sheet; dismissing it inserts nothing.
            mouseClick(tool("at"))
            tryVerify(() => sheet().opened, 10000)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !sheet().opened, 10000)
            tryVerify(() => !picker.busy && field().activeFocus, 10000)
            compare(field().text, "hi @Ann ")
        }

        function test_4_withoutACommunityTheAtItemIsOffAndATypedAtOpensNothing() {
            const dm = createTemporaryObject(dmMenu, host)
            compare(dm.menuState.communityId, "")
            const at = findChild(dm.layoutItem.toolBar, "mobileTool_at")
            verify(!at.enabled)
            dm.editor.forceActiveFocus()
            type("@")
            compare(dm.menuState.trigger, "@")
            wait(100)
            compare(dm.layoutItem.mentionPicker.membersSheet, null)
            verify(!dm.layoutItem.mentionPicker.busy)
        }

        function test_5_aFocusRequestForTheChannelFocusesTheField() {
            host.forceActiveFocus()
            verify(!field().activeFocus)
            PortraitHooks.requestFocus("other")
            wait(50)
            verify(!field().activeFocus)
            PortraitHooks.requestFocus(ImInputTest.slowChannel())
            tryVerify(() => field().activeFocus, 10000)
        }

        function test_6_cancellingTheReplyClearsTheField() {
            field().forceActiveFocus()
            type("about that")
            menu.menuState.attachPicked("file://" + PortraitHooks.picture())
            compare(menu.menuState.attachments[0].contentType, "image/png")
            waitForRendering(host)
            verify(findChild(menu, "inputMenuReply").visible)
            save("comment_composer_portrait.png")
            mouseClick(findChild(findChild(menu, "inputMenuReply"), "quoteBarClose"))
            compare(field().text, "")
            compare(host.cancelledReplies, 1)
            verify(!findChild(menu, "inputMenuReply").visible)
            menu.menuState.removeAttachment(0)
        }
    }
}
