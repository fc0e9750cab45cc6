// The search field and the filtered list of a search-choice view; the no-results view for a search that
// finds nothing.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Column {
    id: list
    property SearchChoiceModel model: null
    property string listTitle: ""
    property real rowHeight: 62
    property real dividerInset: 64
    property color dividerColor: Theme.tokens.colors.line06
    property color boxBorder: Theme.tokens.colors.border01
    property color boxColor: Theme.tokens.colors.fill03
    property real titleSize: 14
    property int titleWeight: Font.DemiBold
    property color titleColor: Theme.tokens.colors.text01
    property real listHeight: 300
    // All but the list's box: the search field and the list title.
    readonly property real chromeHeight: implicitHeight - listHeight
    spacing: 0

    UiSearch {
        objectName: "choiceSearch"
        width: parent.width
        hintText: Tr.searchChoiceSearch
        color: Theme.tokens.colors.fill02
        onChanged: text => list.model.input(text)
    }
    Item { width: 1; height: list.listTitle.length > 0 ? 16 : 0 }
    Text {
        visible: list.listTitle.length > 0
        text: list.listTitle
        textFormat: Text.PlainText
        font.pixelSize: 16
        font.weight: Font.DemiBold
        color: Theme.tokens.colors.text03
    }
    Item { width: 1; height: 16 }
    Rectangle {
        width: parent.width
        height: list.listHeight
        radius: 8
        color: list.boxColor
        border.width: 0.5
        border.color: list.boxBorder
        clip: true
        ListView {
            id: view
            objectName: "choiceList"
            anchors.fill: parent
            model: list.model
            boundsBehavior: Flickable.StopAtBounds
            delegate: SearchChoiceRow {
                width: view.width
                height: list.rowHeight
                choices: list.model
                checked: SearchChoice.selectValues.indexOf(value) >= 0
                titleSize: list.titleSize
                titleWeight: list.titleWeight
                titleColor: list.titleColor
                dividerInset: list.dividerInset
                dividerColor: list.dividerColor
                showDivider: index < view.count - 1
            }
        }
        NoSearchResultsWidget {
            objectName: "choiceNoResults"
            anchors.centerIn: parent
            visible: list.model && list.model.count === 0 && list.model.searchText.length > 0
            message: Tr.searchChoiceNoResults
            bottomSafeArea: false
        }
    }
}
