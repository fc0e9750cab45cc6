import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Components
import Korvella.FormatTest

Item {
    id: root
    width: 420
    height: 560

    Shots { id: shots; test: scaffoldCase }

    Component {
        id: scaffoldComponent
        Rectangle {
            property alias scaffold: scaffold
            property alias members: members
            width: 420; height: 560
            color: Theme.tokens.colors.background01
            ScaffoldTestLoader { id: members; total: 0 }
            SearchPageScaffold {
                id: scaffold
                anchors.fill: parent
                loader: members
                pageSize: 20
                debounceMs: 0
                landscape: true
                hintText: "Search members"
                emptyText: "No members yet"
                notFoundText: "No member was found"
                itemBuilder: Rectangle {
                    required property var item
                    required property int index
                    required property int total
                    objectName: "row_" + index
                    width: ListView.view.width
                    height: 48
                    color: Theme.tokens.colors.background02
                    Text {
                        x: 12
                        anchors.verticalCenter: parent.verticalCenter
                        text: parent.item.name
                        font.pixelSize: 14
                        color: Theme.tokens.colors.text01
                    }
                    Rectangle {
                        visible: parent.index < parent.total - 1
                        anchors.bottom: parent.bottom
                        width: parent.width; height: 1
                        color: Theme.tokens.colors.line03
                    }
                }
            }
        }
    }

    Component {
        id: barComponent
        Column {
            property alias bar: bar
            property var submits: []
            width: 420
            SearchAppBar { id: bar; width: parent.width; onSubmitted: (text) => parent.submits.push(text) }
            NoMoreWidget { width: parent.width }
            ListLoading { width: parent.width; height: 40 }
        }
    }

    KorvellaTestCase {
        id: scaffoldCase
        name: "SearchScaffold"
        when: windowShown

        function make(total) {
            const box = createTemporaryObject(scaffoldComponent, root, {})
            box.members.total = total
            return box
        }
        function type(box, text) {
            const input = findChild(box.scaffold, "searchInput")
            input.forceActiveFocus()
            input.text = text
        }

        function test_emptyAndNotFound() {
            const box = make(0)
            tryVerify(() => box.scaffold.model.showEmpty, 10000)
            verify(findChild(box.scaffold, "scaffoldEmpty").visible)
            compare(findChild(findChild(box.scaffold, "scaffoldEmpty"), "emptyText").text, "No members yet")
            type(box, "zz")
            tryVerify(() => box.scaffold.model.showNotFound, 10000)
            compare(box.members.lastKeyword, "zz")
            const notFound = findChild(box.scaffold, "scaffoldNotFound")
            verify(notFound.visible)
            compare(notFound.illustration, "Search")
            compare(findChild(notFound, "emptyText").text, "No member was found")
            verify(!findChild(box.scaffold, "scaffoldEmpty").visible)
            waitForRendering(box)
            shots.save(box, "scaffold_not_found.png")
        }

        function test_rowsScrollAndFailedPageReloads() {
            const box = make(45)
            tryCompare(box.scaffold.model, "count", 20, 10000)
            compare(box.members.lastPage, 1)
            waitForRendering(box)
            shots.save(box, "scaffold_rows.png")
            // The field scrolls with the rows on the desktop.
            const list = findChild(box.scaffold, "scaffoldList")
            verify(findChild(list.headerItem, "scaffoldSearch"))
            box.members.fail = true
            list.positionViewAtEnd()
            tryVerify(() => box.scaffold.model.newPageError, 10000)
            compare(box.members.lastPage, 2)
            compare(box.scaffold.model.count, 20)
            list.positionViewAtEnd()
            waitForRendering(box)
            const reload = findChild(list.footerItem, "reloadButton")
            tryVerify(() => reload.visible, 10000)
            shots.save(box, "scaffold_reload.png")
            box.members.fail = false
            mouseClick(reload)
            tryCompare(box.scaffold.model, "count", 40, 10000)
            compare(box.members.lastPage, 2)
            // A row removes itself; the rest stay.
            list.positionViewAtBeginning()
            let first = null
            tryVerify(() => (first = findChild(list, "row_0")) !== null, 10000)
            first.ListView.view.removeRow(0)
            compare(box.scaffold.model.count, 39)
        }

        function test_firstPageError() {
            const box = make(5)
            box.members.fail = true
            box.scaffold.onRefresh()
            tryVerify(() => box.scaffold.model.firstPageError, 10000)
            verify(findChild(box.scaffold, "firstPageError").visible)
            waitForRendering(box)
            shots.save(box, "scaffold_first_page_error.png")
            box.members.fail = false
            mouseClick(findChild(findChild(box.scaffold, "firstPageError"), "emptyButton"))
            tryCompare(box.scaffold.model, "count", 5, 10000)
        }

        function test_searchAppBar() {
            const box = createTemporaryObject(barComponent, root)
            compare(box.bar.height, 52)
            compare(box.bar.field.hintText, "Search")
            verify(!box.bar.field.fieldFocus)
            box.bar.field.focusField()
            keyClick("m")
            keyClick("i")
            keyClick(Qt.Key_Return)
            compare(box.submits, ["mi"])
            compare(findChild(box, "noMoreData").text, "No more data")
            waitForRendering(box)
            shots.save(box, "search_app_bar.png")
        }
    }
}
