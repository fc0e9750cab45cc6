import QtQuick
import QtTest
import Korvella.Design
import Korvella.Shell
import Korvella.Components
import Korvella.UserInfo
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
    Component {
        id: rolesView
        UserRolesCard { width: 200 }
    }

    TestCase {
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
            compare(op.items.length, 3)  // a friend: no friend-request button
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
            tryVerify(function() { return findChild(s, "userInfoBotCommands") !== null }, 10000)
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
            tryVerify(function() { return card.sizes.length === 7 }, 5000)
            verify(card.fold.overflows)
            const more = findChild(card, "rolesMoreTag")
            verify(more.visible)
            mouseClick(more)
            tryVerify(function() { return findChild(card, "rolesFoldTag") !== null }, 5000)
            compare(card.fold.visible, 7)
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
