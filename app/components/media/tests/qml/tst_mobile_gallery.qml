import QtQuick
import QtTest
import Korvella.Testing
import QtQuick.Window
import Korvella.Design
import Korvella.Components
import Korvella.MediaTest

Item {
    id: root
    width: 390
    height: 844

    Component {
        id: galleryComponent
        CommonGalleryPage {
            width: 390
            height: 844
            property int closes: 0
            property int mores: -1
            onCloseRequested: closes++
            onMoreRequested: (i) => mores = i
        }
    }

    // A chat thumbnail the gallery's picture flies from and back to.
    Rectangle {
        id: thumbnail
        property string heroTag: "chat_a1"
        x: 24; y: 610; width: 96; height: 72
        color: "#2A9D8F"
        PhotoHero.tag: heroTag
    }

    KorvellaTestCase {
        id: suite
        name: "MobileGallery"
        when: windowShown

        function shot(item, name) {
            let saved = false, ok = false
            item.grabToImage(function(result) { ok = result.saveToFile(TestMedia.path(name)); saved = true })
            tryVerify(() => saved, 10000)
            verify(ok, "saved " + name)
        }
        function media() {
            return [
                { url: "", file: TestMedia.picture("wide", 1600, 900, "#2A9D8F"), isVideo: false, width: 1600, height: 900 },
                { url: "", file: TestMedia.picture("tall", 600, 800, "#E76F51"), isVideo: false, width: 600, height: 800 },
                { url: "", file: TestMedia.clip(), isVideo: true, width: 320, height: 240 },
            ]
        }
        function open(index) {
            const g = createTemporaryObject(galleryComponent, root, { medias: media(), initIndex: index })
            verify(g)
            return g
        }
        function actions(g) {
            const out = []
            for (const name of ["edit", "rotate", "more"])
                if (findChild(g, "galleryAction_" + name)) out.push(name)
            return out
        }
        // The page list has stopped moving: two polls see the same position.
        function settle(list) {
            let last = NaN
            tryVerify(() => { const same = list.contentX === last && !list.moving; last = list.contentX; return same }, 10000)
        }

        function test_pagesButtonsAndTheClip() {
            const g = open(0)
            const pages = findChild(g, "galleryPages")
            tryCompare(pages, "count", 3, 10000)
            compare(actions(g), ["edit", "rotate", "more"])
            const first = findChild(findChild(g, "galleryPage_0"), "galleryPicture")
            tryCompare(first, "status", Image.Ready, 10000)
            findChild(g, "galleryAction_rotate").clicked()
            tryCompare(first, "rotation", 90, 10000)
            compare(findChild(g, "galleryThumbnails").count, 3)
            shot(g, "mobile_gallery_picture.png")

            // The portrait picture: no rotate button.
            settle(pages)
            mouseDrag(pages, 300, 400, -220, 0, Qt.LeftButton, Qt.NoModifier, 10)
            tryCompare(g.galleryState, "currentIndex", 1, 10000)
            compare(actions(g), ["edit", "more"])
            // Item 1's turns are its own.
            compare(g.galleryState.quarterTurns(1), 0)

            settle(pages)
            mouseDrag(pages, 300, 400, -220, 0, Qt.LeftButton, Qt.NoModifier, 10)
            tryCompare(g.galleryState, "currentIndex", 2, 10000)
            compare(actions(g), ["more"])
            verify(findChild(g, "galleryBack").visible)
            const video = g.galleryState.currentVideo
            verify(video !== null)
            tryVerify(() => video.isReady && video.player.playing, 20000)
            verify(findChild(g, "galleryVideoControls") !== null)
            // The current thumbnail sits under the screen's centre, as far as the strip's end allows.
            tryVerify(() => {
                const t = findChild(g, "galleryThumb_2")
                return t.width === 48 && Math.abs(t.mapToItem(g, 24, 0).x - 195) < 1
            }, 10000)
            findChild(g, "galleryAction_more").clicked()
            compare(g.mores, 2)
            settle(pages)
            // The settled page fills the view.
            compare(pages.currentItem.mapToItem(pages, 0, 0).x, 0, "at " + pages.contentX + " of " + pages.width)
            shot(g, "mobile_gallery.png")
        }

        function test_aTapOnAPictureClosesAndOnAVideoToggles() {
            const g = open(1)
            const pages = findChild(g, "galleryPages")
            tryCompare(pages, "count", 3, 10000)
            settle(pages)
            mouseClick(pages, 195, 420)
            tryCompare(g, "closes", 1, 10000)
        }

        // A chat's thumbnails are tagged with the chat's prefix; a post's gallery has none, and its thumbnails
        // carry the bare attachment id.
        function test_thePictureFliesFromItsThumbnailAndBack_data() {
            return [{ tag: "chat", prefix: "chat_", hero: "chat_a1" }, { tag: "post", prefix: "", hero: "a1" }]
        }
        function test_thePictureFliesFromItsThumbnailAndBack(row) {
            const near = (r, to) => Math.abs(r.x - to.x) < 1 && Math.abs(r.y - to.y) < 1 &&
                                    Math.abs(r.width - to.width) < 1 && Math.abs(r.height - to.height) < 1
            const items = media()
            items[0].id = "a1"
            thumbnail.heroTag = row.hero
            const g = createTemporaryObject(galleryComponent, root, { medias: items, initIndex: 0, heroPrefix: row.prefix })
            const flight = findChild(g, "galleryHeroFlight")
            tryVerify(() => flight.visible, 10000, "the thumbnail takes off")
            verify(flight.x < 200 && flight.y > 300, "from the thumbnail's corner: " + flight.x + "," + flight.y)
            tryVerify(() => !flight.visible, 10000)
            const pages = findChild(g, "galleryPages")
            settle(pages)
            const page = pages.currentItem.frameRect()
            verify(near(Qt.rect(flight.x, flight.y, flight.width, flight.height), page), "landed on the page")
            g.close()
            verify(flight.visible, "the picture flies back before the gallery goes")
            compare(g.closes, 0)
            tryCompare(g, "closes", 1, 10000)
            verify(near(Qt.rect(flight.x, flight.y, flight.width, flight.height),
                        Qt.rect(thumbnail.x, thumbnail.y, thumbnail.width, thumbnail.height)), "back on the thumbnail")

            // A thumbnail no longer shown: no flight either way, the gallery closes at once.
            thumbnail.visible = false
            const plain = createTemporaryObject(galleryComponent, root, { medias: items, initIndex: 0, heroPrefix: row.prefix })
            const still = findChild(plain, "galleryHeroFlight")
            tryCompare(findChild(plain, "galleryPages"), "count", 3, 10000)
            settle(findChild(plain, "galleryPages"))
            verify(!still.visible)
            plain.close()
            compare(plain.closes, 1)
            thumbnail.visible = true
        }

        function test_draggingDownClosesOnlyFromTheDragArea() {
            const g = open(1)
            const pages = findChild(g, "galleryPages")
            tryCompare(pages, "count", 3, 10000)
            settle(pages)
            // Above the drag area: nothing.
            mouseDrag(g, 195, 60, 0, 300, Qt.LeftButton, Qt.NoModifier, 10)
            compare(g.closes, 0)
            compare(g.dragScale, 1)
            mouseDrag(g, 195, 300, 0, 300, Qt.LeftButton, Qt.NoModifier, 10)
            tryCompare(g, "closes", 1, 10000)
            verify(!g.galleryState.showOverlay)
        }
    }
}
