import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Components
import Korvella.Circle
import Korvella.CircleTest

Item {
    id: root
    width: 900
    height: 640

    Component {
        id: pageComponent
        RecommendedTopicsPage { width: root.width; height: root.height; dialogModel: ({ channelId: "c1", communityId: "g1" }) }
    }
    Component {
        id: phoneComponent
        RecommendedTopicsPage { width: 390; height: 640; mobile: true; dialogModel: ({ channelId: "c1", communityId: "g1" }) }
    }
    Component {
        id: createComponent
        CreateTopicsPage { width: 420; height: implicitHeight }
    }
    Component {
        id: phoneCreateComponent
        CreateTopicsPage { width: 390; height: 640; mobile: true }
    }
    Component {
        id: formComponent
        CreateTopicForm { circleId: "c1"; communityId: "g1" }
    }

    KorvellaTestCase {
        name: "CircleTopics"
        when: windowShown

        function init() { CircleTest.reset() }

        function names(page) {
            const out = []
            for (let i = 0; i < page.topics.count; ++i)
                out.push(page.topics.data(page.topics.index(i, 0), Qt.UserRole + 2))
            return out
        }
        // The seeded topics, once the page shows them and their fetch has ended (a list held from an earlier test
        // shows first, and the fetch's answer would undo a change made before it).
        function shows(page, expected) {
            tryVerify(() => CircleTest.topicsFetched(page.topics.circleId) && page.topics.view === "ready"
                      && names(page).join("|") === expected.join("|"), 10000, "the topics " + expected.join(", "))
        }
        function shot(item, name) {
            waitForRendering(item)
            let saved = false
            verify(item.grabToImage(r => { saved = r.saveToFile(CircleTest.path(name)) }))
            tryVerify(() => saved, 10000)
        }

        function test_rows_counts_and_an_order_shown_at_once() {
            CircleTest.seedTopics("c1", ["Food", "Harbour walks along the old town quay at dawn and the long way home again past the lighthouse, the fish market and the ferry pier", "Music"])
            CircleTest.seedPost(0, 0, 2)  // one post in no topic: counts stay per topic
            const page = createTemporaryObject(pageComponent, root)
            shows(page, ["Food", "Harbour walks along the old town quay at dawn and the long way home again past the lighthouse, the fish market and the ferry pier", "Music"])
            compare(page.topics.countText, "(3/50)")
            const longName = findChild(findChild(page, "topicRow_" + names(page)[1]), "topicRowName")
            verify(longName.truncated, "a long name is cut on one line")
            verify(findChild(findChild(page, "topicRow_Food"), "topicRowCounts").visible)
            for (const dark of [false, true]) {
                page.Theme.mode = dark ? Theme.Dark : Theme.Light
                shot(page, dark ? "circle_topics_settings_dark.png" : "circle_topics_settings_light.png")
            }
            page.Theme.mode = Theme.Light

            // The third to the top: shown at once, positions 0.. sent in the new order, kept after the answer.
            page.topics.move(2, 0)
            compare(names(page)[0], "Music")
            tryVerify(() => CircleTest.bodies("/v1/circle/position/c1", "PATCH").length === 1, 10000)
            const sent = JSON.parse(CircleTest.bodies("/v1/circle/position/c1", "PATCH")[0]).channels
            compare(sent.map(c => c.position), [0, 1, 2])
            compare(sent.map(c => c.channel_id), ["c1-t2", "c1-t0", "c1-t1"])
            wait(300)
            compare(names(page)[0], "Music")
            compare(CircleTest.toasts().length, 0, "no toast on success")
        }

        function test_a_refused_order_is_put_back() {
            CircleTest.seedTopics("c1", ["Food", "Harbour", "Music"])
            const page = createTemporaryObject(pageComponent, root)
            shows(page, ["Food", "Harbour", "Music"])
            CircleTest.refuse("positionTopic", "The order is locked")
            page.topics.moveBefore("c1-t0", "")  // dropped after the last row
            compare(names(page), ["Harbour", "Music", "Food"])
            tryCompare(page.topics, "count", 3, 10000)
            tryVerify(() => names(page)[0] === "Food", 10000)
            compare(names(page), ["Food", "Harbour", "Music"])
            compare(CircleTest.toasts(), ["error: The order is locked"])
        }

        // On a phone a swipe over the cards scrolls; only a long press picks a card up.
        function test_phone_cards_move_after_a_long_press() {
            CircleTest.seedTopics("c1", ["Food", "Harbour", "Music"])
            const page = createTemporaryObject(phoneComponent, root)
            shows(page, ["Food", "Harbour", "Music"])
            for (const dark of [false, true]) {
                page.Theme.mode = dark ? Theme.Dark : Theme.Light
                shot(page, dark ? "circle_topics_phone_dark.png" : "circle_topics_phone_light.png")
            }
            page.Theme.mode = Theme.Light
            const food = findChild(page, "topicRow_Food")
            const end = findChild(page, "topicsListEnd")
            const drag = function(hold) {
                const from = food.mapToItem(page, 120, 40)
                const to = end.mapToItem(page, 120, 20)
                mousePress(page, from.x, from.y)
                if (hold) wait(1200)
                for (let i = 1; i <= 10; ++i)
                    mouseMove(page, from.x, from.y + (to.y - from.y) * i / 10, -1, Qt.LeftButton)
                mouseRelease(page, to.x, to.y)
            }
            drag(false)
            wait(300)
            compare(names(page), ["Food", "Harbour", "Music"], "a swipe moves no card")
            compare(CircleTest.bodies("/v1/circle/position/c1", "PATCH").length, 0)
            drag(true)
            tryVerify(() => names(page).join("|") === "Harbour|Music|Food", 10000, "held, the card goes to the end")
            tryVerify(() => CircleTest.bodies("/v1/circle/position/c1", "PATCH").length === 1, 10000)
        }

        function test_the_limit_refuses_before_the_create_page() {
            const fifty = []
            for (let i = 0; i < 50; ++i) fifty.push("T" + i)
            CircleTest.seedTopics("c1", fifty)
            const page = createTemporaryObject(pageComponent, root)
            tryCompare(page.topics, "count", 50, 10000)
            verify(!page.topics.add())
            compare(CircleTest.toasts(), ["warning: Create up to 50 topics"])
            verify(CircleTest.location().indexOf("/create-topics-page") < 0)

            CircleTest.seedTopics("c1", fifty.slice(0, 49))
            tryCompare(page.topics, "count", 49, 10000)
            verify(page.topics.add())
            tryVerify(() => CircleTest.location().indexOf("/create-topics-page?circle-id=c1&community-id=g1") >= 0, 10000)
        }

        function test_deleting_the_only_topic_leaves_the_empty_view() {
            CircleTest.seedTopics("c1", ["Solo"])
            const page = createTemporaryObject(pageComponent, root)
            shows(page, ["Solo"])
            page.topics.remove("c1-t0")
            tryCompare(page.topics, "view", "empty", 10000)
            compare(CircleTest.requests("/v1/circle/c1/topic/c1-t0", "DELETE").length, 1)
            const empty = findChild(page, "topicsEmpty")
            verify(empty.visible)
            compare(empty.buttonLabel, "", "the desktop empty view has no button; the header's stays")
            verify(findChild(page, "topicsAdd").visible)
            const phone = createTemporaryObject(phoneComponent, root)
            tryCompare(phone.topics, "view", "empty", 10000)
            verify(findChild(phone, "topicsEmpty").buttonLabel !== "")
        }

        function test_create_topic_data() {
            return [
                { tag: "empty", name: "", sent: false, closes: false, toast: "warning: Please enter a topic name" },
                { tag: "blank", name: "   ", sent: false, closes: false, toast: "warning: Please enter a topic name" },
                { tag: "saved", name: " Travel ", sent: true, closes: true, toast: "" },
                { tag: "refused", name: "Travel", refuse: "Too many topics", sent: true, closes: true,
                  toast: "error: Too many topics" },
                { tag: "transport", name: "Travel", drop: true, sent: true, closes: false, toast: "" },
            ]
        }
        function test_create_topic(data) {
            CircleTest.seedTopics("c1", ["Food", "Harbour", "Music"])
            const page = createTemporaryObject(pageComponent, root)
            shows(page, ["Food", "Harbour", "Music"])
            if (data.refuse) CircleTest.refuse("createTopic", data.refuse)
            if (data.drop) CircleTest.refuse("createTopic", "", true)
            const form = createTemporaryObject(formComponent, root)
            const closed = createTemporaryObject(signalSpyComponent, root, { target: form, signalName: "closeRequested" })
            form.name = data.name
            form.save()
            if (data.sent) tryVerify(() => !form.busy, 10000)
            else wait(100)
            const bodies = CircleTest.bodies("/v1/circle/c1/topic", "POST")
            // A dropped connection may be sent again by the client; every other case sends once or not at all.
            if (data.drop) verify(bodies.length >= 1)
            else compare(bodies.length, data.sent ? 1 : 0)
            if (data.sent) {
                const body = JSON.parse(bodies[0])
                compare(body.name, "Travel")
                compare(body.position, 3)
                compare(body.community_id, "g1")
                verify(body.type !== undefined)
            }
            compare(closed.count, data.closes ? 1 : 0)
            compare(CircleTest.toasts().join(), data.toast)
            if (data.tag === "saved") {
                tryCompare(page.topics, "count", 4, 10000)
                compare(names(page)[3], "Travel", "the new topic is last, without a reload")
            } else {
                compare(page.topics.count, 3)
            }
        }

        function test_a_topic_created_while_the_list_is_fetched_stays() {
            CircleTest.seedTopics("c1", ["Food", "Harbour", "Music"])
            const page = createTemporaryObject(pageComponent, root)
            shows(page, ["Food", "Harbour", "Music"])
            CircleTest.holdTopicList(1500)
            CircleTest.seedTopics("c1", ["Food", "Harbour", "Music"])
            verify(!CircleTest.topicsFetched("c1"), "a fetch runs, its answer held back")
            const form = createTemporaryObject(formComponent, root)
            form.name = "Travel"
            form.save()
            tryVerify(() => !form.busy, 10000)
            CircleTest.holdTopicList(0)
            wait(2000)  // the held answer, sent before the topic was made, lands meanwhile
            shows(page, ["Food", "Harbour", "Music", "Travel"])
        }

        function test_the_dialog_cancel_and_close_send_nothing() {
            const page = createTemporaryObject(createComponent, root)
            page.form.circleId = "c1"
            page.form.communityId = "g1"
            tryVerify(() => findChild(page, "createTopicDialog") !== null, 10000)
            for (const dark of [false, true]) {
                page.Theme.mode = dark ? Theme.Dark : Theme.Light
                shot(page, dark ? "circle_create_topic_dark.png" : "circle_create_topic_light.png")
            }
            const input = findChild(page, "textInput")
            mouseClick(input)
            tryVerify(() => input.activeFocus, 10000)
            for (const ch of "Travel") keyClick(ch)
            compare(page.form.name, "Travel", "the typed name reaches the form")
            mouseClick(findChild(page, "dialogCancelButton"))
            mouseClick(findChild(page, "dialogCloseButton"))
            wait(200)
            compare(CircleTest.bodies("/v1/circle/c1/topic", "POST").length, 0, "Cancel and the close icon send nothing")
            mouseClick(findChild(page, "dialogOkButton"))
            tryVerify(() => CircleTest.bodies("/v1/circle/c1/topic", "POST").length === 1, 10000)
        }

        function test_phone_create_page() {
            const page = createTemporaryObject(phoneCreateComponent, root)
            page.form.circleId = "c1"
            page.form.communityId = "g1"
            tryVerify(() => findChild(page, "textInput") !== null, 10000)
            for (const dark of [false, true]) {
                page.Theme.mode = dark ? Theme.Dark : Theme.Light
                shot(page, dark ? "circle_create_topic_phone_dark.png" : "circle_create_topic_phone_light.png")
            }
        }
    }

    Component {
        id: signalSpyComponent
        SignalSpy {}
    }
}
