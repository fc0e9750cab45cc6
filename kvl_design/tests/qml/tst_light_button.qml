import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design

Item {
    id: root
    width: 600
    height: 300

    Component {
        id: pairComponent
        Row {
            property alias light: light
            property alias full: full
            property string label
            property int size
            property int glyph: 0
            // A fixed width for both when positive, else their own.
            property real buttonWidth: 0
            spacing: 20
            KvlLightButton {
                id: light; label: parent.label; size: parent.size; leadingGlyph: parent.glyph
                width: parent.buttonWidth > 0 ? parent.buttonWidth : implicitWidth
                colors: Theme.tokens.buttons.filledPrimary
            }
            AppFilledButton {
                id: full; label: parent.label; size: parent.size; glyph: parent.glyph; pressHandler: () => {}
                width: parent.buttonWidth > 0 ? parent.buttonWidth : implicitWidth
            }
        }
    }
    Component {
        id: lightComponent
        Item {
            width: 300; height: 100
            property alias button: button
            property int clicks: 0
            TextInput { id: before; objectName: "before"; width: 40; height: 20; focus: true }
            KvlLightButton { id: button; x: 100; label: "Join"; onClicked: parent.clicks++ }
        }
    }

    // An icon light button beside the fill and glyph items it stands in for.
    Component {
        id: iconPairComponent
        Row {
            id: pair
            property alias light: light
            property alias full: full
            property int size
            property int glyph
            property int variant
            readonly property buttonColors look: ButtonStyle.icon(Theme.tokens, variant, false, false, false, false,
                                                                  false, false)
            readonly property buttonGeometry geometry: ButtonStyle.geometry(size, ButtonStyle.ButtonType.Adaptive)
            spacing: 20
            KvlLightButton { id: light; codePoint: pair.glyph; size: pair.size; colors: pair.look; focusOnPress: true }
            Rectangle {
                id: full
                width: ButtonStyle.iconButtonEdge(pair.size)
                height: width
                radius: pair.geometry.hasShape ? pair.geometry.radius : height / 2
                color: pair.look.fill
                KvlIcon {
                    anchors.centerIn: parent
                    codePoint: pair.glyph
                    size: ButtonStyle.iconButtonIconSize(pair.size)
                    color: pair.look.foreground
                }
            }
        }
    }

    KorvellaTestCase {
        name: "LightButton"
        when: windowShown

        // Where the white label lies on the filled fill.
        function inkBounds(image) {
            const out = { left: image.width, top: image.height, right: -1, bottom: -1 }
            for (let y = 0; y < image.height; ++y)
                for (let x = 0; x < image.width; ++x)
                    if (image.pixel(x, y).g > 0.85 && image.pixel(x, y).r > 0.6) {
                        out.left = Math.min(out.left, x); out.right = Math.max(out.right, x)
                        out.top = Math.min(out.top, y); out.bottom = Math.max(out.bottom, y)
                    }
            return out
        }
        // The same box and the same picture as the full button at rest, label for label and size for size.
        function test_looksAsTheFullButton_data() {
            return [
                { tag: "small", label: "Join", size: ButtonStyle.ButtonSize.Small },
                { tag: "medium", label: "Join", size: ButtonStyle.ButtonSize.Medium },
                { tag: "long small", label: "Explore every community", size: ButtonStyle.ButtonSize.Small },
                { tag: "glyph", label: "Invite", size: ButtonStyle.ButtonSize.Medium, glyph: 0xF1C0 },
                { tag: "glyph wide", label: "Invite people", size: ButtonStyle.ButtonSize.Medium, glyph: 0xF1C0,
                  width: 260 },
                { tag: "glyph elided", label: "Invite people to this community", size: ButtonStyle.ButtonSize.Small,
                  glyph: 0xF1C0, width: 120 },
            ]
        }
        function test_looksAsTheFullButton(data) {
            const pair = createTemporaryObject(pairComponent, root, { label: data.label, size: data.size, glyph: data.glyph || 0,
                                                                   buttonWidth: data.width || 0 })
            waitForRendering(pair)
            compare(pair.light.width, pair.full.width)
            compare(pair.light.height, pair.full.height)
            const light = grabImage(pair.light)
            const full = grabImage(pair.full)
            // Glyph edges may blend a shade apart; where the label's ink lies may not.
            const a = inkBounds(light), b = inkBounds(full)
            verify(b.right - b.left > 10 && b.bottom - b.top > 5, "the label is found")
            for (const side of ["left", "top", "right", "bottom"])
                verify(Math.abs(a[side] - b[side]) <= 1, side + ": " + a[side] + " against " + b[side])
            compare(String(light.pixel(light.width / 2, 2)), String(Theme.tokens.buttons.filledPrimary.fill))
        }

        // With a code point: the same picture as a fill with the glyph centred in it, pixel for pixel.
        function test_iconLooksAsFillAndGlyph_data() {
            return [
                { tag: "small tonal", size: ButtonStyle.ButtonSize.Small, glyph: 0xF19D,
                  variant: ButtonStyle.IconButtonVariant.Tonal },
                { tag: "medium primary", size: ButtonStyle.ButtonSize.Medium, glyph: 0xF2CC,
                  variant: ButtonStyle.IconButtonVariant.Primary },
                { tag: "mini dangerous", size: ButtonStyle.ButtonSize.Mini, glyph: 0xF197,
                  variant: ButtonStyle.IconButtonVariant.Dangerous },
            ]
        }
        function test_iconLooksAsFillAndGlyph(data) {
            const pair = createTemporaryObject(iconPairComponent, root,
                                               { size: data.size, glyph: data.glyph, variant: data.variant })
            waitForRendering(pair)
            compare(pair.light.width, pair.full.width)
            compare(pair.light.height, pair.full.height)
            const light = grabImage(pair.light)
            const full = grabImage(pair.full)
            let differing = 0
            for (let y = 0; y < full.height; ++y)
                for (let x = 0; x < full.width; ++x)
                    if (String(light.pixel(x, y)) !== String(full.pixel(x, y))) ++differing
            compare(differing, 0)
            // The glyph is drawn: the middle holds more than the fill.
            let ink = 0
            const fill = String(pair.look.fill)
            for (let y = light.height / 4; y < light.height * 3 / 4; ++y)
                for (let x = light.width / 4; x < light.width * 3 / 4; ++x)
                    if (String(light.pixel(x, y)) !== fill) ++ink
            verify(ink > 10, "glyph ink: " + ink)
        }

        // A hidden glyph (a spinner over the button) leaves the fill at the same size.
        function test_iconHidesItsGlyphAtItsSize() {
            const pair = createTemporaryObject(iconPairComponent, root,
                                               { size: ButtonStyle.ButtonSize.Small, glyph: 0xF19D,
                                                 variant: ButtonStyle.IconButtonVariant.Tonal })
            waitForRendering(pair)
            const edge = pair.light.width
            pair.light.glyphShown = false
            waitForRendering(pair)
            compare(pair.light.width, edge)
            compare(pair.light.implicitWidth, edge)
            const image = grabImage(pair.light)
            const fill = String(pair.look.fill)
            for (let y = image.height / 4; y < image.height * 3 / 4; ++y)
                for (let x = image.width / 4; x < image.width * 3 / 4; ++x)
                    compare(String(image.pixel(x, y)), fill, x + "," + y)
        }

        function test_iconTakesFocusOnPress() {
            const pair = createTemporaryObject(iconPairComponent, root,
                                               { size: ButtonStyle.ButtonSize.Small, glyph: 0xF19D, variant: 0 })
            waitForRendering(pair)
            mouseClick(pair.light)
            verify(pair.light.activeFocus)
            verify(!pair.light.visualFocus, "a press shows no focus ring")
        }

        function test_pointerAndKeyboard() {
            const host = createTemporaryObject(lightComponent, root)
            const button = host.button
            waitForRendering(host)
            mouseMove(button, button.width / 2, button.height / 2)
            tryVerify(function() { return button.hovered }, 10000)
            mousePress(button)
            verify(button.pressed)
            mouseRelease(button)
            verify(!button.pressed)
            compare(host.clicks, 1)
            verify(!button.visualFocus, "a press takes no focus")
            // Pressed and dragged off: no click.
            mousePress(button)
            mouseMove(button, button.width + 40, button.height / 2)
            mouseRelease(button, button.width + 40, button.height / 2)
            compare(host.clicks, 1)
            mouseMove(root, 0, 290)
            tryVerify(function() { return !button.hovered }, 10000)

            keyClick(Qt.Key_Tab)
            tryVerify(function() { return button.activeFocus }, 10000)
            verify(button.visualFocus)
            keyPress(Qt.Key_Space)
            verify(button.pressed)
            keyRelease(Qt.Key_Space)
            compare(host.clicks, 2)
            keyClick(Qt.Key_Return)
            compare(host.clicks, 2, "only Space presses it")
        }
    }
}
