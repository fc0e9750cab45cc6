import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Chat.List
import Korvella.Chat.Group
import Korvella.Sheets.DmMenu
import Korvella.DmListTest

// The touch forms: the group page and its banned page, the phone owner picker with its question, the touch list
// and the long-press sheet.
Item {
    id: host
    width: 420
    height: 800

    Component { id: groupPageComponent; GroupChatMessagePage { width: 390; height: 700 } }
    Component { id: pickerComponent; GroupQuitSelectOwnerMobilePage { width: 390; height: 700; channelId: "900" } }
    Component { id: optionsComponent; Rectangle { width: 420; height: 260; color: Theme.tokens.colors.background01
            property alias sheet: sheet
            OptionsSheet { id: sheet; width: 420 } } }
    Component { id: touchListComponent; Rectangle { width: 390; height: 560; color: Theme.tokens.colors.background03
            property alias list: list
            DirectMessageList { id: list; anchors.fill: parent; avatarSize: 48; desktopLayout: false } } }
    Component { id: sheetComponent; Rectangle { width: 390; height: 520; color: Theme.tokens.colors.background03
            property alias sheet: sheet
            DmMenuSheet { id: sheet } } }

    KorvellaTestCase {
        name: "GroupMobile"
        when: windowShown

        function save(item, name) {
            let done = false
            waitForRendering(item)
            item.grabToImage(function(result) { done = result.saveToFile(Fixture.screenshot(name)) })
            tryVerify(function() { return done }, 10000)
        }
        function cleanup() {
            Fixture.setOrder([])
        }

        function test_a_banned_group_page_shows_the_banned_page_until_the_ban_ends() {
            Fixture.setConversation("902", { type: 4, name: "Closed crew", owner: "43", bannedDays: 3 })
            const page = createTemporaryObject(groupPageComponent, host, { channelId: "902", mobileBrowser: true })
            tryVerify(() => findChild(page, "groupBannedPage") !== null, 10000)
            verify(!findChild(page, "groupBannedAppBar").enabled, "the title bar is inert")
            verify(findChild(page, "groupBannedMobileBar").visible)
            verify(!findChild(page, "groupBannedBar").visible)
            compare(findChild(page, "groupBannedMobileAction").label, "Exit group chat")
            save(page, "group_page_banned_phone")
            // A ban that has run out shows the conversation at the next change of the record.
            Fixture.setConversation("902", { type: 4, name: "Closed crew", owner: "43", bannedDays: -1 })
            tryVerify(() => findChild(page, "groupBannedPage") === null, 10000)
            tryVerify(() => findChild(page, "directMessagePane") !== null, 10000)
        }

        function test_a_group_not_in_the_store_shows_an_empty_page() {
            const page = createTemporaryObject(groupPageComponent, host, { channelId: "999" })
            verify(findChild(page, "groupBannedPage") === null)
            verify(findChild(page, "directMessagePane") === null)
        }

        function test_the_phone_picker_enables_ok_once_a_member_is_chosen() {
            Fixture.serviceGroup("900")
            Fixture.setConversation("900", { type: 4, name: "Crew", owner: "42" })
            const page = createTemporaryObject(pickerComponent, host)
            const picker = page.picker
            tryVerify(() => !picker.loading && !picker.firstLoad, 10000)
            compare(picker.count, 1)
            const ok = findChild(page, "groupTransferOk")
            verify(!ok.enabled)
            tryVerify(() => findChild(page, "groupTransferMember_43") !== null, 10000)
            waitForRendering(page)
            mouseClick(findChild(page, "groupTransferMember_43"))
            verify(ok.enabled)
            save(page, "owner_picker_phone")
        }

        function test_the_hand_over_question_names_the_member_as_text() {
            const box = createTemporaryObject(optionsComponent, host)
            box.sheet.title = "Exit group chat"
            box.sheet.showHeader = true
            box.sheet.options = [{ label: "Confirm", value: true }]
            box.sheet.subTitleRuns = [{ text: "After exiting the group chat, the group chat management permissions will be transferred to ", color: "text03" },
                                      { text: "Ana <Bo>", color: "primary03" },
                                      { text: " and the chat history will be cleared", color: "text03" }]
            const runs = findChild(box, "optionsSubTitleRuns")
            verify(runs.visible)
            verify(runs.text.indexOf("Ana &lt;Bo&gt;") >= 0, "a name is shown as typed, never as markup")
            save(box, "owner_picker_phone_question")
        }

        function test_an_options_sheet_without_options_shows_the_band_and_cancel() {
            const box = createTemporaryObject(optionsComponent, host)
            verify(!findChild(box, "optionsHeader").visible)
            verify(findChild(box, "option_0") === null)
            verify(findChild(box, "optionsBand").visible)
            verify(findChild(box, "optionsCancel").visible)
        }

        function test_the_touch_list_and_its_long_press_sheet() {
            Fixture.setConversation("1", { type: 4, name: "Weekend hikers", owner: "42", text: "Ana: see you at 8",
                                           ageSeconds: 120, unread: 3 })
            Fixture.setConversation("2", { nickname: "Mira", text: "sent earlier", ageSeconds: 30 })
            Fixture.setOrder(["1", "2"])
            const box = createTemporaryObject(touchListComponent, host)
            tryVerify(() => findChild(box, "dmRow_2") !== null, 10000)
            compare(findChild(box, "dmRow_1").height, 72)
            verify(findChild(box, "dmSearchEntry").visible)
            save(box, "dm_list_touch")

            const sheet = createTemporaryObject(sheetComponent, host)
            sheet.sheet.channelId = "1"
            compare(findChild(sheet, "dmMenuTitle").text, "Weekend hikers")
            verify(findChild(sheet, "dmMenuEntry_5") !== null, "the owner manages the group")
            verify(findChild(sheet, "dmMenuEntry_6") !== null, "and may disband it")
            verify(findChild(sheet, "dmMenuEntry_8") === null, "but not simply leave it")
            tryVerify(() => findChild(sheet, "dmMenuTransferNote").visible, 10000)
            save(sheet, "dm_menu_sheet_owner")
        }

        function test_the_touch_empty_list_offers_a_conversation() {
            const box = createTemporaryObject(touchListComponent, host)
            const empty = findChild(box, "dmEmptyView")
            verify(empty !== null && empty.visible)
            compare(empty.title, "Create your conversation")
            compare(empty.buttonLabel, "Create Conversation")
            save(box, "dm_list_touch_empty")
        }
    }
}
