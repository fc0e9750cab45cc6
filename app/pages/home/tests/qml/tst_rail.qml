import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Shell
import Korvella.HomeTest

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
        name: "CommunityRail"
        when: windowShown

        function find(name) { return findChild(app, name) }
        function typeInto(name, text) {
            const input = findChild(find(name), "input")
            mouseClick(input)
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }
        function shot(name) {
            waitForRendering(app)
            let done = false
            app.grabToImage(function(result) { done = result.saveToFile(HomeTest.screenshot(name)) })
            tryVerify(function() { return done }, 10000)
        }
        function idAt(list, i) { return list.model.data(list.model.index(i, 0), 257) }
        function rowOf(id) {
            const list = find("railList")
            for (let i = 0; i < list.count; ++i)
                if (idAt(list, i) === id)
                    list.positionViewAtIndex(i, ListView.Contain)
            tryVerify(function() { return findChild(list, "railItem_" + id) !== null }, 10000)
            return findChild(list, "railItem_" + id)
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
            tryVerify(function() { return find("railList").count >= 10 }, 10000)
        }

        function test_1_badgesAndTheCallMarker() {
            // Three unread without a mention in the demo community: a dot; one mention in the studio: "1".
            const demo = HomeTest.communityIdByName("Korvella Demo")
            const studioId = HomeTest.communityIdByName("Demo Studio")
            HomeTest.setUnread(HomeTest.channelIdByName(demo, "general"), 3)
            HomeTest.giveMention(HomeTest.channelIdByName(studioId, "chat"))
            const demoBadge = findChild(rowOf(demo), "railBadge")
            tryVerify(function() { return demoBadge.visible }, 10000)
            compare(demoBadge.count, 0)
            verify(findChild(demoBadge, "badgeText") === null, "a dot has no count")
            const studio = rowOf(studioId)
            const badge = findChild(studio, "railBadge")
            tryVerify(function() { return badge.visible }, 10000)
            tryVerify(function() { const t = findChild(badge, "badgeText"); return t !== null && t.text === "1" }, 10000)
            // A call runs in the studio's lounge.
            tryVerify(function() { return findChild(studio, "railCallMarker").visible }, 10000)
            // The quiet guild shows no call marker.
            const guild = rowOf(HomeTest.demoId("guild"))
            verify(!findChild(guild, "railCallMarker").visible)

            // "dm" counts the unread conversations.
            HomeTest.refreshDms()
            tryVerify(function() { return HomeTest.dmCount() > 0 }, 10000)
            // A conversation with enough messages to leave two unread: the list's order changes with the
            // other tests' sends.
            tryVerify(function() { return HomeTest.dmWithMessages(2) !== "" }, 10000)
            HomeTest.setUnread(HomeTest.dmWithMessages(2), 2)
            const dm = find("railItem_dm")
            tryVerify(function() { return findChild(dm, "railBadge").visible }, 10000)
            tryVerify(function() { return findChild(dm, "railBadge").count >= 1 }, 10000)
            find("railList").positionViewAtBeginning()
            shot("home_rail_badges")
        }

        function test_2_draggingTheThirdToTheTopStoresTheOrder() {
            const list = find("railList")
            list.positionViewAtBeginning()
            wait(50)
            const first = idAt(list, 0), second = idAt(list, 1), third = idAt(list, 2)
            const row = findChild(list, "railItem_" + third)
            verify(row !== null)
            mouseDrag(row, row.width / 2, row.height / 2, 0, -2 * row.height - 10)
            tryVerify(function() { return HomeTest.lastCommunitySort() !== "" }, 10000)
            const sort = JSON.parse(HomeTest.lastCommunitySort()).community_sort
            compare(sort.slice(0, 3), [[third], [first], [second]])
            compare(sort.length, list.count)
            tryCompare(list.model, "count", list.count, 10000)
            tryVerify(function() { return idAt(list, 0) === third }, 10000)
            compare(idAt(list, 1), first)
        }

        function test_2b_draggingNearTheBottomEdgeScrollsTheRail() {
            // A short window: most rows lie below the view.
            window.height = 480
            const list = find("railList")
            list.positionViewAtBeginning()
            tryVerify(function() { return Math.abs(list.contentY - list.originY) < 1 }, 10000)
            const before = HomeTest.lastCommunitySort()
            const first = idAt(list, 0)
            const shown = Math.floor(list.height / 58)
            verify(list.count > shown + 1, "rows below the view")
            const row = findChild(list, "railItem_" + first)
            // Pointer positions in the rail's frame: the row itself moves under the pointer.
            const x = row.width / 2
            const start = row.mapToItem(list, x, 29).y
            const end = list.height - 10
            mousePress(list, x, start)
            // Down to 10 px above the rail's bottom edge, in steps the drag follows.
            for (let k = 1; k <= 10; ++k) {
                mouseMove(list, x, start + (end - start) * k / 10)
                wait(10)
            }
            tryVerify(function() { return list.contentY - list.originY > 3 * 58 }, 10000, "the rail scrolls")
            // Scrolled away from its own place, the dragged row is still there and still under the pointer.
            verify(findChild(list, "railItem_" + first) === row)
            const under = row.mapToItem(list, x, 29).y
            verify(Math.abs(under - end) < 2, "row under the pointer: " + under)
            mouseRelease(list, x, end)
            tryVerify(function() { return HomeTest.lastCommunitySort() !== before }, 10000)
            const sort = JSON.parse(HomeTest.lastCommunitySort()).community_sort
            const at = sort.findIndex(function(f) { return f[0] === first })
            verify(at > shown, "dropped below the first view: " + at)
            // Put it back on top for the next tests.
            list.positionViewAtBeginning()
            window.height = 800
            tryVerify(function() { return idAt(list, at) === first }, 10000)
            find("homePage").homeController.moveCommunity(at, 0)
            tryVerify(function() { return idAt(list, 0) === first }, 10000)
        }

        function test_2c_addACommunityOpensTheCreationWizard() {
            mouseClick(find("railCreate"))
            tryVerify(function() { return HomeTest.location().indexOf("/create-community-wizard") === 0 }, 10000,
                      HomeTest.location())
            // On the desktop a dialog holds the wizard.
            function wizard(item, inDialog) {
                if (inDialog && item.objectName === "createCommunityWizardDialog")
                    return item
                for (let i = 0; i < item.children.length; ++i) {
                    const found = wizard(item.children[i], inDialog || item.objectName === "dialogCard")
                    if (found) return found
                }
                return null
            }
            tryVerify(function() { const page = wizard(app, false); return page !== null && page.visible }, 10000)
            shot("home_rail_create_community")
            // Pushed over the home screen: closing it goes back there.
            TestShell.routerHost.pop()
            tryVerify(function() { return HomeTest.location().indexOf("/create-community-wizard") !== 0 }, 10000)
        }

        // A tap on the rail is a tap outside the composer: the conversation it shows takes the keyboard back,
        // the same one when the tapped row was already selected.
        function test_2d_theComposerOfTheShownChannelHasTheKeyboardAfterARailTap() {
            const demo = HomeTest.communityIdByName("Korvella Demo")
            const studio = HomeTest.communityIdByName("Demo Studio")
            function editor() {
                const input = findChild(find("composerLoader"), "textInput")
                return input && input.visible ? input : null
            }
            function tapAndType(id, ch) {
                mouseClick(rowOf(id))
                tryVerify(function() { return HomeTest.location().indexOf("/channels/" + id) === 0 }, 10000)
                tryVerify(function() { return editor() !== null && editor().activeFocus }, 10000)
                tryVerify(function() { return find("composerLoader").item.session.ready }, 10000)
                keyClick(ch)
                tryCompare(find("composerLoader").item, "text", ch, 10000)
                keyClick(Qt.Key_Backspace)
            }
            tapAndType(demo, "a")
            tapAndType(demo, "b")
            tapAndType(studio, "c")
            tapAndType(studio, "d")
            tapAndType(demo, "e")
        }

        function test_3_aJumpScrollsTheRowIntoView() {
            // A short window, so that the rail scrolls.
            window.height = 480
            const list = find("railList")
            list.positionViewAtBeginning()
            wait(50)
            const last = list.count - 1
            const top = 58 * last
            const maxOffset = Math.max(0, list.contentHeight - list.height)
            verify(maxOffset > 0, "the rail scrolls")
            const expected = top > list.height - 24 ? Math.min(maxOffset, top) : 0
            HomeTest.jump(idAt(list, last))
            tryVerify(function() { return Math.abs(list.contentY - list.originY - expected) < 1 }, 10000)
            tryVerify(function() { return HomeTest.location() === "/channels/" + idAt(list, last)
                                          || HomeTest.location().indexOf("/channels/" + idAt(list, last) + "/") === 0 }, 10000)
            // Back up to the first row: above the view, so its top.
            HomeTest.jump(idAt(list, 0))
            tryVerify(function() { return Math.abs(list.contentY - list.originY) < 1 }, 10000)
            window.height = 800
        }

        function test_3b_newPointsAtAMentionOutOfView() {
            window.height = 480
            const list = find("railList")
            const rail = find("communityRail")
            const studio = HomeTest.communityIdByName("Demo Studio")
            HomeTest.giveMention(HomeTest.channelIdByName(studio, "chat"))
            let index = -1
            for (let i = 0; i < list.count; ++i)
                if (idAt(list, i) === studio) index = i
            verify(index >= 0)
            tryVerify(function() { return findChild(rowOf(studio), "railBadge").count >= 1 }, 10000)
            // Scrolled to the end, the studio's row is above the view.
            list.positionViewAtEnd()
            tryVerify(function() { return list.contentY - list.originY > 58 * (index + 1) }, 10000)
            const above = find("railNewAbove")
            tryVerify(function() { return above.visible }, 10000)
            verify(rail.edgeTargets.above >= index)
            compare(findChild(above, "label") ? findChild(above, "label").text : "NEW", "NEW")
            shot("home_rail_new_above")
            // A press walks up to the nearest mentioned row above until the studio's row shows at the top.
            for (let k = 0; k < list.count && rail.edgeTargets.above >= index; ++k) {
                const target = rail.edgeTargets.above
                mouseClick(above)
                tryVerify(function() { return Math.abs(list.contentY - list.originY - 58 * target) < 1 }, 10000)
            }
            verify(rail.edgeTargets.above < index)
            verify(!above.visible || rail.edgeTargets.above !== index)
            // Back at the top nothing mentioned is above.
            list.positionViewAtBeginning()
            tryVerify(function() { return !above.visible }, 10000)
            window.height = 800
        }

        function test_4_aVisitorLocationStartsThePreview() {
            const id = HomeTest.demoId("visitorCommunity")
            verify(id !== "" && !HomeTest.communityHeld(id))
            TestShell.routerHost.go("/channels/" + id + "?visitor=true")
            tryVerify(function() { return HomeTest.visitorCommunity() === id }, 10000)
            tryVerify(function() { return find("visitorRail").visible }, 10000)
            tryVerify(function() { return HomeTest.visitorChannel() === HomeTest.demoId("visitorChannel") }, 10000)
            mouseClick(find("exitPreviewButton"))
            tryVerify(function() { return !find("visitorRail").visible }, 10000)
            tryVerify(function() { return !HomeTest.communityHeld(id) }, 10000)
        }
    }
}
