import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Shell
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

    KorvellaTestCase {
        name: "MemberPane"
        when: windowShown

        property string guild: ""

        function find(name) { return findChild(app, name) }
        function typeInto(item, text) {
            mouseClick(item)
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }
        function save(name, item) {
            let done = false
            ;(item || app).grabToImage(function(result) { done = result.saveToFile(MemberTest.screenshot(name)) })
            tryVerify(function() { return done }, 10000)
        }
        function window_() { return find("homeMemberListWindow") }
        function ctl() { return window_().controller }
        function list() { return find("memberList") }
        function rowAt(index) {
            list().positionViewAtIndex(index, ListView.Contain)
            return findChild(list(), "memberRow_" + index) || findChild(list(), "memberHeader_" + index)
        }
        function openCommunity(id) {
            mouseClick(findChild(find("railList"), "railItem_" + id))
            tryVerify(function() { return find("channelListPane").controller.communityId === id }, 10000)
        }
        function openChannel(communityId, name) {
            const id = MemberTest.channelIdByName(communityId, name)
            find("channelListPane").controller.openChannel(id)
            // The member list opens from the channel's header and stays open across channels.
            tryVerify(function() { const t = find("memberListToggle"); return t !== null && t.visible }, 10000)
            if (!find("homePage").memberListShown)
                mouseClick(find("memberListToggle"))
            tryVerify(function() { return window_() !== null && window_().channelId === id }, 10000)
            return id
        }
        function pagesSince() { return MemberTest.memberPages() }
        function labels(index) { return ctl().menuEntries(index).filter(e => !e.isDivider).map(e => e.label) }
        function indexOfUser(userId) {
            for (let i = 0; i < ctl().count; ++i) {
                const r = rowAt(i)
                if (r && r.userId === userId)
                    return i
            }
            return -1
        }

        function initTestCase() {
            TestShell.routerHost.go("/mobile-login")
            tryVerify(function() { return find("loginPage") !== null }, 10000)
            wait(50)
            mouseClick(find("switchAccountKind"))
            typeInto(findChild(find("emailField"), "input"), "demo@korvella.local")
            typeInto(findChild(find("passwordField"), "input"), "demo-password")
            mouseClick(find("submitButton"))
            tryVerify(function() { return find("homePage") !== null }, 10000)
            tryVerify(function() { return find("railList").count >= 5 }, 10000)
            guild = MemberTest.demoId("guild")
        }

        function test_1_groupsPagesAndScreenshot() {
            openCommunity(guild)
            MemberTest.clearRequests()
            openChannel(guild, "welcome")
            // Three groups over the owner, the friend, the bot and 120 guests.
            tryCompare(ctl(), "count", 126, 10000)
            tryVerify(function() { return rowAt(0) && rowAt(0).text === "Hosts - 3" }, 10000)
            compare(rowAt(4).text, "Regulars - 9")
            compare(rowAt(14).text, "Members - 111")  // the community-wide group, whatever its name
            tryVerify(function() { return rowAt(1).text !== "" }, 10000)
            list().positionViewAtBeginning()
            wait(300)
            compare(pagesSince(), ["0-50"])
            save("member_pane")
            // Building row 50 asks for the second page, once.
            rowAt(50)
            tryVerify(function() { return pagesSince().indexOf("50-100") >= 0 }, 10000)
            tryVerify(function() { return rowAt(50).text !== "" }, 10000)
            compare(pagesSince().filter(p => p === "50-100").length, 1)
            list().positionViewAtBeginning()
        }

        function test_2_exactlyOnePage() {
            const id = MemberTest.channelIdByName(guild, "rules")
            MemberTest.setMemberHook(id, { size: 50 })
            MemberTest.clearRequests()
            openChannel(guild, "rules")
            tryCompare(ctl(), "count", 50, 10000)
            list().positionViewAtEnd()
            wait(500)
            compare(pagesSince(), ["0-50"])
            compare(rowAt(49).text, "Member 49")
        }

        function test_3_hugeCommunityAsksOnlyBuiltPages() {
            const id = MemberTest.channelIdByName(guild, "staff-only")
            MemberTest.setMemberHook(id, { size: 100000 })
            MemberTest.clearRequests()
            openChannel(guild, "staff-only")
            tryCompare(ctl(), "count", 100000, 10000)
            compare(rowAt(0).text, "Members - 99999")
            list().positionViewAtBeginning()
            tryVerify(function() { return rowAt(1).text === "Member 1" }, 10000)
            wait(500)
            MemberTest.clearRequests()
            list().positionViewAtEnd()
            tryVerify(function() { return rowAt(99999) && rowAt(99999).text === "Member 99999" }, 10000)
            const pages = pagesSince()
            verify(pages.length <= 2, pages)
            for (const p of pages)
                verify(["99900-99950", "99950-100000"].indexOf(p) >= 0, p)
        }

        function test_4_refreshDropsALatePage() {
            const id = MemberTest.channelIdByName(guild, "announcements")
            MemberTest.setMemberHook(id, { size: 120, delay_ms: 2500, slow_starts: [50] })
            MemberTest.clearRequests()
            openChannel(guild, "announcements")
            tryCompare(ctl(), "count", 120, 10000)
            rowAt(60)
            tryVerify(function() { return pagesSince().indexOf("50-100") >= 0 }, 10000)
            MemberTest.setMemberHook(id, { size: 90 })
            ctl().refresh()
            tryCompare(ctl(), "count", 90, 10000)
            wait(3500)  // the late answer of page 1 (total 120) has arrived by now
            compare(ctl().count, 90)
        }

        function test_5_failedPageIsAskedAgain() {
            const id = MemberTest.channelIdByName(guild, "moderators")
            MemberTest.setMemberHook(id, { size: 120, fail_starts: [50] })
            MemberTest.clearRequests()
            openChannel(guild, "moderators")
            tryCompare(ctl(), "count", 120, 10000)
            rowAt(70)
            tryVerify(function() { return pagesSince().indexOf("50-100") >= 0 }, 10000)
            wait(300)
            compare(rowAt(70).text, "")
            MemberTest.setMemberHook(id, { size: 120 })
            list().positionViewAtBeginning()
            wait(200)
            rowAt(70)
            tryVerify(function() { return rowAt(70).text === "Member 70" }, 10000)
            verify(pagesSince().filter(p => p === "50-100").length >= 2)
        }

        function test_6_removalAndHeaders() {
            openChannel(guild, "welcome")
            ctl().refresh()
            tryCompare(ctl(), "count", 126, 10000)
            // One of three hosts leaves: the header keeps its count text.
            verify(ctl().removeDataByIndex(1))
            compare(ctl().count, 125)
            compare(rowAt(0).text, "Hosts - 3")
            verify(!ctl().removeDataByIndex(100))  // not loaded
            // A role's only member: its header goes too.
            const demo = MemberTest.demoId("community")
            openCommunity(demo)
            openChannel(demo, "general")
            tryVerify(function() { return ctl().count > 0 && rowAt(0) && rowAt(0).text === "Moderators - 1" }, 10000)
            const before = ctl().count
            verify(ctl().removeDataByIndex(1))
            compare(ctl().count, before - 2)
            verify(rowAt(0).text.indexOf("Moderators") < 0)
            ctl().refresh()
            tryCompare(ctl(), "count", before, 10000)
            openCommunity(guild)
        }

        function test_7_menusRemarkAndCard() {
            openChannel(guild, "welcome")
            ctl().refresh()
            tryCompare(ctl(), "count", 126, 10000)
            const mira = MemberTest.userIdOf("mira")
            const i = indexOfUser(mira)
            verify(i > 0)
            compare(labels(i), ["View full profile", "Edit Remarks", "Recommend To Friends",
                                "Create a private conversation", "Delete Friend", "Block", "Report",
                                "Mute the member", "Block the member", "Kick out this member"])
            // The user card on a click, in the popover beside the row.
            const popoverSheet = function() {
                const p = find("userPopover")
                return p !== null && p.sheet !== null && p.sheet.controller.state === "ready" ? p.sheet : null
            }
            mouseClick(rowAt(i))
            tryVerify(function() { return popoverSheet() !== null }, 10000)
            compare(popoverSheet().card.header.firstRow, "Mira")
            tryVerify(function() { const p = find("userPopover"); return p.panel.opacity === 1 }, 10000)
            save("user_card", app.Window.window.contentItem)
            // A click outside only closes it.
            mouseClick(find("chatPane"), 10, 10)
            tryVerify(function() { return find("userPopover") === null }, 10000)

            // A bot's card lists the commands the viewer may use here, none of the direct-message ones.
            const bot = MemberTest.demoId("bot")
            MemberTest.giveBotCommands(bot)
            mouseClick(rowAt(indexOfUser(bot)))
            const section = function() {
                const s = popoverSheet()
                return s !== null ? findChild(s, "userInfoBotCommands") : null
            }
            tryVerify(function() { return section() !== null && section().model.count > 0 }, 10000)
            const shown = []
            for (let r = 0; r < section().model.count; ++r)
                shown.push(section().model.data(section().model.index(r, 0), 257))
            compare(shown, ["ping", "purge"])
            tryVerify(function() { const p = find("userPopover"); return p.panel.opacity === 1 }, 10000)
            // The section grows in over 200 ms once the commands arrive: the picture waits for its last row.
            tryVerify(function() {
                const c = section()
                if (c.height !== c.implicitHeight)
                    return false
                const rows = []
                const walk = function(item) {
                    for (let i = 0; i < item.children.length; ++i) {
                        const k = item.children[i]
                        if (k.objectName === "botCommandsRow")
                            rows.push(k)
                        walk(k)
                    }
                }
                walk(c)
                return rows.length === c.model.count
                        && Math.max(...rows.map(function(r) { return r.mapToItem(c, 0, r.height).y })) <= c.height + 0.5
            }, 10000)
            save("user_card_bot", app.Window.window.contentItem)
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return find("userPopover") === null }, 10000)

            // An existing remark is the starting value; 29 characters are refused.
            MemberTest.setRemark(mira, "Old friend", "")
            tryCompare(rowAt(i), "text", "Old friend", 10000)  // a remark beats the nickname
            ctl().runMenuAction(i, "editRemarks")
            tryVerify(function() { return find("remarkDialog") !== null }, 10000)
            const field = findChild(find("remarkField"), "textInput")
            tryCompare(field, "text", "Old friend", 10000)
            verify(find("remarkFinish").pressHandler === null)
            mouseClick(field)
            field.selectAll()
            keyClick(Qt.Key_Delete)
            const typed = "  abcdefghijklmnopqrstuvwxyz1"  // 29 with the blanks
            for (let c = 0; c < typed.length; ++c)
                keyClick(typed[c])
            tryVerify(function() { return find("remarkError").visible }, 10000)
            verify(find("remarkFinish").pressHandler === null)
            save("remark_dialog")
            keyClick(Qt.Key_Backspace)
            tryVerify(function() { return !find("remarkError").visible }, 10000)
            verify(find("remarkFinish").pressHandler !== null)
            typeInto(findChild(find("remarkMemo"), "textInput"), " note ")
            MemberTest.clearRequests()
            mouseClick(find("remarkFinish"))
            tryVerify(function() {
                return MemberTest.requests().some(r => r.indexOf("PATCH /v1/users/remarks") === 0)
            }, 10000)
            const patch = MemberTest.requests().filter(r => r.indexOf("PATCH /v1/users/remarks") === 0)[0]
            const body = JSON.parse(patch.substring(patch.indexOf("{")))
            compare(body.remark, "abcdefghijklmnopqrstuvwxyz")
            compare(body.intro, " note ")
            tryVerify(function() { return find("remarkDialog") === null }, 10000)
            tryCompare(rowAt(i), "text", "abcdefghijklmnopqrstuvwxyz", 10000)

            // A mute that ended a second ago offers muting again, and opens the mute form.
            const now = Date.now()
            MemberTest.setMuteClock(now)
            MemberTest.muteMember(guild, mira, now - 1000)
            wait(100)
            verify(labels(i).indexOf("Mute the member") >= 0)
            let form = ""
            const take = (what, id) => { form = what }
            ctl().screenRequested.connect(take)
            ctl().runMenuAction(i, "mute")
            compare(form, "muteForm")
            ctl().screenRequested.disconnect(take)
            tryVerify(function() { return find("muteMemberForm") !== null }, 10000)
            mouseClick(find("muteCancel"))
            tryVerify(function() { return find("muteMemberForm") === null }, 10000)
            MemberTest.muteMember(guild, mira, now + 60000)
            tryVerify(function() { return labels(i).indexOf("Unmute the member") >= 0 }, 10000)
        }

        function test_7b_privateCommunity() {
            openChannel(guild, "welcome")
            ctl().refresh()
            tryCompare(ctl(), "count", 126, 10000)
            const guest = indexOfUser(MemberTest.userIdOf("guest30"))
            const me = indexOfUser(MemberTest.userIdOf("demo"))
            const bot = indexOfUser(MemberTest.demoId("bot"))
            verify(guest > 0 && me >= 0 && bot > 0)
            const plain = rowAt(guest).text
            const myName = rowAt(me).text
            const botName = rowAt(bot).text
            // Owned by someone else, the viewer cannot manage the community: other members' names are masked.
            try {
                MemberTest.setPrivate(guild, true, MemberTest.userIdOf("mira"))
                tryVerify(function() { return ctl().profilesPrivate }, 10000)
                tryVerify(function() { return rowAt(guest).text !== plain }, 10000)
                const masked = rowAt(guest).text
                verify(masked !== "")
                compare(rowAt(me).text, myName)
                compare(rowAt(bot).text, botName)
                // The same mask after scrolling away and after a refresh.
                rowAt(125)
                compare(rowAt(guest).text, masked)
                ctl().refresh()
                tryVerify(function() { return rowAt(guest) && rowAt(guest).text !== "" }, 10000)
                compare(rowAt(guest).text, masked)
                // A masked row opens no card; its menu has no profile, remark or friend entries.
                verify(!rowAt(guest).tappable)
                mouseClick(rowAt(guest))
                wait(300)
                compare(find("userPopover"), null)
                compare(labels(guest), ["Block", "Report"])
            } finally {
                MemberTest.setPrivate(guild, false, MemberTest.userIdOf("demo"))
            }
            tryVerify(function() { return !ctl().profilesPrivate && rowAt(guest).text === plain }, 10000)
        }

        function test_7c_botAddApp() {
            openChannel(guild, "welcome")
            ctl().refresh()
            tryCompare(ctl(), "count", 126, 10000)
            const bot = MemberTest.demoId("bot")
            const welcome = MemberTest.channelIdByName(guild, "welcome")
            MemberTest.listBotApp(bot, "Guild Helper", "3072")
            ctl().runMenuAction(indexOfUser(bot), "viewProfile")
            tryVerify(function() { const p = find("userProfilePanel"); return p !== null && p.controller.state === "ready" }, 10000)
            const add = findChild(find("userProfilePanel"), "profileAddApp")
            verify(add.visible)
            compare(add.label, "Add App")
            // The desktop add dialog, on the profile's community; nothing is sent before "Authorize & Add".
            MemberTest.clearRequests()
            mouseClick(add)
            tryVerify(function() { const d = shown("addAppIntegrationDialog"); return d !== null && d.model.groups.length > 0 }, 10000)
            compare(shown("generalDialogTitle").title, "Add Application")
            compare(shown("addAppIntegrationDialog").model.communityId, guild, "the profile's community is chosen")
            verify(lastRequest("POST /v1/communities/join") === "")
            mouseClick(shown("addAppAuthorize"))
            tryVerify(function() { return lastRequest("POST /v1/communities/join") !== "" }, 10000)
            const body = bodyOf(lastRequest("POST /v1/communities/join"))
            compare(body.app_id, bot)
            compare(body.community_id, guild)
            compare(body.channel_id, welcome)
            compare(body.permissions, "3072")  // what the bot asks for
            tryVerify(function() { return shown("appSuccessDialog") !== null }, 10000)
            mouseClick(shown("successClose"))
            tryVerify(function() { return shown("appSuccessDialog") === null }, 10000)
            // Added already: the service's refusal is shown and the dialog stays for another try.
            mouseClick(add)
            tryVerify(function() { return shown("addAppAuthorize") !== null }, 10000)
            wait(300)
            mouseClick(shown("addAppAuthorize"))
            tryVerify(function() { return toastText() === "the app is already added" }, 15000)
            verify(shown("addAppIntegrationDialog") !== null)
            mouseClick(shown("addAppCancel"))
            tryVerify(function() { return shown("addAppIntegrationDialog") === null }, 10000)
            // Under load the panel's close button may take a second click.
            tryVerify(function() {
                const close = shown("dialogCloseButton")
                if (close) mouseClick(close)
                return find("userProfilePanel") === null
            }, 10000)
        }

        function test_8_kickAndBan() {
            openChannel(guild, "welcome")
            ctl().refresh()
            tryCompare(ctl(), "count", 126, 10000)
            const bot = MemberTest.demoId("bot")
            const lobby = MemberTest.channelIdByName(guild, "rules")
            let i = indexOfUser(bot)
            verify(i > 0)
            // A refused kick toasts and keeps the overwrites.
            MemberTest.giveOverwrite(lobby, bot)
            tryVerify(function() { return MemberTest.storedOverwrites(lobby, bot) === 1 }, 10000)
            MemberTest.refuseKick(true)
            ctl().runMenuAction(i, "kick")
            tryVerify(function() { return find("dialogOkButton") !== null }, 10000)
            mouseClick(find("dialogOkButton"))
            tryVerify(function() { return MemberTest.requests().some(r => r.indexOf("DELETE /v1/communities/remove_member/") === 0) }, 10000)
            wait(300)
            verify(MemberTest.hasOverwrite(lobby, bot))
            compare(ctl().count, 126)
            MemberTest.refuseKick(false)
            if (find("dialogOkButton") !== null)
                keyClick(Qt.Key_Escape)
            tryVerify(function() { return find("dialogOkButton") === null }, 10000)

            MemberTest.clearRequests()
            ctl().runMenuAction(i, "kick")
            tryVerify(function() { return find("dialogOkButton") !== null }, 10000)
            compare(shown("generalDialogTitle").title, "Kick Members")
            mouseClick(find("dialogOkButton"))
            tryCompare(ctl(), "count", 125, 10000)
            tryVerify(function() { return toastText() === "Kicked successfully" }, 10000)
            const kick = MemberTest.requests().filter(r => r.indexOf("DELETE /v1/communities/remove_member/") === 0)
            compare(kick.length, 1)
            verify(kick[0].indexOf("/v1/communities/remove_member/" + guild + "?user_id=" + bot) > 0, kick[0])
            verify(!MemberTest.hasOverwrite(lobby, bot))
            compare(MemberTest.storedOverwrites(lobby, bot), 0)
            tryVerify(function() { return MemberTest.botQuits().indexOf(bot) >= 0 }, 10000)
            compare(indexOfUser(bot), -1)

            // A ban posts to the blacklist and removes the row.
            const guest = MemberTest.userIdOf("guest20")
            i = indexOfUser(guest)
            verify(i > 0)
            MemberTest.clearRequests()
            ctl().runMenuAction(i, "ban")
            tryVerify(function() { return find("dialogOkButton") !== null }, 10000)
            mouseClick(find("dialogOkButton"))
            tryCompare(ctl(), "count", 124, 10000)
            verify(MemberTest.requests().some(r => r.indexOf("POST /v1/communities/blacklists") === 0))
        }

        function test_9_voiceChannel() {
            const stage = openChannel(guild, "Stage")
            tryVerify(function() { return find("voiceMembersHeader") !== null }, 10000)
            compare(find("voiceMembersHeader").text, "Channel Members - 0")
            MemberTest.setAttendees(stage, [MemberTest.userIdOf("mira"), "", MemberTest.userIdOf("guest1")])
            tryCompare(find("voiceMembersHeader"), "text", "Channel Members - 2", 10000)
            compare(find("voiceMemberList").count, 2)
        }

        function toastText() {
            return Toast.current ? (findChild(Toast.current, "toastText") || Toast.current).text : ""
        }
        // The first visible item of that name under `item` (the whole window by default).
        function shown(name, item) {
            item = item || app.Window.window.contentItem
            if (item.objectName === name && item.visible)
                return item
            for (let c = 0; c < item.children.length; ++c) {
                const hit = shown(name, item.children[c])
                if (hit)
                    return hit
            }
            return null
        }
        // The OK button of the dialog on top: dialogs without buttons hold a hidden one.
        function shownOk() { return shown("dialogOkButton") }
        function lastRequest(prefix) {
            const hits = MemberTest.requests().filter(r => r.indexOf(prefix) === 0)
            return hits.length > 0 ? hits[hits.length - 1] : ""
        }
        function bodyOf(request) { return JSON.parse(request.substring(request.indexOf("{"))) }

        function test_9b_userActions() {
            openCommunity(guild)
            openChannel(guild, "welcome")
            ctl().refresh()
            tryVerify(function() { return ctl().count >= 124 }, 10000)  // less the bot and guest of the kick and ban
            const mira = MemberTest.userIdOf("mira")
            const i = indexOfUser(mira)
            verify(i > 0)

            // Report: the report form for the user, posted with the chosen reason.
            MemberTest.clearRequests()
            ctl().runMenuAction(i, "report")
            tryVerify(function() { return find("reportForm") !== null && findChild(find("reportForm"), "reportReason_1") !== null }, 10000)
            mouseClick(findChild(find("reportForm"), "reportReason_1"))
            mouseClick(findChild(find("reportForm"), "reportButton"))
            tryVerify(function() { return lastRequest("POST /v2/reports/tips_off") !== "" }, 10000)
            const report = bodyOf(lastRequest("POST /v2/reports/tips_off"))
            compare(report.target_id, mira)
            compare(report.target_type, 2)
            tryVerify(function() { return find("reportForm") === null }, 10000)

            // Recommend To Friends: the user's personal invitation link, sent from the picker.
            MemberTest.clearRequests()
            ctl().runMenuAction(i, "recommend")
            tryVerify(function() { const d = find("sendMessageDialog"); return d !== null && d.session.model.count > 0 }, 10000)
            verify(lastRequest("POST /v1/users/" + mira + "/invites") !== "")
            const link = MemberTest.personalInviteLink(mira)
            verify(link !== "")
            const picker = find("sendMessageDialog")
            verify(picker.session.enableComment)
            mouseClick(findChild(picker, "choiceRow_0"))
            mouseClick(findChild(picker, "sendButton"))
            tryVerify(function() { return lastRequest("POST /v2/channels/") !== "" }, 10000)
            compare(bodyOf(lastRequest("POST /v2/channels/")).content, link)
            tryVerify(function() { return find("sendMessageDialog") === null }, 10000)
            // A code that cannot be had: the error toast, no picker.
            MemberTest.refuseInviteCode(true)
            ctl().runMenuAction(i, "recommend")
            tryVerify(function() { return toastText() === "Could not get the invitation link" }, 10000)
            wait(200)
            verify(find("sendMessageDialog") === null)
            MemberTest.refuseInviteCode(false)

            // Mute: the form sends the picked duration and the reason, and the member record takes the end.
            const now = Date.now()
            MemberTest.setMuteClock(now)
            MemberTest.muteMember(guild, mira, now - 1000)
            tryVerify(function() { return labels(i).indexOf("Mute the member") >= 0 }, 10000)
            ctl().runMenuAction(i, "mute")
            tryVerify(function() { return find("muteMemberForm") !== null }, 10000)
            const form = find("muteMemberForm")
            const dropdown = find("muteDuration")
            compare(findChild(dropdown, "dropDownText").text, "1 minute")
            mouseClick(dropdown.button)
            let row = null
            tryVerify(function() { return dropdown.list && (row = findChild(dropdown.list, "dropDownRow_2")) !== null }, 10000)
            compare(findChild(dropdown.list, "dropDownRows").count, 5)
            mouseClick(row)
            tryCompare(findChild(dropdown, "dropDownText"), "text", "1 hour", 10000)
            verify(dropdown.list === null)
            wait(400)
            typeInto(findChild(find("muteReason"), "textInput"), "spam")
            save("mute_form")
            // A refusal keeps the form and its values, and the record unchanged.
            MemberTest.refuseMute(true)
            MemberTest.clearRequests()
            mouseClick(find("muteSave"))
            tryVerify(function() { return lastRequest("POST /v1/communities/" + guild + "/member/" + mira + "/communication") !== "" }, 10000)
            wait(300)
            verify(find("muteMemberForm") !== null)
            compare(form.seconds, 3600)
            compare(form.reason, "spam")
            compare(MemberTest.muteUntil(guild, mira), now - 1000)
            MemberTest.refuseMute(false)
            MemberTest.clearRequests()
            mouseClick(find("muteSave"))
            tryVerify(function() { return find("muteMemberForm") === null }, 10000)
            const mute = bodyOf(lastRequest("POST /v1/communities/" + guild + "/member/" + mira + "/communication"))
            compare(mute.communication_disable_expire, 3600)
            compare(mute.reson, "spam")
            tryVerify(function() { return toastText() === "Successfully muted" }, 10000)
            tryVerify(function() { return MemberTest.muteUntil(guild, mira) === now + 3600 * 1000 }, 10000)
            verify(labels(i).indexOf("Unmute the member") >= 0)
            // Unmuting asks, lifts the mute on the service and clears the end.
            MemberTest.clearRequests()
            ctl().runMenuAction(i, "unmute")
            tryVerify(function() { return find("dialogOkButton") !== null }, 10000)
            mouseClick(find("dialogOkButton"))
            tryVerify(function() { return MemberTest.muteUntil(guild, mira) === 0 }, 10000)
            verify(lastRequest("DELETE /v1/communities/" + guild + "/member/" + mira + "/communication") !== "")
            tryVerify(function() { return toastText() === "Temporary ban removed" }, 10000)
            tryVerify(function() { return find("dialogOkButton") === null }, 10000)

            // Create a private conversation: asked first; a refusal keeps the question and stores nothing.
            MemberTest.refuseSecurityCreate(true)
            MemberTest.clearRequests()
            ctl().runMenuAction(i, "createPrivateConversation")
            tryVerify(function() { return shownOk() !== null }, 10000)
            const question = shown("generalDialogTitle")
            compare(question.title, "Create a private conversation")
            // Named as the pane names her (her remark from the earlier test).
            compare(question.subtitle, "Do you need to create a private conversation with " + rowAt(i).text + "?")
            verify(rowAt(i).text !== "")
            verify(lastRequest("POST /v1/security/create") === "")  // nothing before OK
            mouseClick(shownOk())
            tryVerify(function() { return lastRequest("POST /v1/security/create") !== "" }, 10000)
            wait(300)
            verify(shown("generalDialogTitle") === question)
            verify(find("directMessagePane") === null)
            MemberTest.refuseSecurityCreate(false)
            // Accepted: a fresh public key, the private key kept under the new channel, the encrypted chat opened.
            mouseClick(shownOk())
            tryVerify(function() { return find("directMessagePane") !== null }, 10000)
            const pane = find("directMessagePane")
            tryVerify(function() { return MemberTest.location() === "/dm/" + pane.channelId }, 10000)
            const created = MemberTest.requests().filter(r => r.indexOf("POST /v1/security/create") === 0)
            compare(created.length, 2)
            const sent = bodyOf(created[1])
            compare(sent.to_user_id, mira)
            compare(sent.public_key.length, 44)
            const bytes = MemberTest.base64Bytes(sent.public_key)
            compare(bytes[0], 33)
            verify(bytes[1] === 2 || bytes[1] === 3, bytes[1])
            verify(bodyOf(created[0]).public_key !== sent.public_key)  // a new pair for each attempt
            compare(MemberTest.dmPartner(pane.channelId), mira)
            compare(MemberTest.dmType(pane.channelId), MemberTest.cryptoTypeValue())
            compare(MemberTest.keptKeyLength(pane.channelId), 32)
            tryVerify(function() { return shown("generalDialogTitle") === null }, 10000)
        }

        function test_9c_fullProfileAndAddFriend() {
            openCommunity(guild)
            openChannel(guild, "welcome")
            ctl().refresh()
            tryVerify(function() { return ctl().count >= 124 }, 10000)  // less the bot and guest of the kick and ban
            const guest = MemberTest.userIdOf("guest7")
            const i = indexOfUser(guest)
            verify(i > 0)
            verify(labels(i).indexOf("View full profile") === 0)
            const circle = MemberTest.channelIdByName(guild, "Circle")
            verify(circle !== "")
            MemberTest.giveUserPosts(circle, guest, 25)
            MemberTest.giveShownNfts(guest, [{ name: "Ape", chain: "ethereum" }, { name: "Owl", chain: "polygon" }])
            MemberTest.clearRequests()
            ctl().runMenuAction(i, "viewProfile")
            tryVerify(function() { return find("userProfilePanel") !== null }, 10000)
            tryCompare(find("userProfilePanel").controller, "state", "ready", 10000)
            let panel = find("userProfilePanel")
            compare(findChild(panel, "profileName").text, rowAt(i).text)
            compare(findChild(panel, "profileUsername").text, "@guest7")
            const add = findChild(panel, "profileAddFriend")
            verify(add.visible)
            compare(add.label, "Add Friend")
            verify(findChild(panel, "profileIntroduction").text !== "")
            // The right side: the guild has a circle, so "Published Posts" first, 20 posts a page.
            const dialog = find("userProfileDialog")
            verify(findChild(dialog, "profileTabPosts").visible)
            verify(findChild(dialog, "profileTabPosts").selected)
            const moments = "GET /v1/circle/" + circle + "/" + guest + "/moments"
            tryVerify(function() { const t = findChild(dialog, "userPostsTab"); return t !== null && t.model.count === 20 }, 10000)
            compare(MemberTest.requests().filter(r => r.indexOf(moments) === 0).length, 1)
            verify(lastRequest(moments).indexOf("page=1") > 0 && lastRequest(moments).indexOf("size=20") > 0, lastRequest(moments))
            wait(300)
            save("user_profile")
            // The end of the grid asks for the second page, and the last.
            const grid = findChild(dialog, "userPostsGrid")
            grid.positionViewAtEnd()
            tryCompare(findChild(dialog, "userPostsTab").model, "count", 25, 10000)
            verify(lastRequest(moments).indexOf("page=2") > 0, lastRequest(moments))
            compare(findChild(dialog, "userPostsTab").model.pageStatus, "noMore")
            // "His collection": the shown collectibles; back on the posts, they load from the first page again.
            mouseClick(findChild(dialog, "profileTabCollection"))
            tryVerify(function() { const t = findChild(dialog, "userCollectionsTab"); return t !== null && t.model.count === 2 }, 10000)
            verify(lastRequest("GET /v2/user/show-nft/" + guest) !== "")
            verify(findChild(dialog, "userPostsTab") === null)
            tryVerify(function() { return findChild(dialog, "nftTileTitle") !== null }, 10000)
            wait(300)
            save("user_profile_collection")
            // A tile opens the item's detail over the profile.
            const dialogs = MemberTest.pagesAt("/dialog")
            mouseClick(findChild(dialog, "userCollectionTile"))
            tryVerify(function() { return MemberTest.pagesAt("/dialog") === dialogs + 1 }, 10000)
            verify(MemberTest.popPage())
            tryVerify(function() { return MemberTest.pagesAt("/dialog") === dialogs }, 10000)
            MemberTest.clearRequests()
            mouseClick(findChild(dialog, "profileTabPosts"))
            tryVerify(function() { const t = findChild(dialog, "userPostsTab"); return t !== null && t.model.count === 20 }, 10000)
            verify(lastRequest(moments).indexOf("page=1") > 0)
            // Collectibles stay for the run: shown again, they are not fetched again.
            mouseClick(findChild(dialog, "profileTabCollection"))
            tryVerify(function() { const t = findChild(dialog, "userCollectionsTab"); return t !== null && t.model.count === 2 }, 10000)
            verify(lastRequest("GET /v2/user/show-nft/") === "")
            // Posts that cannot be had: the no-connection view, whose "Reload" asks again.
            MemberTest.refuseUserPosts(true)
            mouseClick(findChild(dialog, "profileTabPosts"))
            tryVerify(function() { const t = findChild(dialog, "userPostsTab"); return t !== null && t.model.state === "failed" }, 10000)
            const failedView = findChild(findChild(dialog, "userPostsTab"), "badConnection")
            verify(failedView.visible)
            MemberTest.refuseUserPosts(false)
            mouseClick(findChild(failedView, "emptyButton"))
            tryCompare(findChild(dialog, "userPostsTab").model, "count", 20, 10000)
            // A card opens the post's page.
            tryVerify(function() { return findChild(dialog, "userPostCard") !== null }, 10000)
            mouseClick(findChild(dialog, "userPostCard"))
            tryVerify(function() { return MemberTest.pagesAt("/circle_detail_page") === 1 }, 10000)
            verify(MemberTest.popPage())
            tryVerify(function() { return MemberTest.pagesAt("/circle_detail_page") === 0 }, 10000)
            // The viewer's notes show as "Friend Info"; a click edits them in the remark dialog.
            verify(!findChild(panel, "profileNotes").visible)
            MemberTest.setRemark(guest, "", "met at the fair")
            tryVerify(function() { return findChild(panel, "profileNotes").visible }, 10000)
            compare(findChild(panel, "profileNotesText").text, "met at the fair")
            wait(200)
            save("user_profile_notes")
            mouseClick(findChild(panel, "profileNotes"))
            tryVerify(function() { return find("remarkDialog") !== null }, 10000)
            const memo = findChild(find("remarkMemo"), "textInput")
            tryCompare(memo, "text", "met at the fair", 10000)
            memo.cursorPosition = memo.text.length
            mouseClick(memo, memo.width - 4, 4)
            memo.cursorPosition = memo.text.length
            for (const c of ", twice")
                keyClick(c)
            MemberTest.clearRequests()
            mouseClick(find("remarkFinish"))
            tryVerify(function() { return lastRequest("PATCH /v1/users/remarks") !== "" }, 10000)
            compare(bodyOf(lastRequest("PATCH /v1/users/remarks")).intro, "met at the fair, twice")
            tryVerify(function() { return find("remarkDialog") === null }, 10000)
            tryCompare(findChild(panel, "profileNotesText"), "text", "met at the fair, twice", 10000)
            // Two fast taps open one verification page (the second tap lands before the page covers the button).
            const verification = "/friend/verification?user-id=" + guest
            add.pressHandler()
            add.pressHandler()
            tryVerify(function() { return MemberTest.pagesAt(verification) === 1 }, 10000)
            wait(300)
            compare(MemberTest.pagesAt(verification), 1)
            verify(MemberTest.popPage())
            tryVerify(function() { return MemberTest.pagesAt(verification) === 0 }, 10000)
            // Closed, the page may be opened again.
            tryVerify(function() { return !panel.controller.addFriendRunning() }, 10000)
            panel.controller.addFriend()
            tryVerify(function() { return MemberTest.pagesAt(verification) === 1 }, 10000)
            verify(MemberTest.popPage())
            tryVerify(function() { return MemberTest.pagesAt(verification) === 0 }, 10000)

            // "more": the user information entries without the profile itself or moderation; Report opens its form.
            compare(ctl().profileMenuEntries(i, guest).map(e => e.label), ["Edit Remarks", "Block", "Report"])
            compare(ctl().profileMenuEntries(i, MemberTest.userIdOf("mira")).length, 0)  // not that row's user
            verify(findChild(panel, "profileMore").visible)
            mouseClick(findChild(panel, "profileMoreButton"))
            tryVerify(function() { return shown("menuPanel") !== null }, 10000)
            tryCompare(shown("menuPanel"), "opacity", 1, 10000)
            const col = findChild(shown("menuPanel"), "menuScroll").contentItem.children[0]
            let reportEntry = null
            for (let c = 0; c < col.children.length; ++c)
                if (col.children[c].objectName === "menuEntry" && col.children[c].entry.label === "Report")
                    reportEntry = col.children[c]
            verify(reportEntry !== null)
            save("profile_more_menu", app.Window.window.contentItem)
            mouseClick(reportEntry)
            tryVerify(function() { return find("reportForm") !== null }, 10000)
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return find("reportForm") === null }, 10000)
            tryVerify(function() { return shown("userProfilePanel") !== null }, 10000)

            // A request already sent: "Processing" offers to cancel it, and cancelling withdraws it.
            MemberTest.sendFriendRequest(guest)
            tryCompare(add, "label", "Processing", 10000)
            tryVerify(function() { return !panel.controller.addFriendRunning() }, 10000)
            MemberTest.clearRequests()
            mouseClick(add)
            tryVerify(function() { return shownOk() !== null }, 10000)
            compare(shownOk().label, "Cancel Request")
            compare(MemberTest.pagesAt(verification), 0)
            mouseClick(shownOk())
            tryVerify(function() { return lastRequest("DELETE /v2/relations/cancel_add?user_id=" + guest) !== "" }, 10000)
            tryCompare(add, "label", "Add Friend", 10000)
            tryVerify(function() { return toastText() === "Cancel friend request" }, 15000)  // after the earlier toast

            // One's own profile: no actions, "Edit information" opens profile editing.
            mouseClick(shown("dialogCloseButton"))
            tryVerify(function() { return find("userProfilePanel") === null }, 10000)
            const me = indexOfUser(MemberTest.userIdOf("demo"))
            verify(me >= 0)
            ctl().runMenuAction(me, "viewProfile")
            tryVerify(function() { const p = find("userProfilePanel"); return p !== null && p.controller.state === "ready" }, 10000)
            const own = find("userProfilePanel")
            verify(!findChild(own, "profileActions").visible)
            verify(findChild(own, "profileEditInformation").visible)
            mouseClick(findChild(own, "profileEditInformation"))
            tryVerify(function() { return MemberTest.pagesAt("/edit_profile_page") === 1 }, 10000)
            verify(MemberTest.popPage())
            tryVerify(function() { return MemberTest.pagesAt("/edit_profile_page") === 0 }, 10000)
            mouseClick(shown("dialogCloseButton"))
            tryVerify(function() { return find("userProfilePanel") === null }, 10000)
            ctl().runMenuAction(i, "viewProfile")
            tryVerify(function() { const p = find("userProfilePanel"); return p !== null && p.controller.state === "ready" }, 10000)
            panel = find("userProfilePanel")

            // "Messages" opens the conversation in the chat pane.
            mouseClick(findChild(panel, "profileMessage"))
            tryVerify(function() { return find("directMessagePane") !== null }, 10000)
            tryVerify(function() { return MemberTest.dmPartner(find("directMessagePane").channelId) === guest }, 10000)
        }

        function test_9d_desktopSearchEntry() {
            openCommunity(guild)
            const id = openChannel(guild, "welcome")
            const entry = find("memberSearchEntry")
            tryVerify(function() { return entry.visible && entry.height > 0 }, 10000)
            list().positionViewAtBeginning()
            wait(200)
            save("member_pane_search_entry", window_())
            mouseClick(entry)
            tryVerify(function() {
                return MemberTest.pagesAt("/channel_search?community-id=" + guild + "&channel-id=" + id) === 1
            }, 10000)
            verify(MemberTest.popPage())
            // A voice channel lists its callers: no search field over them.
            openChannel(guild, "Stage")
            tryVerify(function() { return !find("memberSearchEntry").visible }, 10000)
            openChannel(guild, "welcome")
        }

        // The user menu as it reads the community from the service: who keeps the contact entries when the
        // community hides them, and a "Roles" submenu that only a role manager may tick.
        function test_9d_userMenuOverTheService() {
            openCommunity(guild)
            const channel = openChannel(guild, "welcome")
            ctl().refresh()
            tryVerify(function() { return ctl().count > 100 }, 10000)
            const mira = MemberTest.userIdOf("mira")
            const guest = MemberTest.userIdOf("guest30")
            const me = MemberTest.userIdOf("demo")
            // A record is held while its row is shown, as when the row is right-clicked.
            const index = {}
            for (const u of [mira, guest, me]) {
                index[u] = indexOfUser(u)
                verify(index[u] >= 0, u)
            }
            const entries = function(userId) {
                rowAt(index[userId])
                return UserContextMenuController.entries(userId, channel, guild)
            }
            const entryOf = function(userId, action) {
                const all = entries(userId)
                for (let i = 0; i < all.length; ++i)
                    if (all[i].action === action) return all[i]
                return null
            }
            // A member known only from the list: the right click stores the row's user, so the menu opens.
            const guestRow = rowAt(index[guest])
            const guestMenu = findChild(guestRow, "memberMenu")
            mouseClick(guestRow, guestRow.width / 2, guestRow.height / 2, Qt.RightButton)
            tryVerify(function() { return guestMenu.opened }, 10000, "the menu of a member seen only in the list")
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return !guestMenu.opened }, 10000)
            verify(entries(guest).length > 0)
            // The owner ticks roles; the submenu stays open while they are changed.
            const roles = entryOf(guest, "roles")
            verify(roles !== null, "the owner's Roles entry")
            verify(roles.editable)
            verify(roles.children.length > 0)
            for (const c of roles.children)
                compare(c.trailing.kind, "checkbox")
            verify(entryOf(guest, "message").enabled && entryOf(guest, "addFriend").enabled)
            try {
                MemberTest.setPrivate(guild, true, mira)
                tryVerify(function() { return ctl().profilesPrivate }, 10000)
                // Hidden contact actions: greyed out for a stranger, kept for a friend.
                tryVerify(function() { const m = entryOf(guest, "message"); return m !== null && !m.enabled }, 10000)
                verify(!entryOf(guest, "call").enabled)
                verify(!entryOf(guest, "addFriend").enabled)
                verify(entryOf(mira, "message").enabled && entryOf(mira, "call").enabled)
                verify(entries(me).length > 0)
                compare(entryOf(me, "message"), null)
                // No longer the owner: the roles are shown, not ticked.
                const shownRoles = entryOf(guest, "roles")
                verify(shownRoles !== null, "the Roles entry without manageRoles")
                verify(!shownRoles.editable)
                compare(shownRoles.children.length, roles.children.length)
                for (const c of shownRoles.children)
                    verify(c.trailing === undefined, c.label)
            } finally {
                MemberTest.setPrivate(guild, false, me)
            }
            tryVerify(function() { return entryOf(guest, "message").enabled }, 10000)
        }

        function test_9e_phoneBrowserDetails() {
            openCommunity(guild)
            openChannel(guild, "welcome")
            const win = window_()
            verify(find("memberListAppBar") === null || !find("memberListAppBar").visible)  // none on the desktop
            win.landscape = false
            tryVerify(function() { const b = find("memberListAppBar"); return b !== null && b.visible }, 10000)
            tryVerify(function() { return find("memberTopActions") !== null }, 10000)
            compare(win.head.actions.map(a => a.label), ["Search", "Notification", "Pin", "Settings"])
            tryCompare(find("memberAccessItem"), "title", "Invite Friends", 10000)  // public, and the owner invites
            list().positionViewAtBeginning()
            wait(200)
            save("member_pane_phone_browser")
            mouseClick(find("memberTopAction_search"))
            tryVerify(function() { return MemberTest.pagesAt("/channel_search") === 1 }, 10000)
            verify(MemberTest.popPage())
            mouseClick(find("memberAccessItem"))
            tryVerify(function() { return MemberTest.pagesAt("/community-invite-page") === 1 }, 10000)
            verify(MemberTest.popPage())
            // Back goes to the chat; the title to this window.
            const asked = []
            const take = (w) => asked.push(w)
            win.windowRequested.connect(take)
            mouseClick(find("memberListBack"))
            mouseClick(find("memberListTitle"))
            compare(asked, [1, 2])
            // A channel nobody may view: its access is managed.
            const staff = openChannel(guild, "moderators")
            tryCompare(find("memberAccessItem"), "title", "Manage Channel Access", 10000)
            mouseClick(find("memberAccessItem"))
            tryVerify(function() { return MemberTest.pagesAt("/" + staff + "/permission") === 1 }, 10000)
            verify(MemberTest.popPage())
            // A voice channel: its details over the callers; no pin, "Channel Settings"; back shows the index.
            openChannel(guild, "Stage")
            tryVerify(function() { return find("mobileVoiceDetails") !== null }, 10000)
            compare(win.head.actions.map(a => a.label), ["Search", "Notification", "Channel Settings"])
            verify(find("voiceMembersHeader").visible)
            const takeover = find("memberShareTakeover")
            verify(takeover.visible)
            verify(win.head.shareTakeover)
            win.head.setShareTakeover(false)
            tryVerify(function() { return !win.head.shareTakeover }, 10000)
            verify(MemberTest.requests().some(r => r.indexOf("PATCH /v1/communities/" + guild + "/channels") === 0))
            win.head.setShareTakeover(true)
            tryVerify(function() { return win.head.shareTakeover }, 10000)
            wait(200)
            save("voice_details_phone_browser")
            asked.length = 0
            mouseClick(find("memberListBack"))
            compare(asked, [0])
            win.windowRequested.disconnect(take)
            win.landscape = true
            tryVerify(function() { return !find("memberListAppBar").visible }, 10000)
            tryVerify(function() { return find("mobileVoiceDetails") === null }, 10000)
            openChannel(guild, "welcome")
        }
    }
}
