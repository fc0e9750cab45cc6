// The channels manager, the category pages, the channel settings, the link page and the channel permissions over
// the demo service: drops renumber one family and a refused batch puts the order back; a category is created
// after the last one and renamed only once the service takes it; the settings send only what changed; a link is
// one address; the overwrite editor keeps a bit in one set. Named to run after the member pane's file, which
// signs in itself.
import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Shell
import Korvella.MemberTest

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
        name: "ChannelsManager"
        when: windowShown

        property string guild: ""

        function find(name) { return findChild(app, name) }
        function inWindow(name) {
            const walk = function(item) {
                for (let i = 0; i < item.children.length; ++i) {
                    const c = item.children[i]
                    if (c.objectName === name && c.visible) return c
                    const inner = walk(c)
                    if (inner) return inner
                }
                return null
            }
            return walk(app.Window.window.contentItem)
        }
        function shown(name) {
            tryVerify(function() { return inWindow(name) !== null }, 10000, name)
            return inWindow(name)
        }
        function typeInto(item, text) {
            mouseClick(item)
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }
        function toastText() {
            return Toast.current ? (findChild(Toast.current, "toastText") || Toast.current).text : ""
        }
        function sent(method, path) {
            return MemberTest.requests().filter(r => r.indexOf(method + " " + path) === 0)
        }
        function bodyOf(request) { return JSON.parse(request.substring(request.indexOf(" {") + 1)) }
        function save(name, item) {
            let done = false
            item.grabToImage(function(result) { done = result.saveToFile(MemberTest.screenshot(name)) })
            tryVerify(function() { return done }, 10000)
        }
        function names(manager) {
            const out = []
            for (let i = 0; i < manager.rowCount(); ++i) out.push(manager.row(i).name)
            return out
        }
        function indexOf(manager, name) { return names(manager).indexOf(name) }

        function initTestCase() {
            if (!MemberTest.signedIn()) {
                TestShell.routerHost.go("/mobile-login")
                tryVerify(function() { return find("loginPage") !== null }, 10000)
                wait(50)
                mouseClick(find("switchAccountKind"))
                typeInto(findChild(find("emailField"), "input"), "demo@korvella.local")
                typeInto(findChild(find("passwordField"), "input"), "demo-password")
                mouseClick(find("submitButton"))
            } else {
                TestShell.routerHost.go("/")
            }
            tryVerify(function() { return find("homePage") !== null }, 10000)
            guild = MemberTest.demoId("guild")
            // The guild's channels reach the store with the community's first opening.
            MemberTest.pushLocation("/channels-manager-page?community-id=" + guild)
            const page = shown("channelsManagerPage")
            tryVerify(function() { return indexOf(page.manager, "staff-only") >= 0 }, 10000)
            MemberTest.popPage()
        }
        function cleanup() {
            MemberTest.refuseOperation("", false)
            for (let i = 0; i < 6 && MemberTest.location() !== "/" && MemberTest.location().indexOf("/channels/") !== 0; ++i)
                if (!MemberTest.popPage()) break
        }

        function test_a_dropsRenumberOneFamilyAndARefusalPutsTheOrderBack() {
            MemberTest.pushLocation("/channels-manager-page?community-id=" + guild)
            const page = shown("channelsManagerPage")
            const manager = page.manager
            tryVerify(function() { return manager.canManage && indexOf(manager, "staff-only") >= 0 }, 10000)
            save("channels_manager", page)
            mouseClick(findChild(page, "pageAction"))
            mouseClick(shown("sheetRow_0"))
            tryVerify(function() { return manager.editing && manager.editingType === 0 }, 10000)
            const shownNames = names(manager)
            verify(shownNames.indexOf("website") < 0 && shownNames.indexOf("Stage") < 0, "no link or voice rows")
            save("channels_manager_reorder", page)

            MemberTest.clearRequests()
            MemberTest.refuseOperation("ChannelApi.communitiesBatchPosition", true)
            const before = names(manager)
            manager.move(indexOf(manager, "staff-only"), 0)
            tryVerify(function() { return sent("PATCH", "/v1/communities/batch/position/").length === 1 }, 10000)
            tryVerify(function() { return JSON.stringify(names(manager)) === JSON.stringify(before) }, 10000, "order back")
            MemberTest.refuseOperation("", false)

            MemberTest.clearRequests()
            const staff = manager.row(indexOf(manager, "staff-only")).channelId
            manager.move(indexOf(manager, "staff-only"), 0)
            tryVerify(function() { return sent("PATCH", "/v1/communities/batch/position/").length === 1 }, 10000)
            const body = bodyOf(sent("PATCH", "/v1/communities/batch/position/")[0])
            const moved = body.channels.find(c => c.channel_id === staff)
            compare(moved.position, 0)
            compare(moved.parent_id, "0")
            const website = MemberTest.channelIdByName(guild, "website")
            const stage = MemberTest.channelIdByName(guild, "Stage")
            verify(!body.channels.some(c => c.channel_id === website), "link channels are not renumbered in text mode")
            verify(!body.channels.some(c => c.channel_id === stage), "voice channels are not renumbered")
            tryCompare(manager.row(0), "name", "staff-only", 10000)

            // Back under INFORMATION: dropped directly under its header.
            MemberTest.clearRequests()
            manager.move(0, indexOf(manager, "INFORMATION"))
            tryVerify(function() { return sent("PATCH", "/v1/communities/batch/position/").length === 1 }, 10000)
            const back = bodyOf(sent("PATCH", "/v1/communities/batch/position/")[0]).channels.find(c => c.channel_id === staff)
            compare(back.parent_id, MemberTest.channelIdByName(guild, "INFORMATION"))

            mouseClick(findChild(page, "pageAction"))
            tryVerify(function() { return !manager.editing }, 10000)
        }

        function test_b_categoryCreatedLastAndRenamedOnlyWhenTaken() {
            MemberTest.clearRequests()
            MemberTest.pushLocation("/create-category-page?community-id=" + guild)
            const create = shown("createCategoryPage")
            tryCompare(create.category, "communityId", guild, 10000)
            const submit = findChild(create, "createCategorySubmit")
            verify(!submit.enabled, "no name, no category")
            typeInto(findChild(create, "categoryNameField").editor, "ARCHIVE")
            tryVerify(function() { return submit.enabled }, 10000)
            save("create_category", create)
            mouseClick(submit)
            tryVerify(function() { return sent("POST", "/v1/channels ").length === 1 }, 10000)
            const made = bodyOf(sent("POST", "/v1/channels ")[0])
            compare(made.type, 127)
            compare(made.position, 8)
            verify(!("parent_id" in made), "a category has no parent")
            tryVerify(function() { return inWindow("createCategoryPage") === null }, 10000)
            tryVerify(function() { return MemberTest.channelIdByName(guild, "ARCHIVE") !== "" }, 10000)
            const id = MemberTest.channelIdByName(guild, "ARCHIVE")

            MemberTest.pushLocation("/category-settings-page?community-id=" + guild + "&channel-id=" + id)
            const page = shown("categorySettingsPage")
            tryVerify(function() { return page.category.found && page.category.storedName === "ARCHIVE" }, 10000)
            const bar = findChild(page, "categoryBottomPanel")
            verify(!bar.hasChanges)
            // The creation's toast may still lie over the field: type into it without a press.
            const editor = findChild(page, "categoryNameField").editor
            editor.forceActiveFocus()
            keyClick(Qt.Key_End)
            keyClick("D")
            tryVerify(function() { return bar.hasChanges }, 10000)
            save("category_settings", page)

            MemberTest.clearRequests()
            MemberTest.refuseOperation("ChannelApi.updateChannel", true)
            bar.saveAction()
            tryVerify(function() { return sent("PATCH", "/v1/communities/" + guild + "/channels").length === 1 }, 10000)
            tryVerify(function() { return !page.category.busy }, 10000)
            verify(bar.hasChanges, "a refused rename keeps the bar")
            compare(page.category.storedName, "ARCHIVE")
            MemberTest.refuseOperation("", false)

            MemberTest.clearRequests()
            bar.saveAction()
            tryVerify(function() { return sent("PATCH", "/v1/communities/" + guild + "/channels").length === 1 }, 10000)
            const renamed = bodyOf(sent("PATCH", "/v1/communities/" + guild + "/channels")[0])
            compare(renamed.name, "ARCHIVED")
            compare(renamed.channel_id, id)
            tryVerify(function() { return !bar.hasChanges && page.category.storedName === "ARCHIVED" }, 10000)
        }

        function test_c_settingsSendOnlyWhatChanged() {
            const staff = MemberTest.channelIdByName(guild, "staff-only")
            MemberTest.pushLocation("/channel-settings-page?channel-id=" + staff + "&community-id=" + guild)
            const page = shown("channelSettingsPage")
            tryVerify(function() { return page.settings.found && page.settings.canManage }, 10000)
            tryVerify(function() { return findChild(page, "noticeSwitch") !== null }, 10000)
            const action = findChild(page, "pageAction")
            verify(!action.enabled, "nothing changed yet")
            compare(findChild(findChild(page, "slowModeSlider"), "sliderLabel").text, "SlowMode is off")
            save("channel_settings", page)
            MemberTest.clearRequests()
            page.formState.setFieldValue("flags", true)
            tryVerify(function() { return action.enabled }, 10000)
            mouseClick(action)
            tryVerify(function() { return sent("PATCH", "/v1/communities/" + guild + "/channels").length === 1 }, 10000)
            const body = bodyOf(sent("PATCH", "/v1/communities/" + guild + "/channels")[0])
            compare(JSON.stringify(body), JSON.stringify({ channel_id: staff, is_announcement: true }))
            // The action is off from the moment the save starts; the form counts as saved only once it ends, and a
            // change made before that is taken into the saved form.
            tryVerify(function() { return !page.settings.busy && !action.enabled }, 10000,
                      "saved on the desktop: unchanged again")
            page.formState.setFieldValue("flags", false)
            tryVerify(function() { return action.enabled }, 10000)
            mouseClick(action)
            tryVerify(function() { return sent("PATCH", "/v1/communities/" + guild + "/channels").length === 2 }, 10000)
            MemberTest.popPage()

            const stage = MemberTest.channelIdByName(guild, "Stage")
            MemberTest.pushLocation("/channel-settings-page?channel-id=" + stage + "&community-id=" + guild)
            const voice = shown("channelSettingsPage")
            tryVerify(function() { return voice.settings.found && findChild(voice, "userLimitSlider") !== null }, 10000)
            compare(findChild(findChild(voice, "bitrateSlider"), "sliderLabel").text, "64.0kbps")
            compare(findChild(findChild(voice, "userLimitSlider"), "sliderLabel").text, "10 Users")
            save("channel_settings_voice", voice)
            MemberTest.clearRequests()
            voice.formState.setFieldValue("user_limit", 20)
            const voiceAction = findChild(voice, "pageAction")
            tryVerify(function() { return voiceAction.enabled }, 10000)
            mouseClick(voiceAction)
            tryVerify(function() { return sent("PATCH", "/v1/communities/" + guild + "/channels").length === 1 }, 10000)
            const media = bodyOf(sent("PATCH", "/v1/communities/" + guild + "/channels")[0])
            compare(JSON.stringify(media.media_properties), JSON.stringify({ bitrate: 64, user_limit: 20 }))
        }

        function test_d_linkIsOneWholeAddress() {
            const site = MemberTest.channelIdByName(guild, "website")
            MemberTest.pushLocation("/link-channel-edit-link/" + site)
            const page = shown("linkChannelEditLinkPage")
            tryVerify(function() { return page.editor.found }, 10000)
            compare(page.editor.shownText, "https://korvella.local")
            page.editor.linkType = 1
            compare(page.editor.linkToSave, "mps://korvella.local")
            verify(shown("miniProgramTip"))
            page.editor.linkType = 0
            save("link_channel_edit", page)
            MemberTest.clearRequests()
            for (const bad of ["javascript:x", "https://a.b c", "https://a.b/https://c.d"]) {
                page.editor.setText(bad)
                mouseClick(findChild(page, "pageAction"))
                tryVerify(function() { return toastText() === "Please enter a valid link" }, 10000, bad)
            }
            compare(sent("PATCH", "/v1/communities/").length, 0)
            MemberTest.refuseOperation("ChannelApi.updateChannel", true)
            page.editor.setText("  https://a.b/docs  ")
            mouseClick(findChild(page, "pageAction"))
            tryVerify(function() { return sent("PATCH", "/v1/communities/").length === 1 }, 10000)
            tryVerify(function() { return !page.editor.busy }, 10000)
            verify(inWindow("linkChannelEditLinkPage") !== null, "a refused save keeps the page")
            MemberTest.refuseOperation("", false)
            mouseClick(findChild(page, "pageAction"))
            tryVerify(function() { return sent("PATCH", "/v1/communities/").length === 2 }, 10000)
            compare(bodyOf(sent("PATCH", "/v1/communities/")[1]).link, "https://a.b/docs")
            tryVerify(function() { return inWindow("linkChannelEditLinkPage") === null }, 10000)
        }
        function test_e_permissionPageMakesPrivateAtOnceAndPublicAfterAsking() {
            const hidden = MemberTest.channelIdByName(guild, "moderators")
            MemberTest.pushLocation("/" + hidden + "/permission")
            const page = shown("channelPermissionPage")
            const model = page.permissions
            tryVerify(function() { return model.found && model.mayManage && model.isPrivate }, 10000)
            verify(shown("everyoneRow"), "everyone listed")
            save("channel_permission", page)
            MemberTest.clearRequests()
            const sw = findChild(findChild(page, "privateSwitch"), "switch")
            mouseClick(sw)
            // Public only after the question; Cancel sends nothing.
            mouseClick(shown("dialogCancelButton"))
            wait(200)
            compare(sent("PUT", "/v1/channels/" + hidden + "/permissions").length, 0)
            verify(model.isPrivate)
            mouseClick(sw)
            mouseClick(shown("dialogOkButton"))
            tryVerify(function() { return sent("PUT", "/v1/channels/" + hidden + "/permissions").length === 1 }, 10000)
            const open = bodyOf(sent("PUT", "/v1/channels/" + hidden + "/permissions")[0])
            compare(JSON.stringify([open.relate_id, open.is_user, open.allow, open.deny]),
                    JSON.stringify([guild, false, "1024", "0"]))
            tryVerify(function() { return !model.isPrivate }, 10000)
            mouseClick(sw)
            tryVerify(function() { return sent("PUT", "/v1/channels/" + hidden + "/permissions").length === 2 }, 10000)
            const closed = bodyOf(sent("PUT", "/v1/channels/" + hidden + "/permissions")[1])
            compare(JSON.stringify([closed.allow, closed.deny]), JSON.stringify(["0", "1024"]))
            tryVerify(function() { return model.isPrivate }, 10000)
        }
        function test_f_overwriteEditorSavesOneStatePerBit() {
            const hidden = MemberTest.channelIdByName(guild, "moderators")
            const sendContent = 10, sendBit = 2048
            MemberTest.pushLocation("/" + hidden + "/permission")
            const list = shown("channelPermissionPage")
            tryVerify(function() { return list.permissions.found }, 10000)
            mouseClick(shown("everyoneRow"))
            const page = shown("channelOverwritePage")
            const editor = page.editor
            tryVerify(function() { return editor.found && editor.groups.length === 4 }, 10000)
            compare(editor.title, "everyone")
            compare(editor.stateOf(sendContent), 2, "neutral: in neither set")
            verify(shown("overwriteRow_" + sendContent))
            save("channel_overwrite_text", page)
            // The shown state again changes nothing.
            editor.choose(sendContent, 2)
            verify(!editor.dirty)
            editor.choose(sendContent, 1)
            verify(editor.dirty)
            MemberTest.clearRequests()
            MemberTest.refuseOperation("ChannelApi.putOverwrite", true)
            mouseClick(findChild(page, "pageAction"))
            tryVerify(function() { return sent("PUT", "/v1/channels/" + hidden + "/permissions").length === 1 }, 10000)
            tryVerify(function() { return !editor.busy }, 10000)
            verify(editor.dirty && findChild(page, "pageAction").enabled, "a refused save keeps the edits and Done")
            verify(toastText().length > 0, "the refusal is told")
            MemberTest.refuseOperation("", false)
            mouseClick(findChild(page, "pageAction"))
            tryVerify(function() { return sent("PUT", "/v1/channels/" + hidden + "/permissions").length === 2 }, 10000)
            const body = bodyOf(sent("PUT", "/v1/channels/" + hidden + "/permissions")[1])
            compare(body.is_user, false)
            compare(body.relate_id, guild)
            verify((Number(body.deny) & sendBit) !== 0 && (Number(body.allow) & sendBit) === 0, "denied only")
            tryVerify(function() { return inWindow("channelOverwritePage") === null }, 10000)

            // A member without an overwrite is saved as a member, not as a role with a user's id.
            const bea = MemberTest.userIdOf("bea")
            MemberTest.pushLocation("/" + hidden + "/overwrite?id=" + bea + "&title=Bea")
            const member = shown("channelOverwritePage")
            tryVerify(function() { return member.editor.found }, 10000)
            member.editor.choose(sendContent, 0)
            mouseClick(findChild(member, "pageAction"))
            tryVerify(function() { return sent("PUT", "/v1/channels/" + hidden + "/permissions").length === 3 }, 10000)
            const memberBody = bodyOf(sent("PUT", "/v1/channels/" + hidden + "/permissions")[2])
            compare(memberBody.is_user, true)
            compare(memberBody.allow, String(sendBit))
        }
        function test_g_overwritePushedWhileEditedWaitsForReset() {
            const staff = MemberTest.channelIdByName(guild, "staff-only")
            const sendContent = 10, viewChannels = 4
            const chen = MemberTest.userIdOf("chen"), dara = MemberTest.userIdOf("dara")
            MemberTest.pushLocation("/" + staff + "/overwrite?id=" + chen + "&title=Chen")
            const edited = shown("channelOverwritePage").editor
            tryVerify(function() { return edited.found }, 10000)
            edited.choose(sendContent, 1)
            MemberTest.giveOverwrite(staff, chen)  // view allowed, as a socket frame would store it
            wait(100)
            verify(edited.dirty, "the edits stay")
            compare(edited.stateOf(sendContent), 1)
            compare(edited.stateOf(viewChannels), 2)
            edited.reset()
            verify(!edited.dirty)
            compare(edited.stateOf(viewChannels), 0, "reset adopts the pushed value")
            compare(edited.stateOf(sendContent), 2)
            MemberTest.popPage()

            MemberTest.pushLocation("/" + staff + "/overwrite?id=" + dara + "&title=Dara")
            const clean = shown("channelOverwritePage").editor
            tryVerify(function() { return clean.found }, 10000)
            MemberTest.giveOverwrite(staff, dara)
            tryVerify(function() { return clean.stateOf(viewChannels) === 0 }, 10000, "adopted at once while clean")
            verify(!clean.dirty)
        }
        function test_h_selectedListRemovesAfterAsking() {
            const hidden = MemberTest.channelIdByName(guild, "moderators")
            MemberTest.pushLocation("/" + hidden + "/overwrite-items")
            const everyoneOnly = shown("overwriteItemsEditPage")
            tryVerify(function() { return everyoneOnly.permissions.found }, 10000)
            verify(findChild(everyoneOnly, "listedRole_" + guild) === null, "everyone is never offered")
            MemberTest.popPage()

            const staff = MemberTest.channelIdByName(guild, "staff-only")
            const chen = MemberTest.userIdOf("chen")
            MemberTest.giveOverwrite(staff, chen)
            MemberTest.pushLocation("/" + staff + "/overwrite-items")
            const page = shown("overwriteItemsEditPage")
            const row = function() { return findChild(page, "listedMember_" + chen) }
            tryVerify(function() { return row() !== null }, 10000)
            save("selected_list", page)
            MemberTest.clearRequests()
            mouseClick(findChild(row(), "removeListed"))
            mouseClick(shown("dialogCancelButton"))
            wait(200)
            compare(sent("DELETE", "/v1/channels/" + staff + "/permissions").length, 0)
            MemberTest.refuseOperation("ChannelApi.deleteOverwrite", true)
            mouseClick(findChild(row(), "removeListed"))
            mouseClick(shown("dialogOkButton"))
            tryVerify(function() { return sent("DELETE", "/v1/channels/" + staff + "/permissions").length === 1 }, 10000)
            wait(200)
            verify(row() !== null, "a refused removal stays listed")
            MemberTest.refuseOperation("", false)
            tryVerify(function() { return inWindow("dialogOkButton") === null }, 10000, "the prompt closed")
            mouseClick(findChild(row(), "removeListed"))
            mouseClick(shown("dialogOkButton"))
            tryVerify(function() { return sent("DELETE", "/v1/channels/" + staff + "/permissions").length === 2 }, 10000)
            const request = sent("DELETE", "/v1/channels/" + staff + "/permissions")[1]
            verify(request.indexOf("relate_id=" + chen) > 0 && request.indexOf("is_user=true") > 0, request)
            tryVerify(function() { return row() === null }, 10000)
            tryVerify(function() { return toastText() === "Delete successfully." }, 10000)
        }
        function test_i_memberPickedForAPrivateChannelMayViewIt() {
            const hidden = MemberTest.channelIdByName(guild, "moderators")
            MemberTest.pushLocation("/" + hidden + "/permission")
            const access = shown("channelPermissionPage")
            tryVerify(function() { return access.permissions.found && access.permissions.isPrivate }, 10000)
            mouseClick(shown("addMemberRow"))
            const page = shown("memberSelectionPage")
            tryVerify(function() { return page.list.loaded && page.list.count > 0 }, 10000)
            let picked = ""
            tryVerify(function() {
                const rows = findChild(page, "memberPickerList").contentItem.children
                for (let i = 0; i < rows.length; ++i)
                    if (rows[i].visible && rows[i].objectName.indexOf("pickMember_") === 0) {
                        picked = rows[i].userId
                        return true
                    }
                return false
            }, 10000, "a member offered")
            const row = function() { return findChild(page, "pickMember_" + picked) }
            verify(findChild(page, "pickMember_" + MemberTest.userIdOf("demo")) === null
                   || !findChild(page, "pickMember_" + MemberTest.userIdOf("demo")).visible, "never oneself")
            save("member_selection", page)
            MemberTest.clearRequests()
            MemberTest.refuseOperation("ChannelApi.putOverwrite", true)
            mouseClick(row())
            tryVerify(function() { return sent("PUT", "/v1/channels/" + hidden + "/permissions").length === 1 }, 10000)
            tryVerify(function() { return toastText().length > 0 }, 10000, "the refusal is told")
            verify(inWindow("channelOverwritePage") === null && row().visible, "still offered, no editor")
            MemberTest.refuseOperation("", false)
            tryVerify(function() { return !page.picker.busy }, 10000)
            mouseClick(row())
            tryVerify(function() { return sent("PUT", "/v1/channels/" + hidden + "/permissions").length === 2 }, 10000)
            const body = bodyOf(sent("PUT", "/v1/channels/" + hidden + "/permissions")[1])
            compare(JSON.stringify([body.relate_id, body.is_user, body.allow, body.deny]),
                    JSON.stringify([picked, true, "1024", "0"]))
            shown("channelOverwritePage")
            MemberTest.popPage()
            tryVerify(function() { return !row().visible }, 10000, "a member with an overwrite is no longer offered")
        }
        function test_j_categoryChoiceListsThisCommunityOnly() {
            const info = MemberTest.channelIdByName(guild, "INFORMATION")
            MemberTest.pushLocation("/category-select-page?community-id=" + guild + "&from-category=" + info)
            const page = shown("categorySelectPage")
            tryCompare(page.select, "title", "Move from \"INFORMATION\" to", 10000)
            const names = page.select.categories.map(c => c.name)
            verify(names.indexOf("VOICE") >= 0 && names.indexOf("CHAT") < 0, "the guild's categories only: " + names)
            save("category_select", page)
            mouseClick(shown("categoryChoice_0"))
            tryVerify(function() { return inWindow("categorySelectPage") === null }, 10000)
        }
        function test_k_leavingTheManagerTellsTheGuideOncePerVisit() {
            const before = MemberTest.channelManageReports(guild)
            MemberTest.pushLocation("/channels-manager-page?community-id=" + guild)
            const page = shown("channelsManagerPage")
            tryVerify(function() { return page.manager.canManage }, 10000)
            // Reordering back and forth is still one visit.
            mouseClick(findChild(page, "pageAction"))
            mouseClick(shown("sheetRow_0"))
            tryVerify(function() { return page.manager.editing }, 10000)
            mouseClick(findChild(page, "pageAction"))
            tryVerify(function() { return !page.manager.editing }, 10000)
            compare(MemberTest.channelManageReports(guild), before, "nothing while the manager is open")
            MemberTest.popPage()
            tryVerify(function() { return inWindow("channelsManagerPage") === null }, 10000)
            tryVerify(function() { return MemberTest.channelManageReports(guild) === before + 1 }, 10000)
            wait(100)
            compare(MemberTest.channelManageReports(guild), before + 1, "once")
        }
    }
}
