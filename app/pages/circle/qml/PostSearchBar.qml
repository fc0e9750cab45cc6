// The search page's bar: back, then the search field; every change and submission goes to `search`.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Item {
    id: bar
    objectName: "postSearchBar"
    property var search: null
    property alias text: field.text
    signal back()
    implicitHeight: 44

    AppIconButton {
        id: backButton
        objectName: "postSearchBack"
        anchors { left: parent.left; leftMargin: 4; verticalCenter: parent.verticalCenter }
        glyph: 0xF104
        iconSize: 20
        tapHandler: () => bar.back()
    }
    UiSearch {
        id: field
        objectName: "postSearchField"
        anchors { left: backButton.right; leftMargin: 4; right: parent.right; rightMargin: 16
                  verticalCenter: parent.verticalCenter }
        hintText: Tr.circleSearchHint
        autofocus: true
        onChanged: (text) => { if (bar.search) bar.search(text) }
        onSubmitted: (text) => { if (bar.search) bar.search(text) }
    }
}
