import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.JoinExistingCommunity
import Korvella.JoinExistingCommunityTest

Item {
    id: root
    width: 720
    height: 560

    Component {
        id: pageComponent
        JoinExistingCommunityPage { width: root.width; height: root.height }
    }

    KorvellaTestCase {
        name: "JoinExistingCommunityPage"
        when: windowShown

        function make() {
            JoinTest.reset()
            const p = createTemporaryObject(pageComponent, root)
            verify(p)
            waitForRendering(p)
            return p
        }
        function type(p, text) {
            p.field.editor.text = text
            p.field.editor.forceActiveFocus()
        }
        function press(p) {
            const button = findChild(p, "joinButton")
            verify(button)
            mouseClick(button)
        }
        function shoot(p, name) {
            verify(p.grabToImage((r) => r.saveToFile(JoinTest.path(name))))
            wait(50)
        }

        function test_aCodeOrItsLinkOpensItsLandingPage_data() {
            return [ { tag: "code", text: "pWdrQev" }, { tag: "link", text: JoinTest.link("pWdrQev") } ]
        }
        function test_aCodeOrItsLinkOpensItsLandingPage(data) {
            const p = make()
            type(p, data.text)
            press(p)
            tryVerify(() => JoinTest.location() === "/invitation-page?code=pWdrQev", 10000)
            compare(JoinTest.lookups(), 1)
            compare(JoinTest.toasts(), [])
        }

        function test_aMalformedTextSendsNothing_data() {
            return [ { tag: "dash", text: "a-b" }, { tag: "dot", text: "a.b" }, { tag: "space", text: " pWdrQev" },
                     { tag: "trailing slash", text: JoinTest.link("pWdrQev") + "/" },
                     { tag: "lookalike host", text: JoinTest.link("").slice(0, -1) + ".evil.example/x" } ]
        }
        function test_aMalformedTextSendsNothing(data) {
            const p = make()
            type(p, data.text)
            press(p)
            tryVerify(() => JoinTest.toasts().length === 1, 10000)
            compare(JoinTest.toasts(), ["Invitation code error"])
            compare(JoinTest.lookups(), 0)
            compare(JoinTest.location(), "/create-community-wizard/join")
        }

        function test_aRefusedCodeStillOpensTheLandingPage() {
            const p = make()
            type(p, "gone")
            press(p)
            tryVerify(() => JoinTest.location() === "/invitation-page?code=gone", 10000)
            compare(JoinTest.lookups(), 1)
        }

        function test_anEmptyFieldShowsItsMessageAndSendsNothing() {
            const p = make()
            press(p)
            tryVerify(() => findChild(p, "inviteField").hasError, 10000)
            compare(JoinTest.lookups(), 0)
            compare(JoinTest.toasts(), [])
        }

        function test_zScreenshots() {
            for (const dark of [false, true]) {
                const p = make()
                if (dark) p.Theme.mode = Theme.Dark
                waitForRendering(p)
                shoot(p, dark ? "join_existing_community_dark.png" : "join_existing_community_light.png")
            }
        }
    }
}
