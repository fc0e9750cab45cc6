import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Router
import Korvella.Components
import Korvella.DirectMessagePage
import Korvella.DmPaneTest
import Korvella.L10n

Item {
    id: root
    width: 900
    height: 640

    // The sheets' host, shown over the pane only while a sheet is open.
    RouterView { id: view; anchors.fill: parent; z: 10; visible: false; host: DmPaneTest.routerHost }

    Component {
        id: pageOf
        DirectMessagePage { width: root.width; height: root.height }
    }
    Component {
        id: paneOf
        DirectMessagePane { width: root.width; height: root.height }
    }

    KorvellaTestCase {
        name: "DmPane"
        when: windowShown

        function initTestCase() {
            verify(UiHost.install(root.Window.window))
            Toast.useManualClock(true)
            DmPaneTest.setPartner("friend", false, false)
        }
        function init() { DmPaneTest.clearCalls() }
        function cleanup() { DmPaneTest.setCurrentRoom("") }

        function open(channelId, desktop) {
            const pane = createTemporaryObject(paneOf, root, { channelId: channelId, desktop: desktop === true })
            verify(pane !== null)
            tryVerify(() => pane.page.present, 10000)
            waitForRendering(pane)
            return pane
        }
        function save(item, name) {
            let saved = false
            let ok = false
            item.grabToImage(function(r) { ok = r.saveToFile(DmPaneTest.path(name)); saved = true })
            tryVerify(() => saved, 10000)
            verify(ok, "saved " + name)
        }
        function part(pane, name) { return findChild(pane, name) }
        // Controls shown only sometimes are not made while hidden.
        function shown(pane, name) { const p = findChild(pane, name); return p !== null && p.visible }
        function toastIs(text) {
            tryVerify(() => Toast.current !== null && Toast.current.text === text, 10000, text)
            Toast.advanceClock(10000)
            tryVerify(() => Toast.current === null, 10000)
        }

        function test_a_plain_conversation_has_the_composer() {
            DmPaneTest.addHistory("801", ["Are we still on for Thursday?", "Yes, 7 pm at the usual place.",
                                          "Great, I'll bring the maps."])
            DmPaneTest.addConversation("801", "plain")
            const pane = open("801")
            compare(part(pane, "dmMessageAppBar").height, 54)
            tryVerify(() => part(pane, "dmComposer") !== null, 10000)
            verify(part(pane, "dmBlockedBar") === null)
            verify(part(pane, "dmRemovedNotice") === null)
            verify(shown(pane, "dmPhone") && part(pane, "dmPhone").enabled)
            verify(!shown(pane, "dmAddFriend"), "already a friend")
            tryCompare(part(pane, "dmNickname"), "shownName", "Mira Holt", 10000)
            tryVerify(() => !part(pane, "messageList").controller.empty, 10000)
            waitForRendering(pane)
            save(pane, "dm_pane_plain.png")
        }

        function test_b_blocked_partner_unblocks_and_gets_the_composer_back() {
            DmPaneTest.addConversation("802", "plain")
            DmPaneTest.blockPartner()
            const pane = open("802")
            tryVerify(() => part(pane, "dmBlockedBar") !== null, 10000)
            verify(!part(pane, "dmPhone").enabled, "no calls to a blocked partner")
            compare(part(pane, "dmBlockedText").text, "You cannot send messages to users who have been blocked by you")
            save(pane, "dm_pane_blocked.png")
            const button = part(pane, "dmUnblock")
            compare(button.label, "Unblock")
            // Busy until the service has answered; the composer comes back after.
            DmPaneTest.holdAnswers(true)
            mouseClick(button)
            tryVerify(() => DmPaneTest.unblockRequests() === 1, 10000)
            verify(button.busy)
            verify(part(pane, "dmComposer") === null)
            DmPaneTest.holdAnswers(false)
            tryVerify(() => part(pane, "dmComposer") !== null, 10000)
            compare(DmPaneTest.unblockRequests(), 1)
            verify(part(pane, "dmPhone").enabled)
        }

        function test_c_encrypted_without_a_key_waits_with_the_actions_off() {
            DmPaneTest.addConversation("803", "crypto-waiting")
            const pane = open("803")
            tryVerify(() => part(pane, "dmWaitingBar") !== null, 10000)
            compare(part(pane, "dmWaitingText").text, "Waiting for the other party to go online")
            verify(shown(pane, "dmLock"))
            verify(!part(pane, "dmPhone").enabled)
            verify(part(pane, "dmSearch").disabled)
            verify(!shown(pane, "dmChevron"), "the title is inert")
            verify(!shown(pane, "dmPin"), "an encrypted conversation has no pin button")
            mouseClick(part(pane, "dmTitle"))
            compare(DmPaneTest.pagesAt("/direct_message_settings"), 0)
            save(pane, "dm_pane_waiting.png")
        }

        function test_d_removed_conversation_shows_the_notice_under_the_newest_message() {
            DmPaneTest.addConversation("804", "crypto-removed")
            const pane = open("804")
            tryVerify(() => part(pane, "dmRemovedNotice") !== null, 10000)
            compare(part(pane, "dmRemovedNotice").text,
                    "The other end may have received the conversation, which has been removed")
        }

        function test_e_title_bar_actions() {
            DmPaneTest.addConversation("805", "plain")
            const pane = open("805")
            // A running call of the conversation is joined with the switches its call record holds.
            DmPaneTest.setRunningCall("805", "9001", true, false)
            mouseClick(part(pane, "dmPhone"))
            tryCompare(DmPaneTest, "calls", ["join 805 camera no-microphone"], 10000)
            // In the conversation's call: the red hang-up, and the phone back at once while the room closes.
            tryVerify(() => shown(pane, "dmHangUp"), 10000)
            verify(!shown(pane, "dmPhone"))
            save(part(pane, "dmMessageAppBar"), "dm_header_in_call.png")
            DmPaneTest.holdLeave(true)
            mouseClick(part(pane, "dmHangUp"))
            tryVerify(() => shown(pane, "dmPhone"), 10000)
            compare(DmPaneTest.currentRoom(), "805", "the room is still closing")
            DmPaneTest.holdLeave(false)
            tryVerify(() => DmPaneTest.currentRoom() === "", 10000)
            compare(DmPaneTest.calls, ["join 805 camera no-microphone", "leave 805"])
            // A one-to-one hang-up ends the call for both sides rather than leaving it.
            tryVerify(() => DmPaneTest.meetingEnds("805") === 1, 10000)
            compare(DmPaneTest.meetingRequests("DELETE", "805"), 0)
            verify(shown(pane, "dmPhone") && !shown(pane, "dmHangUp"))
            // The title leads to the conversation's settings, the magnifier to its message search.
            mouseClick(part(pane, "dmTitle"))
            tryVerify(() => DmPaneTest.pagesAt("/direct_message_settings?channel-id=805") === 1, 10000)
            verify(DmPaneTest.popPage())
            mouseClick(part(pane, "dmSearch"))
            tryVerify(() => DmPaneTest.pagesAt("/channel_search?channel-id=805") === 1, 10000)
            verify(DmPaneTest.popPage())
        }

        function test_f0_add_friend_opens_one_verification_page() {
            DmPaneTest.addConversation("810", "plain")
            DmPaneTest.setPartner("stranger", false, false)
            const pane = open("810")
            tryVerify(() => shown(pane, "dmAddFriend"), 10000)
            const verification = "/friend/verification?user-id=7"
            // Two fast clicks: one page, held while it is open.
            mouseClick(part(pane, "dmAddFriend"))
            mouseClick(part(pane, "dmAddFriend"))
            tryVerify(() => DmPaneTest.pagesAt(verification) === 1, 10000)
            wait(300)
            compare(DmPaneTest.pagesAt(verification), 1)
            mouseClick(part(pane, "dmAddFriend"))
            wait(100)
            compare(DmPaneTest.pagesAt(verification), 1, "still one while the page is open")
            view.visible = true
            waitForRendering(view)
            save(root, "dm_add_friend_verification.png")
            view.visible = false
            // Closed, the page opens again.
            verify(DmPaneTest.popPage())
            tryVerify(() => DmPaneTest.pagesAt(verification) === 0, 10000)
            tryVerify(() => !DmPaneTest.addFriendRunning("7"), 10000)
            mouseClick(part(pane, "dmAddFriend"))
            tryVerify(() => DmPaneTest.pagesAt(verification) === 1, 10000)
            verify(DmPaneTest.popPage())
            tryVerify(() => DmPaneTest.pagesAt(verification) === 0, 10000)
        }

        function test_f_strangers_and_deleted_accounts() {
            DmPaneTest.addConversation("806", "plain")
            DmPaneTest.setPartner("sent", false, false)
            const pane = open("806")
            tryVerify(() => shown(pane, "dmAddFriend"), 10000)
            mouseClick(part(pane, "dmAddFriend"))
            toastIs("A friend request has already been sent to this user. Please do not submit again.")
            compare(DmPaneTest.pagesAt("/friend/verification"), 0, "a pending request opens nothing")
            // Blocked by the partner: the composer stays; the call is refused.
            DmPaneTest.setPartner("blockedByOther", false, false)
            tryVerify(() => !shown(pane, "dmAddFriend"), 10000)
            verify(part(pane, "dmComposer") !== null)
            DmPaneTest.setRunningCall("806", "")
            mouseClick(part(pane, "dmPhone"))
            toastIs("Need to become a friend to make calls")
            // A deleted partner: the bar in the composer's place, the actions off.
            DmPaneTest.setPartner("stranger", true, false)
            tryVerify(() => part(pane, "dmRecipientDeletedBar") !== null && part(pane, "dmRecipientDeletedBar").visible, 10000)
            tryVerify(() => part(pane, "dmComposer") === null, 10000)
            verify(!part(pane, "dmPhone").enabled)
            verify(shown(pane, "dmPin") && !part(pane, "dmPin").active)
            mouseClick(findChild(part(pane, "dmPin"), "pinButton"))
            verify(!part(pane, "dmPin").open, "an inert pin button opens nothing")
            // A bot: no call, no add friend.
            DmPaneTest.setPartner("stranger", false, true)
            tryVerify(() => part(pane, "dmComposer") !== null, 10000)
            tryVerify(() => !shown(pane, "dmPhone"), 10000)
            verify(!shown(pane, "dmAddFriend"))
            DmPaneTest.setPartner("friend", false, false)
        }

        function test_g_no_call_under_way_asks_for_voice_or_video() {
            DmPaneTest.addConversation("807", "plain")
            const pane = open("807")
            const modes = [["actionRow_0", "join 807 no-camera microphone"], ["actionRow_1", "join 807 camera microphone"]]
            for (const [row, joined] of modes) {
                DmPaneTest.clearCalls()
                DmPaneTest.setRunningCall("807", "")
                mouseClick(part(pane, "dmPhone"))
                tryVerify(() => findChild(view, "actionSheetList") !== null, 10000)
                compare(DmPaneTest.calls, [], "nothing starts before a mode is chosen")
                view.visible = true
                waitForRendering(view)
                if (row === "actionRow_0")
                    save(root, "dm_call_mode_sheet.png")
                mouseClick(findChild(findChild(view, "actionSheetList"), row))
                tryCompare(DmPaneTest, "calls", [joined], 10000)
                tryVerify(() => findChild(view, "actionSheetList") === null, 10000, "the sheet closed")
                view.visible = false
                tryVerify(() => shown(pane, "dmHangUp"), 10000)
                mouseClick(part(pane, "dmHangUp"))
                tryVerify(() => DmPaneTest.currentRoom() === "", 10000)
            }
            compare(DmPaneTest.meetingRequests("POST", "807"), 2)
        }

        function test_g1_group_phone_shows_who_is_in_the_running_call() {
            DmPaneTest.recordGroupCallPicker()
            DmPaneTest.addConversation("811", "group")
            const pane = open("811")
            const host = root.Window.window.contentItem
            // Nobody in the call: the phone starts one through the group-call picker.
            mouseClick(part(pane, "dmPhone"))
            compare(DmPaneTest.groupCallCreations(), 1)
            verify(findChild(host, "groupCallMembersDialog") === null)
            // Someone joined: the phone lists who is in the call instead.
            DmPaneTest.inCallOnService("811", "7")
            DmPaneTest.fetchAttendees("811")
            tryVerify(() => DmPaneTest.attendees("811") === 1, 10000)
            mouseClick(part(pane, "dmPhone"))
            const dialog = findChild(host, "groupCallMembersDialog")
            verify(dialog !== null, "the call's member list")
            tryVerify(() => dialog.opened, 10000)
            tryCompare(findChild(dialog.contentItem, "groupCallCount"), "text", "Group call participants: 1", 10000)
            compare(DmPaneTest.groupCallCreations(), 1, "no second picker")
            wait(100)
            save(host, "dm_pane_group_call_members.png")
            dialog.close()
            tryVerify(() => findChild(host, "groupCallMembersDialog") === null, 10000)
        }

        function test_i_multi_select_swaps_both_bars_and_deletes_for_me() {
            const ids = DmPaneTest.addHistory("809", ["First of three", "Second of three", "Third of three"])
            DmPaneTest.addConversation("809", "plain")
            const pane = open("809")
            tryVerify(() => !part(pane, "messageList").controller.empty, 10000)
            verify(!shown(pane, "multiSelectTopBar"))
            pane.selection.setActive(true)
            tryVerify(() => part(pane, "dmMultiSelectBar") !== null && part(pane, "dmComposer") === null, 10000)
            verify(!part(pane, "dmMessageAppBar").visible)
            verify(shown(pane, "multiSelectTopBar"))
            compare(part(pane, "messageList").selection.active, true, "the list shares the state")
            pane.selection.toggle(ids[0])
            pane.selection.toggle(ids[2])
            tryCompare(part(pane, "multiSelectCount"), "text", "2" + Tr.multiSelectedCount, 10000)
            waitForRendering(pane)
            save(pane, "dm_pane_multi_select.png")
            mouseClick(part(pane, "deleteForMe").children[1])
            view.visible = true
            tryVerify(() => findChild(view, "dialogOkButton") !== null, 10000)
            waitForRendering(view)
            mouseClick(findChild(view, "dialogOkButton"))
            view.visible = false
            tryVerify(() => DmPaneTest.deletedForMe(ids[0]) && DmPaneTest.deletedForMe(ids[2]), 10000)
            verify(!DmPaneTest.deletedForMe(ids[1]))
            tryVerify(() => part(pane, "dmComposer") !== null, 10000)
            verify(part(pane, "dmMessageAppBar").visible)
            verify(!pane.selection.active)
        }

        function test_j_escape_leaves_multi_select_and_it_beats_the_blocked_bar() {
            DmPaneTest.addConversation("810", "plain")
            DmPaneTest.blockPartner()
            const pane = open("810")
            tryVerify(() => part(pane, "dmBlockedBar") !== null, 10000)
            pane.selection.setActive(true)
            tryVerify(() => part(pane, "dmMultiSelectBar") !== null, 10000)
            pane.forceActiveFocus()
            keyClick(Qt.Key_Escape)
            tryVerify(() => part(pane, "dmBlockedBar") !== null, 10000)
            verify(!pane.selection.active)
        }

        function test_h_phone_page_has_the_back_control() {
            DmPaneTest.addConversation("808", "plain")
            const page = createTemporaryObject(pageOf, root, { channelId: "808" })
            tryVerify(() => findChild(page, "directMessagePane").page.present, 10000)
            verify(findChild(page, "dmBack") !== null)
            verify(findChild(page, "dmMessageAppBar") !== null)
            verify(!shown(page, "dmPin"), "no pin button on the phone page")
        }

        function test_i0_pin_button_lists_the_pins_and_jumps_to_one() {
            const ids = DmPaneTest.addHistory("811", ["The address is 14 Quay Street", "Noted", "See you there"])
            DmPaneTest.pinOnService(ids[0])
            DmPaneTest.addConversation("811", "plain")
            const pane = open("811")
            tryVerify(() => !part(pane, "messageList").controller.empty, 10000)
            const pin = part(pane, "dmPin")
            verify(pin.visible && pin.active)
            compare(pin.channelId, "811")
            // Hovered, the button names what it does; opened, the panel takes the tooltip's place.
            mouseMove(findChild(pin, "pinButton"))
            tryVerify(() => findChild(pin, "pinTooltip") !== null && findChild(pin, "pinTooltip").isOpen, 10000)
            mouseClick(findChild(pin, "pinButton"))
            tryVerify(() => !findChild(pin, "pinTooltip").isOpen, 10000)
            const popup = () => findChild(UiHost.layer.popupLayer, "chatPinListWeb")
            tryVerify(() => popup() !== null && popup().list.pins.loaded && popup().list.pins.count === 1, 10000)
            const list = findChild(popup(), "pinList")
            tryVerify(() => list.itemAtIndex(0) !== null, 10000)
            const row = list.itemAtIndex(0)
            compare(row.messageId, ids[0])
            mouseMove(row, 120, 20)
            tryVerify(() => findChild(row, "pinRowActions").visible, 10000)
            wait(250)
            waitForRendering(root.Window.window.contentItem)
            save(root.Window.window.contentItem, "dm_header_pin_list.png")
            mouseClick(findChild(row, "pinJump"))
            tryCompare(part(pane, "messageList").controller, "flashMessageId", ids[0], 10000)
            verify(popup() !== null && popup().visible, "a jump keeps the pop-up open")
            // A press outside closes it.
            mouseClick(part(pane, "dmTitle"))
            tryVerify(() => !pin.open, 10000)
        }

        // The desktop header's buttons, left to right, with their enabled states.
        function headerRow(pane) {
            return part(pane, "dmDesktopHeader").page.headerButtons.map((b) => b.action + (b.enabled ? "" : "-off"))
        }
        function callMenu() { return findChild(UiHost.layer.popupLayer, "dmCallMenu") }
        // Earlier cases leave the partner blocked, and an unblocked partner a stranger.
        function friendNotBlocked() {
            DmPaneTest.unblockPartner()
            tryVerify(() => !DmPaneTest.partnerBlocked(), 10000)
            DmPaneTest.setPartner("friend", false, false)
        }

        function test_k_desktop_header_calls_and_invites_from_its_own_buttons() {
            friendNotBlocked()
            DmPaneTest.recordGroupCreate()
            DmPaneTest.addConversation("820", "plain")
            const pane = open("820", true)
            verify(part(pane, "dmMessageAppBar") === null, "the phone bar is not made on the desktop")
            compare(part(pane, "dmDesktopHeader").height, 54)
            compare(headerRow(pane), ["pin", "voiceCall", "inviteFriends"])
            tryCompare(part(pane, "dmDesktopNickname"), "shownName", "Mira Holt", 10000)
            verify(!part(pane, "dmDesktopLock").visible)
            // "Invite Friends" starts a new group with the partner ticked.
            mouseClick(part(pane, "dmHeader_inviteFriends"))
            compare(DmPaneTest.groupCreates(), ["7"])
            // "Voice call" asks voice or video in a menu under it; nothing starts before a row is chosen.
            mouseClick(part(pane, "dmHeader_voiceCall"))
            tryVerify(() => callMenu() !== null && callMenu().visible, 10000)
            compare(DmPaneTest.calls, [])
            wait(250)  // the popover's opening animation
            waitForRendering(root.Window.window.contentItem)
            save(root.Window.window.contentItem, "dm_desktop_call_menu.png")
            mouseClick(findChild(callMenu(), "dmCallVoice"))
            tryCompare(DmPaneTest, "calls", ["join 820 no-camera microphone"], 10000)
            tryVerify(() => callMenu() === null || !callMenu().visible, 10000, "the menu closed")
        }

        function test_l_desktop_call_to_a_partner_who_blocked_the_user_is_refused() {
            friendNotBlocked()
            DmPaneTest.setPartner("blockedByOther", false, false)
            DmPaneTest.addConversation("821", "plain")
            const pane = open("821", true)
            verify(part(pane, "dmHeader_voiceCall").enabled, "the button stays enabled")
            mouseClick(part(pane, "dmHeader_voiceCall"))
            toastIs("Need to become a friend to make calls")
            verify(callMenu() === null, "no menu")
            compare(DmPaneTest.calls, [])
            DmPaneTest.setPartner("friend", false, false)
        }

        function test_m_desktop_group_member_panel_stays_shown_in_the_next_group() {
            DmPaneTest.addConversation("822", "group")
            DmPaneTest.addConversation("823", "group")
            DmPaneTest.addConversation("824", "plain")
            let pane = open("822", true)
            compare(headerRow(pane), ["pin", "groupVoiceCall", "inviteFriends", "memberList"])
            const name = part(pane, "dmDesktopGroupName")
            compare(name.text, "Trail crew")
            compare(name.width, name.implicitWidth)
            verify(part(pane, "dmGroupMemberPanel").item === null)
            const header = part(pane, "dmDesktopHeader")
            compare(header.tooltipOf("memberList"), "Expand member list")
            mouseClick(part(pane, "dmHeader_memberList"))
            tryVerify(() => part(pane, "dmGroupMemberPanel").item !== null, 10000)
            compare(part(pane, "dmGroupMemberPanel").width, 310)
            compare(header.tooltipOf("memberList"), "Hide member list")
            compare(part(pane, "dmListLoader").width, pane.width - 310)
            waitForRendering(pane)
            save(pane, "dm_desktop_group_members.png")
            pane.destroy()
            // Another group opens with the panel; a one-to-one conversation gives it no room.
            pane = open("823", true)
            tryVerify(() => part(pane, "dmGroupMemberPanel").item !== null, 10000)
            const plain = open("824", true)
            compare(part(plain, "dmGroupMemberPanel").width, 0)
            compare(part(plain, "dmListLoader").width, plain.width)
            plain.visible = false  // it lies over the group's pane
            mouseClick(part(pane, "dmHeader_memberList"))
            tryVerify(() => part(pane, "dmGroupMemberPanel").item === null, 10000)
        }

        function test_n_desktop_banned_group_keeps_its_header_with_the_buttons_off() {
            DmPaneTest.addConversation("825", "group-banned")
            const pane = open("825", true)
            compare(headerRow(pane), ["pin-off", "groupVoiceCall-off", "inviteFriends-off", "memberList-off"])
            verify(!part(pane, "dmHeader_pin").active)
            mouseClick(part(pane, "dmHeader_memberList"))
            verify(!part(pane, "dmDesktopHeader").page.memberListShown, "a disabled button does nothing")
        }
    }
}
