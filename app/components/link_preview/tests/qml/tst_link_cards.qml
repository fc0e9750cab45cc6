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
    Component { id: webSearchCard; WebSearchCard {} }
    Component { id: inviteCard; InviteCard {} }
    Component { id: activityCard; ActivityLinkCard {} }
    Component { id: questionCard; QuestionCard {} }
    Component { id: circleCard; CircleCard {} }
    Component { id: circleHomeCard; CircleHomeCard {} }
    Component { id: botCard; BotInstallationWidget {} }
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
            verify(findChild(blank, "linkImage") === null, "the broken image is gone")
            verify(full.width <= 354)
            save(column, "link_cards_web.png")
        }

        // A large preview picture keeps its proportions inside the chat's image box (320 x 320 on the desktop).
        function test_largeImageStaysInsideTheBox() {
            const big = createTemporaryObject(bigPicture, suite)
            const file = LinkCardsTest.scratch("big_picture.png")
            let saved = false
            big.grabToImage(function(result) { saved = result.saveToFile(file) })
            tryVerify(() => saved, 10000)
            const card = createTemporaryObject(webCard, suite, { card: { kind: "web", url: "https://big.test",
                title: "Big", description: "", image: "file://" + file } })
            let image = null
            tryVerify(() => { image = findChild(card, "linkImage"); return image !== null && image.status === Image.Ready }, 10000)
            compare(card.imageBox, Theme.isDesktop ? 320 : 240)
            verify(image.width <= card.imageBox && image.height <= card.imageBox, image.width + " x " + image.height)
            fuzzyCompare(image.height, image.width * 500 / 900, 1)
            verify(card.width <= 354)
        }

        function test_imageOnlyCardGoesWhenImageFails() {
            const card = createTemporaryObject(webCard, suite, { card: { kind: "web", url: "https://c.test", title: "",
                description: "", image: "file:///does/not/exist.png" } })
            const gone = createTemporaryObject(spy, suite, { target: card, signalName: "gone" })
            gone.wait(3000)
        }

        function test_searchWebCardPutsTheImageFirstAndNamesTheAuthor() {
            const card = createTemporaryObject(webSearchCard, suite, { search: true, authorId: "7", card: { kind: "web",
                url: "https://a.test", title: "Harbour guide", description: "Moorings", image: "" } })
            verify(findChild(card, "linkUserRow").visible)
            const taps = createTemporaryObject(spy, suite, { target: card, signalName: "tapped" })
            mouseClick(card)
            compare(taps.count, 0, "a search card has no tap of its own")
        }

        // Deleted question, answer and post cards ignore taps; a deleted activity still opens its page.
        function test_appCards() {
            const column = createTemporaryObject(columnComponent, suite)
            const gone = [
                questionCard.createObject(column, { card: { kind: "question", deleted: true, deletedText: "The question has been deleted" } }),
                questionCard.createObject(column, { card: { kind: "answer", deleted: true, deletedText: "The answer has been deleted" } }),
                circleCard.createObject(column, { card: { kind: "post", deleted: true, deletedText: "This post has been deleted" } }),
            ]
            for (const card of gone) {
                const taps = createTemporaryObject(spy, suite, { target: card, signalName: "tapped" })
                mouseClick(card)
                compare(taps.count, 0, card.card.kind)
                verify(findChild(card, "linkCardDeleted").visible)
            }
            compare(gone[2].width, 220)
            const deletedActivity = activityCard.createObject(column, { card: { kind: "activity", deleted: true,
                deletedText: "This activity has been deleted" } })
            const activityTaps = createTemporaryObject(spy, suite, { target: deletedActivity, signalName: "tapped" })
            mouseClick(deletedActivity)
            compare(activityTaps.count, 1)
            verify(!findChild(deletedActivity, "serviceCardTitle").visible)

            const ended = activityCard.createObject(column, { card: { kind: "activity", title: "Harbour run", ended: true,
                statusText: "Ended", button: "" } })
            verify(!findChild(ended, "activityCardStatus").visible)
            verify(!findChild(ended, "linkCardButton").visible)
            const ongoing = activityCard.createObject(column, { card: { kind: "activity", title: "Harbour run",
                statusText: "Ongoing·2 hours", statusColor: "primary02", target: "general", targetGlyph: 0xF1CA,
                button: "Join Activity" } })
            verify(findChild(ongoing, "activityCardStatus").visible)
            compare(findChild(ongoing, "linkCardButton").label, "Join Activity")

            const home = circleHomeCard.createObject(column, { card: { kind: "circleHome", title: "Korvella Guild" } })
            const homeTaps = createTemporaryObject(spy, suite, { target: home, signalName: "tapped" })
            mouseClick(findChild(home, "serviceCardTitle"))
            compare(homeTaps.count, 0, "only its button opens the circle")
            const button = findChild(home, "linkCardButton")
            mouseMove(button); mouseClick(button)
            tryCompare(homeTaps, "count", 1, 10000)
            botCard.createObject(column, { card: { kind: "bot", title: "Forecast" } })
            save(column, "link_cards_app.png")
        }

        function test_darkCards() {
            const box = createTemporaryObject(darkBox, suite)
            webCard.createObject(box.column, { card: { kind: "web", url: "https://a.test", title: "Harbour guide",
                description: "Where to moor, eat and sleep.", image: "" } })
            inviteCard.createObject(box.column, { card: { kind: "invite", variant: "community", url: "https://i.test",
                heading: "You have received a channel invitation", title: "Demo Studio", description: "From [chat]",
                channelRow: true, button: "Join" } })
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
                { variant: "community", heading: "You have received a voice channel invitation", title: "Demo Studio",
                  description: "From [Lounge]", channelRow: true, button: "Join", official: true },
                { variant: "community", heading: "You have received a channel invitation", title: "Demo Studio",
                  description: "From [hidden]", channelRow: false, button: "Go to Community" },
                { variant: "group", heading: "You have received a group chat invitation", title: "Weekend Hikers",
                  button: "Applied for" },
                { variant: "friend", heading: "You received a friend request", inviter: "Mira", username: "mira",
                  inviterId: "7", button: "Applied for", buttonEnabled: false },
                { variant: "invalid", heading: "You received an invitation, but...",
                  error: "The invitation link is invalid or has expired" },
                { variant: "invalid", heading: "You sent an invitation, but...", error: "Unable to accept my friend invitation" },
            ]
            const cards = variants.map(v => inviteCard.createObject(column,
                { card: Object.assign({ kind: "invite", url: "https://i.test" }, v) }))
            verify(findChild(cards[0], "inviteCardChannel").visible)
            verify(findChild(cards[0], "inviteCardOfficial").visible)
            const hiddenChannel = findChild(cards[1], "inviteCardChannel")
            verify(hiddenChannel === null || !hiddenChannel.visible, "a hidden channel shows no row")
            verify(!findChild(cards[3], "linkCardButton").enabled)
            verify(!findChild(cards[4], "linkCardButton").visible)
            compare(findChild(cards[5], "inviteCardError").text, "Unable to accept my friend invitation")
            verify(findChild(cards[0], "linkUserRow") === null, "a conversation's card names no inviter")

            const searched = inviteCard.createObject(column, { search: true, card: { kind: "invite", variant: "community",
                url: "https://i.test/s", heading: "You have received a channel invitation", title: "Demo Studio",
                description: "From [chat]", channelRow: true, button: "Go to Community", inviterId: "7" } })
            verify(findChild(searched, "linkUserRow").visible)
            // The button's press is the only action: it is not also a tap on the card.
            const taps = createTemporaryObject(spy, suite, { target: searched, signalName: "tapped" })
            const button = findChild(searched, "linkCardButton")
            mouseMove(button); mouseClick(button)
            tryCompare(taps, "count", 1, 10000)
            wait(50)
            compare(taps.count, 1)
            tryVerify(() => column.height > 500, 10000)
            save(column, "link_cards_invites.png")
        }

        // A message row reused for another message keeps its preview: the next links' cards are the same items,
        // showing the new pages, and a picture that failed for the old page does not hide the new one's.
        function test_reusedPreviewHandsItsCardsOn() {
            verify(LinkCardsTest.storeWeb("https://pool.test/a", "Harbour guide"))
            verify(LinkCardsTest.storeInvite("https://invite.pool.test/a", "Demo Studio"))
            verify(LinkCardsTest.storeWeb("https://pool.test/b", "Ferry times"))
            verify(LinkCardsTest.storeInvite("https://invite.pool.test/b", "Weekend Hikers"))
            const list = createTemporaryObject(preview, suite, { links: ["https://pool.test/a", "https://invite.pool.test/a"] })
            const shown = function() {
                const out = []
                for (let i = 0; i < list.children.length; ++i) {
                    const card = findChild(list.children[i], "linkPreviewCard")
                    if (card) out.push(card)
                }
                return out
            }
            tryVerify(() => shown().length === 2, 10000)
            const [web, invite] = shown()
            compare(findChild(web, "linkTitle").text, "Harbour guide")
            compare(findChild(invite, "serviceCardTitle").text, "Demo Studio")
            web.imageFailed = true
            list.links = []
            tryVerify(() => shown().length === 0, 10000)
            list.links = ["https://invite.pool.test/b", "https://pool.test/b"]
            tryVerify(() => shown().length === 2, 10000)
            const again = shown()
            compare(again[0], invite)
            compare(again[1], web)
            compare(findChild(invite, "serviceCardTitle").text, "Weekend Hikers")
            compare(findChild(web, "linkTitle").text, "Ferry times")
            verify(!web.imageFailed)
            verify(web.visible && invite.visible && web.width > 0 && invite.height > 0)
        }

        // The column's cards follow it: a tap opens the tapped card's link, a card of the user's own message has
        // no border, and the column's busy state reaches every card.
        function test_previewCardsFollowTheColumn() {
            verify(LinkCardsTest.storeWeb("https://wire.test/a", "Harbour guide"))
            verify(LinkCardsTest.storeInvite("https://invite.wire.test/a", "Demo Studio"))
            const list = createTemporaryObject(preview, suite, { links: ["https://invite.wire.test/a", "https://wire.test/a"] })
            const opened = createTemporaryObject(spy, suite, { target: list, signalName: "opened" })
            const shown = function() {
                const out = []
                for (let i = 0; i < list.children.length; ++i) {
                    const card = findChild(list.children[i], "linkPreviewCard")
                    if (card) out.push(card)
                }
                return out
            }
            tryVerify(() => shown().length === 2, 10000)
            const [invite, web] = shown()
            verify(web.bordered)
            list.ownMessage = true
            verify(!web.bordered)
            verify(!web.busy && !invite.busy)
            list.busy = true
            verify(web.busy && invite.busy)
            list.busy = false
            tryVerify(() => web.height > 0, 10000)
            mouseClick(web)
            compare(opened.count, 1)
            compare(opened.signalArguments[0][0], "https://wire.test/a")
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
    Component { id: bigPicture; Rectangle { width: 900; height: 500; color: "#3d7bd9" } }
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
