// The moderation pages over the demo service: the member list's paging and role filter, the member page of the
// owner, the banned list and the two hand-over steps.
import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Shell
import Korvella.CommunityMembers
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
    Component { id: listComponent; MemberSearchList { typingDelayMs: 10 } }

    KorvellaTestCase {
        name: "ModerationPages"
        when: windowShown

        property string guild: ""
        property string demo: ""

        function find(name) { return findChild(app, name) }
        // Dialogs and dialog-framed routes live in the window's layers, not under the app.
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
        function toastText() {
            return Toast.current ? (findChild(Toast.current, "toastText") || Toast.current).text : ""
        }
        function shownOk() {
            const ok = inWindow("dialogOkButton")
            return ok !== null && ok.visible ? ok : null
        }
        function requestsOf(prefix) { return MemberTest.requests().filter(r => r.indexOf(prefix) === 0) }
        function openCommunity(id) {
            mouseClick(findChild(find("railList"), "railItem_" + id))
            tryVerify(function() { return find("channelListPane").controller.communityId === id }, 10000)
        }
        function loadedList(mode, communityId) {
            const list = createTemporaryObject(listComponent, window, { mode: mode, communityId: communityId })
            tryVerify(function() { return list.loaded && !list.loading }, 10000)
            return list
        }
        function rowOf(list, name) {
            for (let i = 0; i < list.count; ++i)
                if (list.data(list.index(i, 0), 258) === name) return i
            return -1
        }

        function initTestCase() {
            // The session of the member pane's file may still be signed in.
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
            tryVerify(function() { return find("railList").count >= 5 }, 10000)
            guild = MemberTest.demoId("guild")
            demo = MemberTest.demoId("community")
            openCommunity(guild)
        }
        function cleanup() {
            MemberTest.refuseOperation("", false)
            while (MemberTest.location().indexOf("/community-") >= 0 || MemberTest.location().indexOf("/transfer") >= 0)
                if (!MemberTest.popPage()) break
        }

        function test_a_memberListPagesAndFilters() {
            MemberTest.clearRequests()
            const list = loadedList("members", guild)
            compare(list.count, 50)
            const search = "GET /v2/communities/" + guild + "/members/search"
            let sent = requestsOf(search)
            compare(sent.length, 1)
            verify(sent[0].indexOf("after=1") > 0 && sent[0].indexOf("limit=50") > 0, sent[0])
            list.loadMore()
            tryVerify(function() { return list.count > 50 && !list.loading }, 10000)
            sent = requestsOf(search)
            verify(sent[1].indexOf("after=2") > 0 && sent[1].indexOf("limit=50") > 0, sent[1])
            // The everyone role, with no filter set, changes nothing.
            verify(!list.chooseRole(guild))
            const hosts = list.filterChoices().find(c => c.title === "Hosts")
            verify(hosts !== undefined)
            verify(list.chooseRole(hosts.value))
            tryVerify(function() { return !list.loading && list.count === 3 }, 10000)
            verify(requestsOf(search)[2].indexOf("include_role=" + hosts.value) > 0)
            verify(!list.chooseRole(hosts.value), "the same filter again does not reload")
            compare(requestsOf(search).length, 3)
            verify(list.chooseRole(guild))
            tryVerify(function() { return !list.loading && list.count === 50 }, 10000)
            verify(requestsOf(search)[3].indexOf("include_role") < 0, requestsOf(search)[3])
            // The phone list's row: the name and the member's role tags from the state.
            const hostId = list.data(list.index(0, 0), 257)
            const row = page("CommunityMembersItem", { communityId: guild, userId: hostId, name: "Host", bot: false, height: 64 })
            verify(row !== null)
            save("member_list_row", row)
        }

        function test_b_memberPageOfTheOwner() {
            openCommunity(demo)
            const list = loadedList("members", demo)
            const bea = rowOf(list, "Bea")
            verify(bea >= 0)
            list.openMember(bea)
            tryVerify(function() { const p = find("communityMembersUserPage"); return p !== null && p.visible && p.model.loaded }, 10000)
            const page = find("communityMembersUserPage")
            verify(findChild(page, "nicknameSection").visible)
            verify(findChild(page, "kickRow").allowed && findChild(page, "banRow").allowed && findChild(page, "muteRow").allowed)
            verify(findChild(page, "transferRow").visible)
            verify(findChild(page, "editRolesRow").visible)
            compare(page.model.roles.map(r => r.name), ["Helpers"])
            save("member_page_owner", page)
            // The nickname goes once when the field loses focus; an unchanged field sends nothing.
            MemberTest.clearRequests()
            const field = findChild(page, "memberNickname").editor
            typeInto(field, "Bee")
            findChild(page, "memberPageScroll").forceActiveFocus()
            tryVerify(function() { return requestsOf("PATCH /v1/communities/" + demo + "/nickname").length === 1 }, 10000)
            const body = JSON.parse(requestsOf("PATCH /v1/communities/" + demo + "/nickname")[0].split(" ").slice(2).join(" "))
            compare(body.nickname, "Bee")
            compare(body.user_id, list.data(list.index(bea, 0), 257))
            tryVerify(function() { return list.data(list.index(bea, 0), 258) === "Bee" }, 10000)
            mouseClick(field)
            findChild(page, "memberPageScroll").forceActiveFocus()
            wait(300)
            compare(requestsOf("PATCH /v1/communities/" + demo + "/nickname").length, 1)
            // A refused kick keeps the confirmation and the row; the kick that goes removes the row and leaves.
            MemberTest.refuseKick(true)
            const before = list.count
            mouseClick(findChild(page, "kickRow"))
            tryVerify(function() { return shownOk() !== null }, 10000)
            mouseClick(shownOk())
            tryVerify(function() { return requestsOf("DELETE /v1/communities/remove_member/").length === 1 }, 10000)
            wait(300)
            verify(shownOk() !== null, "the confirmation stays")
            MemberTest.refuseKick(false)
            mouseClick(shownOk())
            tryVerify(function() { return toastText() === "Kicked successfully" }, 10000)
            tryCompare(list, "count", before - 1, 10000)
            tryVerify(function() { return find("communityMembersUserPage") === null }, 10000)
        }

        function test_c_bannedList() {
            MemberTest.clearRequests()
            const page = createTemporaryObject(Qt.createComponent("qrc:/qt-project.org/imports/Korvella/CommunityMembers/CommunityBansPage.qml"),
                                               window, { communityId: demo, width: 600, height: 700 })
            tryVerify(function() { return page.list.loaded && !page.list.loading }, 10000)
            compare(page.list.count, 2)
            const first = requestsOf("GET /v1/communities/blacklists/" + demo)[0]
            verify(first.indexOf("keyword=&") > 0 || first.indexOf("keyword= ") > 0, first)
            verify(first.indexOf("limit=50") > 0 && first.indexOf("after=") < 0, first)
            save("banned_list", page)
            page.list.typingDelayMs = 10
            page.list.keyword = "nobody-like-this"
            tryVerify(function() { return page.list.loaded && !page.list.loading && page.list.count === 0 }, 10000)
            compare(findChild(page, "bansEmpty").text, "No relevant members were found")
            page.list.keyword = ""
            tryVerify(function() { return !page.list.loading && page.list.count === 2 }, 10000)
            // A refused unban keeps the row.
            MemberTest.refuseOperation("CommunityApi.communityUnlock", true)
            const id = page.list.data(page.list.index(0, 0), 257)
            page.list.unban(id)
            tryVerify(function() { return requestsOf("DELETE /v1/communities/blacklists/").length === 1 }, 10000)
            wait(300)
            compare(page.list.count, 2)
            MemberTest.refuseOperation("", false)
            page.list.unban(id)
            tryCompare(page.list, "count", 1, 10000)
            page.list.unban(page.list.data(page.list.index(0, 0), 257))
            tryCompare(page.list, "count", 0, 10000)
            compare(findChild(page, "bansEmpty").text, "There are currently no banned users")
            verify(findChild(page, "bansEmpty").visible)
        }

        function page(name, properties) {
            return createTemporaryObject(Qt.createComponent("qrc:/qt-project.org/imports/Korvella/CommunityMembers/" + name + ".qml"),
                                         window, Object.assign({ width: 520, height: 600 }, properties))
        }

        function test_d_transferSteps() {
            const picker = page("CommunityTransferPage", { communityId: guild })
            tryVerify(function() { return picker.list.loaded && !picker.list.loading }, 10000)
            verify(picker.list.count > 0)
            for (let i = 0; i < picker.list.count; ++i) {
                verify(!picker.list.data(picker.list.index(i, 0), 261), "no bots")
                verify(picker.list.data(picker.list.index(i, 0), 257) !== picker.transfer.myUserId, "not the user")
            }
            verify(!picker.transfer.next(picker.list))
            tryVerify(function() { return toastText() === "Select a Member" }, 10000)
            picker.list.selected = picker.list.data(picker.list.index(0, 0), 257)
            save("transfer_pick", picker)
            verify(picker.transfer.next(picker.list))
            tryVerify(function() { return MemberTest.location().indexOf("/community-transfer-confirmation-page") === 0 }, 10000)
            verify(MemberTest.location().indexOf("user-id=" + picker.list.selected) > 0, MemberTest.location())
            MemberTest.popPage()
            const confirm = page("CommunityTransferConfirmationPage", { communityId: guild, userId: picker.list.selected })
            tryVerify(function() { return confirm.transfer.username !== "" }, 10000)
            save("transfer_confirm", confirm)
            // Without the consent the dialog asks; its OK sends the change, and a refusal keeps the dialog.
            MemberTest.clearRequests()
            MemberTest.refuseOperation("CommunityApi.updateCommunity", true)
            confirm.transfer.confirm()
            tryVerify(function() { return shownOk() !== null }, 10000)
            mouseClick(shownOk())
            tryVerify(function() { return requestsOf("PATCH /v1/communities/" + guild + " ").length === 1 }, 10000)
            wait(300)
            verify(shownOk() !== null, "the dialog stays")
            verify(!confirm.transfer.consent)
            MemberTest.refuseOperation("", false)
            mouseClick(shownOk())
            tryVerify(function() { return toastText() === "Transfer successfully" }, 10000)
            const sent = requestsOf("PATCH /v1/communities/" + guild + " ")
            compare(sent.length, 2)
            compare(JSON.parse(sent[1].split(" ").slice(2).join(" ")).owner_id, picker.list.selected)
        }
    }
}
