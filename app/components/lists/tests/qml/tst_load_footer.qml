import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Components

Rectangle {
    id: root
    width: 400
    height: 400
    color: Theme.tokens.colors.background01

    Shots { id: shots; test: testCase }
    Component {
        id: listComponent
        PullToRefreshList {
            width: 360
            height: 300
            model: 30
            delegate: Text { required property int index; width: 360; height: 40; text: "Row " + index; color: Theme.tokens.colors.text01 }
        }
    }
    Component { id: indicatorComponent; ClassicIndicator { width: 200; offset: 50 } }

    KorvellaTestCase {
        id: testCase
        name: "LoadFooter"
        when: windowShown

        function test_footer_opens_while_loading_and_closes_after() {
            const list = createTemporaryObject(listComponent, root, { loadHold: 60000 })
            tryVerify(() => list.footerItem !== null, 10000)
            compare(list.footerItem.height, 0)
            let pending = null
            list.loadHandler = (done) => { pending = done }
            list.positionViewAtEnd()
            tryVerify(() => pending !== null, 10000)
            compare(list.footerItem.height, 50)
            const indicator = findChild(list.footerItem, "loadIndicator")
            compare(indicator.text, "Refreshing")
            compare(indicator.icon, ListDecisions.Spinner)
            list.positionViewAtEnd()
            tryVerify(() => findChild(indicator, "iconSpinner").scale === 1, 10000)
            waitForRendering(list)
            shots.save(list, "load_footer_loading.png")
            pending(ListDecisions.Success)
            compare(indicator.text, "Loaded successfully")
            compare(indicator.icon, ListDecisions.Check)
            list.loadHold = 0
            pending = null
            list.loadHandler = (done) => { done(ListDecisions.NoMoreResult) }
            list.startLoad()
            tryVerify(() => list.loadMode === ListDecisions.Inactive, 10000)
            compare(list.footerItem.height, 0)
            compare(indicator.text, "")
            compare(indicator.icon, ListDecisions.NoIcon)
        }

        function test_footer_alignment_and_none() {
            const list = createTemporaryObject(listComponent, root, { footerAlignment: Qt.AlignTop, footerTriggerDistance: 100 })
            tryVerify(() => list.footerItem !== null, 10000)
            list.loadHandler = (done) => {}
            list.startLoad()
            compare(list.footerItem.height, 100)
            compare(findChild(list.footerItem, "loadIndicator").alignment, Qt.AlignTop)
            const bare = createTemporaryObject(listComponent, root, { loadFooter: null })
            wait(0)
            compare(bare.footerItem, null)
        }

        function test_icon_fades_between_kinds_only() {
            const indicator = createTemporaryObject(indicatorComponent, root, { mode: ListDecisions.Drag })
            const arrow = findChild(indicator, "iconArrow")
            const spinner = findChild(indicator, "iconSpinner")
            const check = findChild(indicator, "iconCheck")
            tryCompare(arrow, "opacity", 1, 10000)
            tryCompare(spinner, "visible", false, 10000)
            indicator.mode = ListDecisions.Processing
            // The old icon is still there when the new one starts; both settle later.
            verify(arrow.opacity > 0)
            verify(spinner.opacity < 1)
            tryVerify(() => arrow.opacity === 0 && arrow.scale === 0 && !arrow.visible, 10000)
            tryVerify(() => spinner.opacity === 1 && spinner.scale === 1, 10000)
            // Ready draws the same spinner: nothing animates.
            indicator.mode = ListDecisions.Ready
            compare(spinner.opacity, 1)
            compare(spinner.scale, 1)
            indicator.result = ListDecisions.Success
            indicator.mode = ListDecisions.Processed
            tryVerify(() => check.opacity === 1 && spinner.opacity === 0, 10000)
            compare(arrow.visible, false)
        }
    }
}
