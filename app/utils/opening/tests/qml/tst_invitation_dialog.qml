import QtQuick
import QtTest
import Korvella.Design
import Korvella.Router
import Korvella.Components
import Korvella.Opening
import Korvella.OpeningTest

Item {
    id: root
    width: 900
    height: 640

    RouterView { id: view; anchors.fill: parent; host: OpeningTest.routerHost }

    TestCase {
        name: "InvitationDialog"
        when: windowShown

        function pick(name) {
            const page = findChild(view, "page_" + OpeningTest.topPageKey())
            return page ? findChild(page, name) : null
        }

        function test_the_card_names_the_inviter_the_community_and_the_code_and_closes() {
            OpeningTest.reset()
            tryVerify(() => OpeningTest.depth() === 1)
            OpeningTest.showInvitation("hikers", "Mira", "Weekend hikes")
            tryVerify(() => OpeningTest.depth() === 2, 10000)
            tryVerify(() => pick("invitationDialog") !== null && pick("invitationDialog").height > 0, 10000)
            const card = pick("invitationDialog")
            compare(findChild(card, "invitationInviter").text, "Mira invites you to join")
            compare(findChild(card, "invitationTarget").text, "Weekend hikes")
            compare(findChild(card, "invitationCode").text, "Invitation code: hikers")
            waitForRendering(view)
            let saved = false
            let ok = false
            view.grabToImage(function(r) { ok = r.saveToFile(OpeningTest.path("invitation_dialog.png")); saved = true })
            tryVerify(() => saved, 10000)
            verify(ok)
            mouseClick(findChild(card, "invitationClose"))
            tryVerify(() => OpeningTest.depth() === 1, 10000)
        }
    }
}
