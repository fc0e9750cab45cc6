// The search over a circle's posts: the bar, a divider, then the cards found (bare, two columns). Each keystroke
// waits out the debounce before the search runs; nothing found says so.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Circle

Rectangle {
    id: page
    objectName: "circleSearchPage"
    readonly property alias results: results
    property bool mobile: DialogHost.mobileBrowser
    readonly property var colors: Theme.tokens.colors
    color: colors.background02
    implicitWidth: 390
    implicitHeight: 720

    CircleSearchModel {
        id: results
        width: Math.max(0, page.width - 32)
        mobileBrowser: page.mobile
    }
    Component.onCompleted: {
        results.pageKey = DialogHost.routeOf(page).pageKey || ""
    }

    PostSearchBar {
        id: bar
        y: 6
        width: parent.width
        search: (text) => results.type(text)
        onBack: DialogHost.popRoutes(1)
    }
    Rectangle {
        id: divider
        anchors { top: bar.bottom; topMargin: 6 }
        width: parent.width
        height: 1
        color: page.colors.schemesDividerLow
    }
    Item {
        anchors { top: divider.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        NoSearchResultsWidget {
            objectName: "circleSearchNothing"
            anchors.fill: parent
            visible: results.postCount === 0 && results.keyword === ""
            message: Tr.circleSearchNoResults
        }
        EmptyWidget {
            objectName: "circleSearchNoResults"
            anchors.fill: parent
            visible: results.postCount === 0 && results.keyword !== ""
            size: "large"
            text: Tr.circleSearchNoResults
        }
        CirclePostGrid {
            objectName: "circleSearchGrid"
            anchors.fill: parent
            visible: results.postCount > 0
            topPadding: 16
            bottomPadding: 0
            bare: true
            paged: false
            refreshable: false
            list: results
        }
    }
}
