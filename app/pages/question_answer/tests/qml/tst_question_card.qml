import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.QuestionAnswer
import Korvella.QuestionTest

Item {
    id: root
    width: 400
    height: 400

    // The card as it was made of items, to draw beside the drawn card.
    Component {
        id: itemCard
        Item {
            id: card
            property string title: ""
            property var badges: []
            property string viewText: "0"
            property string commentText: "0"
            property string timeText: ""
            property string coverUrl: ""
            property bool isVideo: false
            property bool isDeleted: false
            property bool selected: false
            property bool mobileBrowser: false
            signal tapped()
            readonly property bool hovered: hover.hovered
            readonly property real contentHeight: mobileBrowser ? (coverUrl !== "" ? 72 : Math.max(textColumn.implicitHeight, 0)) : 70
            readonly property real coverWidth: mobileBrowser ? 72 : 70
            readonly property bool shadowed: mobileBrowser ? !(selected || hovered) : (selected || hovered)
            implicitHeight: box.height
            implicitWidth: 320

            readonly property var badgeLooks: ({
                recommended: { glyph: 0xF226, color: "#FF8A00" },
                pinned: { glyph: 0xF22F, color: "#2F80ED" },
                onlyMe: { glyph: 0xF1BE, color: "#8E44AD" }
            })

            Rectangle {
                id: shadow
                visible: card.shadowed
                anchors.fill: box
                anchors.topMargin: 2
                anchors.bottomMargin: -2
                radius: box.radius
                color: Theme.tokens.colors.line03
                opacity: 0.6
            }
            Rectangle {
                id: box
                objectName: "questionCard"
                width: parent.width
                height: inner.height + 24
                radius: 12
                color: Theme.tokens.colors.background03
                border.width: card.mobileBrowser ? 0 : 1
                border.color: card.selected && !card.mobileBrowser ? Theme.tokens.colors.primary03 : Theme.tokens.colors.line04
                // Drawn once into a picture of its own and moved as one: the software renderer pays for each of the
                // card's dozen pieces in every scrolled frame, and for one picture only while the card stays as it is.
                layer.enabled: false

                Column {
                    id: inner
                    x: 12
                    y: 12
                    width: parent.width - 24
                    spacing: 8
                    Row {
                        width: parent.width
                        spacing: 12
                        Item {
                            id: textColumn
                            width: parent.width - (cover.visible ? card.coverWidth + 12 : 0)
                            height: card.mobileBrowser && card.coverUrl === "" ? implicitHeight : card.contentHeight
                            implicitHeight: titleRow.implicitHeight + 8 + counters.implicitHeight
                            Item {
                                id: titleRow
                                width: parent.width
                                implicitHeight: titleText.implicitHeight
                                Row {
                                    id: badgeRow
                                    spacing: 4
                                    y: 2
                                    // Over a constant model in badge order: a reused card only shows or hides its badges.
                                    Repeater {
                                        model: ["recommended", "pinned", "onlyMe"]
                                        Rectangle {
                                            required property string modelData
                                            objectName: "questionBadge_" + modelData
                                            visible: card.badges.indexOf(modelData) >= 0
                                            width: 18
                                            height: 18
                                            radius: 4
                                            color: Qt.alpha(card.badgeLooks[modelData].color, 0.14)
                                            KvlIcon {
                                                anchors.centerIn: parent
                                                codePoint: card.badgeLooks[modelData].glyph
                                                size: 12
                                                color: card.badgeLooks[modelData].color
                                            }
                                        }
                                    }
                                }
                                Text {
                                    id: titleText
                                    objectName: "questionTitle"
                                    width: parent.width
                                    text: card.title
                                    // The badges sit before the first line.
                                    leftPadding: card.badges.length > 0 ? badgeRow.width + 6 : 0
                                    wrapMode: Text.Wrap
                                    maximumLineCount: 2
                                    elide: Text.ElideRight
                                    font.pixelSize: card.mobileBrowser ? 16 : 14
                                    font.weight: Font.Medium
                                    color: Theme.tokens.colors.text01
                                }
                            }
                            Row {
                                id: counters
                                objectName: "questionCounters"
                                anchors.bottom: parent.bottom
                                width: parent.width
                                spacing: 4
                                KvlIcon { codePoint: 0xF1B4; size: 14; color: Theme.tokens.colors.icon03; anchors.verticalCenter: parent.verticalCenter }
                                Text { objectName: "questionViews"; text: card.viewText; font.pixelSize: 12; color: Theme.tokens.colors.text03 }
                                Item { width: 8; height: 1 }
                                KvlIcon { codePoint: 0xF174; size: 14; color: Theme.tokens.colors.icon03; anchors.verticalCenter: parent.verticalCenter }
                                Text { objectName: "questionComments"; text: card.commentText; font.pixelSize: 12; color: Theme.tokens.colors.text03 }
                                Item {
                                    // The portrait card puts the time at the right end, the desktop one after the counters.
                                    width: card.mobileBrowser ? Math.max(8, counters.width - x - timeLabel.implicitWidth) : 12
                                    height: 1
                                }
                                Text {
                                    id: timeLabel
                                    objectName: "questionTime"
                                    text: card.timeText
                                    visible: text !== ""
                                    font.pixelSize: 12
                                    color: Theme.tokens.colors.text03
                                }
                            }
                        }
                        QuestionAnswerCoverImage {
                            id: cover
                            width: card.coverWidth
                            height: card.contentHeight
                            url: card.coverUrl
                            isVideo: card.isVideo
                            mobileBrowser: card.mobileBrowser
                        }
                    }
                    Row {
                        objectName: "questionDeletedLine"
                        visible: card.isDeleted
                        spacing: 4
                        KvlIcon { codePoint: 0xF224; size: 14; color: Theme.tokens.colors.redPrimary; anchors.verticalCenter: parent.verticalCenter }
                        Text { text: Tr.qaQuestionDeleted; font.pixelSize: 12; color: Theme.tokens.colors.redPrimary }
                    }
                }
            }
            HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
            TapHandler { onTapped: card.tapped() }
        }
    }
    Component { id: drawnCard; QuestionItem {} }
    Component {
        id: coverSource
        Rectangle {
            width: 160
            height: 120
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: "#2E86DE" }
                GradientStop { position: 1; color: "#F39C12" }
            }
            Rectangle { x: 60; y: 40; width: 40; height: 40; radius: 20; color: "white" }
        }
    }

    KorvellaTestCase {
        name: "QuestionCardLook"
        when: windowShown
        property string coverUrl: ""

        function initTestCase() {
            const source = createTemporaryObject(coverSource, root)
            waitForRendering(source)
            const file = QuestionTest.path("question_card_cover_fixture.png")
            let saved = false
            source.grabToImage(r => { saved = r.saveToFile(file) })
            tryVerify(() => saved, 10000)
            source.destroy()
            coverUrl = "file://" + file
        }

        function test_theDrawnCardLooksAsTheItemsDid_data() {
            const longTitle = "How do I move a channel into another category without losing its pinned messages and its topic?"
            return [
                { tag: "plain", props: { title: "Question 1", viewText: "12", commentText: "3", timeText: "2 hours ago" } },
                { tag: "badges, two lines cut", props: { title: longTitle, badges: ["recommended", "pinned", "onlyMe"],
                                                        viewText: "1.2K", commentText: "3M", timeText: "Yesterday" } },
                { tag: "cover", cover: true, props: { title: "With a picture", viewText: "0", commentText: "0" } },
                { tag: "video cover", cover: true, props: { title: longTitle, isVideo: true, badges: ["pinned"] } },
                { tag: "deleted", props: { title: "Gone", isDeleted: true, timeText: "1 min ago" } },
                { tag: "selected", props: { title: "Chosen", selected: true } },
                { tag: "phone, cover", cover: true, props: { title: longTitle, mobileBrowser: true, isVideo: true,
                                                             timeText: "3 days ago" } },
                { tag: "phone, no cover", props: { title: longTitle, mobileBrowser: true, timeText: "3 days ago",
                                                   badges: ["recommended"] } },
                { tag: "a cover that does not load", props: { title: "Broken", coverUrl: "file:///nonexistent/c.png" } },
            ]
        }
        function test_theDrawnCardLooksAsTheItemsDid(data) {
            const props = Object.assign({ width: 380 }, data.props)
            if (data.cover) props.coverUrl = coverUrl
            const before = createTemporaryObject(itemCard, root, props)
            const after = createTemporaryObject(drawnCard, root, Object.assign({ y: 200 }, props))
            verify(before && after)
            compare(after.height, before.height)
            compare(after.contentHeight, before.contentHeight)
            if (data.cover) {
                tryVerify(() => findChild(before, "questionCoverPicture").status === Image.Ready, 10000)
                tryVerify(() => findChild(after, "questionCard").coverReady, 10000)
            }
            waitForRendering(root)
            const image = grabImage(root)
            const apart = (a, b) => Math.max(Math.abs(a.r - b.r), Math.abs(a.g - b.g), Math.abs(a.b - b.b))
            let differing = 0, first = ""
            for (let y = 0; y < before.height; ++y)
                for (let x = 0; x < 380; ++x)
                    if (apart(image.pixel(x, y), image.pixel(x, y + 200)) > 0 && differing++ === 0)
                        first = x + "," + y
            if (differing > 0) image.save(QuestionTest.path("question_card_look_" + data.tag.replace(/[^a-z]+/g, "_") + ".png"))
            compare(differing, 0, "first at " + first)
        }
    }
}
