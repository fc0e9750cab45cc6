import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Shell
import Korvella.HomeTest
import Korvella.Components
import Korvella.Chat.GroupChat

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
        name: "HomeGroupCreate"
        when: windowShown

        function find(name) { return findChild(app, name) }
        function typeInto(name, text) {
            const input = findChild(find(name), "input")
            mouseClick(input)
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }
        function shoot(name) {
            waitForRendering(app)
            let done = false
            app.grabToImage(function(result) { done = result.saveToFile(HomeTest.screenshot(name)) })
            tryVerify(function() { return done }, 10000)
        }
        function createBodies() {
            return HomeTest.requests().filter(r => r.startsWith("POST /v1/group/channels "))
        }

        function initTestCase() {
            if (HomeTest.signedIn())
                return
            TestShell.routerHost.go("/mobile-login")
            tryVerify(function() { return find("loginPage") !== null }, 10000)
            wait(50)
            mouseClick(find("switchAccountKind"))
            typeInto("emailField", "demo@korvella.local")
            typeInto("passwordField", "demo-password")
            mouseClick(find("submitButton"))
            tryVerify(function() { return find("homePage") !== null }, 10000)
        }

        function test_createAGroupWithTwoFriends() {
            HomeTest.refreshDms()
            mouseClick(find("railItem_dm"))
            tryVerify(function() { return find("dmCreateGroupChat") !== null }, 10000)
            // The list keeps the selected conversation in view, which can scroll the header with "+" out of the
            // window when earlier tests left one selected low in the list; the list's refresh may also move it on a
            // loaded machine. Bring the header back, click where it is drawn, again if no page came.
            for (let attempt = 0; attempt < 4 && find("createGroupChatPage") === null; ++attempt) {
                find("dmListView").positionViewAtBeginning()
                waitForRendering(app)
                const plus = find("dmCreateGroupChat")
                tryVerify(function() { return plus.mapToItem(app, 0, 0).y >= 0 }, 10000, "the header is in view")
                mouseClick(plus)
                for (let t = 0; t < 30 && find("createGroupChatPage") === null; ++t)
                    wait(100)
            }
            verify(find("createGroupChatPage") !== null, "the create page")
            const page = find("createGroupChatPage")
            const mira = HomeTest.userIdOf("mira"), bea = HomeTest.userIdOf("bea")
            tryVerify(function() { return findChild(page, "pickRow_" + mira) !== null }, 10000)
            verify(findChild(page, "pickRow_" + bea) !== null)
            compare(findChild(page, "appBarSubtitle").text, "Selected members 1/100")
            verify(findChild(page, "createGroupSection_B") !== null)
            verify(findChild(page, "createGroupSection_M") !== null)
            const create = findChild(page, "createGroupCreate")
            verify(!create.enabled)
            shoot("group_create_empty")

            mouseClick(findChild(page, "pickRow_" + mira))
            // Bea through the search; her tick shows in the sections afterwards.
            mouseClick(findChild(page, "createGroupSearch"))
            keyClick("b"); keyClick("e")
            tryVerify(function() { return page.picker.searching && page.picker.results.count === 1 }, 10000)
            shoot("group_create_search")
            mouseClick(findChild(findChild(page, "createGroupResults"), "pickRow_" + bea))
            compare(findChild(page, "appBarSubtitle").text, "Selected members 3/100")
            findChild(page, "createGroupSearch").text = ""
            tryVerify(function() { return !page.picker.searching }, 10000)
            const beaRow = findChild(findChild(page, "createGroupFriends"), "pickRow_" + bea)
            verify(beaRow.selected)
            shoot("group_create_picked")

            HomeTest.clearRequests()
            verify(create.enabled)
            mouseClick(create)
            mouseClick(create)
            tryVerify(function() { return find("createGroupChatPage") === null }, 10000)
            tryVerify(function() { return HomeTest.selectedDm() !== "" && HomeTest.selectedDm() === HomeTest.firstDm() }, 10000)
            const bodies = createBodies()
            compare(bodies.length, 1)
            compare(bodies[0], "POST /v1/group/channels {\"member_ids\":[\"" + mira + "\",\"" + bea + "\"]}")
            tryVerify(function() { return find("directMessagePane") !== null }, 10000)
            shoot("group_create_opened")
        }

        function openInvite(group) {
            GroupChatLauncher.openGroupInvite(group)
            tryVerify(function() { return find("groupInviteFriendPage") !== null }, 10000)
            const page = find("groupInviteFriendPage")
            tryVerify(function() { return page.picker.linkState === 2 }, 10000)
            return page
        }

        function test_inviteDialogInBothModes() {
            HomeTest.refreshDms()
            const group = HomeTest.demoId("group:Weekend Hikers")
            const mira = HomeTest.userIdOf("mira")
            tryVerify(function() { return HomeTest.dmCount() > 0 }, 10000)
            // Direct add: Mira is a member, ticked and locked.
            let page = openInvite(group)
            tryVerify(function() { return findChild(page, "pickRow_" + mira) !== null && findChild(page, "pickRow_" + mira).locked }, 10000)
            compare(findChild(page, "groupInviteTitle").text, "Invite friends to join Weekend Hikers")
            compare(findChild(page, "groupInviteExpiry").text, "Expiration time:7 days")
            verify(findChild(page, "groupInviteLink").text.length > 0)
            verify(!findChild(page, "groupInviteAdd").enabled)
            shoot("group_invite_add")
            DialogHost.popRoute(page)
            tryVerify(function() { return find("groupInviteFriendPage") === null }, 10000)

            // The owner confirms joins: Mira gets the link in her chat from the row's button.
            HomeTest.setInviteMode(group, 2)
            page = openInvite(group)
            tryVerify(function() { return findChild(page, "groupInviteRow") !== null }, 10000)
            verify(!findChild(page, "groupInviteAdd").visible)
            HomeTest.clearRequests()
            mouseClick(findChild(page, "groupInviteRow"))
            tryVerify(function() {
                const b = findChild(page, "groupInviteRow")
                return b !== null && b.label === "invited" && !b.enabled
            }, 10000)
            const chat = HomeTest.demoId("friendDm")
            tryVerify(function() {
                return HomeTest.requests().some(r => r.startsWith("POST /v2/channels/" + chat + "/messages "))
            }, 10000)
            shoot("group_invite_confirm")
            DialogHost.popRoute(page)
            HomeTest.setInviteMode(group, 0)
        }

        function dropdownEntries(panel) {
            const out = []
            const col = findChild(panel, "dropdownScroll").contentItem.children[0]
            for (let i = 0; i < col.children.length; ++i)
                if (col.children[i].objectName === "dropdownEntry")
                    out.push(col.children[i])
            return out
        }
        function openGroup(group) {
            HomeTest.refreshDms()
            tryVerify(function() { return HomeTest.dmCount() > 0 }, 10000)
            mouseClick(find("railItem_dm"))
            HomeTest.selectDirectMessage(group)
            tryVerify(function() { const p = find("directMessagePane"); return p !== null && p.page.present && p.channelId === group }, 10000)
        }

        function test_linkSettingsFromTheGroupHeaderInviteChangeTheExpiry() {
            const group = HomeTest.demoId("group:Weekend Hikers")
            openGroup(group)
            // The group's header offers "Invite Friends".
            // The button is made once the conversation is known to be a group.
            const inviteButton = () => findChild(find("dmDesktopHeader"), "dmHeader_inviteFriends")
            tryVerify(function() { const b = inviteButton(); return b !== null && b.visible && b.enabled }, 10000)
            const invite = inviteButton()
            mouseClick(invite)
            tryVerify(function() { return find("groupInviteFriendPage") !== null }, 10000)
            const page = find("groupInviteFriendPage")
            tryVerify(function() { return page.picker.linkState === 2 }, 10000)
            compare(findChild(page, "groupInviteExpiry").text, "Expiration time:7 days")
            const oldLink = page.picker.inviteLink

            mouseClick(findChild(findChild(page, "groupInviteEditLink"), "editInviteLabel"))
            tryVerify(function() { return find("linkSettingsDialog") !== null }, 10000)
            const settings = find("linkSettingsDialog")
            compare(findChild(settings, "linkSettingsChannelName").text, "Weekend Hikers")
            const save = findChild(settings, "linkSettingsSave")
            verify(!save.enabled)
            const age = findChild(settings, "linkSettingsMaxAge")
            mouseClick(age)
            tryVerify(function() { return age.menuPanel && age.menuPanel.measured }, 10000)
            tryCompare(age.menuPanel, "opacity", 1, 10000)
            const hour = dropdownEntries(age.menuPanel).filter(e => e.modelData.value === 3600)[0]
            mouseClick(hour)
            tryVerify(function() { return save.enabled }, 10000)
            compare(findChild(age, "dropdownText").text, "1 hour")
            shoot("group_link_settings")
            HomeTest.clearRequests()
            mouseClick(save)
            tryVerify(function() { return find("linkSettingsDialog") === null }, 10000)
            const posts = HomeTest.requests().filter(r => r.startsWith("POST /v1/channels/" + group + "/invites "))
            compare(posts.length, 1)
            verify(posts[0].indexOf("\"max_age\":3600") !== -1)
            tryVerify(function() { return findChild(page, "groupInviteExpiry").text === "Expiration time:1 hour" }, 10000)
            verify(page.picker.inviteLink !== oldLink)
            shoot("group_invite_new_link")
            DialogHost.popRoute(page)
            tryVerify(function() { return find("groupInviteFriendPage") === null }, 10000)
        }

        function test_theGroupPhoneOpensTheCallPicker() {
            const group = HomeTest.demoId("group:Weekend Hikers")
            const mira = HomeTest.userIdOf("mira")
            openGroup(group)
            tryVerify(function() { return find("dmHeader_groupVoiceCall") !== null && find("dmHeader_groupVoiceCall").visible }, 10000)
            mouseClick(find("dmHeader_groupVoiceCall"))
            tryVerify(function() { return find("createGroupChatCallPage") !== null }, 10000)
            const page = find("createGroupChatCallPage")
            compare(page.channelId, group)
            compare(HomeTest.location(), "/group-chat-call?channel-id=" + group)
            tryVerify(function() { return !page.picker.loading && findChild(page, "pickRow_" + mira) !== null }, 10000)
            compare(findChild(page, "groupCallTitle").text, "Invite group members to join the group call")
            compare(findChild(page, "groupCallMicText").text, "Microphone on when joining the group call")
            mouseClick(findChild(page, "pickRow_" + mira))
            compare(page.picker.selectedCount, 1)
            mouseClick(findChild(page, "groupCallMicrophone"))
            compare(findChild(page, "groupCallMicText").text, "Microphone off when joining the group call")
            verify(findChild(page, "groupCallStart").visible)
            shoot("group_call_picker")
            DialogHost.popRoute(page)
            tryVerify(function() { return find("createGroupChatCallPage") === null }, 10000)
        }

        function test_applyBoxShowsTheGroupAndAppliesOnce() {
            const group = HomeTest.demoId("group:Weekend Hikers")
            openGroup(group)
            let invite = openInvite(group)
            const link = invite.picker.inviteLink
            DialogHost.popRoute(invite)
            tryVerify(function() { return find("groupInviteFriendPage") === null }, 10000)
            const code = link.substring(link.lastIndexOf("/") + 1)
            TestShell.routerHost.push("/group-apply-join?code=" + code)
            tryVerify(function() { return find("groupChatApplyJoinPage") !== null }, 10000)
            const page = find("groupChatApplyJoinPage")
            tryVerify(function() { return page.apply.state === 2 }, 10000)
            compare(findChild(page, "groupApplyName").text, "Weekend Hikers")
            verify(/^\d+ members$/.test(findChild(page, "groupApplyMembers").text))
            const join = findChild(page, "groupApplyJoin")
            compare(join.label, "Apply to join")
            shoot("group_apply_box")
            HomeTest.clearRequests()
            mouseClick(join)
            tryVerify(function() { return join.label === "Applied for" && !join.enabled }, 10000)
            const gets = HomeTest.requests().filter(r => r.startsWith("GET /v2/group/channels/" + group + "/apply"))
            compare(gets.length, 1)
            verify(gets[0].indexOf("invite_code=" + code) !== -1)
            shoot("group_apply_applied")
            mouseClick(findChild(page, "groupApplyBack"))
            tryVerify(function() { return find("groupChatApplyJoinPage") === null }, 10000)

            TestShell.routerHost.push("/group-apply-join?code=nothing&has-apply=true")
            tryVerify(function() { return find("groupChatApplyJoinPage") !== null }, 10000)
            const bad = find("groupChatApplyJoinPage")
            tryVerify(function() { return bad.apply.state === 1 }, 10000)
            verify(findChild(bad, "groupApplyError").visible)
            shoot("group_apply_invalid")
            TestShell.routerHost.pop()
            tryVerify(function() { return find("groupChatApplyJoinPage") === null }, 10000)
        }
    }
}
