import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Im
import Korvella.ImTest

Item {
    id: suite
    width: 640
    height: 1400

    // Service JSON of the fixture messages: one conversation of channel 111111111.
    function rec(fields) {
        const base = { message_id: "100000001", channel_id: "111111111", community_id: "900000001", author: "800000002",
                       content: "", type: 0, time: "2026-03-10T12:00:00Z" }
        return ImRows.fromJson(JSON.stringify(Object.assign(base, fields)))
    }

    readonly property var fixtures: [
        rec({ message_id: "100000010", author: "800000002", content: "Morning! **Release notes** are out [ok]", time: "2026-03-10T09:00:00Z" }),
        rec({ message_id: "100000011", author: "800000002", content: "Ping @{!800000001} in ${#111111111}, see https://docs.example/notes,v2", time: "2026-03-10T09:01:00Z" }),
        rec({ message_id: "100000012", author: "800000002", content: "<img src=\"http://127.0.0.1:9/x.png\"> stays text", time: "2026-03-10T09:02:00Z", is_updated: true }),
        rec({ message_id: "100000013", author: "800000001", content: "Replying with a quote", time: "2026-03-10T09:20:00Z", reference_id: "100000010" }),
        rec({ message_id: "100000014", author: "800000001", content: "[heart]", time: "2026-03-10T09:21:00Z" }),
        rec({ message_id: "100000015", author: "2", content: "Channel rules were updated", type: 0, time: "2026-03-10T09:30:00Z" }),
        rec({ message_id: "100000016", author: "800000001", content: "withdrawn", time: "2026-03-10T09:31:00Z", retract_id: "800000001" }),
        rec({ message_id: "100000017", author: "800000002", content: "Only for a moment: the door code is 4711", time: "2026-03-10T09:40:00Z", ttl: 30 })
    ]

    Shots { id: shots; test: testCase }

    Component {
        id: bubbleOnWhite
        Rectangle {
            property alias bubble: shape
            width: 120
            height: 60
            color: "white"
            BubbleShape { id: shape; x: 10.4; y: 8.6; width: 100.3; height: 44.2; radius: 12; color: "#ff0000" }
        }
    }
    Component {
        id: gallery
        Rectangle {
            property int mode: Theme.Light
            Theme.mode: mode
            width: 640
            height: rows.implicitHeight + 16
            color: Theme.tokens.colors.background01
            Column {
                id: rows
                y: 8
                width: parent.width
                Repeater {
                    model: suite.fixtures.length
                    MessageLayout {
                        required property int index
                        width: rows.width
                        message: suite.fixtures[index]
                        previousMessage: index > 0 ? suite.fixtures[index - 1] : ImRows.none()
                        nextMessage: index + 1 < suite.fixtures.length ? suite.fixtures[index + 1] : ImRows.none()
                        quotedMessage: message.referenceId !== "" ? suite.fixtures[0] : ImRows.none()
                        hideUserRow: ImRows.shouldMergeMessage(previousMessage, message)
                        communityId: "900000001"
                    }
                }
            }
        }
    }

    Component {
        id: coverRow
        MessageLayout {
            width: 600
            message: suite.fixtures[7]
            property int reveals: 0
            onRevealRequested: reveals++
        }
    }

    Component {
        id: hiddenHost
        Item { visible: false; width: 600; height: 800 }
    }
    Component {
        id: lone
        MessageLayout { width: 600; communityId: "900000001" }
    }

    // The author row drawn by one item against the items it stands in for, on the same surface.
    Component {
        id: authorPair
        Rectangle {
            id: pair
            property string name
            property color nameColor
            property color disc
            property size tag
            // Rows of a list may sit between whole pixels.
            property real shift: 0
            width: 300
            height: 96
            color: Theme.tokens.colors.background01
            Item {
                y: pair.shift
                width: 300
                height: 48
                readonly property real lineHeight: Math.max(refName.implicitHeight, pair.tag.height)
                Rectangle { x: 24; width: 40; height: 40; radius: 20; color: pair.disc }
                Text {
                    id: refName
                    x: 70
                    y: 2 + (parent.lineHeight - implicitHeight) / 2
                    visible: pair.name !== ""
                    text: pair.name
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 14
                    font.weight: Font.Medium
                    color: pair.nameColor
                }
                Text {
                    x: 70 + (pair.name !== "" ? refName.implicitWidth + (pair.tag.width > 0 ? 4 + pair.tag.width : 0) : 0) + 8
                    y: 4
                    text: "09:00"
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 12
                    color: Theme.tokens.colors.text04
                }
            }
            AuthorLine {
                y: 48 + pair.shift
                name: pair.name
                nameShown: pair.name !== ""
                timeText: "09:00"
                fontFamily: Theme.controls.fontFamily
                nameColor: pair.nameColor
                timeColor: Theme.tokens.colors.text04
                discColor: pair.disc
                tagSize: pair.tag
            }
        }
    }

    // One message drawn by the general layout and, below it, by the lean one, on the same surface.
    Component {
        id: layoutPair
        Rectangle {
            id: lp
            property var message
            property var previousMessage: ImRows.none()
            property var nextMessage: ImRows.none()
            property var quotedMessage: ImRows.none()
            property bool hideUserRow: false
            property bool selectable: false
            property bool isSelected: false
            readonly property alias general: general
            readonly property alias lean: lean
            // Whole pixels apart, so that both sit on the pixel grid alike.
            readonly property int half: Math.ceil(Math.max(general.height, lean.height))
            width: 600
            height: 2 * half
            color: Theme.tokens.colors.background01
            MessageLayout {
                id: general
                width: 600
                message: lp.message
                previousMessage: lp.previousMessage
                nextMessage: lp.nextMessage
                quotedMessage: lp.quotedMessage
                hideUserRow: lp.hideUserRow
                selectable: lp.selectable
                isSelected: lp.isSelected
                communityId: "900000001"
            }
            MessageTextLayout {
                id: lean
                y: lp.half
                width: 600
                message: lp.message
                previousMessage: lp.previousMessage
                nextMessage: lp.nextMessage
                quotedMessage: lp.quotedMessage
                hideUserRow: lp.hideUserRow
                selectable: lp.selectable
                isSelected: lp.isSelected
                communityId: "900000001"
            }
        }
    }

    KorvellaTestCase {
        id: testCase
        name: "MessageRows"
        when: windowShown

        function initTestCase() {
            ImRows.ownUserId = "800000001"
            ImRows.setUserName("800000001", "Ada")
            ImRows.setUserName("800000002", "Brook")
            ImRows.setChannelName("111111111", "general", "900000001")
        }

        function test_authorLineDrawsAsItsItems_data() {
            return [
                { tag: "plain", name: "Brook", nameColor: "#1d1d1f", disc: "#e0e0e0", tagSize: Qt.size(0, 0) },
                { tag: "role colour, no disc", name: "Ada Lovelace", nameColor: "#c0392b", disc: "transparent", tagSize: Qt.size(0, 0) },
                { tag: "taller label", name: "Bot", nameColor: "#1d1d1f", disc: "#e0e0e0", tagSize: Qt.size(30, 24) },
                { tag: "no name", name: "", nameColor: "#1d1d1f", disc: "#e0e0e0", tagSize: Qt.size(0, 0) },
                { tag: "between pixels", name: "Seven", nameColor: "#1d1d1f", disc: "#e0e0e0", tagSize: Qt.size(0, 0), shift: 0.4 }
            ]
        }
        function test_authorLineDrawsAsItsItems(data) {
            const p = createTemporaryObject(authorPair, suite, { name: data.name, nameColor: data.nameColor, disc: data.disc, tag: data.tagSize,
                                                                 shift: data.shift || 0 })
            waitForRendering(p)
            const image = grabImage(p)
            let differing = 0
            for (let y = 0; y < 48; ++y)
                for (let x = 0; x < 300; ++x)
                    if (!Qt.colorEqual(image.pixel(x, y), image.pixel(x, y + 48))) ++differing
            compare(differing, 0)
        }

        // The list draws a bubble of text alone with the lean layout: it must look as the general one does.
        // The box's pixels: round corners of the radius, a tighter one where asked, and no seam where the corner
        // pictures meet the fills on a box placed and sized off the pixel grid.
        function test_bubbleShapeCornersAndFills_data() {
            return [
                { tag: "round", topLeft: -1, bottomLeft: -1 },
                { tag: "tight top left", topLeft: 4, bottomLeft: -1 },
                { tag: "tight both left", topLeft: 4, bottomLeft: 4 },
                { tag: "square top left", topLeft: 0, bottomLeft: -1 }
            ]
        }
        function test_bubbleShapeCornersAndFills(data) {
            const c = createTemporaryObject(bubbleOnWhite, suite)
            c.bubble.topLeftRadius = data.topLeft
            c.bubble.bottomLeftRadius = data.bottomLeft
            waitForRendering(c)
            const image = grabImage(c)
            const red = (x, y) => { const p = image.pixel(x, y); return p.r > 0.95 && p.g < 0.05 && p.b < 0.05 }
            const white = (x, y) => { const p = image.pixel(x, y); return p.r > 0.95 && p.g > 0.95 && p.b > 0.95 }
            // Whole rows and columns through the middle are the colour from edge to edge.
            for (let x = 12; x <= 109; ++x) verify(red(x, 30), "row at " + x)
            for (let y = 10; y <= 51; ++y) verify(red(60, y), "column at " + y)
            // The corner points: outside a corner of 12, inside one of 4 or none.
            const topLeft = data.topLeft < 0 ? 12 : data.topLeft
            const bottomLeft = data.bottomLeft < 0 ? 12 : data.bottomLeft
            compare(red(12, 10), topLeft < 12, "top left")
            compare(red(12, 51), bottomLeft < 12, "bottom left")
            verify(white(109, 10), "top right stays round")
            verify(white(109, 51), "bottom right stays round")
            verify(white(5, 30) && white(115, 30) && white(60, 4) && white(60, 56), "nothing outside the box")
        }

        function test_leanTextLayoutDrawsAsTheGeneralOne_data() {
            const wrapped = "A longer message that wraps over more than one line of the bubble, with **bold** words, "
                       + "a mention of @{!800000002} and an emoji [ok] in the middle of it, and then some more."
            return [
                { tag: "other's", message: rec({ content: "Morning! **Release notes** are out [ok]" }) },
                { tag: "own", message: rec({ author: "800000001", content: "On my way" }) },
                { tag: "long, wrapped", message: rec({ content: wrapped }) },
                { tag: "merged, tight corners", message: rec({ message_id: "100000002", content: "and one more", time: "2026-03-10T12:00:30Z" }),
                  previous: rec({ content: "first" }), next: rec({ message_id: "100000003", content: "last", time: "2026-03-10T12:01:00Z" }),
                  hide: true },
                { tag: "edited", message: rec({ content: "fixed the typo", is_updated: true }) },
                { tag: "own, failed", message: rec({ author: "800000001", content: "did not go", send_status: "failed" }) },
                { tag: "multi-select, selected", message: rec({ content: "pick me" }), selectable: true, selected: true },
                { tag: "reply", message: rec({ author: "800000001", content: "Replying with a quote", reference_id: "100000010" }),
                  quoted: suite.fixtures[0] },
                { tag: "reactions", message: rec({ content: "Lunch?", reactions: { ok: { name: "ok", count: 2, me: true, avatar: "" },
                                                                                  heart: { name: "heart", count: 1, me: false, avatar: "" } } }) },
                { tag: "pinned", message: rec({ content: "Read this first", pin_id: "800000001" }) }
            ]
        }
        function test_leanTextLayoutDrawsAsTheGeneralOne(data) {
            verify(ImRows.isTextBubbleRow(data.message))
            const p = createTemporaryObject(layoutPair, suite, {
                message: data.message, previousMessage: data.previous || ImRows.none(), nextMessage: data.next || ImRows.none(),
                quotedMessage: data.quoted || ImRows.none(),
                hideUserRow: data.hide === true, selectable: data.selectable === true, isSelected: data.selected === true })
            waitForRendering(p)
            compare(p.lean.height, p.general.height)
            const image = grabImage(p)
            const half = p.half
            let differing = 0
            for (let y = 0; y < half; ++y)
                for (let x = 0; x < p.width; ++x)
                    if (!Qt.colorEqual(image.pixel(x, y), image.pixel(x, y + half))) ++differing
            compare(differing, 0)
        }

        // A long text reads on in steps in the lean row as in the general one, and both stay the same height.
        function test_leanLongTextReadsOnInSteps() {
            const message = rec({ message_id: "100000124", content: "B".repeat(25000) })
            verify(ImRows.isTextBubbleRow(message))
            const p = createTemporaryObject(layoutPair, suite, { message: message, previousMessage: ImRows.none(),
                nextMessage: ImRows.none(), quotedMessage: ImRows.none() })
            waitForRendering(p)
            compare(p.lean.height, p.general.height)
            const first = p.lean.height
            shots.save(p.lean, "lean_long_text_read_more.png")
            for (let step = 2; step <= 3; ++step) {
                const more = findChild(p.lean, "readMoreText")
                verify(more && more.visible, "step " + step)
                mouseClick(more)
                tryCompare(p.lean, "textParts", step, 10000)
            }
            verify(!p.lean.moreText)
            tryVerify(() => p.lean.height > first && p.lean.height === p.general.height, 10000)
        }

        function test_screenshots() {
            for (const [mode, name] of [[Theme.Light, "rows_light.png"], [Theme.Dark, "rows_dark.png"]]) {
                const g = createTemporaryObject(gallery, suite, { mode: mode })
                waitForRendering(g)
                shots.save(g, name)
            }
        }

        function test_mergedRowsHideTheUserRow() {
            const g = createTemporaryObject(gallery, suite)
            const second = findChild(g, "userRow")
            verify(second)
            // Brook's second message a minute later continues the first.
            verify(ImRows.shouldMergeMessage(suite.fixtures[0], suite.fixtures[1]))
            verify(!ImRows.shouldMergeMessage(suite.fixtures[2], suite.fixtures[3]))  // a reply
        }

        function test_contentMarkupStaysText() {
            const html = ImRows.textHtml(suite.fixtures[2], "900000001", "black", "black", "black", "black", 14, 1.43)
            verify(html.indexOf("<img") < 0, html)
            verify(html.indexOf("&lt;img") >= 0, html)
            verify(html.indexOf("(Edited)") >= 0, html)
            // The same markup through a style looked up once; another style is another number.
            const style = ImRows.textStyle("black", "black", "black", "black", 14, 1.43)
            compare(ImRows.textStyle("black", "black", "black", "black", 14, 1.43), style)
            compare(ImRows.styledTextHtml(suite.fixtures[2], "900000001", style), html)
            const blue = ImRows.textStyle("blue", "black", "black", "black", 14, 1.43)
            verify(blue !== style)
            // Links take the style's colour.
            verify(ImRows.styledTextHtml(suite.fixtures[1], "900000001", blue)
                   !== ImRows.styledTextHtml(suite.fixtures[1], "900000001", style))
            compare(ImRows.styledTextHtml(suite.fixtures[2], "900000001", 9999), "")
        }

        // A row's text item makes the markup of its message itself: made with its properties, handed another
        // message, and again when the names it shows change; without a style it keeps the text it is given.
        function test_messageTextMakesItsMarkup() {
            const style = ImRows.textStyle("black", "blue", "black", "black", 14, 1.43)
            const item = Qt.createQmlObject("import Korvella.Im; MessageText { width: 300; communityId: \"900000001\" }",
                                            testCase)
            item.markupStyle = style
            item.message = suite.fixtures[2]
            compare(item.text, ImRows.styledTextHtml(suite.fixtures[2], "900000001", style))
            item.message = suite.fixtures[1]
            const before = item.text
            compare(before, ImRows.styledTextHtml(suite.fixtures[1], "900000001", style))
            ImRows.setUserName("800000001", "Renamed Reader")
            item.namesVersion = ImRows.namesVersion
            verify(item.text !== before && item.text.indexOf("Renamed Reader") >= 0, item.text)
            ImRows.setUserName("800000001", "Ada")
            item.destroy()
            const plain = Qt.createQmlObject("import Korvella.Im; MessageText { width: 300; text: \"<b>set</b>\" }",
                                             testCase)
            plain.message = suite.fixtures[1]
            compare(plain.text, "<b>set</b>")
            plain.destroy()
        }

        function test_twoQuickTapsOnALinkHandleOnce() {
            ImTest.reset()
            const guard = Qt.createQmlObject("import Korvella.Im; LinkGuard { channelId: \"111111111\" }", testCase)
            guard.activate("https://docs.example/notes,v2")
            guard.activate("https://docs.example/notes,v2")
            compare(ImTest.handled, 1)
            verify(guard.busy)
            tryVerify(() => !guard.busy, 10000)
            guard.activate("https://docs.example/other")
            compare(ImTest.handled, 2)
            guard.destroy()
        }

        function test_messageLinkElsewhereOpensThenJumps() {
            ImTest.reset()
            const guard = Qt.createQmlObject("import Korvella.Im; LinkGuard { channelId: \"111111111\" }", testCase)
            guard.activate("message:https://chat.example/900000001/222222222/123456789")
            compare(ImTest.opened, ["222222222"])
            compare(ImTest.jumps.length, 0)  // the jump follows a moment later
            tryCompare(ImTest, "jumps", ["222222222/123456789"], 10000)
            ImTest.reset()
            guard.activate("message:https://chat.example/900000001/111111111/123456789")
            tryCompare(ImTest, "jumps", ["111111111/123456789"], 10000)
            compare(ImTest.opened.length, 0)
            guard.destroy()
        }

        function test_selfDestructCoverRevealsOnce() {
            const row = createTemporaryObject(coverRow, suite)
            waitForRendering(row)
            const blur = findChild(row, "coverBlur")
            verify(blur && blur.visible)
            compare(blur.radius, 5)
            verify(findChild(row, "clickToView").visible)
            shots.save(row, "self_destruct_cover.png")
            const bubble = findChild(row, "bubble")
            mouseClick(bubble)
            compare(row.reveals, 1)
            tryVerify(() => !blur.visible, 10000)
            mouseClick(bubble)
            compare(row.reveals, 1)
        }

        // A list builds its rows while it is still hidden and places them by the height they have when made:
        // each kind of row must have its shown height at once.
        function test_rowHasItsHeightWhenMadeHidden() {
            for (let i = 0; i < suite.fixtures.length; ++i) {
                const host = createTemporaryObject(hiddenHost, suite)
                const row = lone.createObject(host, { message: suite.fixtures[i] })
                const made = row.height
                host.visible = true
                waitForRendering(host)
                compare(made, row.height, "row " + i + " made " + made + ", shown " + row.height)
                verify(row.height > 0)
            }
        }

        function test_itemChoice() {
            compare(ImRows.rowItem(suite.fixtures[5]), "tips")
            compare(ImRows.rowItem(suite.fixtures[6]), "recalled")
            compare(ImRows.singleEmoji(suite.fixtures[4]), "heart")
            compare(ImRows.leftColumn(suite.fixtures[4], false), "none")
        }
    }
}
