import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Shell
import Korvella.Components
import Korvella.UserInfo
import Korvella.Home.MemberList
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
    Component {
        id: shimmerView
        Rectangle {
            width: 320
            height: 300
            color: Theme.tokens.colors.background01
            UserInfoSheetShimmer { anchors.fill: parent }
        }
    }
    // A picture wrapped in the popover; `requests` records what it asked of its owner.
    Component {
        id: avatarPopover
        UserPopover {
            width: 40
            height: 40
            property var requests: []
            onOpenRequested: (value) => { requests = requests.concat([value]) }
            Rectangle { anchors.fill: parent; radius: 20; color: "#3377ff" }
        }
    }
    Component {
        id: profileLauncher
        UserProfileLauncher {}
    }
    Component {
        id: cardLauncher
        UserInfoSheetLauncher {}
    }
    Component {
        id: rolesView
        UserRolesCard { width: 200 }
    }

    KorvellaTestCase {
        name: "UserInfoSheet"
        when: windowShown

        property string guild: ""

        function find(name) { return findChild(app.Window.window.contentItem, name) }
        function typeInto(item, text) {
            mouseClick(item)
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }
        function save(name, item) {
            let done = false
            item.grabToImage(function(result) { done = result.saveToFile(MemberTest.screenshot(name)) })
            tryVerify(function() { return done }, 10000)
        }
        function sheet() { return find("userInfoSheet") }
        // The bot's commands have arrived and their section has grown to show them all: it grows in over 200 ms,
        // and a picture taken before then is cut short by however far it has come.
        function commandsSettled(section) {
            if (section === null || section.model.count === 0 || section.height !== section.implicitHeight)
                return false
            const rows = []
            const walk = function(item) {
                for (let i = 0; i < item.children.length; ++i) {
                    const c = item.children[i]
                    if (c.objectName === "botCommandsRow")
                        rows.push(c)
                    walk(c)
                }
            }
            walk(section)
            if (rows.length !== section.model.count)
                return false
            // Laid out: the lowest row's bottom edge is inside the section.
            const bottom = Math.max(...rows.map(function(r) { return r.mapToItem(section, 0, r.height).y }))
            return bottom <= section.height + 0.5
        }
        function open(userId) {
            UserInfoOpener.open(userId)
            tryVerify(function() { const s = sheet(); return s !== null && s.controller.state === "ready" }, 10000)
            wait(50)
            return sheet()
        }
        function close() {
            sheet().closeRequested()
            tryVerify(function() { return sheet() === null }, 10000)
        }
        function shots(name) {
            save(name + "_light", sheet())
            sheet().Theme.mode = Theme.Dark
            wait(50)
            save(name + "_dark", sheet())
        }

        function initTestCase() {
            TestShell.routerHost.go("/mobile-login")
            tryVerify(function() { return findChild(app, "loginPage") !== null }, 10000)
            wait(50)
            mouseClick(findChild(app, "switchAccountKind"))
            typeInto(findChild(findChild(app, "emailField"), "input"), "demo@korvella.local")
            typeInto(findChild(findChild(app, "passwordField"), "input"), "demo-password")
            mouseClick(findChild(app, "submitButton"))
            tryVerify(function() { return findChild(app, "homePage") !== null }, 10000)
            tryVerify(function() { return findChild(app, "railList").count >= 5 }, 10000)
            guild = MemberTest.demoId("guild")
            mouseClick(findChild(findChild(app, "railList"), "railItem_" + guild))
            tryVerify(function() { return findChild(app, "channelListPane").controller.communityId === guild }, 10000)
            findChild(app, "channelListPane").controller.openChannel(MemberTest.channelIdByName(guild, "general"))
            wait(200)
        }

        function test_1_friendCardWithNotesAndButtons() {
            const mira = MemberTest.userIdOf("mira")
            MemberTest.setRemark(mira, "Old friend", "Met at the meetup")
            const s = open(mira)
            const head = s.card.header
            compare(head.firstRow, "Old friend")
            verify(head.labelLine.endsWith(": Mira"), head.labelLine)
            verify(head.usernameLine)
            verify(findChild(s, "userFriendsNotesCard").visible)
            compare(findChild(s, "userFriendsNotesText").text, "Friend Notes: Met at the meetup")
            const op = findChild(s, "userOperationalCard")
            verify(op.visible)
            // A friend: no friend-request button (the friendship can be known a moment after the card is ready).
            tryCompare(op.items, "length", 3, 10000)
            verify(findChild(s, "userInfoRecommend").visible)
            verify(!findChild(s, "userInfoEditInformation").visible)
            shots("user_info_friend")
            close()
            MemberTest.setRemark(mira, "", "")
        }

        function test_2_ownCardEndsWithEditInformation() {
            const s = open(MemberTest.userIdOf("demo"))
            verify(findChild(s, "userInfoEditInformation").visible)
            //X
            verify(!s.card.header.more)
            shots("user_info_self")
            close()
        }

        function test_3_botCardShowsItsCommands() {
            const bot = MemberTest.demoId("bot")
            MemberTest.giveBotCommands(bot)
            const s = open(bot)
            verify(s.card.sections.botCommands)
            //X
            tryVerify(function() { return commandsSettled(findChild(s, "userInfoBotCommands")) }, 10000)
            shots("user_info_bot")
            close()
        }

        function test_4_strangerAndReservedIds() {
            const guest = MemberTest.userIdOf("guest1")
            if (guest !== "") {
                const s = open(guest)
                const op = findChild(s, "userOperationalCard")
                compare(op.items.length, 4)
                verify(!findChild(s, "userInfoRecommend").visible)
                shots("user_info_stranger")
                close()
            }
            // The service's own accounts open nothing.
            UserInfoOpener.open("1")
            UserInfoOpener.open("1000")
            wait(200)
            compare(sheet(), null)
        }

        function test_5_rolesFoldBehindPlusN() {
            const roles = []
            for (let i = 0; i < 7; ++i)
                roles.push({ id: "r" + i, name: "Role " + i, color: "#3377ff" })
            const card = createTemporaryObject(rolesView, window, { roles: roles })
            tryVerify(function() { return card.sizes.length === 7 }, 10000)
            verify(card.fold.overflows)
            const more = findChild(card, "rolesMoreTag")
            verify(more.visible)
            mouseClick(more)
            tryVerify(function() { return findChild(card, "rolesFoldTag") !== null }, 10000)
            compare(card.fold.visible, 7)
        }

        function shown(popover) {
            return popover.panel !== null && popover.sheet !== null && popover.sheet.controller.state === "ready"
                    && popover.panel.opacity === 1
        }
        function test_7_popoverBesideThePictureAndOneAtATime() {
            const mira = MemberTest.userIdOf("mira")
            const general = MemberTest.channelIdByName(guild, "welcome")
            const a = createTemporaryObject(avatarPopover, window, { x: 200, y: 200, userId: mira, communityId: guild,
                                                                    channelId: general })
            const b = createTemporaryObject(avatarPopover, window, { x: 200, y: 500,
                                                                    userId: MemberTest.userIdOf("demo"),
                                                                    communityId: guild, channelId: general })
            mouseClick(a)
            tryVerify(function() { return shown(a) }, 10000)
            compare(a.requests, [true])
            compare(a.sheet.card.header.firstRow, "Mira")
            // To the right of the picture, its top edge level with the picture's.
            const at = a.panel.mapToItem(window, 0, 0)
            verify(at.x >= a.x + a.width, "left " + at.x)
            verify(Math.abs(at.y - a.y) <= 1, "top " + at.y)
            save("user_popover_light", a.panel)
            a.panel.Theme.mode = Theme.Dark
            wait(50)
            save("user_popover_dark", a.panel)
            a.panel.Theme.mode = Theme.Light
            // A click on another picture only closes the open one, and says so to its owner.
            mouseClick(b)
            tryVerify(function() { return a.panel === null }, 10000)
            compare(a.requests, [true, false])
            verify(!a.isOpen)
            verify(!b.isOpen)
            compare(b.requests, [])
            // The second click opens it; Escape closes it the same way.
            mouseClick(b)
            tryVerify(function() { return shown(b) }, 10000)
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return b.panel === null }, 10000)
            compare(b.requests, [true, false])
        }

        function test_8_privateProfilesStayShutButOwnOpens() {
            const mira = MemberTest.userIdOf("mira")
            const me = MemberTest.userIdOf("demo")
            const general = MemberTest.channelIdByName(guild, "welcome")
            const other = createTemporaryObject(avatarPopover, window, { x: 200, y: 200, userId: mira,
                                                                        communityId: guild, channelId: general })
            const own = createTemporaryObject(avatarPopover, window, { x: 200, y: 500, userId: me,
                                                                      communityId: guild, channelId: general })
            try {
                MemberTest.setPrivate(guild, true, mira)
                tryVerify(function() { return !UserInfoRules.available(mira, guild, general) }, 10000)
                mouseClick(other)
                wait(300)
                verify(!other.isOpen)
                compare(other.panel, null)
                compare(other.requests, [])
                mouseClick(own)
                tryVerify(function() { return shown(own) }, 10000)
                verify(own.sheet.card.sections.editInformation)
                keyClick(Qt.Key_Escape)
                tryVerify(function() { return own.panel === null }, 10000)
            } finally {
                MemberTest.setPrivate(guild, false, me)
            }
            tryVerify(function() { return UserInfoRules.available(mira, guild, general) }, 10000)
        }

        // The dialog over the window, as the user sees it, in both themes.
        function dialogShots(name) {
            for (const dark of [false, true]) {
                ThemeSwitcher.mode = dark ? ThemeSwitcher.Dark : ThemeSwitcher.Light
                tryVerify(function() { return !ThemeSwitcher.switching }, 10000)
                wait(50)
                save(name + (dark ? "_dark" : "_light"), app.Window.window.contentItem)
            }
            ThemeSwitcher.mode = ThemeSwitcher.Light
            tryVerify(function() { return !ThemeSwitcher.switching }, 10000)
        }
        function closeDialog() {
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return find("userProfilePanel") === null }, 10000)
        }
        function test_9_profileDialogForms() {
            const launcher = createTemporaryObject(profileLauncher, window)
            const mira = MemberTest.userIdOf("mira")
            const welcome = MemberTest.channelIdByName(guild, "welcome")
            // A bot: its panel alone, 480 wide.
            const bot = MemberTest.demoId("bot")
            launcher.showUserProfileDialog(bot, UserProfileDialogType.Bot, guild, welcome)
            tryVerify(function() { const p = find("userProfilePanel"); return p !== null && p.controller.state === "ready" }, 10000)
            compare(find("userProfileDialog"), null)
            compare(find("userProfilePanel").width, 480)
            wait(200)
            dialogShots("user_profile_dialog_bot")
            closeDialog()
            // In the guild, which has a circle: her posts first, then what she shows.
            launcher.showUserProfileDialog(mira, UserProfileDialogType.User, guild, welcome)
            tryVerify(function() { return find("userProfileDialog") !== null }, 10000)
            let dialog = find("userProfileDialog")
            compare(dialog.width, 980)
            tryVerify(function() { const t = findChild(dialog, "userPostsTab"); return t !== null && t.model.count === 9 }, 10000)
            verify(findChild(dialog, "profileTabPosts").selected)
            wait(300)
            dialogShots("user_profile_dialog_posts")
            mouseClick(findChild(dialog, "profileTabCollection"))
            tryVerify(function() { const t = findChild(dialog, "userCollectionsTab"); return t !== null && t.model.count === 4 }, 10000)
            wait(300)
            dialogShots("user_profile_dialog_collection")
            closeDialog()
            // Outside a community: only "His collection".
            launcher.showUserProfileDialog(mira, UserProfileDialogType.User, "", "")
            tryVerify(function() { return find("userProfileDialog") !== null }, 10000)
            dialog = find("userProfileDialog")
            tryVerify(function() { return findChild(dialog, "userCollectionsTab") !== null }, 10000)
            verify(!findChild(dialog, "profileTabPosts").visible)
            verify(findChild(dialog, "profileTabCollection").selected)
            compare(findChild(dialog, "userPostsTab"), null)
            closeDialog()
            // Someone with neither posts nor collectibles.
            const guest = MemberTest.userIdOf("guest2")
            launcher.showUserProfileDialog(guest, UserProfileDialogType.User, guild, welcome)
            tryVerify(function() { return find("userProfileDialog") !== null }, 10000)
            dialog = find("userProfileDialog")
            tryVerify(function() { const e = findChild(dialog, "userPostsEmpty"); return e !== null && e.visible }, 10000)
            compare(findChild(dialog, "userPostsEmpty").text, "No post at the moment")
            mouseClick(findChild(dialog, "profileTabCollection"))
            tryVerify(function() { const e = findChild(dialog, "userCollectionsEmpty"); return e !== null && e.visible }, 10000)
            compare(findChild(dialog, "userCollectionsEmpty").text, "No collections on display")
            closeDialog()
        }

        // A phone's browser: the card as a sheet with its body of sections.
        function test_91_mobileSheetSections() {
            MemberTest.useMobileBrowser(true)
            try {
                const mira = MemberTest.userIdOf("mira")
                let s = open(mira)
                const body = findChild(s, "userInfoMobileBody")
                verify(body !== null && body.visible)
                const sec = body.sections
                // Her posts in the guild's circle (four of the nine) and her four collectibles.
                tryVerify(function() { return sec.posts.length === 4 && sec.postsTotal === 9 }, 10000)
                compare(findChild(s, "postsTotal").text, "9")
                tryVerify(function() { return sec.nftsShown && sec.nftCount === 4 }, 10000)
                verify(!sec.nfts[3].empty)
                // The guild's owner over a member of a text channel: every moderation row.
                compare(sec.moderationRows, ["manageUser", "mute", "ban", "kickOut"])
                verify(!findChild(s, "userHeaderEditProfile").visible)
                compare(sec.dataCards.length, 0)
                verify(!findChild(s, "communityUserDataCardsSection").visible)
                wait(300)
                shots("user_info_mobile_member")
                // A friend's link row takes the phone's form; "more" offers the options as an action sheet.
                verify(findChild(s, "sharedInfoRow_recommend").visible)
                verify(findChild(s, "userInfoRecommend").height > 0)
                mouseClick(findChild(s, "userHeaderMore"))
                let choices = null
                tryVerify(function() { choices = find("actionSheetList"); return choices !== null && choices.visible }, 10000)
                // A friend's actions, as the desktop menu has them, without the full profile the sheet already is.
                const labels = []
                for (let i = 0; findChild(choices, "actionRow_" + i) !== null; ++i)
                    labels.push(findChild(choices, "actionRow_" + i).modelData.label)
                compare(labels, ["Edit Remarks (visible only to you)", "Recommend To Friends", "Create a private conversation",
                                 "Delete Friend", "Block", "Report"])
                verify(findChild(choices, "actionRow_4").modelData.dangerous)
                compare(find("menuOverlay"), null)
                mouseClick(findChild(choices, "actionCancel"))
                tryVerify(function() { return find("actionSheetList") === null }, 10000)
                verify(sheet() !== null)

                // A refused kick shows the service's word and leaves the card open; the confirmation stays for
                // another try, and Escape dismisses it.
                MemberTest.refuseKick(true)
                // Below the sheet's fold: the row's own tap.
                findChild(s, "moderationRow_kickOut").tapHandler()
                let ok = null
                tryVerify(function() { ok = find("dialogOkButton"); return ok !== null && ok.visible }, 10000)
                mouseClick(ok)
                tryVerify(function() {
                    return MemberTest.requests().some(r => r.indexOf("DELETE /v1/communities/remove_member/") === 0)
                }, 10000)
                wait(300)
                verify(find("dialogOkButton") !== null, "the confirmation stays")
                keyClick(Qt.Key_Escape)
                tryVerify(function() { return find("dialogOkButton") === null }, 10000)
                verify(sheet() !== null)
                MemberTest.refuseKick(false)

                // In a call through the call service: muting her from the card takes her out of the call and
                // lifting the mute does not; a kick takes her out, a ban keeps her in.
                const room = MemberTest.channelIdByName(guild, "general")
                const attendee = "att-" + mira
                const actions = function() { return MemberTest.scriptedCallActions() }
                MemberTest.joinScriptedCall(room, [{ userId: mira, mute: false }])
                sec.mute()
                tryVerify(function() { const b = find("muteSave"); return b !== null && b.visible }, 10000)
                mouseClick(find("muteSave"))
                tryVerify(function() { return actions().indexOf("kick:" + attendee) >= 0 }, 10000)
                tryVerify(function() { return sec.moderationRows.indexOf("unmute") >= 0 }, 10000)
                MemberTest.joinScriptedCall(room, [{ userId: mira, mute: false }])
                sec.mute()
                tryVerify(function() { ok = find("dialogOkButton"); return ok !== null && ok.visible }, 10000)
                mouseClick(ok)
                tryVerify(function() { return sec.moderationRows.indexOf("mute") >= 0 }, 10000)
                wait(200)
                compare(actions(), [])
                MemberTest.acceptBansWithoutEffect(true)
                findChild(s, "moderationRow_ban").tapHandler()
                tryVerify(function() { ok = find("dialogOkButton"); return ok !== null && ok.visible }, 10000)
                mouseClick(ok)
                tryVerify(function() { return sheet() === null }, 10000)
                wait(200)
                compare(actions(), [])
                MemberTest.acceptBansWithoutEffect(false)
                s = open(mira)
                MemberTest.acceptKicksWithoutEffect(true)
                const kicking = findChild(s, "userInfoMobileBody").sections
                tryVerify(function() { return kicking.moderationRows.indexOf("kickOut") >= 0 }, 10000)
                findChild(s, "moderationRow_kickOut").tapHandler()
                tryVerify(function() { ok = find("dialogOkButton"); return ok !== null && ok.visible }, 10000)
                mouseClick(ok)
                tryVerify(function() { return actions().indexOf("kick:" + attendee) >= 0 }, 10000)
                tryVerify(function() { return sheet() === null }, 10000)
                MemberTest.acceptKicksWithoutEffect(false)
                MemberTest.leaveScriptedCall()
                s = open(mira)
                close()

                // A deleted account: the phone's notice card in place of the sections, no "more".
                const gone = MemberTest.userIdOf("guest2")
                MemberTest.setUserField(gone, "logoff", 1)
                s = open(gone)
                s.controller.reload()
                tryVerify(function() { return !!s.card.sections && s.card.sections.accountDeleted }, 10000)
                const notice = findChild(s, "userInfoAccountDeletedBox")
                verify(notice.visible)
                compare(notice.height, 56)
                compare(findChild(s, "userHeaderMore"), null)
                wait(200)
                save("user_info_mobile_deleted", s)
                close()
                MemberTest.setUserField(gone, "logoff", 0)

                // One's own card: the two apps' cards, the second with its missing statistics as "-".
                s = open(MemberTest.userIdOf("demo"))
                const own = findChild(s, "userInfoMobileBody").sections
                tryVerify(function() { return own.dataCards.length === 2 }, 10000)
                verify(own.manageCards)
                verify(findChild(s, "userHeaderEditProfile").visible)  // one's own: the profile editor
                verify(findChild(s, "userHeaderDragIndicator") !== null)
                compare(own.dataCards.map((c) => c.appId), ["700000000000000101", "700000000000000102"])
                compare(own.dataCards[0].cells.length, 6)
                compare(own.dataCards[0].cells[5].value, "1")  // the seventh statistic is left out
                compare(own.dataCards[1].cells[3].value, "-")
                verify(own.dataCards[1].cells[3].placeholder)
                compare(own.dataCards[1].updated, "")  // updated 0: no time
                compare(own.moderationRows, [])
                wait(300)
                shots("user_info_mobile_own")

                // Reordered in the sheet: a refused save keeps the sheet and the old order; a saved one sends
                // ranks 1..n in the order shown and closes the sheet.
                findChild(s, "dataCardsManage").pressHandler()
                let manage = null
                tryVerify(function() { manage = find("dataCardsManagementSheet"); return manage !== null }, 10000)
                manage.order = UserInfoRules.moveBefore(manage.order, "700000000000000102", "700000000000000101")
                wait(300)
                save("user_info_mobile_card_management", manage)
                // A refused removal keeps the card in the sheet and on the card.
                MemberTest.refuseDataCardRemoval(true)
                findChild(manage, "dataCardRemove").tapHandler()
                tryVerify(function() { ok = find("dialogOkButton"); return ok !== null && ok.visible }, 10000)
                mouseClick(ok)
                tryVerify(function() { return find("dialogOkButton") === null }, 10000)
                compare(manage.order.length, 2)
                compare(own.dataCards.length, 2)
                MemberTest.refuseDataCardRemoval(false)
                MemberTest.refuseDataCardOrder(true)
                mouseClick(findChild(manage, "dataCardsSave"))
                wait(500)
                verify(find("dataCardsManagementSheet") !== null)
                compare(own.dataCards[0].appId, "700000000000000101")
                MemberTest.refuseDataCardOrder(false)
                MemberTest.clearRequests()
                mouseClick(findChild(manage, "dataCardsSave"))
                tryVerify(function() { return find("dataCardsManagementSheet") === null }, 10000)
                compare(own.dataCards.map((c) => c.appId), ["700000000000000102", "700000000000000101"])
                const put = MemberTest.requests().filter((r) => r.startsWith("PUT /v1/users/cards/rank"))
                compare(put.length, 1)
                const sent = JSON.parse(put[0].substring(put[0].indexOf("{")))
                compare(sent.sets, [{ app_id: "700000000000000102", rank: 1 }, { app_id: "700000000000000101", rank: 2 }])
                close()

                // Banning the bot from its card: the bot-left event, the confirmation and the card closed, and
                // the opener handed the list's index.
                MemberTest.acceptBansWithoutEffect(true)
                const bot = MemberTest.demoId("bot")
                const launcher = cardLauncher.createObject(window)
                const result = launcher.showUserInfoSheet(bot, guild, MemberTest.channelIdByName(guild, "general"), 7)
                tryVerify(function() { const c = sheet(); return c !== null && c.controller.state === "ready" }, 10000)
                const botSections = findChild(sheet(), "userInfoMobileBody").sections
                tryVerify(function() { return botSections.moderationRows.indexOf("ban") >= 0 }, 10000)
                findChild(sheet(), "moderationRow_ban").tapHandler()
                tryVerify(function() { ok = find("dialogOkButton"); return ok !== null && ok.visible }, 10000)
                mouseClick(ok)
                tryVerify(function() { return result.done }, 10000)
                compare(result.value, 7)
                verify(MemberTest.botQuits().indexOf(bot) >= 0, MemberTest.botQuits())
                tryVerify(function() { return sheet() === null && find("dialogOkButton") === null }, 10000)
                MemberTest.acceptBansWithoutEffect(false)
                launcher.destroy()

                // In a group chat, the call block follows who owns the call and who is in it.
                const group = MemberTest.demoId("group:Weekend Hikers")
                const me = MemberTest.userIdOf("demo")
                const inGroup = cardLauncher.createObject(window)
                inGroup.showUserInfoSheet(mira, "", group)
                tryVerify(function() { const c = sheet(); return c !== null && c.controller.state === "ready" }, 10000)
                const call = findChild(sheet(), "userInfoMobileBody").sections
                compare(call.groupRows, [])  // not in the call
                MemberTest.setCallOwner(group, me)
                MemberTest.joinScriptedCall(group, [{ userId: mira, mute: true }])
                tryVerify(function() { return call.groupRows.length === 2 }, 10000)
                compare(call.groupRows, ["muteSwitch", "kickOut"])
                verify(call.attendeeMuted)
                tryVerify(function() { const w = findChild(sheet(), "sectionRowSwitch"); return w !== null && w.checked }, 10000)
                // The switch asks the call, and follows what the call then reports.
                call.toggleCallMute()
                tryVerify(function() { return !call.attendeeMuted }, 10000)
                compare(MemberTest.scriptedCallActions(), ["mute:att-" + mira + ":false"])
                tryVerify(function() { const w = findChild(sheet(), "sectionRowSwitch"); return w !== null && !w.checked }, 10000)
                wait(300)
                save("user_info_mobile_group_call", sheet())
                // Out of the call: the card closes, the call lets her go, and only then the success word.
                call.kickFromCall()
                tryVerify(function() { ok = find("dialogOkButton"); return ok !== null && ok.visible }, 10000)
                verify(sheet() === null)
                mouseClick(ok)
                tryVerify(function() { return MemberTest.scriptedCallActions().indexOf("kick:att-" + mira) >= 0 }, 10000)
                inGroup.showUserInfoSheet(mira, "", group)
                tryVerify(function() { const c = sheet(); return c !== null && c.controller.state === "ready" }, 10000)
                wait(200)
                compare(findChild(sheet(), "userInfoMobileBody").sections.groupRows, [])  // no longer in the call
                close()
                MemberTest.setCallOwner(group, mira)
                inGroup.showUserInfoSheet(mira, "", group)
                tryVerify(function() { const c = sheet(); return c !== null && c.controller.state === "ready" }, 10000)
                MemberTest.joinScriptedCall(group, [{ userId: mira, mute: false }])
                wait(200)
                compare(findChild(sheet(), "userInfoMobileBody").sections.groupRows, [])  // not the owner
                close()
                inGroup.showUserInfoSheet(me, "", group)
                tryVerify(function() { const c = sheet(); return c !== null && c.controller.state === "ready" }, 10000)
                const ownCall = findChild(sheet(), "userInfoMobileBody").sections
                tryVerify(function() { return ownCall.groupRows.length === 1 }, 10000)
                compare(ownCall.groupRows, ["leave"])  // not the owner
                MemberTest.setCallOwner(group, me)
                tryVerify(function() { return ownCall.groupRows.length === 2 }, 10000)
                compare(ownCall.groupRows, ["leave", "endCall"])
                MemberTest.leaveScriptedCall()
                close()
                inGroup.destroy()

                // One's own picture opens the avatar editor in the card's place; without a picture it does nothing.
                const self = MemberTest.userIdOf("demo")
                s = open(self)
                const pushedBefore = MemberTest.pushedLocations().length
                mouseClick(findChild(s, "userHeaderAvatar"))
                wait(200)
                compare(MemberTest.pushedLocations().length, pushedBefore)
                verify(sheet() !== null)
                MemberTest.setUserField(self, "avatar", "http://127.0.0.1:9/me.png")
                s.controller.reload()
                tryVerify(function() { return s.card.header.avatar !== "" }, 10000)
                mouseClick(findChild(s, "userHeaderAvatar"))
                const editor = function() {
                    return MemberTest.pushedLocations().filter((l) => l.startsWith("/profile/edit/avatar"))
                }
                tryVerify(function() { return editor().length === 1 }, 10000)
                verify(editor()[0].indexOf("me.png") >= 0, editor()[0])
                tryVerify(function() { return sheet() === null }, 10000)
                // The editor stays once the card has gone.
                wait(500)
                verify(MemberTest.location().indexOf("/profile/edit/avatar") === 0, MemberTest.location())
                verify(MemberTest.popPage())
                MemberTest.setUserField(self, "avatar", "")

                // "Block" from a stranger's "more" sheet closes the card and blocks the user.
                const stranger = MemberTest.userIdOf("guest1")
                s = open(stranger)
                mouseClick(findChild(s, "userHeaderMore"))
                tryVerify(function() { choices = find("actionSheetList"); return choices !== null && choices.visible }, 10000)
                const block = findChild(choices, "actionRow_1")
                compare(block.modelData.label, "Block")
                MemberTest.clearRequests()
                mouseClick(block)
                tryVerify(function() { return sheet() === null && find("actionSheetList") === null }, 10000)
                tryVerify(function() {
                    return MemberTest.requests().some((r) => r.indexOf(" /v1/relations ") > 0 && r.indexOf(stranger) > 0
                                                             && r.indexOf("block") > 0)
                }, 10000)
            } finally {
                MemberTest.useMobileBrowser(false)
            }
        }

        function test_6_skeletonShots() {
            const v = createTemporaryObject(shimmerView, window)
            save("user_info_skeleton_light", v)
            v.Theme.mode = Theme.Dark
            wait(50)
            save("user_info_skeleton_dark", v)
        }
    }
}
