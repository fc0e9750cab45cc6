// The bar of the full-page searches: back, the search field and "Search". Edits, submits and the action reach
// the owner as trimmed searches through the controller, which holds the pause in typing.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Home.Search

Rectangle {
    id: bar
    objectName: "channelSearchBar"
    property string hint: ""
    property alias debounceMs: controller.debounceMs
    property alias text: field.text
    readonly property alias controller: controller
    readonly property alias fieldFocus: field.fieldFocus
    signal search(string text)
    // Whether the field has the focus, at every change.
    signal focusChange(bool hasFocus)
    implicitHeight: 56
    color: Theme.tokens.colors.background01

    function focusField() { field.focusField() }

    ChannelSearchBarController {
        id: controller
        onSearch: (text) => bar.search(text)
    }

    Item {
        id: back
        width: 56
        height: parent.height
        AppIconButton {
            objectName: "searchBarBack"
            anchors.centerIn: parent
            glyph: 0xF104
            iconSize: 20
            tapHandler: function() { DialogHost.popRoutes(1) }
        }
    }
    UiSearch {
        id: field
        objectName: "searchBarField"
        anchors { left: back.right; right: action.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
        height: 40
        hintText: bar.hint
        onChanged: (text) => controller.edited(text)
        onSubmitted: (text) => controller.submitted(text)
        onFieldFocusChanged: bar.focusChange(fieldFocus)
    }
    AppTextButton {
        id: action
        objectName: "searchBarSearch"
        anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
        label: Tr.searchBarSearch
        pressHandler: function() { controller.searchPressed(field.text, true) }
    }
}
