import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.PowerForm
import Korvella.Components
import Korvella.FormsTest

Item {
    id: root
    width: 900
    height: 700

    Shots { id: shots; test: testCase }

    Component {
        id: fieldForm
        PowerForm {
            width: 200
            ImageFormField { name: "avatar"; size: Qt.size(200, 200); radius: 100 }
        }
    }
    QtObject { id: choice; property string value: "b" }
    Component {
        id: avatarGrid
        Row {
            spacing: 8
            ImageFormFieldAvatar { objectName: "a"; url: "a"; selectedUrl: choice.value; selection: choice }
            ImageFormFieldAvatar { objectName: "b"; url: "b"; selectedUrl: choice.value; selection: choice }
        }
    }

    KorvellaTestCase {
        id: testCase
        name: "ImageFields"
        when: windowShown

        function cleanup() { FormsTest.setNextPick(null) }

        function test_empty_field_shows_the_dotted_frame_and_the_add_glyph() {
            const form = createTemporaryObject(fieldForm, root)
            waitForRendering(form)
            verify(findChild(form, "dottedFrame").visible)
            compare(findChild(form, "tileIcon").codePoint, 0xF1AB)
            const veil = findChild(form, "veil")
            mouseMove(form, 100, 100)
            tryCompare(veil, "color", ButtonStyle.appOverlayColor(Theme.tokens, false, true, false, false), 10000)
        }

        function test_a_picked_picture_shows_on_background02_with_the_veils() {
            const form = createTemporaryObject(fieldForm, root)
            waitForRendering(form)
            const file = FormsTest.writePicture("picked_avatar.png")
            FormsTest.setNextPick(file)
            mouseClick(form, 100, 100)
            const value = form.formState.getFieldValue("avatar")
            verify(value.isLocal)
            compare(value.path, file)
            tryCompare(findChild(form, "pictureBackground"), "visible", true, 10000)
            compare(findChild(form, "pictureBackground").color, Theme.tokens.colors.background02)
            verify(!findChild(form, "dottedFrame").visible)
            const veil = findChild(form, "veil")
            mouseMove(form, 100, 100)
            tryCompare(veil, "color", Theme.tokens.colors.transparentOpacityOpacityBlack50, 10000)
            compare(findChild(form, "tileIcon").codePoint, 0xF177)
            mousePress(form, 100, 100)
            tryCompare(veil, "color", Theme.tokens.colors.transparentOpacityOpacityBlack70, 10000)
            // A cancelled pick keeps the picture.
            FormsTest.setNextPick(null)
            mouseRelease(form, 100, 100)
            compare(form.formState.getFieldValue("avatar").path, file)
            mouseMove(form, 300, 300)
            tryCompare(veil, "color", Qt.rgba(0, 0, 0, 0), 10000)
            wait(50)
            shots.save(form, "image_field_picked.png")
        }

        function test_avatar_grid_rings() {
            const grid = createTemporaryObject(avatarGrid, root)
            waitForRendering(grid)
            const a = findChild(grid, "a")
            const b = findChild(grid, "b")
            const ringA = findChild(a, "ring")
            const ringB = findChild(b, "ring")
            compare(ringB.border.width, 2)
            compare(ringB.border.color, Theme.tokens.colors.primary02)
            compare(ringA.border.width, 0)
            mouseMove(a, 28, 28)
            tryCompare(ringA.border, "color", Theme.tokens.colors.border01, 10000)
            compare(ringA.border.width, 2)
            mouseMove(b, 28, 28)
            tryCompare(a, "hovered", false, 10000)
            compare(ringB.border.color, Theme.tokens.colors.primary02, "hovering the selected keeps green")
            mouseClick(a, 28, 28)
            compare(choice.value, "a")
            choice.value = "b"
        }

        function test_gallery() {
            FormsTest.setNextPick(FormsTest.writePicture("gallery_avatar.png"))
            const gallery = createTemporaryObject(galleryComponent, root)
            waitForRendering(gallery)
            const forms = []
            const walk = (i) => { if (i.objectName === "pickedForm") forms.push(i); for (let k = 0; k < i.children.length; ++k) walk(i.children[k]) }
            walk(gallery)
            for (const f of forms)
                mouseClick(f, 44, 44)
            mouseMove(root, 890, 690)
            wait(300)
            shots.save(gallery, "image_fields.png")
        }
    }

    Component {
        id: galleryComponent
        Row {
            Repeater {
                model: [Theme.Light, Theme.Dark]
                GalleryPanel {
                    required property int modelData
                    mode: modelData
                    QtObject { id: gridChoice; property string value: "x" }
                    Column {
                        spacing: 16
                        Row {
                            spacing: 16
                            PowerForm { width: 168; ImageFormField { name: "empty"; size: Qt.size(168, 168); radius: 100 } }
                            PowerForm { width: 88; ImageFormField { name: "icon"; size: Qt.size(88, 88); radius: 24 } }
                            PowerForm { objectName: "pickedForm"; width: 88; ImageFormField { name: "picked"; size: Qt.size(88, 88); radius: 24 } }
                        }
                        Row {
                            spacing: 8
                            ImageFormFieldAvatar { url: "x"; selectedUrl: gridChoice.value; selection: gridChoice }
                            ImageFormFieldAvatar { url: "y"; selectedUrl: gridChoice.value; selection: gridChoice }
                            ImageFormFieldAvatar { url: "z"; selectedUrl: gridChoice.value; selection: gridChoice }
                        }
                    }
                }
            }
        }
    }
}
