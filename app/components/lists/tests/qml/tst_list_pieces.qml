import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Components

Rectangle {
    id: root
    width: 480
    height: 900
    color: Theme.tokens.colors.background01

    Shots { id: shots; test: testCase }

    Component { id: footerComponent; PaginationFooter { width: 360 } }
    Component { id: tabsComponent; CommonTabBar {} }
    Component { id: badgeComponent; SelectionIndicator {} }
    Component {
        id: tagComponent
        Rectangle {
            property string label: ""
            implicitWidth: 60
            implicitHeight: 20
            radius: 4
            color: Theme.tokens.colors.fill03
            Text { anchors.centerIn: parent; text: parent.label; font.pixelSize: 12; color: Theme.tokens.colors.text02 }
        }
    }
    Component { id: wrapComponent; ExtendedWrap { width: 200 } }
    Component {
        id: expandableComponent
        ExpandableText {
            width: 320
            expandLabel: "View all"
            collapseLabel: "Fold up"
        }
    }
    Component {
        id: contentComponent
        ExpandableContentWidget {
            id: widget
            property real blockHeight: 100
            width: 300
            maxHeight: 100
            expandButton: Component { BottomRightExpandButton {} }
            Rectangle { width: 300; height: widget.blockHeight; color: Theme.tokens.colors.fill02
                Text { x: 8; y: 8; width: 284; wrapMode: Text.Wrap; text: "A question with a long answer under it, cut at its limit." } }
        }
    }
    Component {
        id: pullComponent
        PullToRefreshList {
            width: 360
            height: 300
            model: 30
            delegate: Text { required property int index; width: 360; height: 40; text: "Row " + index; color: Theme.tokens.colors.text01 }
        }
    }
    Component {
        id: columnComponent
        ContentAdaptiveColumn {
            maxWidth: 300
            alignment: ContentAdaptiveColumn.Stretch
            Rectangle { objectName: "head"; implicitWidth: 120; implicitHeight: 40; color: Theme.tokens.colors.fill03 }
            Rectangle { objectName: "body"; implicitWidth: 80; implicitHeight: 20; color: Theme.tokens.colors.fill04 }
        }
    }
    Component { id: customTabsComponent; CustomTabBar { width: 360; tabs: ["Hot", "Latest", "Mine"] } }
    Component {
        id: rowsComponent
        Column {
            spacing: 12
            LeftIconRightText { width: 300; icon: 0xF1AB; text: "Sign up with phone" }
            AppItem { country: ({ code: "CN", dialCode: "+86" }) }
        }
    }
    Component {
        id: alphabetComponent
        AlphabetGroupedListView {
            width: 300
            height: 400
            keyOf: (item) => item.key
            sectionHeader: Component { Text { text: symbol; font.pixelSize: 14; color: Theme.tokens.colors.text03 } }
            groupDelegate: Component {
                Column {
                    Repeater {
                        model: groupItems
                        Text { required property var modelData; text: modelData.name; height: 32; color: Theme.tokens.colors.text01 }
                    }
                }
            }
        }
    }

    KorvellaTestCase {
        id: testCase
        name: "ListPieces"
        when: windowShown

        function test_footer_by_status() {
            const hasMore = createTemporaryObject(footerComponent, root, { status: ListDecisions.HasMore })
            compare(hasMore.height, 0)
            compare(hasMore.visible, false)
            const noMore = createTemporaryObject(footerComponent, root, { status: ListDecisions.NoMore, y: 0 })
            tryVerify(() => findChild(noMore, "footerNoMore") !== null, 10000)
            compare(findChild(noMore, "footerNoMore").text, "- No more -")
            noMore.desktop = false
            compare(findChild(noMore, "footerNoMore").text, "No more")
            const failed = createTemporaryObject(footerComponent, root, { status: ListDecisions.Fail, y: 80 })
            let retried = 0
            failed.retry = () => { retried++ }
            tryVerify(() => findChild(failed, "footerReload") !== null, 10000)
            mouseClick(findChild(failed, "footerReload"))
            tryVerify(() => retried === 1, 10000)
            verify(failed.height > 48)
            const loading = createTemporaryObject(footerComponent, root, { status: ListDecisions.Loading, y: 200 })
            tryVerify(() => findChild(loading, "footerLoading") !== null, 10000)
            noMore.desktop = true
            shots.save(root, "pagination_footer.png")
        }

        function test_tab_bar_and_badges() {
            const bar = createTemporaryObject(tabsComponent, root, { width: 480, items: [
                { title: "Received", selected: true }, { title: "Sent", selected: false }, { title: "Blocked", selected: false }] })
            tryVerify(() => findChild(bar, "tab2") !== null, 10000)
            const first = findChild(bar, "tab0"), last = findChild(bar, "tab2")
            compare(first.margin, 32)
            compare(findChild(bar, "tab1").margin, 32)
            compare(last.margin, 0)
            const picked = createTemporaryObject(badgeComponent, root, { index: 0, y: 60 })
            compare(findChild(picked, "selectionNumber").text, "1")
            let taps = []
            const empty = createTemporaryObject(badgeComponent, root, { index: -1, previewEnabled: false, singleSelect: true,
                                                                         x: 60, y: 60, onTap: (i, s) => taps.push([i, s]) })
            compare(findChild(empty, "selectionCircle").visible, false)
            mouseClick(empty)
            compare(taps.length, 1)
            compare(taps[0][1], false)
            // Dark theme: the badge keeps the light colours.
            root.Theme.mode = Theme.Dark
            const dark = createTemporaryObject(badgeComponent, root, { index: 1, x: 120, y: 60 })
            compare(findChild(dark, "selectionCircle").color, ThemeSwitcher.lightTheme.colors.primary03)
            compare(findChild(dark, "selectionNumber").color, ThemeSwitcher.lightTheme.colors.text05)
            root.Theme.mode = Theme.Inherit
            shots.save(root, "tabs_and_badges.png")
        }

        function test_wrap_shows_three_runs() {
            const wrap = createTemporaryObject(wrapComponent, root, { x: 8, y: 8 })
            for (let i = 0; i < 10; ++i) tagComponent.createObject(wrap, { label: "Role " + (i + 1) })
            wrap.forceLayout()
            compare(wrap.rowCount, 4)
            verify(wrap.indicatorShown)
            compare(wrap.implicitHeight, 76)
            compare(wrap.dryHeight(200), 104)
            compare(wrap.indicator.y, 56)
            shots.save(wrap, "extended_wrap.png")
        }

        function test_expandable_text() {
            const longText = createTemporaryObject(expandableComponent, root, {
                x: 8, y: 8, text: "The channel where the whole community talks about the weekly releases, shares builds, "
                    + "reports what broke and what got better, and plans the next steps together. Everyone is welcome." })
            tryVerify(() => longText.exceeds, 10000)
            const body = findChild(longText, "body")
            verify(body.text.endsWith("\u2026 "))
            compare(body.lineCount, 3)
            compare(findChild(longText, "linkLabel").text, "View all")
            shots.save(longText, "expandable_text_short.png")
            mouseClick(findChild(longText, "link"))
            tryCompare(longText, "expanded", true, 10000)
            verify(!body.text.endsWith("\u2026 "))
            compare(findChild(longText, "linkLabel").text, "Fold up")
            shots.save(longText, "expandable_text_full.png")
            const shortText = createTemporaryObject(expandableComponent, root, { y: 300, text: "Short text." })
            verify(!shortText.exceeds)
            compare(findChild(shortText, "link").parent.visible, false)
        }

        function test_expandable_content() {
            const exact = createTemporaryObject(contentComponent, root, { x: 8, y: 8 })
            tryCompare(exact, "isOverflowing", true, 10000)
            compare(exact.height, 100)
            tryVerify(() => findChild(exact, "expandLabel") !== null, 10000)
            shots.save(exact, "expandable_content.png")
            const label = findChild(exact, "expandLabel")
            let toggled = []
            exact.expandedToggled.connect(v => toggled.push(v))
            exact.blockHeight = 180
            mouseClick(label)
            tryCompare(exact, "_expanded", true, 10000)
            compare(toggled, [true])
            tryCompare(exact, "height", 180, 10000)
            verify(!label.parent.visible)
            // Only the owner folds it again.
            exact.expanded = true
            exact.expanded = false
            tryCompare(exact, "height", 100, 10000)
            const low = createTemporaryObject(contentComponent, root, { y: 300, blockHeight: 99 })
            wait(0)
            tryCompare(low, "isOverflowing", false, 10000)
            compare(low.height, 99)
        }

        function test_pull_to_refresh() {
            const list = createTemporaryObject(pullComponent, root, { refreshHold: 60000 })
            let pending = null
            let refreshes = 0
            list.refreshHandler = (done) => { refreshes++; pending = done }
            mousePress(list, 180, 20)
            for (let y = 30; y <= 200; y += 10) mouseMove(list, 180, y)
            tryVerify(() => list.refreshMode === ListDecisions.Armed, 10000)
            compare(findChild(list, "refreshIndicator").text, "Refreshing")
            mouseRelease(list, 180, 200)
            tryVerify(() => refreshes === 1, 10000)
            compare(list.refreshMode, ListDecisions.Processing)
            pending(ListDecisions.Failed)
            compare(list.refreshMode, ListDecisions.Processed)
            const indicator = findChild(list, "refreshIndicator")
            compare(indicator.text, "Refreshing")
            compare(indicator.icon, ListDecisions.NoIcon)
            shots.save(list, "pull_to_refresh_failed.png")
            // Near the end a load starts by itself; after no more, no further load.
            let loads = 0
            list.loadHandler = (done) => { loads++; done(ListDecisions.NoMoreResult) }
            list.positionViewAtEnd()
            tryVerify(() => loads === 1, 10000)
            list.contentY -= 100
            list.positionViewAtEnd()
            compare(loads, 1)
        }

        function test_content_adaptive_column() {
            const column = createTemporaryObject(columnComponent, root, { x: 8, y: 8 })
            column.forceLayout()
            compare(column.implicitWidth, 120)
            compare(column.implicitHeight, 60)
            const body = findChild(column, "body")
            compare(body.width, 120)
            compare(body.y, 40)
            column.alignment = ContentAdaptiveColumn.End
            column.forceLayout()
            compare(body.width, 80)
            compare(body.x, 40)
            column.maxWidth = 100
            column.forceLayout()
            compare(findChild(column, "head").width, 100)
            shots.save(column, "content_adaptive_column.png")
        }

        function test_custom_tab_bar_divider() {
            const underline = createTemporaryObject(customTabsComponent, root, { y: 8 })
            verify(findChild(underline, "tabDivider").visible)
            underline.dividerHeight = 0
            verify(!findChild(underline, "tabDivider").visible)
            const rounded = createTemporaryObject(customTabsComponent, root, { y: 60, tabStyle: "rounded", currentIndex: 1 })
            verify(!findChild(rounded, "tabDivider").visible)
            let tapped = -1
            rounded.onTap = (i) => { tapped = i }
            mouseClick(findChild(rounded, "customTab2"))
            compare(tapped, 2)
            compare(rounded.currentIndex, 2)
            const rows = createTemporaryObject(rowsComponent, root, { x: 8, y: 120 })
            compare(findChild(rows, "countryCode").text, "CN+86")
            shots.save(root, "tab_bars_and_rows.png")
        }

        function test_alphabet_sections() {
            const list = createTemporaryObject(alphabetComponent, root, { items: [
                { key: "#", name: "123 Studio" }, { key: "B", name: "Bea" }, { key: "B", name: "Ben" }] })
            compare(list.sections.length, 2)
            compare(list.sections[0].symbol, "B")
            compare(list.sections[1].symbol, "#")
            shots.save(list, "alphabet_list.png")
        }
    }
}
