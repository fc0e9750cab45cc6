import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Components
import Korvella.L10n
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

    // A card beside the items it was built from before it was one item (its tile, cover, marks and face placed
    // by bindings), on the same ground: both are drawn from the same properties.
    Component {
        id: cardPairComponent
        Row {
            id: cardPair
            property alias card: card
            property bool hovered: false
            property bool mobileBrowser: false
            property bool pinned: false
            property bool video: false
            property var badges: []
            property string title: "Sunrise over the pier at the end of the bay"
            spacing: 0
            Rectangle {
                width: 150; height: 260; color: "#FAFAFA"
                CircleItem {
                    id: card
                    x: 10; y: 10; width: 130; height: 240; coverHeight: 150
                    title: cardPair.title; topic: "#Walks#"; authorName: "Ann"; likes: "4"
                    mobileBrowser: cardPair.mobileBrowser; pinned: cardPair.pinned; video: cardPair.video
                    badges: cardPair.badges
                }
            }
            Rectangle {
                width: 150; height: 260; color: "#FAFAFA"
                Item {
                    id: old
                    x: 10; y: 10; width: 130; height: 240
                    Loader {
                        active: cardPair.mobileBrowser
                        anchors.fill: parent
                        sourceComponent: KvlShadowBox { color: Theme.tokens.colors.fill04; radius: 12 }
                    }
                    CircleCardCover {
                        id: oldCover
                        width: old.width; height: 150
                        title: cardPair.title; hovered: cardPair.hovered; framed: !cardPair.mobileBrowser
                        colors: Theme.tokens.colors
                        Loader {
                            active: cardPair.pinned || cardPair.video || cardPair.badges.length > 0
                            anchors.fill: parent
                            sourceComponent: Item {
                                Loader {
                                    active: cardPair.pinned
                                    x: 8; y: 8
                                    sourceComponent: Rectangle {
                                        width: pinText.implicitWidth + 12; height: 20; radius: 10
                                        color: Theme.tokens.colors.primary03
                                        Text {
                                            id: pinText
                                            anchors.centerIn: parent; text: Tr.circleCardPinned
                                            font.pixelSize: 11; font.weight: Font.Medium; color: "white"
                                        }
                                    }
                                }
                                Loader {
                                    active: cardPair.video
                                    anchors.right: parent.right; anchors.top: parent.top; anchors.margins: 8
                                    sourceComponent: TransparencyCircleIcon { icon: 61894; size: 24; iconSize: 14; borderWidth: 1 }
                                }
                                Row {
                                    anchors.right: parent.right; anchors.bottom: parent.bottom; anchors.margins: 8
                                    spacing: 4
                                    Repeater {
                                        model: cardPair.badges
                                        delegate: TransparencyCircleIcon {
                                            required property string modelData
                                            icon: modelData === "recommend" ? 0xF226 : modelData === "private" ? 0xF15D : 0xF145
                                            size: 24; iconSize: 14
                                        }
                                    }
                                }
                            }
                        }
                    }
                    CircleCardFace {
                        anchors.top: oldCover.bottom
                        x: cardPair.mobileBrowser ? 8 : 4; width: old.width - 2 * x; height: implicitHeight
                        title: cardPair.title; topic: "#Walks#"; authorName: "Ann"; likes: "4"
                        colors: Theme.tokens.colors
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

        // The card draws what its items drew: the frame and the title on the box, the tile and no frame in a
        // phone's browser, the marks over the cover, the shade under the pointer.
        function test_cardDrawsWhatItsItemsDrew_data() {
            return [{ tag: "a plain card" }, { tag: "hovered", hovered: true },
                    { tag: "a phone's tile", mobileBrowser: true },
                    { tag: "pinned, a video, badges", pinned: true, video: true, badges: ["recommend", "private"] }]
        }
        function test_cardDrawsWhatItsItemsDrew(data) {
            const pair = createTemporaryObject(cardPairComponent, root, {
                hovered: !!data.hovered, mobileBrowser: !!data.mobileBrowser, pinned: !!data.pinned,
                video: !!data.video, badges: data.badges || [] })
            // The pointer over the card or away from it, wherever an earlier test left it.
            if (data.hovered) mouseMove(pair.card, 60, 60)
            else mouseMove(root, root.width - 1, root.height - 1)
            tryVerify(() => pair.card.hovered === !!data.hovered, 10000)
            compare(pair.card.coverItem.height, 150)
            waitForRendering(pair)
            const left = grabImage(pair.children[0]), right = grabImage(pair.children[1])
            const apart = difference(left, right, 0, 0, 150, 260)
            verify(apart < 0.002, "pixels apart by " + apart)
            const cover = ink(left, 10, 10, 140, 160), oldCover = ink(right, 10, 10, 140, 160)
            verify(Math.abs(cover.mass - oldCover.mass) < 0.01 * oldCover.mass, "cover ink " + [cover.mass, oldCover.mass])
            if (data.hovered) {
                mouseMove(root, root.width - 1, root.height - 1)
                tryVerify(() => !pair.card.hovered, 10000, "the shade goes with the pointer")
            }
        }

        // Faces that look alike share one picture; a face whose text, like or colours differ gets its own, and one
        // changed back shows the first again.
        function test_aFaceChangedPaintsAgain_data() {
            return [{ tag: "likes", field: "likes", value: "5" }, { tag: "not liked", field: "liked", value: false },
                    { tag: "author", field: "authorName", value: "Bo" }, { tag: "topic", field: "topic", value: "#Food#" },
                    { tag: "title", field: "title", value: "Sunrise over the quay" },
                    { tag: "colours", field: "colors", value: { text02: "#AA0000", text03: "#00AA00", primary02: "#0000AA",
                                                                fill01: "#777777", redPrimary: "#FF0000" } }]
        }
        function test_aFaceChangedPaintsAgain(data) {
            const pair = createTemporaryObject(pairComponent, root)
            const face = pair.face
            waitForRendering(pair)
            const first = grabImage(pair.children[0])
            const before = face[data.field]
            face[data.field] = data.value
            waitForRendering(pair)
            const changed = grabImage(pair.children[0])
            verify(difference(first, changed, 0, 90, 130, 200) > 0.001, "the face shows the change")
            face[data.field] = data.field === "colors" ? Theme.tokens.colors : before
            waitForRendering(pair)
            compare(difference(first, grabImage(pair.children[0]), 0, 0, 130, 200), 0, "and shows it no more")
        }

        // The parts few cards show are made the first time a card shows them, and kept: a plain card makes none.
        function test_aCardMakesItsRarePartsWhenItShowsThem() {
            const pair = createTemporaryObject(cardPairComponent, root)
            const card = pair.card
            waitForRendering(pair)
            compare(card.children.length, 2, "the cover and the face only")
            compare(card.coverItem.children.length, 0)
            pair.video = true
            tryVerify(() => findChild(card, "circleItemPlay")?.visible, 10000, "the play mark")
            pair.video = false
            verify(!findChild(card, "circleItemPlay")?.visible, "the play mark hides")
            compare(card.coverItem.children.length, 1, "the marks stay made")
            card.avatar = "avatars/ann.png"
            compare(card.children.length, 3, "the author's picture")
            const picture = card.children[2]
            compare(picture.x, card.face.x)
            compare(picture.y + 20, card.face.y + card.face.height)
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

        // A press and a release over the card open it; a press dragged away, or held past a long press, does not.
        function test_aTapOpensADragDoesNot_data() {
            return [{ tag: "a tap", move: 0, hold: 0, taps: 1 }, { tag: "a drag", move: 40, hold: 0, taps: 0 },
                    { tag: "a long press", move: 0, hold: 1200, taps: 0 }]
        }
        function test_aTapOpensADragDoesNot(data) {
            CircleTest.reset()
            const slot = createTemporaryObject(slotComponent, root, { pageKey: CircleTest.pageKeys().slice(-1)[0] })
            waitForRendering(slot)
            mousePress(slot.card, 50, 50)
            if (data.move) mouseMove(slot.card, 50 + data.move, 50)
            mouseRelease(slot.card, 50 + data.move, 50, Qt.LeftButton, Qt.NoModifier, data.hold)
            wait(50)
            compare(slot.taps, data.taps)
        }
    }
}
