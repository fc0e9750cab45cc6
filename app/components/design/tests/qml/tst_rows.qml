import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Components

Item {
    id: root
    width: 900
    height: 900

    Shots { id: shots; test: testCase }

    Component { id: looseRow; ListItem { width: 360; title: "Loose"; tapHandler: () => {} } }
    Component {
        id: disabledSection
        FormSection {
            id: section
            width: 360
            title: "Disabled"
            disabled: true
            property int taps: 0
            ListItem { objectName: "inherits"; title: "Inherits"; tapHandler: () => section.taps++ }
            ListItem { objectName: "own"; title: "Own"; disabled: false; tapHandler: () => {} }
        }
    }
    Component {
        id: changingSection
        FormSection {
            width: 360
            ListItem { objectName: "row"; title: "Row"; tapHandler: () => {} }
        }
    }
    Component { id: tallTrailing; Item { width: 20; height: 40 } }
    Component {
        id: countedSection
        FormSection {
            width: 360
            property int rows: 1
            Repeater {
                model: rows
                ListItem { required property int index; objectName: "row" + index; title: "Row " + index }
            }
        }
    }
    Component {
        id: roundSection
        FormSection {
            width: 360
            listStyle: ListStyle.round
            title: "Round"
            header: Component { Text { objectName: "headerText"; text: "Header" } }
            ListItem { title: "Inside" }
        }
    }
    Component { id: titleView; Text { objectName: "titleView"; text: "Custom title" } }
    Component { id: subtitleView; Text { objectName: "subtitleView"; text: "Custom subtitle" } }
    Component { id: squareLeading; Rectangle { objectName: "squareLeading"; width: 40; height: 20 } }
    Component { id: wrapComponent; ListItemWrap { width: 300; height: 62 } }
    Component {
        id: chevronComponent
        ListItemChevron {
            trailingText: "A very long trailing text that cannot possibly fit inside the width it has"
            showDot: true
        }
    }
    Component {
        id: autoComponent
        AutoLoadingListItem {
            width: 360
            title: "Refresh"
            leadingIcon: 0xF1AB
        }
    }

    // A row's painted text beside the Text item it stands in for, in the same font and at the same width.
    Component {
        id: rowTextPair
        Column {
            id: pair
            property string text
            property real textWidth: 120
            property int pixelSize: 14
            property int weight: 600
            property real lineHeight: 1.43
            property int maxLines: 1
            property bool wraps: false
            property bool elides: true
            property real topPadding: 0
            property real bottomPadding: 0
            property alias painted: painted
            property alias plain: plain
            Rectangle {
                width: pair.textWidth + 40; height: Math.ceil(plain.implicitHeight) + 8; color: "white"
                KvlRowText {
                    id: painted; x: 4; y: 4; width: pair.textWidth; text: pair.text; color: "#202020"
                    pixelSize: pair.pixelSize; weight: pair.weight; lineHeight: pair.lineHeight
                    maximumLineCount: pair.maxLines; wrap: pair.wraps; elide: pair.elides
                    topPadding: pair.topPadding; bottomPadding: pair.bottomPadding
                }
            }
            Rectangle {
                width: pair.textWidth + 40; height: Math.ceil(plain.implicitHeight) + 8; color: "white"
                Text {
                    id: plain; x: 4; y: 4; width: pair.textWidth; text: pair.text; color: "#202020"
                    textFormat: Text.PlainText; font.family: Theme.controls.fontFamily
                    font.pixelSize: pair.pixelSize; font.weight: pair.weight; lineHeight: pair.lineHeight
                    maximumLineCount: pair.maxLines > 0 ? pair.maxLines : 100000
                    wrapMode: pair.wraps ? Text.Wrap : Text.NoWrap
                    elide: pair.elides ? Text.ElideRight : Text.ElideNone
                    topPadding: pair.topPadding; bottomPadding: pair.bottomPadding
                }
            }
        }
    }

    // A painted text placed wholly below the clipping view it sits in, over a white page.
    Component {
        id: clippedOutText
        Rectangle {
            width: 120; height: 60; color: "white"
            Item {
                y: 10; width: 120; height: 20; clip: true
                KvlRowText { y: 30; width: 100; text: "Below the view"; color: "#202020" }
            }
        }
    }

    // The row's parts as anchored QML items, as a row laid them out before it drew its own face: where the face
    // must put its texts and chevron.
    Component {
        id: anchoredRow
        Item {
            id: ref
            property string title: ""
            property string subtitle: ""
            property int subtitleMaxLines: 1
            property int subtitleWeight: 400
            property bool defaultHeight: true
            property real leadingRoom: 0
            property bool chevron: false
            property string trailingText: ""
            readonly property real spacer: FormRules.rowSpacer(FormRules.desktopForm)
            width: 300
            height: defaultHeight ? FormRules.rowHeight(FormRules.desktopForm) : content.implicitHeight + 16
            Item {
                id: content
                x: ref.spacer
                y: ref.defaultHeight ? 0 : 8
                width: ref.width - 2 * ref.spacer
                height: ref.defaultHeight ? ref.height : implicitHeight
                implicitHeight: block.implicitHeight
                Column {
                    id: block
                    readonly property Item lastText: below.visible ? below : top
                    x: ref.leadingRoom
                    width: content.width - ref.leadingRoom - (ref.chevron ? box.width + 8 : 0)
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.verticalCenterOffset: lastText.height / lastText.lineCount * (1 - 1 / lastText.lineHeight) / 2
                    spacing: 4
                    KvlRowText {
                        id: top; objectName: "rowTitle"; width: parent.width; text: ref.title
                        maximumLineCount: 1; pixelSize: 14; weight: 600; lineHeight: 1.43
                    }
                    KvlRowText {
                        id: below; objectName: "rowSubtitle"; width: parent.width; text: ref.subtitle
                        visible: text.length > 0; maximumLineCount: Math.max(ref.subtitleMaxLines, 0)
                        wrap: ref.subtitleMaxLines !== 1; pixelSize: 12; weight: ref.subtitleWeight; lineHeight: 1.33
                    }
                }
            }
            ListItemChevron {
                id: box
                visible: ref.chevron
                x: ref.width - ref.spacer - width
                anchors.verticalCenter: parent.verticalCenter
                trailingText: ref.trailingText
            }
        }
    }
    Component { id: plainRow; ListItem { width: 300 } }
    Component { id: chevronRow; ListItemWithChevron { width: 300 } }
    Component {
        id: scopedRow
        Item {
            property alias row: row
            property alias host: host
            Theme.mode: Theme.Light
            Item { id: host; ListItem { id: row; width: 360; title: "Scoped" } }
            Item { objectName: "dark"; Theme.mode: Theme.Dark }
        }
    }
    // A tappable row over a plain background, and the two state colours laid on the same background.
    Component {
        id: hoverPair
        Row {
            property alias row: tapped
            property var downAt: null
            property int taps: 0
            Rectangle {
                width: 200; height: 62; color: "white"
                ListItem {
                    id: tapped; width: 200; title: "Tap"
                    tapHandler: () => parent.parent.taps++
                    tapDownHandler: (point) => parent.parent.downAt = point
                }
            }
            Rectangle {
                width: 20; height: 62; color: "white"
                Rectangle { width: 20; height: 31; color: Theme.tokens.colors.stateLayersOnSurfaceOpacity08 }
                Rectangle { y: 31; width: 20; height: 31; color: Theme.tokens.colors.stateLayersOnSurfaceOpacity16 }
            }
        }
    }

    KorvellaTestCase {
        id: testCase
        name: "Rows"
        when: windowShown

        function test_a_row_outside_a_section_is_grouped_and_enabled() {
            const row = createTemporaryObject(looseRow, root)
            compare(row.resolvedStyle, ListStyle.grouped)
            verify(!row.resolvedDisabled)
            compare(row.opacity, 1)
            compare(findChild(row, "rowArea").cursorShape, Qt.PointingHandCursor)
            compare(row.height, 62)
        }

        function test_a_disabled_section_disables_its_rows_unless_they_say_otherwise() {
            const section = createTemporaryObject(disabledSection, root)
            waitForRendering(section)
            const inherits = findChild(section, "inherits")
            const own = findChild(section, "own")
            compare(inherits.opacity, 0.5)
            compare(findChild(inherits, "rowArea").cursorShape, Qt.ForbiddenCursor)
            mouseClick(inherits)
            compare(section.taps, 0)
            compare(own.opacity, 1)
            compare(findChild(own, "rowArea").cursorShape, Qt.PointingHandCursor)
        }

        // The row's derived values follow later changes of its own settings and of its section's.
        function test_derived_values_follow_the_row_and_its_section_data() {
            const desktop = FormRules.desktopForm
            const spacer = FormRules.rowSpacer(desktop)
            return [
                { tag: "section made inset", steps: [["section", "listStyle", ListStyle.inset]],
                  expect: { resolvedStyle: ListStyle.inset, spacer: 0, opacity: 1, tappable: true } },
                { tag: "the row's style over the section's",
                  steps: [["row", "listStyle", ListStyle.round], ["section", "listStyle", ListStyle.inset]],
                  expect: { resolvedStyle: ListStyle.round, spacer: spacer } },
                { tag: "section disabled", steps: [["section", "disabled", true]],
                  expect: { resolvedDisabled: true, tappable: false, opacity: 0.5 }, cursor: Qt.ForbiddenCursor },
                { tag: "the row's disabled unset again",
                  steps: [["row", "disabled", false], ["section", "disabled", true], ["row", "disabled", undefined]],
                  expect: { resolvedDisabled: true, opacity: 0.5 } },
                { tag: "the row's disabled null",
                  steps: [["section", "disabled", true], ["row", "disabled", null]],
                  expect: { resolvedDisabled: true, tappable: false } },
                { tag: "the row's own disabled over the section's",
                  steps: [["section", "disabled", true], ["row", "disabled", false]],
                  expect: { resolvedDisabled: false, tappable: true, opacity: 1 }, cursor: Qt.PointingHandCursor },
                { tag: "tap handler taken away", steps: [["row", "tapHandler", null]],
                  expect: { tappable: false, opacity: 1 }, cursor: Qt.ForbiddenCursor },
                { tag: "rounded", steps: [["row", "rounded", true]],
                  expect: { cornerRadius: FormRules.sectionRadius(desktop) } },
                { tag: "a leading glyph", steps: [["row", "leadingIcon", 0xF1DC]], leading: true },
                { tag: "own height", steps: [["row", "defaultHeight", false], ["row", "subtitle", "Below"]],
                  ownHeight: true },
                { tag: "own height of the row's parts",
                  steps: [["row", "defaultHeight", false], ["row", "trailing", tallTrailing]],
                  expect: { contentImplicitHeight: 40, implicitHeight: 56 } },
            ]
        }
        function test_derived_values_follow_the_row_and_its_section(data) {
            const section = createTemporaryObject(changingSection, root)
            const row = findChild(section, "row")
            for (const [target, name, value] of data.steps)
                (target === "row" ? row : section)[name] = value
            for (const name in data.expect)
                compare(row[name], data.expect[name], name)
            if (data.cursor !== undefined)
                compare(findChild(row, "rowArea").cursorShape, data.cursor)
            if (data.leading) {
                verify(row._leadingView.width > 20)
                compare(row._leadingRoom, row._leadingView.width + 8)
            }
            if (data.ownHeight) {
                verify(row.contentImplicitHeight > findChild(row, "rowTitle").height)
                compare(row.implicitHeight, row.contentImplicitHeight + 16)
            }
        }

        // A change after the row is made moves its parts when it moves what they are placed by: the spacers the
        // row's own style takes away, the room a later trailing text takes from the title.
        function test_later_changes_move_the_parts() {
            const section = createTemporaryObject(changingSection, root)
            const row = findChild(section, "row")
            const title = findChild(row, "rowTitle")
            waitForRendering(section)
            verify(title.mapToItem(row, 0, 0).x > 0)
            row.listStyle = ListStyle.inset
            compare([title.mapToItem(row, 0, 0).x, title.width], [0, row.width])

            const props = { title: "Language", trailingText: "A trailing text far too long to be shown whole" }
            const chevron = createTemporaryObject(chevronRow, root, { title: props.title })
            chevron.trailingText = props.trailingText
            const ref = createTemporaryObject(anchoredRow, root, Object.assign({ chevron: true, subtitleWeight: 500 }, props))
            waitForRendering(chevron)
            for (const name of ["rowTitle", "trailingText", "chevron"]) {
                const got = findChild(chevron, name), want = findChild(ref, name)
                const at = got.mapToItem(chevron, 0, 0), wanted = want.mapToItem(ref, 0, 0)
                compare([at.x, at.y, got.width, got.height], [wanted.x, wanted.y, want.width, want.height], name)
            }
        }

        // A row takes its colours from the theme it is under: a mode fixed above it later, and a move into a
        // subtree of the other mode, both recolour it.
        function test_a_row_follows_the_theme_it_is_under() {
            const scene = createTemporaryObject(scopedRow, root)
            const row = scene.row, title = findChild(row, "rowTitle")
            const light = ThemeSwitcher.lightTheme.colors.text01, dark = ThemeSwitcher.darkTheme.colors.text01
            verify(!Qt.colorEqual(light, dark))
            const shows = (want) => Qt.colorEqual(title.color, want) && Qt.colorEqual(row.colors.text01, want)
            verify(shows(light))
            scene.host.Theme.mode = Theme.Dark
            verify(shows(dark))
            scene.host.Theme.mode = Theme.Inherit
            verify(shows(light))
            row.parent = findChild(scene, "dark")
            verify(shows(dark))
        }

        function test_a_row_without_tap_shows_the_forbidden_cursor() {
            const row = createTemporaryObject(looseRow, root, { tapHandler: null })
            compare(findChild(row, "rowArea").cursorShape, Qt.ForbiddenCursor)
            mouseClick(row)  // nothing to call, nothing fails
        }

        function test_round_section_shows_the_title_in_the_card_and_no_header() {
            const section = createTemporaryObject(roundSection, root)
            waitForRendering(section)
            verify(!findChild(section, "sectionTitle").visible)
            verify(findChild(section, "roundTitle").visible)
            verify(!findChild(section, "roundHeader").active)
            verify(!findChild(section, "sectionHeader").active)
            section.title = ""
            verify(findChild(section, "roundHeader").active)
        }

        // Rows take the card's width, follow it when the section is resized (rows added later too), and keep a
        // width given them.
        function test_rows_follow_the_section_width() {
            const section = createTemporaryObject(countedSection, root, { rows: 2 })
            waitForRendering(section)
            const row = (i) => findChild(section, "row" + i)
            compare(row(0).width, 360)
            section.width = 500
            compare(row(1).width, 500)
            section.rows = 3
            waitForRendering(section)
            compare(row(2).width, 500)
            row(0).width = 200
            section.width = 400
            compare(row(0).width, 200)
            compare(row(1).width, 400)
            compare(row(2).width, 400)
        }

        function test_dividers_sit_between_rows_only() {
            const data = [[1, true, 0], [3, true, 2], [3, false, 0]]
            for (const [rows, show, dividers] of data) {
                const section = createTemporaryObject(countedSection, root, { rows: rows, showDividers: show })
                waitForRendering(section)
                const card = findChild(section, "sectionCard")
                const found = countNamed(card, "sectionDivider")
                compare(found, dividers, rows + " rows, dividers " + show)
            }
        }
        // Rows that hide, show or grow after the section is made: a divider under each shown row but the last,
        // at the row's bottom, and the same divider items throughout.
        function test_dividers_follow_rows_that_change_later() {
            const section = createTemporaryObject(countedSection, root, { rows: 4 })
            waitForRendering(section)
            const card = findChild(section, "sectionCard")
            const rows = [0, 1, 2, 3].map((i) => findChild(section, "row" + i))
            const dividers = (all) => { const found = []; collectNamed(card, "sectionDivider", found, all); return found }
            const made = dividers(true)
            const steps = [["hide", 1], ["hide", 3], ["show", 3], ["grow", 0], ["show", 1], ["hide", 0]]
            for (const [change, index] of steps) {
                if (change === "grow")
                    rows[index].height = 90
                else
                    rows[index].visible = change === "show"
                waitForRendering(section)
                const shown = rows.filter((r) => r.visible)
                const found = dividers(false).map((d) => d.y).sort((a, b) => a - b)
                const bottoms = shown.slice(0, -1).map((r) => r.mapToItem(card, 0, r.height).y)
                compare(found, bottoms, change + " row " + index)
            }
            const kept = dividers(true)
            compare(kept.length, made.length)
            verify(kept.every((d, i) => d === made[i]), "dividers made again")
        }
        // Rows that come and go with their model: the lines under the rows left stay at their bottoms, those of
        // rows gone go with them.
        function test_dividers_follow_rows_that_come_and_go() {
            const section = createTemporaryObject(countedSection, root, { rows: 4 })
            const card = findChild(section, "sectionCard")
            for (const count of [4, 2, 5, 1, 3]) {
                section.rows = count
                waitForRendering(section)
                const all = []
                collectNamed(card, "sectionDivider", all, true)
                const shown = all.filter((d) => d.visible).map((d) => d.y).sort((a, b) => a - b)
                const bottoms = []
                for (let i = 0; i < count - 1; ++i) {
                    const r = findChild(section, "row" + i)
                    bottoms.push(r.mapToItem(card, 0, r.height).y)
                }
                compare(shown, bottoms, count + " rows")
            }
        }
        function collectNamed(item, name, found, all) {
            if (item.objectName === name && (all || item.visible))
                found.push(item)
            for (let i = 0; i < item.children.length; ++i)
                collectNamed(item.children[i], name, found, all)
        }
        function countNamed(item, name) {
            let n = item.objectName === name && item.visible ? 1 : 0
            for (let i = 0; i < item.children.length; ++i)
                n += countNamed(item.children[i], name)
            return n
        }

        function test_wrap_corners() {
            const data = [[0, 1, 8, 8], [1, 3, 0, 0], [0, 3, 8, 0], [2, 3, 0, 8]]
            for (const [index, length, top, bottom] of data) {
                const wrap = createTemporaryObject(wrapComponent, root, { index: index, length: length })
                const box = findChild(wrap, "wrapBox")
                compare(box.topRadius, top, index + " of " + length)
                compare(box.bottomRadius, bottom, index + " of " + length)
            }
        }

        // A line height leaves its room under the glyphs; the glyphs, not the boxes, sit at the row's middle.
        function test_row_texts_centre_their_glyphs() {
            const glyphs = (text, lines) => ({ top: text.mapToItem(null, 0, 0).y,
                                               bottom: text.mapToItem(null, 0, 0).y + text.height / text.lineCount / text.lineHeight * lines })
            for (const subtitle of ["", "Second line"]) {
                const row = createTemporaryObject(looseRow, root, { subtitle: subtitle })
                waitForRendering(row)
                const title = glyphs(findChild(row, "rowTitle"), 1)
                const last = subtitle ? glyphs(findChild(row, "rowSubtitle"), 1) : title
                const middle = row.mapToItem(null, 0, 0).y + row.height / 2
                fuzzyCompare((title.top + last.bottom) / 2, middle, 1, "subtitle '" + subtitle + "'")
            }
            const chevron = createTemporaryObject(chevronComponent, root, { showDot: false })
            const label = glyphs(findChild(chevron, "trailingText"), 1)
            fuzzyCompare((label.top + label.bottom) / 2, chevron.mapToItem(null, 0, 0).y + chevron.height / 2, 1)
        }

        // The leading view may come, change and go after the row is made; the texts keep its room beside them.
        function test_leading_view_follows_its_settings_and_the_texts_make_room() {
            const row = createTemporaryObject(looseRow, root)
            const title = findChild(row, "rowTitle")
            const x0 = title.mapToItem(row, 0, 0).x
            const width0 = title.width
            let glyphRoom = 0
            // Room: "glyph" for the icon's (the same each time), else a number of pixels.
            const steps = [[{ leadingIcon: 0xF1AB }, "glyph"], [{ leading: squareLeading }, 40 + 8],
                           [{ leadingIcon: 0 }, 40 + 8], [{ leading: null }, 0],
                           [{ leadingIcon: 0xF1AB }, "glyph"], [{ leadingIcon: 0 }, 0]]
            for (const [change, expected] of steps) {
                for (const key in change)
                    row[key] = change[key]
                const what = Object.keys(change)[0] + " " + change[Object.keys(change)[0]]
                const room = title.mapToItem(row, 0, 0).x - x0
                if (expected === "glyph") {
                    verify(room > 8, what)
                    if (glyphRoom === 0)
                        glyphRoom = room
                    compare(room, glyphRoom, what)
                } else {
                    compare(room, expected, what)
                }
                compare(title.width, width0 - room, what)
                const square = findChild(row, "squareLeading")
                compare(square !== null && square.visible, expected === 48, what)
                if (expected === 48)
                    compare(square.mapToItem(row, 0, 0).y, (row.height - square.height) / 2, what)
            }
        }

        // Views set after the row is made, and a move between sections, reach the row: each step's view shows,
        // and the row defers to the section it now sits in.
        function test_later_views_and_moves_reach_the_row() {
            const row = createTemporaryObject(looseRow, root)
            const section = createTemporaryObject(disabledSection, root)
            const shown = (name) => { const item = findChild(row, name); return item !== null && item.visible }
            row.titleItem = titleView
            verify(shown("titleView"), "title view")
            verify(!shown("subtitleView"), "no subtitle view yet")
            row.subtitleItem = subtitleView
            verify(shown("subtitleView"), "subtitle view")
            row.selectedColor = "red"
            verify(row._surface !== null, "surface")
            row.selectedColor = undefined
            verify(row._surface === null, "surface gone")
            verify(!row.resolvedDisabled)
            row.parent = section
            compare([row.section, row.resolvedDisabled], [section, true], "in the disabled section")
            row.parent = root
            compare([row.section, row.resolvedDisabled], [null, false], "out again")
        }

        // Custom title and subtitle views take their texts' places: the title's above the subtitle.
        function test_custom_title_and_subtitle_views_sit_in_order() {
            const data = [[{ titleItem: titleView, subtitle: "Below" }, "rowSubtitle"],
                          [{ titleItem: titleView, subtitleItem: subtitleView }, "subtitleView"]]
            for (const [props, below] of data) {
                const row = createTemporaryObject(looseRow, root, props)
                waitForRendering(row)
                const top = findChild(row, "titleView")
                const under = findChild(row, below)
                verify(top !== null && under !== null, below)
                verify(top.visible && under.visible, below)
                verify(top.mapToItem(row, 0, 0).y + top.height <= under.mapToItem(row, 0, 0).y, below)
            }
        }

        function test_chevron_cuts_long_text_at_160_with_the_dot_above() {
            const chevron = createTemporaryObject(chevronComponent, root)
            waitForRendering(chevron)
            const text = findChild(chevron, "trailingText")
            compare(text.width, 160)
            verify(text.truncated)
            const dot = findChild(chevron, "chevronDot")
            verify(dot !== null)
            const glyph = findChild(chevron, "chevron")
            verify(dot.visible)
            compare(dot.parent.y, -6)
            verify(dot.parent.x + dot.width > glyph.width, "overflows the glyph's right edge")
        }

        function test_auto_loading_row_shows_the_spinner_while_pending_also_on_failure() {
            for (const fails of [false, true]) {
                const row = createTemporaryObject(autoComponent, root)
                let settle = null
                row.pressHandler = () => new Promise((ok, fail) => settle = fails ? () => fail("down") : ok)
                waitForRendering(row)
                mouseClick(row)
                tryVerify(() => findChild(row, "rowSpinner") !== null, 10000)
                compare(findChild(row, "rowSpinner").size, 28)
                mouseClick(row)  // ignored while loading
                settle()
                tryVerify(() => findChild(row, "rowSpinner") === null, 10000, fails ? "after failure" : "after success")
                verify(!row.busy)
            }
        }

        function test_paintedTextMatchesTheTextItem_data() {
            const longText = "Notifications for every community you have joined"
            return [
                { tag: "title", text: "Language" },
                { tag: "empty", text: "" },
                { tag: "elided title", text: longText },
                { tag: "non-ascii", text: "Très beau 港口 🙂 and more" },
                { tag: "two-line title", text: longText, maxLines: 2, wraps: true },
                { tag: "two-line title that fits", text: "Short", maxLines: 2, wraps: true },
                { tag: "two-line title, two lines full", text: "Notifications for every group you joined", maxLines: 2,
                  wraps: true, textWidth: 190 },
                { tag: "subtitle", text: "Name, picture and about", pixelSize: 12, weight: 400, lineHeight: 1.33 },
                { tag: "unelided subtitle", text: longText, pixelSize: 12, weight: 400, lineHeight: 1.33, elides: false },
                { tag: "wrapped subtitle", text: longText, pixelSize: 12, weight: 400, lineHeight: 1.33, maxLines: 0,
                  wraps: true, elides: false },
                { tag: "trailing value", text: "7400123456", pixelSize: 12, weight: 500, lineHeight: 1.33 },
                { tag: "padded line", text: "Published on 3 hours ago", pixelSize: 12, weight: 400, lineHeight: 1,
                  topPadding: 12, bottomPadding: 24, elides: false },
                { tag: "padded two-line title", text: longText, lineHeight: 1, maxLines: 2, wraps: true, topPadding: 8 },
            ]
        }
        function test_paintedTextMatchesTheTextItem(data) {
            const pair = createTemporaryObject(rowTextPair, root, data)
            waitForRendering(pair)
            const p = pair.painted, t = pair.plain
            compare([p.lineCount, p.truncated, p.implicitWidth, p.implicitHeight, p.height],
                    [t.lineCount, t.truncated, t.implicitWidth, t.implicitHeight, t.height])
            compare([p.font.pixelSize, p.font.weight, p.font.family], [t.font.pixelSize, t.font.weight, t.font.family])
            const a = grabImage(p.parent), b = grabImage(t.parent)
            let differing = 0, ink = 0
            for (let y = 0; y < b.height; ++y)
                for (let x = 0; x < b.width; ++x) {
                    if (String(a.pixel(x, y)) !== String(b.pixel(x, y))) ++differing
                    if (String(b.pixel(x, y)) !== String(Qt.color("white"))) ++ink
                }
            compare(differing, 0)
            verify(data.text === "" || ink > 20, "the text is drawn")
        }

        function test_paintedTextOutOfItsClipDrawsNothing() {
            const page = createTemporaryObject(clippedOutText, root)
            waitForRendering(page)
            const image = grabImage(page)
            let ink = 0
            for (let y = 0; y < image.height; ++y)
                for (let x = 0; x < image.width; ++x)
                    if (String(image.pixel(x, y)) !== String(Qt.color("white"))) ++ink
            compare(ink, 0)
        }

        // Each part of a resting row where the anchored items put it: with and without a subtitle, a chevron with
        // and without its text, a leading glyph, and a row of its own height whose wrapped subtitle leaves the
        // content a fractional height (anchors centre on half pixels by their whole-pixel heights).
        function test_the_face_places_its_parts_as_anchored_items_do_data() {
            const wrapped = "Lets members edit, move and remove every channel of the community and its categories"
            return [
                { tag: "title", props: { title: "Title" } },
                { tag: "subtitle", props: { title: "Title", subtitle: "What it does" } },
                { tag: "chevron", chevron: true, props: { title: "Language", subtitle: "Below", trailingText: "English" } },
                { tag: "bare chevron", chevron: true, props: { title: "Language" } },
                { tag: "long trailing text", chevron: true,
                  props: { title: "Language", trailingText: "A trailing text far too long to be shown whole" } },
                { tag: "leading glyph", leading: true, props: { title: "Profile", subtitle: "Name and picture" } },
                { tag: "own height, wrapped", props: { title: "Manage", subtitle: wrapped, subtitleMaxLines: 0,
                                                       defaultHeight: false } },
            ]
        }
        function test_the_face_places_its_parts_as_anchored_items_do(data) {
            const row = createTemporaryObject(data.chevron ? chevronRow : plainRow, root, data.props)
            if (data.leading)
                row.leadingIcon = 0xF1AB
            const props = Object.assign({ chevron: !!data.chevron, subtitleWeight: data.chevron ? 500 : 400,
                                          leadingRoom: row._leadingRoom }, data.props)
            const ref = createTemporaryObject(anchoredRow, root, props)
            waitForRendering(row)
            compare(row.height, ref.height)
            const parts = ["rowTitle", "rowSubtitle"].concat(data.chevron ? ["trailingText", "chevron"] : [])
            for (const name of parts) {
                const got = findChild(row, name), want = findChild(ref, name)
                compare(got.visible, want.visible, name)
                if (!want.visible)
                    continue
                const at = got.mapToItem(row, 0, 0), wanted = want.mapToItem(ref, 0, 0)
                compare([at.x, at.y, got.width, got.height], [wanted.x, wanted.y, want.width, want.height], name)
            }
        }

        // The face is the row's area: hover and press show their colours on a tappable row only, a press tells
        // where it fell, and a tap released inside taps.
        function test_the_face_shows_hover_and_press_and_taps() {
            const pair = createTemporaryObject(hoverPair, root)
            const row = pair.row
            waitForRendering(pair)
            const shade = () => String(grabImage(pair).pixel(150, 5))
            const white = String(Qt.color("white"))
            compare(shade(), white)
            mouseMove(row, 150, 30)
            tryVerify(() => row.hovered, 10000)
            compare(shade(), String(grabImage(pair).pixel(205, 5)))
            mousePress(row, 150, 30)
            verify(row.pressed)
            compare(pair.downAt, Qt.point(150, 30))
            compare(shade(), String(grabImage(pair).pixel(205, 40)))
            mouseRelease(row, 150, 30)
            verify(!row.pressed)
            compare(pair.taps, 1)
            // Released outside: no tap.
            mousePress(row, 150, 30)
            mouseMove(row, 150, 90)
            mouseRelease(row, 150, 90)
            compare(pair.taps, 1)
            row.tapHandler = null
            mouseMove(row, 150, 90)
            mouseMove(row, 150, 30)
            tryVerify(() => row.hovered, 10000)
            compare(shade(), white)
            // Hidden under the resting pointer: the hover goes with it.
            row.visible = false
            verify(!row.hovered)
        }

        function test_gallery() {
            const gallery = createTemporaryObject(galleryComponent, root)
            waitForRendering(gallery)
            shots.save(gallery, "sections_and_rows.png")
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
                    Column {
                        width: 380
                        spacing: 0
                        FormSection {
                            width: 380
                            title: "Account"
                            tips: "Changes apply to every device"
                            ListItem { title: "Profile"; subtitle: "Name, picture and about"; leadingIcon: 0xF1AB; tapHandler: () => {} }
                            ListItemWithChevron { title: "Language"; trailingText: "English"; tapHandler: () => {} }
                            ListItem { title: "Selected"; selected: true; selectedColor: Theme.tokens.colors.fill04 }
                        }
                        FormSection {
                            width: 380
                            title: "Disabled section"
                            disabled: true
                            ListItem { title: "Inherits disabled"; tapHandler: () => {} }
                        }
                        FormSection {
                            width: 380
                            title: "Round"
                            listStyle: ListStyle.round
                            ListItem { title: "Inside a round card" }
                        }
                        Item { width: 1; height: 12 }
                        Column {
                            width: 380
                            ListItemWrap { width: 380; index: 0; length: 3; showDivider: true; ListItem { title: "First" } }
                            ListItemWrap { width: 380; index: 1; length: 3; showDivider: true; ListItem { title: "Middle" } }
                            ListItemWrap { width: 380; index: 2; length: 3; ListItem { title: "Last" } }
                        }
                        Item { width: 1; height: 12 }
                        ListItemChevron { showDot: true; trailingText: "New" }
                    }
                }
            }
        }
    }
}
