import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.CommunitySticker

Item {
    id: root
    width: 400
    height: 200

    // A row's face above the items the row was made of before, for the same row: the two must draw alike.
    Component {
        id: facePair
        Item {
            id: pair
            property string name
            property bool broken: false
            property real pictureX: 12
            property string uploader
            width: 390
            height: 128
            StickerRowFace {
                id: face
                width: 390
                height: 64
                pictureX: pair.pictureX
                name: pair.name
                nameTop: (56 - nameHeight) / 2
                broken: pair.broken
                uploader: pair.uploader
                uploaderTop: 36
                uploaderColor: Theme.tokens.colors.text03
                colors: Theme.tokens.colors
                fontFamily: Theme.controls.fontFamily
            }
            Rectangle {
                y: 64
                width: 390
                height: 64
                color: Theme.tokens.colors.background02
                Rectangle {
                    id: card
                    anchors { fill: parent; leftMargin: 16; rightMargin: 16; topMargin: 4; bottomMargin: 4 }
                    radius: 8
                    color: Theme.tokens.colors.background01
                    Rectangle {
                        x: pair.pictureX
                        y: (card.height - height) / 2
                        width: 40; height: 40; radius: 6
                        color: Theme.tokens.colors.fill01
                        Text {
                            anchors.centerIn: parent
                            visible: pair.broken
                            text: "?"
                            color: Theme.tokens.colors.text03
                            font.pixelSize: 18
                        }
                    }
                    Text {
                        id: nameText
                        x: pair.pictureX + 52
                        y: (card.height - height) / 2
                        width: 390 - 160
                        text: pair.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: Theme.tokens.colors.text01
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: 14
                    }
                    // The uploader's name after its avatar, ending where the name does.
                    Text {
                        x: pair.pictureX + 72
                        y: 36
                        width: Math.min(implicitWidth, 390 - 180)
                        text: pair.uploader
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: Theme.tokens.colors.text03
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: 12
                    }
                }
            }
        }
    }

    Component {
        id: uploaderRow
        StickerRow { width: 390; stickerId: "s1"; name: "wave"; image: "" }
    }

    KorvellaTestCase {
        name: "StickerRowFace"
        when: windowShown

        // The face stands in for the row's surfaces (the page's colour, the card, the tile), the "?" and the name.
        function test_theFaceDrawsAsTheItemsItReplaces_data() {
            return [
                { tag: "view mode", name: "party_cat", uploader: "Kate Miller" },
                { tag: "broken picture", name: "gone", broken: true },
                { tag: "long names elided", name: "a_sticker_name_far_longer_than_the_card_it_stands_in_by_far",
                  uploader: "an uploader whose name runs well past the end of the card" },
                { tag: "edit mode: the tile moved, no name", name: "", pictureX: 48, uploader: "Kate Miller" },
            ]
        }
        function test_theFaceDrawsAsTheItemsItReplaces(data) {
            const p = createTemporaryObject(facePair, root, { name: data.name, broken: !!data.broken,
                                                              pictureX: data.pictureX || 12,
                                                              uploader: data.uploader || "" })
            waitForRendering(p)
            const image = grabImage(p)
            // The "?" of a Text item and the face's own differ in the shading of a few edge pixels, nothing more.
            const tolerance = data.broken ? 0.3 : 0
            const apart = (a, b) => Math.max(Math.abs(a.r - b.r), Math.abs(a.g - b.g), Math.abs(a.b - b.b))
            let differing = 0, first = ""
            for (let y = 0; y < 64; ++y)
                for (let x = 0; x < 390; ++x)
                    if (apart(image.pixel(x, y), image.pixel(x, y + 64)) > tolerance) {
                        if (differing++ === 0) first = x + "," + y
                    }
            compare(differing, 0, "first at " + first)
        }
    
        // The label after a bot uploader's name comes from a file of its own, made only for such an uploader.
        function test_onlyABotUploaderCarriesItsLabelAfterItsName_data() {
            return [
                { tag: "the service's own bot", userId: "1", name: "Zadovad", label: true },
                { tag: "a person not yet known", userId: "7", name: "", label: false },
            ]
        }
        function test_onlyABotUploaderCarriesItsLabelAfterItsName(data) {
            const row = createTemporaryObject(uploaderRow, root, { userId: data.userId })
            const face = findChild(row, "stickerFace_s1")
            const label = findChild(row, "stickerUploaderTag_s1")
            tryCompare(face, "uploader", data.name, 10000)
            if (!data.label) {
                compare(label.item, null)
                return
            }
            tryVerify(function() { return label.item !== null && findChild(label.item, "tagText") !== null }, 10000)
            compare(findChild(label.item, "tagText").text, "APP")
            verify(face.uploaderWidth > 0)
            // 4 after the drawn name, which starts 20 after the avatar.
            compare(label.mapToItem(row, 0, 0).x, 16 + 12 + 52 + 20 + face.uploaderWidth + 4)
        }
    }
}
