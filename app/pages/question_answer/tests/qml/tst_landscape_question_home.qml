import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.QuestionAnswer
import Korvella.QuestionTest

Item {
    id: root
    width: 1440
    height: 760

    Component {
        id: homeComponent
        LandscapeQuestionHomePage { height: root.height }
    }
    // The theme is taken when the page is made: a dark shot needs a page made dark.
    Component {
        id: darkHomeComponent
        LandscapeQuestionHomePage { height: root.height; Theme.mode: Theme.Dark }
    }

    KorvellaTestCase {
        name: "LandscapeQuestionHome"
        when: windowShown

        function init() { QuestionTest.reset() }

        function find(parent, name) {
            if (!parent) return null
            if (parent.objectName === name) return parent
            const kids = parent.children || []
            for (let i = 0; i < kids.length; ++i) {
                const hit = find(kids[i], name)
                if (hit) return hit
            }
            const items = parent.contentItem ? parent.contentItem.children : []
            for (let i = 0; i < items.length; ++i) {
                const hit = find(items[i], name)
                if (hit) return hit
            }
            return null
        }
        function openHome(channel, width, dark) {
            const home = createTemporaryObject(dark ? darkHomeComponent : homeComponent, root, { channelId: channel, width: width })
            tryVerify(() => { const l = find(home.listHome, "questionListPage0"); return l && !l.model.loading && l.model.count > 0 }, 10000)
            return home
        }
        function choose(home, postId, tab) {
            let card = null
            tryVerify(() => { card = find(find(home.listHome, "questionListPage" + (tab || 0)), "questionItem_" + postId); return card !== null && card.width > 0 }, 10000)
            mouseClick(card, 20, 20)
            tryCompare(home, "selectedId", postId, 10000)
            tryVerify(() => home.detailPage !== null && home.detailPage.detail.postId === postId, 10000)
            return card
        }
        function backButton(home) { return find(home.detailPage, "questionDetailBack") }

        // 836 holds both panes (the list at its least, 376); one less puts the question over the list with a
        // back button, and widening again takes the button away.
        function test_widthPlacesTheQuestionBesideOrOverTheList() {
            QuestionTest.clear("q1")
            const ids = QuestionTest.seed("q1", 4)
            QuestionTest.seedAnswers(ids[3], 3)
            const home = openHome("q1", 836)
            const card = choose(home, ids[3])
            verify(home.layout.geometry.sideBySide)
            compare(home.layout.geometry.listWidth, 376)
            verify(home.layout.sideDetailItem !== null)
            verify(!backButton(home).visible)
            verify(card.selected, "the chosen question stays highlighted")
            tryCompare(home.detailPage.detail, "view", "question", 10000)
            compare(home.detailPage.detail.count, 3)

            home.width = 835
            tryVerify(() => home.layout.overlayDetailItem !== null && home.detailPage === home.layout.overlayDetailItem, 10000)
            verify(!home.layout.geometry.sideBySide)
            verify(backButton(home).visible)
            home.width = 836
            tryVerify(() => home.layout.sideDetailItem !== null && !backButton(home).visible, 10000)

            home.width = 835
            tryVerify(() => home.layout.overlayDetailItem !== null, 10000)
            wait(home.layout.slideInDuration + 60)
            mouseClick(backButton(home))
            compare(home.selectedId, "")
            verify(!card.selected)
        }

        // Another tab closes the question shown; a card chosen on it opens its own question.
        function test_anotherTabClosesTheQuestion() {
            QuestionTest.clear("q1")
            const ids = QuestionTest.seed("q1", 3)
            const home = openHome("q1", 1200)
            choose(home, ids[0])
            home.listHome.state.currentIndex = 1
            compare(home.selectedId, "")
            verify(home.layout.sideDetailItem === null)
            tryVerify(() => { const l = find(home.listHome, "questionListPage1"); return l && !l.model.loading && l.model.count > 0 }, 10000)
            choose(home, ids[1], 1)
        }

        // The pane gates as the dialog does: a non-public community's question stays hidden from a non-member.
        function test_paneRefusesANonPublicQuestion() {
            QuestionTest.clear("q2")
            const ids = QuestionTest.seed("q2", 2)
            const home = createTemporaryObject(homeComponent, root, { channelId: "q2", width: 1200 })
            home.openDetail(ids[0])
            tryVerify(() => home.detailPage !== null, 10000)
            tryCompare(home.detailPage.detail, "view", "nonPublic", 10000)
            verify(find(home.detailPage, "questionDetailRefusal").visible)
        }

        function test_zScreenshots() {
            QuestionTest.clear("q1")
            const ids = QuestionTest.seed("q1", 6)
            QuestionTest.setQuestion(ids[5], { content: "Which pier does the Sunday ferry leave from?" })
            QuestionTest.seedAnswers(ids[5], 4)
            for (const dark of [false, true]) {
                const home = openHome("q1", 1440, dark)
                choose(home, ids[5])
                tryCompare(home.detailPage.detail, "view", "question", 10000)
                wait(200)
                waitForRendering(home)
                let saved = false
                verify(home.grabToImage(r => { saved = r.saveToFile(QuestionTest.path(dark ? "question_home_landscape_dark.png" : "question_home_landscape_light.png")) }))
                tryVerify(() => saved, 10000)
            }
        }
    }
}
