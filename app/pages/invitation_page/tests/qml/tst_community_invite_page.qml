import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.InvitationPage
import Korvella.InvitationPageTest

Item {
    id: root
    width: 520
    height: 760

    Component {
        id: pageComponent
        CommunityInvitePage { x: 20; y: 20 }
    }

    KorvellaTestCase {
        name: "CommunityInvitePage"
        when: windowShown

        // A community the state does not hold leaves both names empty.
        function test_anUnknownCommunityLeavesTheNamesEmpty() {
            InviteTest.reset()
            const p = createTemporaryObject(pageComponent, root, { communityId: "404" })
            verify(p)
            compare(findChild(p, "communityInviteTitle").text, "Invite friends to join ")
            compare(findChild(p, "communityInviteNote").text,
                    "Upon joining the community, you will be automatically directed to the welcome channel-# ")
            let done = false
            p.grabToImage((r) => { done = r.saveToFile(InviteTest.path("community_invite_page_unknown.png")) })
            tryVerify(() => done, 10000)
        }
    }
}
