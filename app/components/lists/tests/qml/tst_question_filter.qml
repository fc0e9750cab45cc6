import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Components
import Korvella.ListsTest

Rectangle {
    id: root
    width: 400
    height: 300
    color: Theme.tokens.colors.background01

    Shots { id: shots; test: testCase }
    Component { id: sheetComponent; QuestionFilterSheet { width: 360; filter: QuestionFilter {} } }

    KorvellaTestCase {
        id: testCase
        name: "QuestionFilter"
        when: windowShown

        function chip(sheet, name) {
            tryVerify(() => findChild(sheet, name) !== null, 10000)
            return findChild(sheet, name)
        }
        // The chips are made again on each choice; click them once the Flow has placed them.
        function tap(sheet, name) {
            const item = chip(sheet, name)
            tryVerify(() => item.x > 0 || item.y > 0 || name.endsWith("0") || name === "filterReset", 10000)
            waitForRendering(sheet)
            mouseClick(item)
        }
        function selected(options) { return options.filter(o => o.selected).map(o => o.label) }

        function test_without_a_list_shows_all_and_ok_writes_nothing() {
            const sheet = createTemporaryObject(sheetComponent, root)
            compare(selected(sheet.filter.resolutionOptions), ["All"])
            compare(selected(sheet.filter.orderOptions), [])
            let closed = null
            sheet.closeHandler = (written) => { closed = written }
            tap(sheet, "filterOk")
            tryVerify(() => closed === false, 10000)
        }

        function test_choices_reach_the_list_only_on_ok() {
            const sheet = createTemporaryObject(sheetComponent, root)
            ListsTest.attachQuestions(sheet.filter, 0, null)
            compare(selected(sheet.filter.orderOptions), ["Latest Releases"])
            tap(sheet, "filterOrder1")
            tap(sheet, "filterResolution2")
            tryVerify(() => selected(sheet.filter.resolutionOptions)[0] === "Unresolved", 10000)
            compare(selected(sheet.filter.orderOptions), ["Released earliest"])
            verify(chip(sheet, "filterOrder1").selected)
            // Abandoned here, the list keeps its rows and order.
            compare(ListsTest.questions(), "0/all/2/2/0")
            waitForRendering(sheet)
            shots.save(sheet, "question_filter.png")
            let closed = null
            sheet.closeHandler = (written) => { closed = written }
            tap(sheet, "filterOk")
            tryVerify(() => closed === true, 10000)
            compare(ListsTest.questions(), "1/no/0/1/1")
        }

        function test_reset_starts_afresh() {
            const sheet = createTemporaryObject(sheetComponent, root)
            ListsTest.attachQuestions(sheet.filter, 2, true)
            compare(selected(sheet.filter.resolutionOptions), ["Resolved"])
            tap(sheet, "filterReset")
            tryVerify(() => selected(sheet.filter.resolutionOptions)[0] === "All", 10000)
            compare(selected(sheet.filter.orderOptions), ["Latest Releases"])
            compare(ListsTest.questions(), "2/yes/2/2/0")
            tap(sheet, "filterOk")
            tryVerify(() => ListsTest.questions() === "0/all/0/1/1", 10000)
        }
    }
}
