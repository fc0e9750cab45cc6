import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.WebPc.Right
import Korvella.RightPaneTest

Item {
    id: root
    width: 720
    height: 600

    Component { id: pageComponent; AddFriendsWidget { anchors.fill: parent } }

    KorvellaTestCase {
        name: "AddFriend"
        when: windowShown

        function init() {
            verify(UiHost.install(root.Window.window))
            RightPaneTest.reset()
            RightPaneTest.back()
            RightPaneTest.clearRequests()
        }
        function open() {
            const page = createTemporaryObject(pageComponent, root)
            tryVerify(() => findChild(page, "addFriendSend") !== null, 10000)
            return page
        }
        function typeName(page, text) {
            const field = findChild(page, "addFriendUsername")
            field.text = text
            page.lookup.text = text
        }
        function press(page) {
            const button = findChild(page, "addFriendSend")
            verify(button.enabled)
            mouseClick(button)
        }

        function test_1_blanksAreSentNowhere() {
            const page = open()
            verify(!findChild(page, "addFriendSend").enabled)
            typeName(page, "   ")
            press(page)
            compare(page.lookup.error, "")
            verify(!page.lookup.busy)
            compare(RightPaneTest.requests("/v1/users/get_info").length, 0)
            waitForRendering(root)
            let saved = false
            root.grabToImage(function(r) { r.saveToFile(RightPaneTest.path("add_friend_light.png")); saved = true })
            tryVerify(() => saved, 10000)
        }

        function test_2_anUnknownNameShowsTheServicesMessageUntilTheNextKeystroke() {
            const page = open()
            RightPaneTest.refuse("AccountApi.usersGetInfo", "The user does not exist")
            typeName(page, " ghost ")
            press(page)
            tryCompare(page.lookup, "error", "The user does not exist", 10000)
            compare(RightPaneTest.requests("/v1/users/get_info")[0], "GET /v1/users/get_info keyword= limit= after=")
            verify(findChild(page, "addFriendError").visible)
            typeName(page, " ghost 2")
            compare(page.lookup.error, "")
            compare(RightPaneTest.location(), "/friend")
        }

        function test_3_aKnownNameIsStoredThenItsVerificationOpens() {
            const page = open()
            typeName(page, "user7")
            press(page)
            tryVerify(() => RightPaneTest.location().indexOf("/friend/verification") === 0, 10000)
            verify(RightPaneTest.location().indexOf("7") > 0, RightPaneTest.location())
            compare(RightPaneTest.storedUsername("7"), "user7")
        }

        function test_4_leavingDuringTheLookUpOpensNothing() {
            const page = createTemporaryObject(pageComponent, root)
            // The answer is kept until the page is gone for certain, so it cannot come in first.
            RightPaneTest.holdAnswers(true)
            page.lookup.text = "user8"
            page.lookup.send()
            tryVerify(() => RightPaneTest.heldAnswers() === 1, 10000)
            page.destroy()
            wait(0)
            RightPaneTest.holdAnswers(false)
            tryVerify(() => RightPaneTest.requests("/v1/users/get_info").length === 1, 10000)
            // A later look-up's page opens once its answer is in, after the first one's: only it navigates.
            const next = open()
            typeName(next, "user9")
            press(next)
            tryVerify(() => RightPaneTest.location().indexOf("/friend/verification") === 0, 10000)
            verify(RightPaneTest.location().indexOf("9") > 0, RightPaneTest.location())
            verify(RightPaneTest.location().indexOf("8") < 0, RightPaneTest.location())
        }
    }
}
