// The paged proportional table in a real offscreen window: a loader the test answers by hand, pages of 50.
import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.WebPc.Components
import Korvella.WebPcTest

Item {
    id: host
    width: 760
    height: 420

    // Each request, and a way to answer it later.
    property var asked: []
    property var answers: ({})
    property bool refuse: false
    property int total: 53
    function page(request) {
        const rows = []
        const from = (request.pageNumber - 1) * request.pageSize
        for (let i = from; i < Math.min(total, from + request.pageSize); ++i)
            rows.push({ name: "Inviter " + i, code: "K" + (1000 + i), uses: i % 7 })
        return rows
    }
    function loader(request) {
        asked = asked.concat([request.pageNumber])
        return new Promise((resolve, reject) => {
            answers[request.pageNumber] = () => host.refuse ? reject("offline") : resolve(host.page(request))
        })
    }
    function answer(pageNumber) {
        const a = answers[pageNumber]
        delete answers[pageNumber]
        a()
    }

    Rectangle { anchors.fill: parent; color: Theme.tokens.colors.background02 }

    Component {
        id: textCell
        Text {
            property var rowData
            property var table
            verticalAlignment: Text.AlignVCenter
            text: rowData ? rowData.name : ""
            color: Theme.tokens.colors.text02
            font.pixelSize: 14
            elide: Text.ElideRight
        }
    }
    Component {
        id: codeCell
        Text {
            property var rowData
            property var table
            verticalAlignment: Text.AlignVCenter
            text: rowData ? rowData.code : ""
            color: Theme.tokens.colors.text03
            font.pixelSize: 14
        }
    }

    Component {
        id: tableComponent
        RatioRowList {
            anchors.fill: parent
            anchors.margins: 20
            ratios: [216, 100, 100]
            titles: ["Inviter", "Invitation Code"]
            cells: [textCell, codeCell]
            loader: host.loader
            headers: Component {
                Text { text: "Invitation management"; font.pixelSize: 16; color: Theme.tokens.colors.text01 }
            }
        }
    }

    KorvellaTestCase {
        name: "RatioRowList"
        when: windowShown

        property var table: null
        function make(props) {
            host.asked = []
            host.answers = {}
            host.refuse = false
            host.total = 53
            table = createTemporaryObject(tableComponent, host, props || {})
            return table
        }
        function answered(pageNumber) {
            tryVerify(() => host.answers[pageNumber] !== undefined, 10000)
            host.answer(pageNumber)
            wait(0)
        }

        function test_pagesOf50Then3EndWithNoMoreAndAPullShowsPage1Again() {
            make()
            verify(findChild(table, "ratioRowSpinner").visible)
            answered(1)
            compare(table.pager.count, 50)
            verify(findChild(table, "ratioRowTitles").visible)
            table.list.positionViewAtEnd()
            answered(2)
            compare(table.pager.count, 53)
            tryCompare(table.list, "loadResult", 3 /* no more */, 10000)
            table.list.positionViewAtEnd()
            wait(100)
            compare(host.asked, [1, 2])
            // Two refreshes at once load once, and page 1 comes back alone.
            table.list.positionViewAtBeginning()
            table.list.startRefresh()
            table.refresh()
            compare(host.asked, [1, 2, 1])
            answered(1)
            compare(table.pager.count, 50)
            tryVerify(() => table.list.loadResult !== 3, 10000)
        }

        function test_emptyShowsItsTextAndTheCreateAction() {
            let created = 0
            make({ emptyText: "Currently, no invitation has been sent yet", createAction: (refresh) => { created++ } })
            host.total = 0
            answered(1)
            const empty = findChild(table, "ratioRowEmpty")
            verify(empty.visible)
            compare(empty.text, "Currently, no invitation has been sent yet")
            compare(empty.buttonLabel, "Create Invites")
            mouseClick(findChild(empty, "emptyButton"))
            tryVerify(() => created === 1, 10000)
            // The action did not refresh: nothing more was asked.
            compare(host.asked, [1])
        }

        function test_aFailedFirstLoadOffersReloadAndALaterFailureKeepsTheRows() {
            make()
            host.refuse = true
            answered(1)
            verify(!findChild(table, "ratioRowSpinner").visible)
            const failed = findChild(table, "ratioRowFailed")
            verify(failed.visible)
            host.refuse = false
            failed.buttonAction()
            answered(1)
            compare(table.pager.count, 50)
            verify(!failed.visible)
            host.refuse = true
            table.list.positionViewAtEnd()
            answered(2)
            compare(table.pager.count, 50)
            tryCompare(table.list, "loadResult", 2 /* failed */, 10000)
        }

        function test_screenshot() {
            make()
            answered(1)
            for (const dark of [false, true]) {
                ThemeSwitcher.mode = dark ? ThemeSwitcher.Dark : ThemeSwitcher.Light
                tryVerify(() => !ThemeSwitcher.switching, 10000)
                waitForRendering(host)
                let saved = false
                host.grabToImage(function(result) {
                    result.saveToFile(WebPcTest.path("ratio_row_list" + (dark ? "_dark.png" : "_light.png")))
                    saved = true
                })
                tryVerify(() => saved, 10000)
            }
            ThemeSwitcher.mode = ThemeSwitcher.Light
            tryVerify(() => !ThemeSwitcher.switching, 10000)
        }
    }
}
