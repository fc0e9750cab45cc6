import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Components
import Korvella.LinkCardsTest

Item {
    id: suite
    width: 800; height: 900

    Component { id: webCard; WebLinkCard {} }
    Component { id: serviceCard; ServiceLinkCard {} }
    Component { id: preview; LinkPreview { width: 400 } }

    KorvellaTestCase {
        name: "LinkCards"
        when: windowShown

        function save(item, name) {
            waitForItemPolished(item)
            let saved = false, ok = false
            item.grabToImage(function(result) { ok = result.saveToFile(LinkCardsTest.path(name)); saved = true })
            tryVerify(() => saved, 10000)
            verify(ok, "saved " + name)
        }

        function test_webCards() {
            const column = createTemporaryObject(columnComponent, suite)
            const full = webCard.createObject(column, { card: { kind: "web", url: "https://a.test", title: "Harbour guide",
                description: "Where to moor, eat and sleep around the old harbour.", image: "" } })
            const blank = webCard.createObject(column, { card: { kind: "web", url: "https://b.test", title: "Title only",
                description: "   \n  ", image: "file:///does/not/exist.png" } })
            tryVerify(() => blank.imageFailed, 10000)
            verify(findChild(blank, "linkTitle").visible)
            verify(!findChild(blank, "linkDescription").visible)
            verify(!findChild(blank, "linkImage").visible)
            verify(full.width <= 354)
            save(column, "link_cards_web.png")
        }

        function test_imageOnlyCardGoesWhenImageFails() {
            const card = createTemporaryObject(webCard, suite, { card: { kind: "web", url: "https://c.test", title: "",
                description: "", image: "file:///does/not/exist.png" } })
            const gone = createTemporaryObject(spy, suite, { target: card, signalName: "gone" })
            gone.wait(3000)
        }

        function test_serviceCards() {
            const column = createTemporaryObject(columnComponent, suite)
            const deleted = serviceCard.createObject(column, { card: { kind: "question", url: "https://q.test", deleted: true } })
            const taps = createTemporaryObject(spy, suite, { target: deleted, signalName: "tapped" })
            mouseClick(deleted)
            compare(taps.count, 0)
            compare(findChild(deleted, "serviceCardTitle").text, "This content has been deleted")
            const invite = serviceCard.createObject(column, { search: true, card: { kind: "invite", url: "https://i.test",
                title: "Demo Studio", description: "chat", button: "Go to Community", inviter: "Mira" } })
            const invalid = serviceCard.createObject(column, { card: { kind: "invite", url: "https://i.test/x", invalid: true,
                error: "The invitation link is invalid or has expired" } })
            verify(!findChild(invalid, "linkCardButton").visible)
            const post = serviceCard.createObject(column, { card: { kind: "post", url: "https://p.test", title: "Harbour at dusk" } })
            compare(post.width, 220)
            const inviteTaps = createTemporaryObject(spy, suite, { target: invite, signalName: "tapped" })
            const button = findChild(invite, "linkCardButton")
            verify(button.visible)
            mouseMove(button); mouseClick(button)
            tryCompare(inviteTaps, "count", 1, 10000)
            wait(50)
            compare(inviteTaps.count, 1, "the button's press is not also the card's tap")
            save(column, "link_cards_service.png")
        }

        function test_darkCards() {
            const box = createTemporaryObject(darkBox, suite)
            webCard.createObject(box.column, { card: { kind: "web", url: "https://a.test", title: "Harbour guide",
                description: "Where to moor, eat and sleep.", image: "" } })
            serviceCard.createObject(box.column, { card: { kind: "invite", url: "https://i.test", title: "Demo Studio",
                description: "chat", button: "Join" } })
            tryVerify(() => box.height > 100, 10000)
            save(box, "link_cards_dark.png")
        }

        function test_visitorOpensNothing() {
            const list = createTemporaryObject(preview, suite, { communityId: "500" })
            const opened = createTemporaryObject(spy, suite, { target: list, signalName: "opened" })
            LinkCardsTest.visit("500")
            list.open("https://example.org/page")
            LinkCardsTest.visit("")
            compare(opened.count, 0)
            list.open("https://example.org/page")
            compare(opened.count, 1)
        }

        function test_invitationVariants() {
            const column = createTemporaryObject(columnComponent, suite)
            const variants = [
                { title: "Demo Studio", description: "Lounge", button: "Join" },
                { title: "Demo Studio", description: "chat", button: "Go to Community" },
                { title: "Weekend Hikers", button: "Applied for", applied: true },
                { invalid: true, error: "The invitation link is invalid or has expired" },
                { title: "Mira", invalid: true, error: "Unable to accept my friend invitation" },
            ]
            for (const v of variants)
                serviceCard.createObject(column, { card: Object.assign({ kind: "invite", url: "https://i.test" }, v) })
            serviceCard.createObject(column, { search: true, card: { kind: "invite", url: "https://i.test/s",
                title: "Demo Studio", description: "chat", button: "Go to Community", inviter: "Mira" } })
            tryVerify(() => column.height > 300, 10000)
            save(column, "link_cards_invites.png")
        }

        function test_unsafeAddressIsNotOpened() {
            const list = createTemporaryObject(preview, suite)
            const opened = createTemporaryObject(spy, suite, { target: list, signalName: "opened" })
            list.open("file:///etc/passwd")
            list.open("smb://host/share")
            compare(opened.count, 0)
            list.open("https://example.org/page")
            compare(opened.count, 1)
        }
    }

    Component { id: spy; SignalSpy {} }
    Component {
        id: darkBox
        Rectangle {
            property alias column: inner
            Theme.mode: Theme.Dark
            width: 400; height: inner.implicitHeight
            color: Theme.tokens.colors.background01
            Column { id: inner; spacing: 12; width: 400; padding: 8 }
        }
    }
    Component { id: columnComponent; Column { spacing: 12; width: 400; padding: 8 } }
}
