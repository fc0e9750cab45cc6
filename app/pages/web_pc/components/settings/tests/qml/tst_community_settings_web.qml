import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Shell
import Korvella.Components
import Korvella.WebPc.Settings
import Korvella.ClaimRoles
import Korvella.ManagementLog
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
    Component { id: headerMenu; CommunityMenus { header: true } }
    Component { id: claimPanelState; ClaimRolePanelState {} }
    Component { id: logGlyph; ManagementLogGlyph {} }
    Component { id: logRow; ManagementLogItem { width: 400 } }
    Component {
        id: pooledLog
        ListView {
            width: 400; height: 400
            reuseItems: true
            model: ListModel {}
            delegate: ManagementLogItem { width: ListView.view.width }
        }
    }

    KorvellaTestCase {
        name: "CommunitySettingsWeb"
        when: windowShown

        function find(name, from) {
            const onPage = findChild(from || app, name)
            return onPage !== null || from ? onPage : findChild(UiHost.layer, name)
        }
        function dialog() { return find("userSettingsDialog") }
        function open(item, channelId) {
            SettingsDialogTest.open(item, Settings.communitySettings, channelId || "", "c1")
            tryVerify(function() { return dialog() !== null }, 10000)
            tryVerify(function() { return dialog().model.selected === item }, 10000)
            return dialog()
        }
        function overview() {
            open(Settings.communityBasicSettings)
            let page = null
            tryVerify(function() { page = find("communitySettingsWebPage", dialog()); return page !== null && page.model.found }, 10000)
            return page
        }
        function shoot(name) {
            tryVerify(() => !ThemeSwitcher.switching, 10000)
            waitForRendering(app)
            let done = false
            window.Window.window.contentItem.grabToImage(function(r) { done = r.saveToFile(SettingsDialogTest.screenshot(name)) })
            tryVerify(function() { return done }, 10000)
        }

        function init() {
            SettingsDialogTest.go("/")
            tryVerify(function() { return dialog() === null }, 10000)
            SettingsDialogTest.reset()
            // A test may have handed the community over.
            SettingsDialogTest.setOwner("c1", "42")
            ThemeSwitcher.mode = ThemeSwitcher.Light
        }
        function cleanupTestCase() {
            ThemeSwitcher.mode = ThemeSwitcher.Light
            SettingsDialogTest.go("/")
        }

        function test_aNotificationLevelAloneUpdatesOnlyThePreferences() {
            const page = overview()
            const bar = find("overviewBottomPanel", page)
            verify(!bar.hasChanges)
            shoot("community_overview_web")
            ThemeSwitcher.mode = ThemeSwitcher.Dark
            wait(250)
            shoot("community_overview_web_dark")
            ThemeSwitcher.mode = ThemeSwitcher.Light
            page.formState.setFieldValue("community_notification", 1)
            tryVerify(() => bar.hasChanges, 10000)
            // The bar has slid in, whole inside the dialog.
            const barBox = find("bottomPanelBar", bar)
            tryVerify(() => barBox.y === 0, 10000)
            const bottom = barBox.mapToItem(dialog(), 0, barBox.height).y
            verify(bottom <= dialog().height - 16, "the bar ends " + bottom + " in a dialog " + dialog().height + " high")
            shoot("community_overview_web_unsaved")
            page.save()
            tryVerify(function() { return SettingsDialogTest.requests("/v1/users/settings").length === 1 }, 10000)
            compare(SettingsDialogTest.requests("/v1/users/settings")[0].body.communities.c1.community_notification, 1)
            tryVerify(function() { return dialog() === null }, 10000)
            compare(SettingsDialogTest.requestCount("PATCH", "/v1/communities/c1"), 0)
        }

        function test_theNameRuleHidesTheBarAndOnlyChangedKeysAreSent() {
            const page = overview()
            const bar = find("overviewBottomPanel", page)
            verify(page.model.canManage)
            page.formState.setFieldValue("name", "x".repeat(201))
            tryCompare(page.formState.errors, "name", "The maximum length cannot be greater than 200 characters", 10000)
            verify(!bar.hasChanges)
            page.formState.setFieldValue("name", "")
            tryCompare(page.formState.errors, "name", "Community Name", 10000)
            verify(!bar.hasChanges)
            page.formState.setFieldValue("name", "Korvella Demo 2")
            page.formState.setFieldValue("description", "Harbour walks")
            tryVerify(() => bar.hasChanges, 10000)
            page.save()
            tryVerify(function() { return SettingsDialogTest.requestCount("PATCH", "/v1/communities/c1") === 1 }, 10000)
            const body = SettingsDialogTest.requests("/v1/communities/c1").filter(r => r.method === "PATCH")[0].body
            compare(Object.keys(body).sort(), ["description", "name"])
            compare(SettingsDialogTest.requests("/v1/users/settings").length, 0)
            tryVerify(function() { return dialog() === null }, 10000)
        }

        function test_anEmptyWelcomeChannelShowsThePlaceholder() {
            const page = overview()
            const dropDown = find("welcomeChannelDropDown", page)
            // Other tests of this program may have added text channels to c1.
            verify(dropDown.items.some(i => i.label === "# general"), "general is offered")
            compare(dropDown.buttonText, "Pin Welcome Channel")
        }

        function test_aMemberWithoutRightsOnlyChangesTheLevel() {
            SettingsDialogTest.setOwner("c1", "7")
            const page = overview()
            verify(!page.model.canManage)
            verify(!find("overviewIconChange", page).visible)
            verify(!find("overviewNameField", page).enabled)
        }

        function test_theSideBarLeadsToTheOverview() {
            open(Settings.appIntegration)
            let entry = null
            const walk = function(item) {
                for (let i = 0; i < item.children.length && !entry; ++i) {
                    const c = item.children[i]
                    if (c.objectName === "sideBarEntry" && c.modelData && c.modelData.label === "Community Overview") entry = c
                    else walk(c)
                }
            }
            tryVerify(function() { walk(dialog()); return entry !== null }, 10000)
            wait(500)
            mouseClick(entry)
            tryVerify(function() { const p = find("communitySettingsWebPage", dialog()); return p !== null && p.model.found }, 10000)
        }

        function invitePage() {
            open(Settings.invite)
            let page = null
            tryVerify(function() { page = find("communityInviteWebPage", dialog()); return page !== null }, 10000)
            return page
        }
        function cellTexts(page, name) {
            const out = []
            const walk = function(item) {
                for (let i = 0; i < item.children.length; ++i) {
                    const c = item.children[i]
                    if (c.objectName === name && c.text !== undefined) out.push(c.text)
                    walk(c)
                }
            }
            walk(page)
            return out.sort()
        }

        function test_invitationCodesShowTheirLimits() {
            SettingsDialogTest.addInvite("opencode", 0, 4, 0)
            SettingsDialogTest.addInvite("fivecode", 5, 2, 3600)
            const page = invitePage()
            tryVerify(function() { return cellTexts(page, "inviteLeft").length === 2 }, 10000)
            compare(cellTexts(page, "inviteLeft"), ["3 times", "Infinity"])
            verify(cellTexts(page, "inviteDeadline").indexOf("never") >= 0)
            verify(!page.invites.suspended)
            shoot("community_invitations_web")
        }

        // A channel without codes offers "Create Invites": the channel's invite page, and the table reloads once
        // it has closed. A group chat's empty table has no such button.
        function test_anEmptyChannelTableCreatesInvitesThenReloads() {
            SettingsDialogTest.open(Settings.channelInvite, Settings.channelSettings, "text-1", "c1")
            tryVerify(() => dialog() !== null, 10000)
            let page = null
            tryVerify(() => { page = find("communityInviteWebPage", dialog()); return page !== null && page.table !== null }, 10000)
            const empty = find("ratioRowEmpty", page)
            tryVerify(() => empty.visible, 10000)
            compare(empty.text, "Currently, no invitation has been sent yet")
            const create = find("emptyButton", empty)
            verify(create.visible)
            compare(create.label, "Create Invites")
            shoot("channel_invitations_empty_web")
            const depth = SettingsDialogTest.depth()
            mouseClick(create)
            tryVerify(() => SettingsDialogTest.location().indexOf("/community-invite-page") === 0, 10000)
            verify(SettingsDialogTest.location().indexOf("text-1") > 0, SettingsDialogTest.location())
            // The invite page makes the channel's link as it opens.
            tryVerify(() => SettingsDialogTest.inviteCodes("text-1").length === 1, 10000)
            const asked = SettingsDialogTest.requests("/v1/communities/c1/invites/list").length
            SettingsDialogTest.pop()
            tryVerify(() => SettingsDialogTest.depth() === depth, 10000)
            tryVerify(() => cellTexts(page, "inviteCode").length === 1, 10000)
            compare(cellTexts(page, "inviteCode"), SettingsDialogTest.inviteCodes("text-1"))
            verify(SettingsDialogTest.requests("/v1/communities/c1/invites/list").length > asked, "reloaded")
        }

        function test_aGroupChatListsOnlyItsOwnCodesWithoutASuspension() {
            SettingsDialogTest.addGroup(0, 0)
            SettingsDialogTest.addInvite("opencode", 0, 4, 0)
            SettingsDialogTest.addGroupInvite("hikecode")
            SettingsDialogTest.open(Settings.groupInviteManage, Settings.groupSettings, "g1", "")
            tryVerify(() => dialog() !== null, 10000)
            let page = null
            tryVerify(() => { page = find("communityInviteWebPage", dialog()); return page !== null }, 10000)
            tryVerify(() => cellTexts(page, "inviteCode").length === 1, 10000)
            compare(cellTexts(page, "inviteCode"), ["hikecode"])
            compare(find("settingsHeading", page).text, "Invitation management")
            const asked = SettingsDialogTest.requests("/v1/groups/invites/list")
            verify(asked.length >= 1)
            compare(SettingsDialogTest.requests("/v1/communities/c1/invites/pause").length, 0)
            const suspend = find("inviteSuspendSwitch", page)
            verify(suspend === null || !suspend.visible)
            // The group's owner may revoke its codes.
            verify(page.invites.canManage)
            verify(page.table.createAction === null, "no \"Create Invites\" for a group chat")
            shoot("group_invitations_web")
        }

        // The phone browser's link settings sheet: Save in its title bar; a refusal keeps the sheet and Save
        // sends the same body again.
        function test_thePhoneLinkSheetResendsTheRefusedBody() {
            SettingsDialogTest.addGroup(0, 0)
            SettingsDialogTest.refuse("InviteApi.createInviteCode", "no new links now")
            SettingsDialogTest.openPhoneLinkSettings("g1")
            let sheet = null
            tryVerify(() => { sheet = find("linkSettingsSheet"); return sheet !== null && sheet.visible }, 10000)
            tryCompare(find("linkSettingsChannelName", sheet), "text", "Weekend Hikers", 10000)
            const save = find("linkSettingsSheetSave", sheet)
            verify(!save.live)
            let never = null
            const walk = function(item) {
                for (let i = 0; i < item.children.length && !never; ++i) {
                    const c = item.children[i]
                    if (c.text === "never" && c.visible) never = c
                    else walk(c)
                }
            }
            tryVerify(() => { walk(find("linkSettingsAgeField", sheet)); return never !== null }, 10000)
            // The sheet has slid in: the option stays put between two looks.
            let last = -1
            tryVerify(() => {
                const y = never.mapToItem(null, 0, 0).y
                const still = y === last && never.height > 0
                last = y
                wait(100)
                return still
            }, 10000)
            mouseClick(never)
            tryVerify(() => save.live, 10000)
            shoot("link_settings_sheet_phone")
            mouseClick(save)
            const path = "/v1/channels/g1/invites"
            tryVerify(() => SettingsDialogTest.requests(path).length === 1, 10000)
            tryVerify(() => Toast.current !== null && Toast.current.text === "no new links now", 10000)
            tryVerify(() => save.live, 10000)
            verify(find("linkSettingsSheet") !== null)
            compare(sheet.settings.maxAge, 0, "the chosen value stays")
            SettingsDialogTest.clearRefusals()
            mouseClick(save)
            // Sent again, it closes the sheet. (A link state nobody watched before makes its own first code
            // after that, so only the first two requests are the sheet's.)
            tryVerify(() => find("linkSettingsSheet") === null, 10000)
            const sent = SettingsDialogTest.requests(path)
            verify(sent.length >= 2)
            compare(JSON.stringify(sent[1].body), JSON.stringify(sent[0].body))
            compare(sent[1].body.max_age, 0)
            compare(sent[1].body.max_uses, 0)
            compare(Object.keys(sent[1].body).sort(), ["max_age", "max_uses"])
        }

        function test_theInvitationTablePagesThroughEveryCode() {
            // Three pages of 50, 50 and 20.
            for (let i = 0; i < 120; ++i)
                SettingsDialogTest.addInvite("page" + (1000 + i), 0, 0, 0)
            const page = invitePage()
            tryVerify(() => page.table !== null && page.table.pager.count > 0, 10000)
            compare(page.table.pager.count, 50)
            tryVerify(() => {
                page.table.list.positionViewAtEnd()
                return page.table.pager.count === 120
            }, 30000, "every code loaded")
            const path = "/v1/communities/c1/invites/list"
            const pages = SettingsDialogTest.requests(path).length
            verify(pages >= 3, pages + " pages asked")
            // Scrolled to the end again, nothing more is asked or shown twice.
            page.table.list.positionViewAtEnd()
            wait(500)
            compare(page.table.pager.count, 120)
            compare(SettingsDialogTest.requests(path).length, pages)
        }

        function test_theSuspensionIsSentAndRolledBackOnAReset() {
            const page = invitePage()
            let toggle = null
            const named = function(item, name) {
                for (let i = 0; i < item.children.length; ++i) {
                    const c = item.children[i]
                    if (c.objectName === name) return c
                    const inner = named(c, name)
                    if (inner) return inner
                }
                return null
            }
            tryVerify(function() { toggle = named(page, "inviteSuspendSwitch"); return toggle !== null && toggle.visible }, 10000)
            wait(300)
            // The network down: the toast, and the switch back off.
            SettingsDialogTest.dropNext("CommunityApi.communityInvitesPause")
            mouseClick(toggle)
            tryVerify(function() {
                return Toast.current !== null && Toast.current.text === "Network exception, please try again later"
            }, 40000, "the network toast")
            tryCompare(page.invites, "suspended", false, 10000)
            SettingsDialogTest.reset()
            SettingsDialogTest.setOwner("c1", "42")
            mouseClick(toggle)
            tryVerify(function() { return SettingsDialogTest.requests("/v1/communities/c1/invites/pause").length === 1 }, 10000)
            compare(SettingsDialogTest.requests("/v1/communities/c1/invites/pause")[0].body.time, 14400)
            tryVerify(function() { return page.invites.remaining.length > 0 }, 10000)
            verify(page.invites.suspended)
        }

        function test_theCircleLinkIsCopiedAsShown() {
            open(Settings.circleChannelInfo, "circle-9")
            let page = null
            tryVerify(function() { page = find("communityCircleInfoWebPage", dialog()); return page !== null }, 10000)
            verify(page.link.endsWith("/channels/c1/circle/circle-9"))
            compare(find("circleLinkText", page).text, page.link)
            mouseClick(find("circleLinkCopy", page))
            tryVerify(function() { return Toast.current !== null && Toast.current.text === "Copied" }, 10000)
        }

        // The header menu's "Privacy Settings", walked as the menu runs it.
        function privacyDialog() {
            const menus = createTemporaryObject(headerMenu, window, { communityId: "c1" })
            const entry = menus.headerEntries.find(e => e.title === "Privacy Settings")
            verify(entry !== undefined, "the header menu's privacy entry")
            menus.run(entry.action)
            let body = null
            tryVerify(function() { body = find("communityPrivacySettingsDialog"); return body !== null && body.visible }, 10000)
            compare(find("generalDialog").title.title, "Allow Direct Message")
            const toggle = findChild(find("privacyAllowDmSwitch", body), "switch")
            tryVerify(function() { return toggle.width > 0 }, 10000)
            wait(300)
            return { body: body, toggle: toggle, save: find("privacySettingsSave", body) }
        }

        function test_thePrivacyDialogSavesItsLastValueBeforeClosing() {
            const d = privacyDialog()
            const start = d.body.form.allowDm
            mouseClick(d.toggle)
            mouseClick(d.toggle)
            mouseClick(d.toggle)
            tryCompare(d.body.form, "allowDm", !start, 10000)
            compare(SettingsDialogTest.requests("/v1/users/settings").length, 0, "nothing sent before Save")
            shoot("community_privacy_dialog_web")
            mouseClick(d.save)
            tryVerify(function() { return SettingsDialogTest.requests("/v1/users/settings").length === 1 }, 10000)
            compare(SettingsDialogTest.requests("/v1/users/settings")[0].body.communities.c1, { allow_dm: !start })
            tryVerify(function() { return find("communityPrivacySettingsDialog") === null }, 10000)
            // Back to the start for the tests after this one.
            const again = privacyDialog()
            compare(again.body.form.allowDm, !start)
            mouseClick(again.toggle)
            mouseClick(again.save)
            tryVerify(function() { return find("communityPrivacySettingsDialog") === null }, 10000)
        }

        function test_aRefusedPrivacySaveKeepsTheDialogAndTheStoredValue() {
            const d = privacyDialog()
            const start = d.body.form.allowDm
            SettingsDialogTest.refuse("UserApi.updateUserPref", "Not now")
            mouseClick(d.toggle)
            tryCompare(d.body.form, "allowDm", !start, 10000)
            mouseClick(d.save)
            tryVerify(function() { return Toast.current !== null && Toast.current.text === "Not now" }, 10000)
            tryCompare(d.body.form, "busy", false, 10000)
            compare(d.body.form.allowDm, start)
            verify(find("communityPrivacySettingsDialog") !== null, "the dialog stays")
            // Dismissed by the barrier: nothing further is sent.
            const sent = SettingsDialogTest.requests("/v1/users/settings").length
            mouseClick(d.toggle)
            mouseClick(window, 5, 5)
            tryVerify(function() { return find("communityPrivacySettingsDialog") === null }, 10000)
            compare(SettingsDialogTest.requests("/v1/users/settings").length, sent)
        }

        function test_theSideBarOpensTheClaimRoleAndOpenSettings() {
            open(Settings.claimRoleSettings)
            let page = null
            tryVerify(function() { page = find("claimRoleSettingsWebPage", dialog()); return page !== null }, 10000)
            compare(find("settingsHeading", page).text, "Claim role Settings")
            compare(page.content.communityId, "c1")
            verify(find("claimRoleSwitch", page) !== null, "the hosted claim-role settings")
            shoot("community_claim_role_settings_web")
            dialog().model.select(Settings.communityPublicSettings)
            let form = null
            tryVerify(function() { form = find("communityOpenSettingsForm", dialog()); return form !== null }, 10000)
            compare(form.communityId, "c1")
        }

        // The owner's list of claim-role questions in both themes, and a member's answers to them in their dialog.
        function test_claimRoleQuestionsAreListedAndAnswered() {
            SettingsDialogTest.putRoles()
            SettingsDialogTest.seedClaimQuestions()
            open(Settings.claimRoleSettings)
            let page = null
            tryVerify(() => { page = find("claimRoleSettingsWebPage", dialog()); return page !== null }, 10000)
            tryVerify(() => find("claimRoleQuestion_q2", page) !== null, 10000)
            verify(find("claimRoleQuestion_q3", page) === null, "a question of an unknown kind")
            compare(find("claimRoleCount", page).text, "（2/10）")
            shoot("community_claim_role_questions_web")
            ThemeSwitcher.mode = ThemeSwitcher.Dark
            shoot("community_claim_role_questions_web_dark")
            SettingsDialogTest.go("/")
            tryVerify(() => dialog() === null, 10000)

            const state = createTemporaryObject(claimPanelState, window, { communityId: "c1" })
            state.open()
            let answers = null
            tryVerify(() => { answers = find("claimRoleSubmitDialog"); return answers !== null }, 10000)
            tryVerify(() => find("question_1_option_2", answers) !== null, 10000)
            const submit = find("claimRoleSubmit", answers)
            verify(!answers.form.canSubmit)
            shoot("claim_role_answers_web_dark")
            ThemeSwitcher.mode = ThemeSwitcher.Light
            mouseClick(find("question_0_option_1", answers))
            verify(!answers.form.canSubmit, "the second question is still open")
            mouseClick(find("question_1_option_0", answers))
            mouseClick(find("question_1_option_2", answers))
            tryVerify(() => answers.form.canSubmit, 10000)
            shoot("claim_role_answers_web")
            mouseClick(submit)
            tryVerify(() => SettingsDialogTest.requests("/v1/form-items/role/submit").length === 1, 10000)
            const body = SettingsDialogTest.requests("/v1/form-items/role/submit")[0].body
            const items = body.items
            compare(items.length, 2)
            const of = id => items.find(i => i.id === id).answers.map(a => a.content)
            compare(of("q1"), ["I keep order"])
            compare(of("q2"), ["Art", "Games"])
            tryVerify(() => find("claimRoleSubmitDialog") === null, 10000)
        }

        // An operation's glyph where the icon font has it ("Ban Member"), a dot where it has none.
        function test_logGlyphsDrawWhatTheIconFontHas() {
            for (const c of [{ code: 0xF138, drawn: true }, { code: 0xF103, drawn: false }, { code: 0, drawn: false }]) {
                const g = createTemporaryObject(logGlyph, window, { codePoint: c.code })
                compare(g.drawn, c.drawn, c.code.toString(16))
            }
        }

        // Rows a shortened log lets go wait in its pool: each row is drawn as a layer of its own, which the
        // software renderer would still draw where the row stood.
        function test_rowsLeftInTheLogsPoolAreNotDrawn() {
            const list = createTemporaryObject(pooledLog, window)
            for (let i = 0; i < 6; ++i)
                list.model.append({ entryId: "e" + i, nickname: "Operator " + i, avatar: "", date: "1/2",
                                    title: "Banned Boris " + i, icon: 0xF138, details: [], expanded: false })
            tryVerify(function() { return list.count === 6 && list.itemAtIndex(4) !== null }, 10000)
            waitForRendering(list)
            list.model.remove(1, 5)
            tryVerify(function() { return list.count === 1 }, 10000)
            waitForRendering(list)
            const image = grabImage(list)
            // Each column as it stands at the list's foot, where no row ever was: the window's own content.
            const below = list.itemAtIndex(0).height + 4
            for (let x = 4; x < 396; x += 8) {
                const blank = String(image.pixel(x, 396))
                for (let y = below; y < 390; y += 8)
                    if (String(image.pixel(x, y)) !== blank) {
                        fail("drawn at " + x + "," + y + " under the one row left")
                        return
                    }
            }
        }

        // A row laid out for one entry and then given another, as the log's list reuses it: its height, its title's
        // lines and its details follow the entry it shows now.
        function test_aLogRowFollowsTheEntryItShows() {
            const row = createTemporaryObject(logRow, window, {
                index: 0, entryId: "e1", nickname: "Mira", avatar: "", date: "1/2", title: "Banned Boris",
                icon: 0xF138, details: ["Reason: spam links in #general", "By demo"], expanded: false })
            waitForRendering(row)
            const oneLine = row.height
            // How many pixels of a band across the title differ from the row's ground.
            const inked = function(top, bottom) {
                const image = grabImage(row)
                const ground = String(image.pixel(300, 4))
                let n = 0
                for (let y = top; y < bottom; ++y)
                    for (let x = 82; x < 330; x += 2)
                        if (String(image.pixel(x, y)) !== ground) ++n
                return n
            }
            const firstLine = inked(40, 56)
            verify(firstLine > 0, "the title is drawn")
            compare(inked(60, 68), 0, "one line")

            row.title = "Changed the permissions of the channel general for everyone in the community"
            verify(row.height >= oneLine + 18, row.height + " for " + oneLine)
            waitForRendering(row)
            verify(inked(60, 68) > 0, "the second line is drawn")
            grabImage(row).save(SettingsDialogTest.screenshot("management_log_row_two_lines"))

            row.title = "Banned Boris"
            compare(row.height, oneLine)

            row.expanded = true
            const details = findChild(row, "logEntryDetails")
            tryVerify(function() { return details.height > 30 }, 10000)
            compare(row.height, oneLine + 6 + details.height)
            row.expanded = false
            compare(details.height, 0)
            compare(details.item, null)
            compare(row.height, oneLine)
        }

        function test_theLogsOperationFilterMatchesLoosely() {
            open(Settings.managementLog)
            let page = null
            tryVerify(function() { page = find("communityManagementLogWebPage", dialog()); return page !== null }, 10000)
            const drop = page.operationDropdown
            const labels = function() {
                const out = []
                const walk = function(item) {
                    for (let i = 0; i < item.children.length; ++i) {
                        const c = item.children[i]
                        if (c.objectName === "logDropdownRow" && c.visible) out.push(c.text)
                        walk(c)
                    }
                }
                walk(drop.list)
                return out
            }
            mouseClick(drop.field)
            keyClick(Qt.Key_K); keyClick(Qt.Key_I); keyClick(Qt.Key_C); keyClick(Qt.Key_K)
            tryVerify(function() { return drop.open && labels().length > 0 }, 10000)
            compare(labels(), ["Kick User"])
            shoot("community_management_log_filter_web")
            drop.search = "xyz"
            tryVerify(function() { const n = find("logDropdownNoMatch", drop.list); return n !== null && n.visible }, 10000)
            compare(find("logDropdownNoMatch", drop.list).text, "No related operations found")
            drop.dismiss()
        }
    }
}
