import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.L10n
import Korvella.Friend
import Korvella.FriendTest

Item {
    id: root
    width: 760
    height: 800

    Component { id: dialogOf; GroupCreateWebPage { anchors.centerIn: parent } }

    KorvellaTestCase {
        name: "GroupCreateWeb"
        when: windowShown

        function init() {
            verify(UiHost.install(root.Window.window))
            Toast.useManualClock(true)
            FriendTest.reset()
            FriendTest.go("/friend")
        }
        function open(friends) {
            FriendTest.seed(friends, false, [])
            tryVerify(() => FriendTest.settled(friends.length, 0), 10000)
            const page = createTemporaryObject(dialogOf, root)
            verify(page !== null)
            waitForRendering(page)
            return page
        }
        function item(page, name) { return findChild(page, name) }
        function shown(page, name) { const p = findChild(page, name); return p !== null && p.visible }
        function press(target) {
            verify(target !== null, "no target")
            tryVerify(() => target.visible && target.enabled, 10000, target.objectName)
            mouseClick(target)
        }
        function typeInto(field, text) {
            const input = findChild(field, "inputFieldText") || field
            mouseClick(input)
            for (const c of text) keyClick(c)
        }
        function shoot(name) {
            for (const dark of [false, true]) {
                ThemeSwitcher.mode = dark ? ThemeSwitcher.Dark : ThemeSwitcher.Light
                tryVerify(() => !ThemeSwitcher.switching, 10000)
                waitForRendering(root)
                let saved = false
                root.grabToImage(r => { r.saveToFile(FriendTest.path(name + (dark ? "_dark.png" : "_light.png"))); saved = true })
                tryVerify(() => saved, 10000)
            }
            ThemeSwitcher.mode = ThemeSwitcher.Light
        }
        function creates() { return FriendTest.requests("/v1/group/channels").filter(l => l.indexOf("POST ") === 0) }

        function test_1_nothingChosenHidesTheFormAndABlankNameSendsOnlyTheMembers() {
            const page = open(["7", "8"])
            tryVerify(() => page.picker.friends.count === 2, 10000)
            compare(page.picker.subtitle, "Selected members 1/100")
            verify(!shown(page, "groupWebIdentity") && !shown(page, "groupWebPrivacy"))
            verify(!item(page, "groupWebCreate").enabled)
            press(item(page, "pickRow_7"))
            tryVerify(() => shown(page, "groupWebIdentity") && shown(page, "groupWebPrivacy"), 10000)
            compare(page.picker.subtitle, "Selected members 2/100")
            page.form.name = "   "
            shoot("group_create_web")
            press(item(page, "groupWebCreate"))
            tryVerify(() => creates().length === 1, 10000)
            compare(creates()[0], 'POST /v1/group/channels {"member_ids":["7"]}')
        }

        function test_2_theHundredthMemberIsRefused() {
            const page = open([])
            tryVerify(() => shown(page, "groupWebNoFriends"), 10000)
            FriendTest.fillFriends(page.picker, 100)
            for (let i = 1; i <= 99; ++i) page.picker.toggle("f" + i)
            compare(page.picker.selectedCount, 99)
            compare(page.picker.subtitle, "Selected members 100/100")
            page.picker.toggle("f100")
            tryVerify(() => Toast.current !== null && Toast.current.text === "The maximum number of group chat is 100 people", 10000)
            Toast.advanceClock(10000)
            compare(page.picker.selectedCount, 99)
        }

        function test_3_aRefusedCreationKeepsTheFormForAnotherTry() {
            const page = open(["7", "8"])
            tryVerify(() => page.picker.friends.count === 2, 10000)
            FriendTest.refuse("DmApi.createGroup", "Too many groups today")
            press(item(page, "pickRow_8"))
            page.form.name = "  Trail crew "
            page.picker.isPrivate = true
            press(item(page, "groupWebCreate"))
            tryVerify(() => FriendTest.toasts().indexOf("error:Too many groups today") >= 0, 10000)
            tryVerify(() => !page.form.submitting && item(page, "groupWebCreate").enabled, 10000)
            compare(page.picker.selectIds, ["8"])
            compare(page.form.name, "  Trail crew ")
            compare(creates()[0], 'POST /v1/group/channels {"member_ids":["8"],"private":true,"name":"Trail crew"}')
            FriendTest.reset()
            press(item(page, "groupWebCreate"))
            tryVerify(() => creates().length === 1, 10000)
        }

        function test_4_aPictureThatCannotBeUploadedCreatesNothing() {
            const page = open(["7", "8"])
            tryVerify(() => page.picker.friends.count === 2, 10000)
            press(item(page, "pickRow_7"))
            page.form.avatarFile = FriendTest.path("no_such_picture.png")
            press(item(page, "groupWebCreate"))
            tryVerify(() => Toast.current !== null && Toast.current.text === Tr.groupWebUploadFailed, 20000)
            Toast.advanceClock(10000)
            tryVerify(() => !page.form.submitting, 10000)
            compare(creates().length, 0)
            compare(page.picker.selectIds, ["7"])
        }
    }
}
