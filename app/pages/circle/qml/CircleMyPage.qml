// "My Dynamics": the count of the user's own posts (the number in red) with the community filter, over their cards.
// A failed first load keeps the placeholder grid; a failed next page offers "Reload".
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Circle

Rectangle {
    id: page
    objectName: "circleMyPage"
    readonly property alias list: mine
    property bool mobile: DialogHost.mobileBrowser
    readonly property var colors: Theme.tokens.colors
    color: colors.background02
    implicitWidth: 390
    implicitHeight: 720

    CircleMyListModel {
        id: mine
        width: Math.max(0, page.width - 32)
        mobileBrowser: page.mobile
    }

    // The chosen community, or none when the sheet is dismissed: the filter then stays as it is.
    function openFilter() {
        const result = DialogHost.showSheet({ child: sheetComponent, title: Tr.circleMyFilterTitle })
        result.finished.connect(function() {
            mine.applyChoice(result.hasValue && result.value !== null && result.value !== undefined,
                             result.hasValue && result.value ? String(result.value) : "")
        })
        return result
    }
    Component {
        id: sheetComponent
        CircleCommunitiesSheet {
            id: sheet
            current: mine.communityId
            communities: mine.communities()
            onChosen: (id) => DialogHost.popRoute(sheet, id)
        }
    }

    SubtitleAppBar {
        id: bar
        width: parent.width
        title: Tr.meMyDynamics
        leading: Component { ConditionalBackButton { unchanged: true } }
    }
    Item {
        id: header
        objectName: "circleMyHeader"
        anchors { top: bar.bottom; left: parent.left; right: parent.right; leftMargin: 16; rightMargin: 16 }
        height: mine.total < 0 ? 28 : Math.max(48, total.implicitHeight + 16)
        Text {
            id: total
            objectName: "circleMyTotal"
            visible: mine.total >= 0
            anchors { left: parent.left; verticalCenter: parent.verticalCenter }
            width: Math.max(0, header.width - filter.width - 40)
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            textFormat: Text.StyledText
            text: Tr.circleMyTotal("<font color=\"" + page.colors.redPrimary + "\">" + mine.total + "</font>")
            font { family: Theme.controls.fontFamily; pixelSize: 14 }
            color: page.colors.text02
        }
        Item {
            id: filter
            objectName: "circleMyFilter"
            visible: mine.total >= 0
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            width: filterRow.implicitWidth
            height: 32
            Row {
                id: filterRow
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Text {
                    objectName: "circleMyFilterName"
                    width: Math.min(implicitWidth, header.width * 0.4 - 22)
                    anchors.verticalCenter: parent.verticalCenter
                    elide: Text.ElideRight
                    text: mine.filterName
                    textFormat: Text.PlainText
                    font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.Medium }
                    color: page.colors.text01
                }
                KvlIcon { codePoint: 0xF28F; size: 20; color: page.colors.icon02; anchors.verticalCenter: parent.verticalCenter }
            }
            TapHandler { onTapped: page.openFilter() }
            HoverHandler { cursorShape: Qt.PointingHandCursor }
        }
    }
    Item {
        anchors { top: header.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        CircleLoadingGrid {
            objectName: "circleMyLoading"
            visible: mine.view === "loading" || mine.view === "failed"
            anchors { fill: parent; leftMargin: 16; rightMargin: 16 }
            columns: mine.columns
            spacing: 12
            mobileBrowser: page.mobile
        }
        EmptyWidget {
            objectName: "circleMyEmpty"
            anchors.fill: parent
            visible: mine.view === "empty"
            size: "large"
            text: Tr.circleMyEmpty
        }
        CirclePostGrid {
            objectName: "circleMyGrid"
            anchors.fill: parent
            visible: mine.view === "ready"
            list: mine
        }
    }
}
