import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Shell
import Korvella.Components
import Korvella.WebPc.Settings
import Korvella.Settings as AccountPages
import Korvella.SettingsDialogTest

Item {
    id: window
    width: 1280
    height: 800

    MyApp {
        id: app
        anchors.fill: parent
        shell: TestShell
    }

    KorvellaTestCase {
        name: "SettingsDialog"
        when: windowShown

        function find(name, from) {
            const onPage = findChild(from || app, name)
            return onPage !== null || from ? onPage : findChild(UiHost.layer, name)
        }
        function dialog() { return find("userSettingsDialog") }
        // Waits until the item is shown and has stopped moving (opening animations), then returns it.
        function resting(item) {
            let last = ""
            tryVerify(function() {
                if (!item || !item.visible || item.width <= 0) return false
                const p = item.mapToItem(null, 0, 0)
                const now = p.x + "," + p.y + "," + item.width + "," + item.height
                const still = now === last
                last = now
                return still
            }, 10000, item ? item.objectName : "no item")
            return item
        }
        function open(item, kind, channelId, communityId) {
            SettingsDialogTest.open(item, kind, channelId || "", communityId || "")
            tryVerify(function() { return dialog() !== null }, 10000)
            return resting(dialog())
        }
        function labels() {
            const out = []
            for (const g of dialog().model.groups)
                for (const e of g.items) out.push(e.label)
            return out
        }
        function entry(label) {
            const bar = find("settingsSideBar", dialog())
            let found = null
            const walk = function(item) {
                for (let i = 0; i < item.children.length && !found; ++i) {
                    const c = item.children[i]
                    if (c.objectName === "sideBarEntry" && c.modelData && c.modelData.label === label) found = c
                    else walk(c)
                }
            }
            walk(bar.contentItem)
            return found
        }
        // Scrolls the side bar to the entry first: the lower entries lie below a short window's fold.
        function clickEntry(label) {
            const e = entry(label)
            verify(e !== null, label)
            const bar = find("settingsSideBar", dialog())
            const y = e.mapToItem(bar.contentItem, 0, 0).y
            if (y + e.height > bar.contentY + bar.height)
                bar.contentY = Math.min(bar.contentHeight - bar.height, y + e.height - bar.height)
            else if (y < bar.contentY)
                bar.contentY = y
            mouseClick(resting(e))
        }
        function page() { return dialog().currentPage }
        function shoot(name) {
            tryVerify(() => !ThemeSwitcher.switching, 10000)
            waitForRendering(app)
            let done = false
            window.Window.window.contentItem.grabToImage(function(r) { done = r.saveToFile(SettingsDialogTest.screenshot(name)) })
            tryVerify(function() { return done }, 10000)
        }
        // The light shot under the name, the dark one beside it; the test goes on in light.
        function shootBoth(name) {
            shoot(name)
            ThemeSwitcher.mode = ThemeSwitcher.Dark
            tryVerify(() => !ThemeSwitcher.switching, 10000)
            // Colours with a transition of their own (the unsaved bar) follow the switch.
            wait(250)
            shoot(name + "_dark")
            ThemeSwitcher.mode = ThemeSwitcher.Light
            tryVerify(() => !ThemeSwitcher.switching, 10000)
        }

        function init() {
            SettingsDialogTest.go("/")
            tryVerify(function() { return dialog() === null }, 10000)
            SettingsDialogTest.reset()
            ThemeSwitcher.mode = ThemeSwitcher.Light
            tryVerify(() => !ThemeSwitcher.switching, 10000)
        }
        function cleanupTestCase() {
            ThemeSwitcher.mode = ThemeSwitcher.Light
            SettingsDialogTest.go("/")
        }

        function test_userSettingsFromTheAccountRoute() {
            SettingsDialogTest.go("/")
            TestShell.routerHost.push("/settings/account")
            tryVerify(function() { return dialog() !== null }, 10000)
            resting(dialog())
            const groups = dialog().model.groups
            compare(groups.map(g => g.title), ["User Settings", "App Settings", "Help Center", ""])
            const last = groups[3].items[0]
            compare(last.label, "Sign Out")
            verify(last.dangerous)
            compare(dialog().model.selected, Settings.myAccount)
            verify(find("myAccountWebPage", dialog()) !== null, "My Account is the first page")
            tryCompare(find("settingsVersion", dialog()), "text", "Version 1.4.0", 10000)
            verify(!find("settingsCheckUpdates", dialog()).visible)
            SettingsDialogTest.offerUpdate(true)
            tryVerify(function() { return find("settingsCheckUpdates", dialog()).visible }, 10000)
            // 90 % of the 1280 window.
            compare(dialog().width, 1152)
            // A toast of an earlier test has gone.
            tryVerify(() => Toast.current === null, 15000)
            shoot("settings_dialog_user_light")
            ThemeSwitcher.mode = ThemeSwitcher.Dark
            clickEntry("Voice settings")
            tryVerify(function() { return find("voiceSettingsPage", dialog()) !== null }, 10000)
            shoot("settings_dialog_user_dark")
            // The link opens the update dialog for the offered version.
            const bar = find("settingsSideBar", dialog())
            bar.contentY = bar.contentHeight - bar.height
            mouseClick(resting(find("settingsCheckUpdates", dialog())))
            tryVerify(function() { return find("updateDialog") !== null }, 10000)
            compare(find("updateDialog").version, "9.9.9")
            UpdateDialog.close()
            tryVerify(function() { return find("updateDialog") === null }, 10000)
        }

        function test_theOwnerGroupFollowsTheOwner() {
            open(Settings.communityBasicSettings, Settings.communitySettings, "", "c1")
            compare(dialog().model.groups.length, 4)
            compare(labels().slice(-2), ["Transfer Community", "Disband Community"])
            verify(dialog().model.groups[3].items.every(e => e.dangerous))
            compare(find("settingsTitleText", dialog()).text, "Community Settings")
            shoot("settings_dialog_community_owner")
            // The owner changes elsewhere: the group goes without reopening.
            SettingsDialogTest.setOwner("c1", "7")
            tryCompare(dialog().model.groups, "length", 3, 10000)
            SettingsDialogTest.go("/")
            tryVerify(function() { return dialog() === null }, 10000)
            open(Settings.communityBasicSettings, Settings.communitySettings, "", "c2")
            compare(dialog().model.groups.map(g => g.title), ["Community Settings", "Community Management", "Member Management"])
        }

        function test_channelCatalogues_data() {
            return [
                { tag: "voice", channel: "voice-1", kind: Settings.channelSettings, item: Settings.channelInfo, count: 4 },
                { tag: "text", channel: "text-1", kind: Settings.channelSettings, item: Settings.channelInfo, count: 5 },
                { tag: "unknown channel", channel: "gone", kind: Settings.channelSettings, item: Settings.channelInfo, count: 0 },
                { tag: "category", channel: "cat-1", kind: Settings.categorySettings, item: Settings.categoryInfo, count: 2,
                  title: "Text Channels" },
                { tag: "unknown category", channel: "gone", kind: Settings.categorySettings, item: Settings.categoryInfo, count: 0 },
            ]
        }
        function test_channelCatalogues(data) {
            open(data.item, data.kind, data.channel, "c1")
            compare(labels().length, data.count)
            compare(dialog().model.title, data.title || "")
            // The initial entry's page shows even with an empty side bar.
            const page = data.kind === Settings.categorySettings ? "categorySettingsWebPage" : "channelInfoWebPage"
            tryVerify(function() { return find(page, dialog()) !== null }, 10000)
            compare(dialog().model.selected, data.item)
        }

        function test_deleteCategoryIsNeverSelected() {
            open(Settings.categoryInfo, Settings.categorySettings, "cat-1", "c1")
            clickEntry("Delete Category")
            tryVerify(function() { return find("generalDialog") !== null }, 10000)
            compare(dialog().model.selected, Settings.categoryInfo)
        }

        function test_deleteChannelClosesTheDialog() {
            open(Settings.channelInfo, Settings.channelSettings, "text-1", "c1")
            clickEntry("Delete Channel")
            tryVerify(function() { return find("dialogOkButton") !== null }, 10000)
            mouseClick(resting(find("dialogOkButton")))
            tryVerify(function() { return SettingsDialogTest.requests("/v1/channels/text-1").length === 1 }, 10000)
            compare(SettingsDialogTest.requests("/v1/channels/text-1")[0].method, "DELETE")
            tryVerify(function() { return dialog() === null }, 10000)
        }

        // A page with unsaved changes: its bar inside the content area.
        Component {
            id: dirtyBar
            BottomPanelProbe {}
        }
        function test_unsavedChangesRefuseAndShake() {
            open(Settings.voiceSettings, Settings.userSettings)
            const bar = dirtyBar.createObject(page(), { hasChanges: true })
            const guard = dialog().guard.shakeGuard
            tryCompare(guard, "closeable", false, 10000)
            const levels = []
            for (let i = 0; i < 5; ++i) {
                mouseClick(find("settingsClose", dialog()))
                levels.push(guard.level)
            }
            compare(levels, [1, 2, 3, 4, 4])
            verify(bar.warning, "the bar flashes")
            clickEntry("Appearance")
            compare(dialog().model.selected, Settings.voiceSettings)
            verify(dialog() !== null)
            bar.hasChanges = false
            tryCompare(guard, "level", 0, 10000)
            clickEntry("Appearance")
            tryCompare(dialog().model, "selected", Settings.appearance, 10000)
            mouseClick(find("settingsClose", dialog()))
            tryVerify(function() { return dialog() === null }, 10000)
        }

        function test_theBarrierClosesEvenWithChanges() {
            open(Settings.voiceSettings, Settings.userSettings)
            dirtyBar.createObject(page(), { hasChanges: true })
            tryCompare(dialog().guard.shakeGuard, "closeable", false, 10000)
            mouseClick(window, 8, 8)
            tryVerify(function() { return dialog() === null }, 10000)
        }

        Component {
            id: tallBlock
            Item { width: 10; height: 3000 }
        }
        function test_theFullHeightScrollbar() {
            open(Settings.deviceManager, Settings.userSettings)
            const area = find("settingsContentArea", dialog())
            const scroll = page()
            tryVerify(function() { return scroll.height > 0 }, 10000)
            wait(0)
            compare(area.thumbLength, 0, "a page that fits has no thumb")
            // A growing section shows the thumb without scrolling.
            tallBlock.createObject(scroll.contentItem.children[0])
            tryVerify(function() { return area.thumbLength > 0 }, 10000)
            compare(scroll.contentY, 0)
            verify(area.thumbLength >= 48)
            const thumb = resting(find("fullHeightThumb", dialog()))
            const max = scroll.contentHeight - scroll.height
            mouseDrag(thumb, thumb.width / 2, 4, 0, area.height * 2)
            tryCompare(scroll, "contentY", max, 10000)
            tryCompare(area, "thumbOffset", area.height - area.thumbLength, 10000)
            // The wheel turns the page and stops at its ends.
            mouseWheel(area, area.width / 2, area.height / 2, 0, -120)
            wait(0)
            compare(scroll.contentY, max)
            mouseWheel(area, area.width / 2, area.height / 2, 0, 120)
            tryVerify(function() { return scroll.contentY < max }, 10000)
            for (let i = 0; i < 80; ++i) mouseWheel(area, area.width / 2, area.height / 2, 0, 120)
            tryCompare(scroll, "contentY", 0, 10000)
            // Another entry starts at its top with its own thumb.
            clickEntry("Appearance")
            tryVerify(function() { return page() !== scroll && page() !== null }, 10000)
            compare(page().contentY, 0)
            tryCompare(area, "thumbLength", 0, 10000)
        }

        function test_signOutAsksFirst() {
            open(Settings.myAccount, Settings.userSettings)
            clickEntry("Sign Out")
            tryVerify(function() { return find("generalDialog") !== null }, 10000)
            const confirm = resting(find("generalDialog"))
            verify(findChild(confirm, "dialogOkButton") !== null)
            shoot("settings_dialog_sign_out")
            // The barrier does not close it.
            mouseClick(window, 8, 8)
            wait(100)
            verify(find("generalDialog") !== null)
            mouseClick(resting(findChild(confirm, "dialogOkButton")))
            tryVerify(function() { return SettingsDialogTest.location() === "/login" }, 10000)
            compare(SettingsDialogTest.requests("/v1/auth/sign_out").length, 1)
        }

        function test_disbandKeepsTheDialogOpen() {
            open(Settings.communityBasicSettings, Settings.communitySettings, "", "c1")
            clickEntry("Disband Community")
            tryVerify(function() { return find("disbandCommunityDialog") !== null }, 10000)
            const ok = resting(findChild(find("generalDialog"), "dialogOkButton"))
            mouseClick(ok)
            tryVerify(function() { return SettingsDialogTest.requests("/v1/communities/c1").length === 1 }, 10000)
            tryVerify(function() { return Toast.current !== null && Toast.current.text === "Disbanded" }, 10000)
            tryCompare(dialog().model.groups, "length", 3, 10000)
            verify(!SettingsDialogTest.hasCommunity("c1"))
        }

        // The transfer pages open above the dialog; a done hand-over closes them and the dialog together.
        function test_aDoneTransferClosesTheDialog() {
            const below = SettingsDialogTest.depth()
            open(Settings.communityBasicSettings, Settings.communitySettings, "", "c1")
            clickEntry("Transfer Community")
            tryVerify(function() { return find("communityTransferPage") !== null }, 10000)
            const pick = find("communityTransferPage")
            pick.list.selected = "7"
            verify(pick.transfer.next(pick.list))
            tryVerify(function() { return find("communityTransferConfirmationPage") !== null }, 10000)
            find("communityTransferConfirmationPage").transfer.consent = true
            mouseClick(resting(find("confirmTransfer")))
            tryVerify(function() { return SettingsDialogTest.requests("/v1/communities/c1").length === 1 }, 10000)
            compare(SettingsDialogTest.requests("/v1/communities/c1")[0].method, "PATCH")
            tryVerify(function() { return dialog() === null && find("communityTransferPage") === null }, 10000)
            verify(find("communityTransferConfirmationPage") === null)
            compare(SettingsDialogTest.depth(), below)
        }

        function test_notificationPermission_data() {
            return [
                { tag: "granted", answer: "granted", on: true, flag: true },
                { tag: "refused", answer: "denied", on: false, flag: false },
                { tag: "refused for good", answer: "permanentlyDenied", on: false, flag: undefined },
            ]
        }
        function test_notificationPermission(data) {
            SettingsDialogTest.notificationPermission(data.answer)
            open(Settings.notificationSettings, Settings.userSettings)
            const row = find("desktopNotificationsSwitch", dialog())
            tryVerify(function() { return row !== null }, 10000)
            tryVerify(function() { return SettingsDialogTest.notificationFlag() === data.flag }, 10000)
            compare(findChild(row, "switch").checked, data.on)
        }

        function test_switchingOnWhileRefusedWarns() {
            SettingsDialogTest.notificationPermission("denied")
            open(Settings.notificationSettings, Settings.userSettings)
            tryVerify(function() { return SettingsDialogTest.notificationFlag() === false }, 10000)
            const toggle = resting(findChild(find("desktopNotificationsSwitch", dialog()), "switch"))
            mouseClick(toggle)
            tryVerify(function() {
                return Toast.current !== null && Toast.current.text === "Please enable the system notification permission"
            }, 10000)
            tryCompare(toggle, "checked", false, 10000)
            SettingsDialogTest.notificationPermission("granted")
            mouseClick(toggle)
            tryVerify(function() { return SettingsDialogTest.notificationFlag() === true }, 10000)
            tryCompare(toggle, "checked", true, 10000)
            mouseClick(toggle)
            tryVerify(function() { return SettingsDialogTest.notificationFlag() === false }, 10000)
        }

        function test_voiceInputMode() {
            tryVerify(function() { return SettingsDialogTest.prefsLoaded() }, 10000)
            SettingsDialogTest.storeMedia({ input_mode: 0, sensitivity_threshold: 30, flags: 6, volume: 80,
                                            mute_headphone: true })
            open(Settings.voiceSettings, Settings.userSettings)
            const sensing = resting(find("inputModeSensing", dialog()))
            const hold = resting(find("inputModeHold", dialog()))
            mouseClick(sensing)
            wait(200)
            compare(SettingsDialogTest.requests("/v1/users/settings").length, 0, "the stored mode sends nothing")
            mouseClick(hold)
            tryVerify(function() { return SettingsDialogTest.requests("/v1/users/settings").length === 1 }, 10000)
            const sent = SettingsDialogTest.requests("/v1/users/settings")[0]
            compare(sent.method, "PATCH")
            compare(sent.body.media, { input_mode: 1, sensitivity_threshold: 30, flags: 6, volume: 80, mute_headphone: true })
            compare(SettingsDialogTest.media().mute_headphone, true, "still deafened")
            shoot("settings_dialog_voice_key_in")
            // A refusal puts the radio back on the stored mode.
            SettingsDialogTest.refuse("UserApi.updateUserPref", "not now")
            mouseClick(sensing)
            tryVerify(function() { return Toast.current !== null && Toast.current.text === "not now" }, 10000)
            tryVerify(function() { return SettingsDialogTest.media().input_mode === 1 }, 10000)
            tryCompare(find("voiceInputMode", dialog()), "groupValue", 1, 10000)
        }

        function test_deafenOutsideARoomOnlyStores() {
            tryVerify(function() { return SettingsDialogTest.prefsLoaded() }, 10000)
            open(Settings.voiceSettings, Settings.userSettings)
            const toggle = resting(findChild(find("deafenSwitch", dialog()), "switch"))
            compare(toggle.checked, false)
            mouseClick(toggle)
            tryVerify(function() { return SettingsDialogTest.media().mute_headphone === true }, 10000)
            tryCompare(toggle, "checked", true, 10000)
        }

        function groupPage(item, objectName) {
            open(item, Settings.groupSettings, "g1")
            tryVerify(() => find(objectName, dialog()) !== null, 10000)
            return resting(find(objectName, dialog()))
        }
        // The item named `name` below `from`, once it is there and at rest (rows come after their model).
        function rested(name, from) {
            tryVerify(() => find(name, from) !== null, 10000, name)
            return resting(find(name, from))
        }
        // The unsaved-changes bar has slid all the way up (it starts below the page).
        function barUp(from) {
            tryVerify(() => find("bottomPanelBar", from).y === 0, 10000)
        }
        function retype(field, text) {
            mouseClick(resting(field.editor))
            keySequence(StandardKey.SelectAll)
            keyClick(Qt.Key_Backspace)
            for (const c of text)
                keyClick(c)
        }

        function test_groupBasicSendsOnlyWhatChanged() {
            SettingsDialogTest.addGroup(0, 0)
            const basic = groupPage(Settings.groupBasic, "groupBasicWebPage")
            compare(find("settingsHeading", basic).text, "Basic settings")
            const panel = find("groupBasicBottomPanel", basic)
            verify(!panel.hasChanges)
            const field = find("groupBasicName", basic)
            tryCompare(field.editor, "text", "Weekend Hikers", 10000)
            // An empty name may not be saved, but it is a change: the guard holds the dialog.
            retype(field, "")
            tryVerify(() => panel.hasChanges, 10000)
            compare(basic.settings.nameError, "Please enter the group chat name")
            compare(panel.saveAction, null)
            dialog().close()
            verify(dialog() !== null, "unsaved changes keep the dialog")
            retype(field, "Trail Crew")
            tryVerify(() => typeof panel.saveAction === "function", 10000)
            barUp(basic)
            tryVerify(() => Toast.current === null && !panel.warning, 15000)
            shoot("settings_dialog_group_basic")
            mouseClick(resting(find("bottomPanelSave", basic)))
            tryVerify(() => SettingsDialogTest.requests("/v2/group/channels/g1").length === 1, 10000)
            const body = SettingsDialogTest.requests("/v2/group/channels/g1")[0].body
            compare(Object.keys(body).sort(), ["channel_id", "name"])
            compare(body.name, "Trail Crew")
            tryVerify(() => SettingsDialogTest.storedGroup().name === "Trail Crew", 10000)
            tryVerify(() => !panel.hasChanges, 10000)
            verify(dialog().guard.closeable)
        }

        function test_groupBasicCancelBringsTheNameBack() {
            SettingsDialogTest.addGroup(0, 0)
            const basic = groupPage(Settings.groupBasic, "groupBasicWebPage")
            const field = find("groupBasicName", basic)
            tryCompare(field.editor, "text", "Weekend Hikers", 10000)
            retype(field, "Other")
            const panel = find("groupBasicBottomPanel", basic)
            tryVerify(() => panel.hasChanges, 10000)
            barUp(basic)
            mouseClick(resting(find("bottomPanelCancel", basic)))
            tryVerify(() => !panel.hasChanges, 10000)
            tryCompare(field.editor, "text", "Weekend Hikers", 10000)
            compare(SettingsDialogTest.requests("/v2/group/channels/g1").length, 0)
        }

        function test_groupInviteModeFollowsTheStoredMode() {
            SettingsDialogTest.addGroup(0, 0)
            const modes = groupPage(Settings.groupInviteMode, "groupInviteModeWebPage")
            compare(find("settingsHeading", modes).text, "Inactive Settings")
            const radio = (value) => find("radio", find("groupInviteMode_" + value, modes))
            tryVerify(() => radio(0).checked, 10000)
            // The stored mode again sends nothing.
            mouseClick(resting(find("groupInviteMode_0", modes)))
            SettingsDialogTest.refuse("DmApi.updateGroup", "Not allowed")
            mouseClick(resting(find("groupInviteMode_2", modes)))
            tryVerify(() => SettingsDialogTest.requests("/v2/group/channels/g1").length === 1, 10000)
            compare(SettingsDialogTest.requests("/v2/group/channels/g1")[0].body, { invite_mode: 2 })
            tryVerify(() => Toast.current !== null && Toast.current.text === "Not allowed", 10000)
            tryVerify(() => !modes.settings.inviteBusy, 10000)
            verify(radio(0).checked, "a refusal leaves the stored mode selected")
            verify(!radio(2).checked)
            compare(SettingsDialogTest.storedGroup().inviteMode, 0)

            SettingsDialogTest.reset()
            SettingsDialogTest.addGroup(0, 0)
            mouseClick(resting(find("groupInviteMode_2", modes)))
            tryVerify(() => radio(2).checked, 10000)
            compare(SettingsDialogTest.requests("/v2/group/channels/g1")[0].body, { invite_mode: 2 })
            compare(SettingsDialogTest.storedGroup().inviteMode, 2)
            tryVerify(() => Toast.current === null, 15000)
            shoot("settings_dialog_group_invite_mode")
        }

        function test_groupApplicationsAndTheDot() {
            SettingsDialogTest.addGroup(0, 3)
            const applies = groupPage(Settings.groupApplyManage, "groupApplyManagementWebPage")
            compare(find("settingsHeading", applies).text, "Group entry application")
            tryCompare(applies.applies, "count", 3, 10000)
            compare(find("groupApplyPendingCount", applies).text, "Pending count: 3")
            verify(find("settingsApplyDot", dialog()) !== null, "pending applications put a dot on the entry")
            tryVerify(() => Toast.current === null, 15000)
            shoot("settings_dialog_group_applications")
            ThemeSwitcher.mode = ThemeSwitcher.Dark
            shoot("settings_dialog_group_applications_dark")
            ThemeSwitcher.mode = ThemeSwitcher.Light

            mouseClick(rested("groupApplyConfirm_500", applies))
            tryVerify(() => Toast.current !== null && Toast.current.text === "This member has joined the group chat",
                      10000)
            tryCompare(find("groupApplyPendingCount", applies), "text", "Pending count: 2", 10000)
            tryCompare(applies.applies, "count", 2, 10000)
            // The application is gone on the service although it refuses with 2416.
            verify(SettingsDialogTest.isGroupMember("500"))
            SettingsDialogTest.dropApplication("501")
            SettingsDialogTest.refuse("DmApi.agreeGroupApply", "Already handled", 2416)
            mouseClick(rested("groupApplyConfirm_501", applies))
            tryCompare(applies.applies, "count", 1, 10000)
            tryVerify(() => !applies.applies.loading, 10000)
            SettingsDialogTest.reset()
            SettingsDialogTest.addGroup(0, 1)
            applies.applies.reload()
            tryCompare(applies.applies, "count", 1, 10000)
            mouseClick(rested("groupApplyIgnore_500", applies))
            tryVerify(() => find("ratioRowEmpty", applies).visible, 10000)
            compare(find("ratioRowEmpty", applies).text, "No application")
            compare(find("groupApplyPendingCount", applies).text, "Pending count: 0")
            compare(SettingsDialogTest.requests("/v1/group/channels/g1/apply").length, 1)
            verify(!SettingsDialogTest.isGroupMember("500"), "ignored, not admitted")
            tryVerify(() => SettingsDialogTest.storedGroup().applyCount === 0, 10000)
            tryVerify(() => find("settingsApplyDot", dialog()) === null, 10000)
        }


        // ---- the user's own pages ----------------------------------------------------------------------------
        function typeInto(field, text) {
            field.forceActiveFocus()
            field.selectAll()
            if (text === "") { keyClick(Qt.Key_Delete); return }
            for (const ch of text) keyClick(ch)
        }
        function waitGone(name) { tryVerify(function() { return find(name) === null }, 10000, name) }

        function test_myAccountEditChoosesTheFlow() {
            SettingsDialogTest.setAccount("me@korvella.local", true, "", "secret1")
            open(Settings.myAccount, Settings.userSettings)
            const page = resting(find("myAccountWebPage", dialog()))
            const row = n => find("identifierRow_" + n, page)
            tryCompare(find("identifierValue", row(MyAccountWeb.Phone)), "text", "Unbound", 10000)
            verify(find("emailStatusIcon", row(MyAccountWeb.Email)).visible)
            compare(find("emailStatusIcon", row(MyAccountWeb.Email)).codePoint, 0xF219)
            tryVerify(() => Toast.current === null, 15000)
            shoot("settings_my_account_light")
            // The only way in: a notice with one button.
            mouseClick(resting(find("identifierEdit_" + MyAccountWeb.Email, page)))
            const notice = resting(find("dialogSubtitleText"))
            compare(notice.text, "This account is currently the only way to log in to Korvella and cannot be unbound")
            verify(!find("dialogCancelButton").visible)
            mouseClick(resting(find("dialogOkButton")))
            waitGone("dialogSubtitleText")
            // With a phone as well: the confirmation names the e-mail; cancelling changes nothing.
            SettingsDialogTest.setAccount("me@korvella.local", true, "5550100", "secret1")
            tryCompare(find("identifierValue", row(MyAccountWeb.Phone)), "text", "5550100", 10000)
            mouseClick(resting(find("identifierEdit_" + MyAccountWeb.Email, page)))
            // The notice before it may still be on its way out.
            tryVerify(function() {
                const t = find("dialogSubtitleText")
                return t !== null && t.text.indexOf("After unbinding Email,") === 0
            }, 10000)
            resting(find("dialogSubtitleText"))
            mouseClick(resting(find("dialogCancelButton")))
            waitGone("dialogSubtitleText")
            // Not yet verified: the other glyph, shown without reopening the page.
            SettingsDialogTest.setAccount("me@korvella.local", false, "5550100", "secret1")
            tryCompare(find("emailStatusIcon", row(MyAccountWeb.Email)), "codePoint", 0xF1D9, 10000)
            ThemeSwitcher.mode = ThemeSwitcher.Dark
            shoot("settings_my_account_dark")
            ThemeSwitcher.mode = ThemeSwitcher.Light
            // Nickname's "Edit" and the header's "Edit information" switch to "User Profile".
            mouseClick(resting(find("identifierEdit_" + MyAccountWeb.Nickname, page)))
            tryCompare(dialog().model, "selected", Settings.userProfile, 10000)
            resting(find("userProfileWebPage", dialog()))
            clickEntry("My Account")
            const header = resting(find("mineHeaderWidget", dialog()))
            mouseClick(resting(find("mineHeaderEdit", header)))
            tryCompare(dialog().model, "selected", Settings.userProfile, 10000)
        }

        function editOnMyAccount(identifier) {
            open(Settings.myAccount, Settings.userSettings)
            const page = resting(find("myAccountWebPage", dialog()))
            mouseClick(resting(find("identifierEdit_" + identifier, page)))
            return page
        }
        function appear(name) {
            tryVerify(() => find(name) !== null, 10000, name)
            return resting(find(name))
        }
        function requestCount(path) { return SettingsDialogTest.requests(path).length }

        function test_usernameDialog() {
            SettingsDialogTest.setAccount("me@korvella.local", true, "", "secret1")
            editOnMyAccount(MyAccountWeb.Username)
            const d = appear("changeUsernameDialog")
            const name = find("usernameField", d)
            const ok = find("accountDialogOk", d)
            compare(name.hint, "me42")
            typeInto(name.input, "ab-c d")
            tryCompare(name, "text", "abcd", 10000)
            typeInto(find("usernamePasswordField", d).input, "secret1")
            // A local rule stops it before the service is asked.
            const checks = requestCount("/v1/auth/users/check")
            mouseClick(ok)
            tryCompare(find("fieldError", name), "text", "The length of the username cannot be less than 5 characters", 10000)
            compare(requestCount("/v1/auth/users/check"), checks)
            // A taken name: the service's message on the field, nothing changed.
            typeInto(name.input, "taken_name")
            SettingsDialogTest.refuse("AccountApi.checkUserExistsStatus", "already bound", 1118)
            mouseClick(ok)
            tryCompare(find("fieldError", name), "text", "already bound", 10000)
            SettingsDialogTest.reset()
            compare(requestCount("/v1/users"), 0)
            shootBoth("settings_change_username_dialog")
            typeInto(name.input, "me_renamed")
            mouseClick(ok)
            waitGone("changeUsernameDialog")
            const sent = SettingsDialogTest.requests("/v1/users")
            compare(sent[sent.length - 1].body.username, "me_renamed")
            tryVerify(() => Toast.current !== null && Toast.current.text === "Modified successfully", 10000)
        }

        function test_emailUnbindDialogs() {
            SettingsDialogTest.setAccount("me@korvella.local", true, "5550100", "secret1")
            editOnMyAccount(MyAccountWeb.Email)
            const depth = SettingsDialogTest.depth()
            mouseClick(resting(find("dialogOkButton")))
            const first = appear("changeEmailDialog")
            // The confirmation closed before the next dialog opened.
            tryVerify(() => SettingsDialogTest.depth() === depth, 10000, "one dialog over the settings")
            verify(find("accountDialogText", first).text.indexOf("me@korvella.local") > 0)
            // The long main label takes the room it needs instead of an ellipsis.
            const send = find("accountDialogOk", first)
            compare(send.label, "Send Verification Email")
            verify(!find("buttonLabel", send).truncated, "the label is whole")
            verify(!find("buttonLabel", find("accountDialogCancel", first)).truncated)
            tryVerify(() => Toast.current === null, 15000)
            shootBoth("settings_change_email_dialog")
            mouseClick(find("accountDialogOk", first))
            const d = appear("changeEmailVerifyDialog")
            // The first code goes out without a press.
            tryVerify(() => SettingsDialogTest.code("modify_email", "me@korvella.local") !== "", 10000)
            ThemeSwitcher.mode = ThemeSwitcher.Dark
            shoot("settings_email_unbind_dialog_dark")
            ThemeSwitcher.mode = ThemeSwitcher.Light
            const field = find("emailCodeField", d)
            typeInto(field.input, "000000")
            mouseClick(find("accountDialogOk", d))
            tryVerify(() => Toast.current !== null && Toast.current.text === "wrong code", 10000)
            verify(find("changeEmailVerifyDialog") !== null)
            compare(field.text, "000000")
            compare(requestCount("/v1/users/unbind"), 0)
            typeInto(field.input, SettingsDialogTest.code("modify_email", "me@korvella.local"))
            mouseClick(find("accountDialogOk", d))
            waitGone("changeEmailVerifyDialog")
            compare(SettingsDialogTest.requests("/v1/users/unbind")[0].body.type, "email")
            tryCompare(resting(find("dialogTitleText")), "text", "Unbind successful", 10000)
            mouseClick(resting(find("dialogCancelButton")))
            waitGone("dialogTitleText")
        }

        // A first address: bound, the mail sent, then "Need verification", which only its buttons close.
        function test_newEmailAsksForVerification() {
            SettingsDialogTest.setAccount("", false, "5550100", "secret1")
            editOnMyAccount(MyAccountWeb.Email)
            const d = appear("newEmailDialog")
            typeInto(find("input", find("newEmailField", d)), "new@korvella.local")
            shootBoth("settings_new_email_dialog")
            mouseClick(resting(find("emailConfirm", d)))
            waitGone("newEmailDialog")
            tryVerify(function() {
                const t = find("dialogTitleText")
                return t !== null && t.visible && t.text === "Need verification"
            }, 10000)
            compare(SettingsDialogTest.requests("/v1/users")[0].body.email, "new@korvella.local")
            verify(!find("dialogCloseButton") || !find("dialogCloseButton").visible)
            const depth = SettingsDialogTest.depth()
            mouseClick(window, 5, 5)
            compare(SettingsDialogTest.depth(), depth, "the barrier does not close it")
            shootBoth("settings_need_verification")
            mouseClick(resting(find("dialogOkButton")))
            appear("emailVerificationFullScreen")
            shootBoth("settings_email_verification_full_screen")
        }

        function test_phoneBindDialogs() {
            SettingsDialogTest.setAccount("me@korvella.local", true, "", "secret1")
            const page = editOnMyAccount(MyAccountWeb.Phone)
            const first = appear("changePhoneNumDialog")
            const phoneField = find("newPhoneField", first)
            mouseClick(find("accountDialogOk", first))
            tryCompare(find("fieldError", phoneField), "text", "Enter your phone number", 10000)
            const iso = AccountPages.AccountForms.selectedIsoCode()
            const number = ["7400123458", "2025550143", "701234567"].find(n => AccountPages.AccountForms.phoneError(n, iso) === "")
            verify(number !== undefined, iso)
            typeInto(phoneField.input, number)
            shootBoth("settings_change_phone_dialog")
            mouseClick(find("accountDialogOk", first))
            const d = appear("changePhoneVerifyDialog")
            tryVerify(() => SettingsDialogTest.code("modify_phone", number) !== "", 10000)
            const ok = find("accountDialogOk", d)
            compare(ok.label, "verification")
            const code = SettingsDialogTest.code("modify_phone", number)
            typeInto(find("codeInputText", d), code.substring(0, 5))
            verify(!ok.enabled, "five digits")
            keyClick(code.charAt(5))
            tryVerify(() => ok.enabled, 10000, "six digits")
            shootBoth("settings_phone_verify_dialog")
            mouseClick(ok)
            waitGone("changePhoneVerifyDialog")
            // My Account shows the number without reopening.
            tryCompare(find("identifierValue", find("identifierRow_" + MyAccountWeb.Phone, page)), "text", number, 10000)
        }

        function test_passwordChange() {
            SettingsDialogTest.setAccount("me@korvella.local", true, "", "secret1")
            open(Settings.myAccount, Settings.userSettings)
            // The password row lies below the fold of the 800 high window.
            const account = resting(find("myAccountWebPage", dialog()))
            account.contentY = Math.max(0, account.contentHeight - account.height)
            mouseClick(resting(find("passwordManagementButton", dialog())))
            const pwd = resting(find("changePwdDialog"))
            const submit = find("changePwdSubmit", pwd)
            const oldField = find("oldPasswordField", pwd)
            const newField = find("newPasswordField", pwd)
            typeInto(oldField.input, "wrong00")
            typeInto(newField.input, "abc12")
            tryCompare(find("fieldError", newField), "text",
                       "The minimum password length cannot be less than 6 characters", 10000)
            verify(!submit.enabled)
            // Filtered characters go nowhere.
            typeInto(newField.input, "abc 12'3")
            compare(newField.text, "abc123")
            verify(submit.enabled)
            shootBoth("settings_change_password_dialog")
            // A wrong old password: the service's message, the dialog and its fields stay.
            mouseClick(submit)
            tryVerify(() => Toast.current !== null && Toast.current.text === "wrong password", 10000)
            verify(find("changePwdDialog") !== null)
            compare(oldField.text, "wrong00")
            typeInto(oldField.input, "secret1")
            mouseClick(submit)
            waitGone("changePwdDialog")
            const sent = SettingsDialogTest.requests("/v1/modify/password")
            compare(sent[sent.length - 1].body, { old_password: "secret1", password: "abc123" })
            tryCompare(resting(find("dialogTitleText")), "text", "Reminder", 10000)
            compare(find("dialogOkButton").text !== undefined, true)
            shootBoth("settings_password_reminder")
            mouseClick(resting(find("dialogOkButton")))
            waitGone("dialogTitleText")
        }

        function test_profileBarAndSave() {
            open(Settings.userProfile, Settings.userSettings)
            const page = resting(find("userProfileWebPage", dialog()))
            const bar = find("userProfileBottomPanel", page)
            const field = find("textInput", find("userProfileNickname", page))
            tryCompare(field, "text", "Me", 10000)
            typeInto(field, "Me!")
            tryVerify(() => bar.hasChanges, 10000)
            keyClick(Qt.Key_Backspace)
            tryVerify(() => !bar.hasChanges, 10000)
            typeInto(field, "  New Me  ")
            tryVerify(() => bar.hasChanges, 10000)
            wait(600)
            shootBoth("settings_user_profile_bar")
            // The guard refuses to close while the bar shows.
            dialog().close()
            verify(dialog() !== null)
            SettingsDialogTest.refuse("AccountApi.modifyUserInfo", "profile refused")
            mouseClick(resting(find("bottomPanelSave", dialog())))
            tryVerify(() => Toast.current !== null && Toast.current.text === "profile refused", 10000)
            verify(bar.hasChanges, "a failed save keeps the bar")
            dialog().close()
            verify(dialog() !== null, "and the guard")
            SettingsDialogTest.reset()
            // The refused close shook the dialog; the bar is pressed once it is still.
            wait(1000)
            mouseClick(resting(find("bottomPanelSave", dialog())))
            tryVerify(() => !bar.hasChanges, 10000)
            const sent = SettingsDialogTest.requests("/v1/users")
            compare(sent[sent.length - 1].body.nickname, "New Me")
            compare(SettingsDialogTest.nickname(), "New Me")
            dialog().close()
            tryVerify(function() { return dialog() === null }, 10000)
        }

        function test_feedbackPageSendsTheSecondChoice() {
            open(Settings.userFeedback, Settings.userSettings)
            const page = resting(find("userFeedbackSettingsPage", dialog()))
            tryVerify(() => find("feedbackType_1", page) !== null, 10000)
            mouseClick(resting(find("feedbackType_0", page)))
            // The buttons lie below the fold of the 800 high window; they are pressed where they are.
            tryVerify(() => find("feedbackPreviousStep", page) !== null, 10000)
            const back = find("feedbackPreviousStep", page)
            compare(back.label, "Previous Step")
            back.pressHandler()
            tryVerify(() => find("feedbackType_1", page) !== null && find("feedbackType_1", page).visible, 10000)
            mouseClick(resting(find("feedbackType_1", page)))
            tryVerify(() => find("feedbackSubmitDesktop", page) !== null, 10000)
            const submit = find("feedbackSubmitDesktop", page)
            verify(!submit.enabled)
            find("textInput", find("feedbackDescription", page)).text = "The lounge echoes."
            tryVerify(() => submit.enabled, 10000)
            shootBoth("settings_feedback_form")
            submit.pressHandler()
            tryVerify(function() { return dialog() === null }, 10000)
            const sent = SettingsDialogTest.requests("/v2/reports/feedback")
            compare(sent.length, 1)
            compare(sent[0].body.reason_id, 2)
            compare(sent[0].body.from_page, "profilePage")
        }

        // Opened for a community's ban: the preset type is not in the service's list, so the chooser shows; the
        // ban's origin and community travel with the feedback.
        function test_banFeedbackOnTheDesktop() {
            TestShell.routerHost.push("/feedback/dialog?feedback-source=community-banned&target-id=c2")
            const view = appear("userFeedbackRouteDialog")
            tryVerify(() => find("feedbackType_0", view) !== null && find("feedbackType_0", view).visible, 10000)
            mouseClick(resting(find("feedbackType_0", view)))
            tryVerify(() => find("feedbackSubmitDesktop", view) !== null, 10000)
            find("textInput", find("feedbackDescription", view)).text = "Please look again."
            const submit = find("feedbackSubmitDesktop", view)
            tryVerify(() => submit.enabled, 10000)
            shootBoth("feedback_ban_dialog")
            submit.pressHandler()
            waitGone("userFeedbackRouteDialog")
            const body = SettingsDialogTest.requests("/v2/reports/feedback")[0].body
            compare(body.reason_id, 1)
            compare(body.from_page, "communityBanned")
            compare(body.target_id, "c2")
        }

        // The service lists the appeal type: the form opens on it at once, with no way back to the chooser.
        function test_banAppealOnItsListedType() {
            SettingsDialogTest.listFeedbackReasons(true)
            TestShell.routerHost.push("/feedback/dialog?feedback-source=account-banned&target-id=42")
            const view = appear("userFeedbackRouteDialog")
            tryVerify(() => find("feedbackSubmitDesktop", view) !== null, 10000)
            verify(find("feedbackType_0", view) === null || !find("feedbackType_0", view).visible, "no chooser")
            compare(find("feedbackPreviousStep", view).label, "")
            find("textInput", find("feedbackDescription", view)).text = "I was banned by mistake."
            const submit = find("feedbackSubmitDesktop", view)
            tryVerify(() => submit.enabled, 10000)
            submit.pressHandler()
            waitGone("userFeedbackRouteDialog")
            const body = SettingsDialogTest.requests("/v2/reports/feedback")[0].body
            compare(body.reason_id, 5)
            compare(body.from_page, "accountBanned")
            compare(body.target_id, "42")
        }

        function test_framedPages() {
            for (const [item, name, heading] of [[Settings.appearance, "appearanceWebPage", "Appearance"],
                                                 [Settings.helpCenter, "helpCenterWebPage", "Help Center"],
                                                 [Settings.aboutUs, "aboutUsWebPage", "About Us"],
                                                 [Settings.deviceManager, "devicesManagerWebPage",
                                                  "Equipment Management"]]) {
                open(item, Settings.userSettings)
                const page = resting(find(name, dialog()))
                compare(find(item === Settings.aboutUs ? "aboutUsWebTitle" : "settingsHeading", page).text, heading)
                shoot("settings_" + name)
                SettingsDialogTest.go("/")
                tryVerify(function() { return dialog() === null }, 10000)
            }
        }
    }
}
