import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Components
import Korvella.Router
import Korvella.Chat.GroupAdmin
import Korvella.GroupAdminTest

Item {
    id: root
    width: 900
    height: 700

    // The dialogs' host, over the pages.
    RouterView { id: view; anchors.fill: parent; z: 10; host: GroupAdminTest.routerHost }

    Component {
        id: adminsOf
        GroupChatAdminSettingPage { }
    }
    Component {
        id: pickerOf
        SelectGroupChatAdminPage { }
    }
    Component {
        id: invitesOf
        GroupChatInviteManagementPage { }
    }
    Component {
        id: appliesOf
        GroupChatApplyManagementPage { }
    }
    Component {
        id: infoOf
        GroupChatInfoPage { }
    }
    Component {
        id: settingsOf
        GroupChatSettingsPage { }
    }

    KorvellaTestCase {
        name: "GroupAdmin"
        when: windowShown

        function initTestCase() {
            verify(UiHost.install(root.Window.window))
            Toast.useManualClock(true)
        }
        function init() { GroupAdminTest.clear() }

        function save(item, name) {
            let saved = false
            let ok = false
            item.grabToImage(function(r) { ok = r.saveToFile(GroupAdminTest.path(name)); saved = true })
            tryVerify(() => saved, 10000)
            verify(ok, "saved " + name)
        }
        function part(item, name) { return findChild(item, name) }
        function visibleRows(page, names) {
            return names.filter(n => { const p = part(page, n); return p !== null && p.visible })
        }

        function test_a_desktop_info_panel_counts_and_follows_a_quit() {
            GroupAdminTest.addGroup("900", "Trail Crew", "42", [], ["42", "1001", "1002"], 12, 0, 0)
            const page = createTemporaryObject(infoOf, root, { channelId: "900", width: 310, height: 560 })
            verify(page !== null)
            compare(page.width, 310)
            tryCompare(page.info, "count", 12, 10000)
            tryCompare(part(page, "groupInfoCountLine"), "text", "Member-11", 10000)
            tryVerify(() => part(page, "groupInfoMember_1003") !== null, 10000)
            waitForRendering(page, 1000)
            save(page, "group_info_desktop.png")
            GroupAdminTest.quitEvent("900", "1003")
            tryCompare(page.info, "count", 11, 10000)
            tryVerify(() => part(page, "groupInfoMember_1003") === null, 10000)
            compare(part(page, "groupInfoCountLine").text, "Member-11")
        }

        function test_b_portrait_info_shows_the_entries_by_role() {
            GroupAdminTest.addGroup("901", "Book Club", "42", [], ["42", "1001", "1002", "1003"], 6, 1, 3)
            const owner = createTemporaryObject(infoOf, root, { channelId: "901", landscape: false, width: 390,
                                                                height: 700 })
            tryCompare(owner.info, "count", 6, 10000)
            tryVerify(() => part(owner, "groupInfoApply") !== null, 10000)
            verify(part(owner, "groupInfoApply").visible)
            verify(part(owner, "groupInfoInvite").visible, "the owner always invites")
            compare(part(part(owner, "groupInfoApply"), "rowBadge").visible, true)
            waitForRendering(owner, 1000)
            save(owner, "group_info_portrait_owner.png")
            owner.destroy()
            GroupAdminTest.addGroup("902", "Only Owner", "77", [], ["77", "42"], 2, 1, 0)
            const member = createTemporaryObject(infoOf, root, { channelId: "902", landscape: false, width: 390, height: 600 })
            tryCompare(member.info, "count", 2, 10000)
            tryVerify(() => part(member, "groupInfoInvite") !== null, 10000)
            verify(!part(member, "groupInfoInvite").visible, "only the owner invites")
            verify(!part(member, "groupInfoApply").visible)
            // The header's first action is the group's pinned messages.
            mouseClick(part(part(member, "groupInfoActions"), "layoutButton"))
            compare(GroupAdminTest.routes, ["pins 902"])
        }

        function test_c_the_owner_renames_the_group_and_the_change_reaches_the_service() {
            GroupAdminTest.addGroup("903", "Trail Crew", "42", ["1001"], ["42", "1001"], 2, 0, 0)
            const page = createTemporaryObject(settingsOf, root, { channelId: "903", width: 480, height: 620 })
            waitForRendering(page, 1000)
            const saveButton = part(page, "groupSettingsSave")
            verify(saveButton.visible)
            verify(!saveButton.enabled, "nothing changed yet")
            compare(visibleRows(page, ["groupSettingsInvites", "groupSettingsAdmins", "groupSettingsInviteMode",
                                       "groupSettingsApply", "groupSettingsDisband", "groupSettingsExit"]).length, 6)
            compare(part(part(page, "groupSettingsInviteMode"), "rowValue").text, "All members can invite")
            const field = part(page, "groupSettingsName")
            mouseClick(field)
            field.editor.selectAll()
            keyClick(Qt.Key_Delete)
            tryVerify(() => page.settings.nameError === "Please enter the group chat name", 10000)
            verify(!saveButton.enabled)
            waitForRendering(page, 1000)
            save(page, "group_settings_owner_empty_name.png")
            keyClick(Qt.Key_H); keyClick(Qt.Key_I); keyClick(Qt.Key_K); keyClick(Qt.Key_E)
            tryVerify(() => saveButton.enabled, 10000)
            mouseClick(saveButton)
            tryVerify(() => GroupAdminTest.patches("903").length === 1, 10000)
            compare(JSON.parse(GroupAdminTest.patches("903")[0]), { channel_id: "903", name: "hike" })
            tryVerify(() => GroupAdminTest.storedName("903") === "hike", 10000)
        }

        function test_d_a_picked_picture_alone_is_uploaded_and_sent() {
            GroupAdminTest.addGroup("904", "Trail Crew", "42", [], ["42", "1001"], 2, 0, 0)
            GroupAdminTest.scriptPicture()
            const page = createTemporaryObject(settingsOf, root, { channelId: "904", width: 480, height: 620 })
            mouseClick(part(page, "groupSettingsEditPicture"))
            tryVerify(() => page.settings.pickedFile !== "", 10000)
            tryVerify(() => part(page, "groupSettingsSave").enabled, 10000)
            waitForRendering(page, 1000)
            save(page, "group_settings_picked_picture.png")
            mouseClick(part(page, "groupSettingsSave"))
            tryVerify(() => GroupAdminTest.patches("904").length === 1, 10000)
            const body = JSON.parse(GroupAdminTest.patches("904")[0])
            compare(Object.keys(body).sort(), ["channel_id", "icon"])
            verify(body.icon.indexOf("http") === 0, body.icon)
        }

        function test_e_a_member_sees_the_group_read_only() {
            GroupAdminTest.addGroup("905", "Neighbours", "77", [], ["77", "42", "1001"], 3, 0, 4)
            const page = createTemporaryObject(settingsOf, root, { channelId: "905", width: 480, height: 620 })
            waitForRendering(page, 1000)
            verify(!part(page, "groupSettingsSave").visible)
            verify(!part(page, "groupSettingsNameSection").visible)
            compare(part(page, "groupSettingsNameText").text, "Neighbours")
            compare(visibleRows(page, ["groupSettingsInvites", "groupSettingsAdmins", "groupSettingsInviteMode",
                                       "groupSettingsApply"]).length, 0)
            verify(part(page, "groupSettingsReport").visible)
            verify(part(page, "groupSettingsDisband") === null)
            verify(part(page, "groupSettingsExit").visible)
            waitForRendering(page, 1000)
            save(page, "group_settings_member.png")
            mouseClick(part(page, "groupSettingsReport"))
            compare(GroupAdminTest.routes, ["report 905"])
        }
    
        function test_f_a_group_title_opens_the_info_dialog_and_from_it_the_settings() {
            GroupAdminTest.realDialogs()
            GroupAdminTest.addGroup("906", "Weekend Riders", "42", [], ["42", "1001", "1002"], 5, 0, 0)
            GroupAdminTest.tapGroupTitle("906")
            tryVerify(() => part(view, "groupChatInfoPage") !== null, 10000)
            const info = part(view, "groupChatInfoPage")
            tryCompare(info.info, "count", 5, 10000)
            compare(part(info, "groupInfoName").text, "Weekend Riders")
            waitForRendering(view, 1000)
            save(root, "group_info_dialog.png")
            mouseClick(part(info, "groupInfoOpenSettings"))
            tryVerify(() => part(view, "groupChatSettingsPage") !== null, 10000)
            waitForRendering(view, 1000)
            save(root, "group_settings_dialog.png")
            mouseClick(part(part(view, "groupChatSettingsPage"), "groupSettingsAdmins"))
            tryVerify(() => part(view, "groupChatAdminSettingPage") !== null, 10000)
            compare(DialogHost.popRoutes(3), 3)
        }

        function test_g_the_owner_sees_the_admins_and_the_picker_stops_at_three() {
            GroupAdminTest.addUser("1001", "Mira Holt")
            GroupAdminTest.addUser("1002", "Bea Lind")
            GroupAdminTest.addUser("1003", "Chen Wu")
            GroupAdminTest.addUser("1004", "Dara Oyelaran")
            GroupAdminTest.addGroup("907", "Trail Crew", "42", ["1001", "1002"], ["42", "1001", "1002", "1003", "1004"],
                                    5, 0, 0)
            const page = createTemporaryObject(adminsOf, root, { channelId: "907", width: 480, height: 560 })
            tryCompare(page.admins, "count", 2, 10000)
            compare(part(page, "groupAdminCount").text, "Administrator 2/3")
            verify(part(page, "groupAdminAdd").visible)
            tryVerify(() => part(page, "groupAdminRemove_1001") !== null, 10000)
            verify(part(page, "groupAdminRemove_1001").visible)
            waitForRendering(page, 1000)
            save(page, "group_admins_owner.png")
            page.destroy()
            const sheet = createTemporaryObject(pickerOf, root, { channelId: "907", adminIds: ["1001", "1002", "1003"],
                                                                 width: 420, height: 560 })
            tryCompare(sheet.picker, "count", 4, 10000)
            tryVerify(() => part(sheet, "selectAdmin_1004") !== null, 10000)
            mouseClick(part(sheet, "selectAdmin_1004"))
            tryVerify(() => Toast.current !== null
                      && Toast.current.text === "The maximum number of group chat administrators is 3", 10000)
            compare(sheet.picker.selectedCount, 0)
            verify(!part(sheet, "selectAdminOk").enabled)
            waitForRendering(sheet, 1000)
            save(sheet, "select_admin_sheet_full.png")
            Toast.advanceClock(10000)
            tryVerify(() => Toast.current === null, 10000)
        }
    
        function test_h_applications_are_confirmed_until_none_is_left() {
            GroupAdminTest.addUser("1101", "Nia Brooks")
            GroupAdminTest.addUser("1102", "Omar Haddad")
            GroupAdminTest.addGroup("908", "Trail Crew", "42", [], ["42"], 1, 2, 0)
            GroupAdminTest.addApplication("908", "1101")
            GroupAdminTest.addApplication("908", "1102")
            const page = createTemporaryObject(appliesOf, root, { channelId: "908", width: 480, height: 560 })
            tryCompare(page.applies, "count", 2, 10000)
            compare(GroupAdminTest.applyCount("908"), 2)
            tryVerify(() => part(page, "groupApplyConfirm_1101") !== null, 10000)
            waitForRendering(page, 1000)
            save(page, "group_applications.png")
            mouseClick(part(page, "groupApplyConfirm_1101"))
            tryVerify(() => Toast.current !== null && Toast.current.text === "This member has joined the group chat", 10000)
            tryCompare(page.applies, "count", 1, 10000)
            compare(GroupAdminTest.applyCount("908"), 1)
            Toast.advanceClock(10000)
            mouseClick(part(page, "groupApplyIgnore_1102"))
            tryCompare(page.applies, "count", 0, 10000)
            compare(GroupAdminTest.applyCount("908"), 0)
            tryVerify(() => part(page, "groupApplyEmpty").visible, 10000)
            compare(part(page, "groupApplyEmpty").text, "No application")
            waitForRendering(page, 1000)
            save(page, "group_applications_empty.png")
        }
    
        function test_i_invitations_empty_then_a_new_code_shows() {
            GroupAdminTest.addGroup("909", "Trail Crew", "42", [], ["42"], 1, 0, 0)
            const page = createTemporaryObject(invitesOf, root, { channelId: "909", width: 480, height: 560 })
            tryVerify(() => !page.invites.firstLoadPending, 10000)
            const empty = part(page, "groupInviteEmpty")
            verify(empty.visible)
            compare(empty.text, "There is no invitation address available at present.")
            waitForRendering(page, 1000)
            save(page, "group_invitations_empty.png")
            GroupAdminTest.addInviteCode("TRAIL7")
            GroupAdminTest.inviteGenerated("909")
            tryCompare(page.invites, "count", 1, 10000)
            tryVerify(() => part(page, "inviteCodeItem_TRAIL7") !== null, 10000)
            // The community pages' code row, named after the group.
            const row = part(page, "inviteCodeItem_TRAIL7")
            compare(part(row, "inviteChannel").text, "Trail Crew")
            compare(part(row, "inviteRemaining").text, "7")
            compare(part(row, "inviteUsed").text, "invited: 3")
            waitForRendering(page, 1000)
            save(page, "group_invitations.png")
        }

        function test_j_report_and_pins_open_their_own_screens() {
            GroupAdminTest.realReportAndPins()
            GroupAdminTest.addGroup("910", "Neighbours", "77", [], ["77", "42"], 2, 0, 0)
            const page = createTemporaryObject(settingsOf, root, { channelId: "910", width: 480, height: 620 })
            waitForRendering(page, 1000)
            mouseClick(part(page, "groupSettingsReport"))
            tryVerify(() => part(view, "reportForm") !== null, 10000)
            compare(DialogHost.popRoutes(1), 1)
            page.settings.openPins()
            tryVerify(() => GroupAdminTest.location() === "/pin-list/910", 10000, GroupAdminTest.location())
            compare(GroupAdminTest.routes, [])
        }
    }
}
