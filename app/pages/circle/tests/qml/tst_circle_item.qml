import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Circle
import Korvella.CircleTest

Item {
    id: root
    width: 320
    height: 420

    // A router slot as the router names it, holding one of the real router's pages, with a card on it.
    Component {
        id: slotComponent
        Item {
            objectName: "page_" + pageKey
            property string pageKey
            property alias card: card
            property int taps: 0
            width: root.width
            height: root.height
            CircleItem {
                id: card
                width: 200
                height: 300
                title: "Sunrise over the pier"
                likes: "3"
                onTapped: parent.taps += 1
            }
        }
    }

    // A card's painted face beside the column of texts it stands in for, on the same ground.
    Component {
        id: pairComponent
        Row {
            property alias face: face
            property alias reference: reference
            Rectangle {
                width: 130; height: 200; color: "#FAFAFA"
                CircleCardFace {
                    id: face
                    y: 90; width: 130; height: implicitHeight
                    title: "Sunrise over the pier at the end of the bay"; topic: "#Walks#"
                    authorName: "A very long author name"; likes: "12"; liked: true
                    colors: Theme.tokens.colors
                }
            }
            Rectangle {
                width: 130; height: 200; color: "#FAFAFA"
                // The column of texts the face draws.
                Column {
                    id: reference
                    y: 90; width: 130
                    layer.enabled: true
                    Item { width: 1; height: 8 }
                    Text {
                        width: parent.width; text: face.title; wrapMode: Text.Wrap; maximumLineCount: 2
                        elide: Text.ElideRight; lineHeight: 20; lineHeightMode: Text.FixedHeight
                        font.pixelSize: 14; font.weight: Font.DemiBold; color: Theme.tokens.colors.text02
                    }
                    Item { width: 1; height: 4 }
                    Text {
                        width: parent.width; height: 20; text: face.topic; elide: Text.ElideRight
                        verticalAlignment: Text.AlignVCenter; font.pixelSize: 14; font.weight: Font.Medium
                        color: Theme.tokens.colors.primary02
                    }
                    Item { width: 1; height: 8 }
                    Item {
                        width: parent.width; height: 20
                        Rectangle { id: disc; width: 20; height: 20; radius: 10; color: Theme.tokens.colors.fill01 }
                        Text {
                            anchors.left: disc.right; anchors.leftMargin: 6; anchors.right: likeRow.left
                            anchors.rightMargin: 8; anchors.verticalCenter: parent.verticalCenter
                            text: face.authorName; elide: Text.ElideRight; font.pixelSize: 12; font.weight: Font.Medium
                            color: Theme.tokens.colors.text03
                        }
                        Row {
                            id: likeRow
                            anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; spacing: 4
                            HeartIcon { filled: true; size: 16; anchors.verticalCenter: parent.verticalCenter }
                            Text { text: face.likes; font.pixelSize: 14; color: Theme.tokens.colors.text02 }
                        }
                    }
                }
            }
        }
    }

    // A card's cover beside the items it stands in for: the box, the title in place of a picture, the shade and
    // the frame.
    Component {
        id: coverPairComponent
        Row {
            property alias cover: cover
            property bool hovered: false
            property bool framed: true
            property string title: "Sunrise over the pier at the end of the bay, long after the boats left"
            Rectangle {
                width: 150; height: 190; color: "#FAFAFA"
                CircleCardCover {
                    id: cover
                    x: 10; y: 10; width: 130; height: 170
                    title: parent.parent.title; hovered: parent.parent.hovered; framed: parent.parent.framed
                    colors: Theme.tokens.colors
                }
            }
            Rectangle {
                width: 150; height: 190; color: "#FAFAFA"
                Rectangle {
                    x: 10; y: 10; width: 130; height: 170; radius: 12; color: Theme.tokens.colors.fill02
                    Text {
                        anchors.fill: parent; anchors.margins: 16
                        text: parent.parent.parent.title; textFormat: Text.PlainText; wrapMode: Text.Wrap
                        maximumLineCount: 2; elide: Text.ElideRight
                        horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                        font.pixelSize: 16; font.weight: Font.DemiBold; color: Theme.tokens.colors.text02
                    }
                    Rectangle {
                        anchors.fill: parent; radius: 12
                        color: parent.parent.parent.hovered ? Qt.rgba(0, 0, 0, 0.1) : "transparent"
                        border.width: parent.parent.parent.framed ? 1 : 0; border.color: Theme.tokens.colors.line04
                    }
                }
            }
        }
    }

    KorvellaTestCase {
        name: "CircleItemPainted"
        when: windowShown

        // The ink of a part of a card's picture (how far it is from the ground) and where its centre lies.
        function ink(image, x0, y0, x1, y1) {
            let mass = 0, cx = 0, cy = 0
            for (let y = y0; y < y1; ++y)
                for (let x = x0; x < x1; ++x) {
                    const p = image.pixel(x, y)
                    const d = Math.max(0, 2.94 - p.r - p.g - p.b)
                    mass += d
                    cx += d * x
                    cy += d * y
                }
            return { mass: mass, x: mass > 0 ? cx / mass : 0, y: mass > 0 ? cy / mass : 0 }
        }

        // The face draws what the column of texts drew: the title on two lines cut with an ellipsis, the topic,
        // the disc, the name cut before the heart and the count.
        function test_paintedPiecesDrawWhatTheItemsDrew() {
            const pair = createTemporaryObject(pairComponent, root)
            waitForRendering(pair)
            compare(pair.face.titleLineCount, 2)
            compare(pair.face.height, pair.reference.height)
            const left = grabImage(pair.children[0]), right = grabImage(pair.children[1])
            // Each part holds as much ink as the items drew there, centred within a fraction of a pixel.
            const parts = [["the title's first line", 0, 96, 130, 118],
                           ["its second line, elided", 0, 118, 130, 140], ["the topic", 0, 140, 130, 166],
                           ["the disc", 0, 166, 22, 200], ["the name", 22, 166, 96, 200],
                           ["the heart and count", 96, 166, 130, 200]]
            for (const [part, x0, y0, x1, y1] of parts) {
                const a = ink(left, x0, y0, x1, y1), b = ink(right, x0, y0, x1, y1)
                verify(b.mass > 1, part + " is drawn by the items")
                verify(Math.abs(a.mass - b.mass) < 0.08 * b.mass, part + ": ink " + a.mass + " / " + b.mass)
                verify(Math.abs(a.x - b.x) < 0.4 && Math.abs(a.y - b.y) < 0.4,
                       part + ": centre " + [a.x, a.y] + " / " + [b.x, b.y])
            }
        }

        // The cover draws what its box, title and frame items drew: a two-line title cut with an ellipsis in the
        // middle of the box, the frame's corners and sides, the shade of a hovered card, no frame on a phone.
        function test_coverDrawsWhatTheItemsDrew_data() {
            return [{ tag: "a title for the picture", hovered: false, framed: true, title: "" },
                    { tag: "hovered", hovered: true, framed: true, title: "" },
                    { tag: "no frame", hovered: false, framed: false, title: "" },
                    { tag: "a short title", hovered: false, framed: true, title: "Pier" }]
        }
        // How far apart two pictures' pixels are over a part, on average (0 to 3 per pixel).
        function difference(a, b, x0, y0, x1, y1) {
            let sum = 0
            for (let y = y0; y < y1; ++y)
                for (let x = x0; x < x1; ++x) {
                    const p = a.pixel(x, y), q = b.pixel(x, y)
                    sum += Math.abs(p.r - q.r) + Math.abs(p.g - q.g) + Math.abs(p.b - q.b)
                }
            return sum / ((x1 - x0) * (y1 - y0))
        }
        function test_coverDrawsWhatTheItemsDrew(data) {
            const pair = createTemporaryObject(coverPairComponent, root,
                                               { hovered: data.hovered, framed: data.framed })
            if (data.title !== "") pair.title = data.title
            waitForRendering(pair)
            compare(pair.cover.titleLineCount, data.title === "" ? 2 : 1)
            const left = grabImage(pair.children[0]), right = grabImage(pair.children[1])
            const parts = [["the whole cover", 0, 0, 150, 190], ["the title", 26, 26, 124, 164],
                           ["the top left corner", 8, 8, 24, 24], ["the bottom right corner", 126, 166, 142, 182],
                           ["the left side", 8, 30, 14, 160], ["the top side", 30, 8, 120, 14]]
            for (const [part, x0, y0, x1, y1] of parts) {
                const a = ink(left, x0, y0, x1, y1), b = ink(right, x0, y0, x1, y1)
                verify(b.mass > 1, part + " is drawn by the items")
                verify(Math.abs(a.mass - b.mass) < 0.05 * b.mass, part + ": ink " + a.mass + " / " + b.mass)
                verify(Math.abs(a.x - b.x) < 0.4 && Math.abs(a.y - b.y) < 0.4,
                       part + ": centre " + [a.x, a.y] + " / " + [b.x, b.y])
                // Pixel by pixel too: a title a pixel off, or a corner drawn another way, is far past this.
                const apart = difference(left, right, x0, y0, x1, y1)
                verify(apart < 0.01, part + ": pixels apart by " + apart)
            }
        }
    }

    KorvellaTestCase {
        name: "CircleItemTap"
        when: windowShown

        function test_onlyTheTopPagesCardOpens_data() {
            return [{ tag: "top page", covered: false, taps: 1 }, { tag: "covered page", covered: true, taps: 0 }]
        }
        function test_onlyTheTopPagesCardOpens(data) {
            CircleTest.reset()
            CircleTest.push("/circle_search_page?circleId=c1")
            const keys = CircleTest.pageKeys()
            verify(keys.length >= 2, keys)
            const slot = createTemporaryObject(slotComponent, root,
                                               { pageKey: data.covered ? keys[keys.length - 2] : keys[keys.length - 1] })
            verify(slot !== null)
            waitForRendering(slot)
            mouseClick(slot.card)
            wait(50)
            compare(slot.taps, data.taps)
        }
    }
}
