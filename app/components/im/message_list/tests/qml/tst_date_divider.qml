import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Im

Item {
    id: window
    width: 600
    height: 300

    // Three dividers over `ground`: one the holder tells the backdrop (opaque lines), one told nothing (blended
    // lines), and one inside a holder that says transparent within the one that names the backdrop.
    Component {
        id: trio
        Column {
            id: col
            property int mode: Theme.Light
            property bool isNew: false
            property color ground: Theme.tokens.colors.background05
            Theme.mode: mode
            width: 600
            Rectangle {
                width: 600; height: 48
                color: col.ground
                property color rowBackdrop: col.ground
                DateTimeDivider { width: 600; isNew: col.isNew; time: new Date(2026, 11, 12) }
            }
            Rectangle {
                width: 600; height: 48
                color: col.ground
                DateTimeDivider { width: 600; isNew: col.isNew; time: new Date(2026, 11, 12) }
            }
            Rectangle {
                width: 600; height: 48
                color: col.ground
                property color rowBackdrop: "#00ff00"
                Item {
                    width: 600; height: 48
                    readonly property color rowBackdrop: "transparent"
                    DateTimeDivider { width: 600; isNew: col.isNew; time: new Date(2026, 11, 12) }
                }
            }
        }
    }

    KorvellaTestCase {
        name: "DateTimeDivider"
        when: windowShown

        function most(a, b) {
            let m = 0
            for (let y = 0; y < 48; ++y)
                for (let x = 0; x < 600; ++x) {
                    const p = a.pixel(x, y), q = b.pixel(x, y)
                    m = Math.max(m, Math.abs(p.r - q.r) * 255, Math.abs(p.g - q.g) * 255, Math.abs(p.b - q.b) * 255)
                }
            return Math.round(m)
        }

        // Over a backdrop the list names, the opaque lines look as the blended ones; a holder that names none in
        // between keeps them blended.
        function test_opaque_lines_look_as_blended_data() {
            return [
                { tag: "light", mode: Theme.Light, isNew: false },
                { tag: "dark", mode: Theme.Dark, isNew: false },
                { tag: "light new", mode: Theme.Light, isNew: true },
                { tag: "dark new", mode: Theme.Dark, isNew: true },
                { tag: "light on background01", mode: Theme.Light, isNew: false, ground: "background01" },
                { tag: "dark on background01", mode: Theme.Dark, isNew: false, ground: "background01" },
            ]
        }
        function test_opaque_lines_look_as_blended(data) {
            const t = createTemporaryObject(trio, window, { mode: data.mode, isNew: data.isNew })
            if (data.ground) t.ground = Qt.binding(() => t.Theme.tokens.colors[data.ground])
            waitForRendering(t)
            const dividers = [0, 1, 2].map(i => t.children[i].children[0])
            dividers[2] = t.children[2].children[0].children[0]
            verify(dividers[0].opaqueLines)
            verify(!dividers[1].opaqueLines)
            verify(!dividers[2].opaqueLines, "the nearest holder names the backdrop")
            const opaque = grabImage(t.children[0]), blended = grabImage(t.children[1])
            const nested = grabImage(t.children[2])
            // The blended line is there at all, a few levels off the ground.
            const line = dividers[1].children[0].children[0]
            const at = line.mapToItem(t.children[1], 10, 0.5)
            const gp = blended.pixel(2, Math.floor(at.y)), lp = blended.pixel(Math.floor(at.x), Math.floor(at.y))
            verify(Math.abs(gp.r - lp.r) + Math.abs(gp.g - lp.g) + Math.abs(gp.b - lp.b) > 0.02, "no line drawn")
            // The offscreen renderer may round a blend one level apart from the colour worked out for it.
            verify(most(opaque, blended) <= 1, "opaque lines differ by " + most(opaque, blended))
            compare(most(nested, blended), 0)
        }
    }
}
