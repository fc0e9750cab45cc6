import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.InvitationPage
import Korvella.InvitationPageTest

Item {
    id: root
    width: 560
    height: 420

    Component {
        id: pageComponent
        InvitationPage { x: 70; y: 40 }
    }

    KorvellaTestCase {
        name: "InvitationPage"
        when: windowShown

        function make(code, groupRefusal, refuseJoin) {
            InviteTest.reset(groupRefusal || 0, refuseJoin || false)
            const p = createTemporaryObject(pageComponent, root, { code: code })
            verify(p)
            tryVerify(() => p.model.state > 0, 10000)
            return p
        }
        function text(p, name) { return findChild(p, name).text }
        function press(p, name) {
            const button = findChild(p, name)
            verify(button && button.visible, name)
            let last = button.mapToItem(null, 0, 0)
            tryVerify(() => {
                const now = button.mapToItem(null, 0, 0)
                const still = now.x === last.x && now.y === last.y
                last = now
                return still && button.width > 0
            }, 10000)
            mouseClick(button)
        }
        function shoot(p, name) {
            let done = false
            p.grabToImage((r) => { done = r.saveToFile(InviteTest.path(name)) })
            tryVerify(() => done, 10000)
        }

        function test_theCardOfEachKind_data() {
            return [
                { tag: "community without a count", code: "openCode", kind: "community", title: "Demo Open House", count: "1 " },
                { tag: "community with a count", code: "countCode", kind: "community", title: "Demo Open House", count: "1234 " },
                { tag: "group and community", code: "groupCode", kind: "group", headline: "Weekend Hikers" },
                { tag: "friend", code: "friendCode", kind: "user", title: "Mira_01", button: "Add Friend",
                  note: "Having friends means you won't feel lonely~" },
            ]
        }
        function test_theCardOfEachKind(data) {
            const p = make(data.code)
            compare(p.model.kind, data.kind)
            if (data.title) compare(text(p, "invitationTitle"), data.title)
            if (data.count) {
                compare(text(p, "invitationMemberCount"), data.count)
                verify(findChild(p, "invitationMembers").visible)
            }
            if (data.headline) {
                compare(text(p, "invitationHeadline"), data.headline)
                tryCompare(findChild(p, "invitationNote"), "text", "Mira invited you to join the group chat", 10000)
            }
            if (data.button) compare(findChild(p, "invitationMainButton").label, data.button)
            if (data.note) compare(text(p, "invitationNote"), data.note)
        }

        function test_theInviterThemselvesSeesTheSelfNoteAndOnlyClose() {
            const p = make("selfCode")
            compare(text(p, "invitationNote"), "You cannot add yourself as a friend~")
            verify(!findChild(p, "invitationMainButton").visible)
            verify(findChild(p, "invitationClose").visible)
        }

        // "Add Friend" opens the friend request over the card, from the QR-code source.
        function test_addFriendOpensTheFriendRequest() {
            const p = make("friendCode")
            press(p, "invitationMainButton")
            tryVerify(() => InviteTest.location().indexOf("/friend/verification?") === 0, 10000)
            verify(InviteTest.location().indexOf("user-id=9") > 0, InviteTest.location())
        }

        function test_aRefusedLookupShowsTheErrorCard_data() {
            return [ { tag: "3100", code: "gone", text: "The invitation link is invalid or has expired" },
                     { tag: "3200", code: "noUser", text: "User does not exist" },
                     { tag: "other", code: "broken", text: "The network has malfunctioned, please try refreshing or returning" },
                     { tag: "not a code", code: "a-b", text: "The invitation link is invalid or has expired" } ]
        }
        function test_aRefusedLookupShowsTheErrorCard(data) {
            const p = make(data.code)
            compare(p.model.state, 1)
            compare(text(p, "invitationErrorText"), data.text)
            let closed = false
            p.model.closeRequested.connect(() => { closed = true })
            press(p, "invitationGotIt")
            tryVerify(() => closed, 10000)
        }

        function test_acceptingACommunityJoinsOnceAndGoesHome() {
            const p = make("openCode")
            InviteTest.open("/create-community-wizard/join")
            const accept = findChild(p, "invitationAccept")
            press(p, "invitationAccept")
            mouseClick(accept)
            tryVerify(() => InviteTest.location() !== "/create-community-wizard/join", 10000)
            tryVerify(() => !p.model.busy, 10000)
            compare(InviteTest.communityJoins(), 1)
        }

        function test_aRefusedCommunityJoinKeepsThePage() {
            const p = make("openCode", 0, true)
            press(p, "invitationAccept")
            tryVerify(() => InviteTest.toasts().length === 1, 10000)
            compare(InviteTest.toasts(), ["banned from this community"])
            tryVerify(() => !p.model.busy, 10000)
            compare(InviteTest.location(), "/friend")
        }

        function test_aGroupJoinEndsByItsRefusal_data() {
            return [ { tag: "joined", refusal: 0, closes: true },
                     { tag: "2411", refusal: 2411, location: "/group-apply-join?code=groupCode" },
                     { tag: "2412", refusal: 2412, location: "/group-apply-join?code=groupCode&has-apply=true" },
                     { tag: "other", refusal: 2000, toast: "refused" } ]
        }
        function test_aGroupJoinEndsByItsRefusal(data) {
            const p = make("groupCode", data.refusal)
            let closed = false
            p.model.closeRequested.connect(() => { closed = true })
            press(p, "invitationAccept")
            tryVerify(() => InviteTest.groupJoins() === 1, 10000)
            tryVerify(() => !p.model.busy, 10000)
            if (data.closes) verify(closed)
            if (data.location) {
                tryVerify(() => InviteTest.location() === data.location, 10000)
                verify(closed)
            }
            if (data.toast) {
                compare(InviteTest.toasts(), [data.toast])
                verify(!closed)
            }
        }

        // The kept pictures are told apart by their look: a second card of another tint draws its own.
        function test_theBackgroundFadesFromItsTintAndKeepsItsCorners_data() {
            return [{ tag: "green", tint: "#00ff00" }, { tag: "red", tint: "#ff0000" }]
        }
        function test_theBackgroundFadesFromItsTintAndKeepsItsCorners(data) {
            const bg = createTemporaryQmlObject("import Korvella.InvitationPage\n"
                + "InvitationCardBackground { width: 200; height: 100; radius: 16; color: '#ffffff';"
                + " borderColor: '#000000'; fadeAt: 0.5 }", root)
            bg.tint = data.tint
            waitForRendering(bg)
            const image = grabImage(bg)
            const top = Qt.color(data.tint)
            const tinted = image.pixel(100, 2)
            verify(Math.abs(tinted.r - top.r) < 0.1 && Math.abs(tinted.g - top.g) < 0.1, "top " + tinted)
            compare(image.pixel(100, 80), Qt.color("#ffffff"))
            compare(image.pixel(100, 0), Qt.color("#000000"))
            // Outside the rounded corner: neither border nor card.
            const corner = image.pixel(0, 0)
            verify(!Qt.colorEqual(corner, "#000000") && !Qt.colorEqual(corner, tinted), "corner " + corner)
        }

        function test_zScreenshots_data() {
            return [ { tag: "community", code: "countCode" }, { tag: "group", code: "groupCode" },
                     { tag: "user", code: "friendCode" }, { tag: "error", code: "gone" } ]
        }
        function test_zScreenshots(data) {
            for (const dark of [false, true]) {
                const p = make(data.code)
                if (dark) p.Theme.mode = Theme.Dark
                shoot(p, "invitation_" + data.tag + (dark ? "_dark.png" : "_light.png"))
            }
        }
    }
}
