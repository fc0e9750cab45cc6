// A top bar of a back button and the search field; it reports the submitted text and searches nothing itself.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Rectangle {
    id: bar
    objectName: "searchAppBar"
    property alias field: field
    signal submitted(string text)
    implicitWidth: parent ? parent.width : 360
    implicitHeight: 52
    color: Theme.tokens.colors.background01

    Item {
        id: back
        width: 56
        height: parent.height
        AppIconButton {
            objectName: "searchAppBarBack"
            anchors.centerIn: parent
            glyph: 0xF104
            iconSize: 20
            backgroundColor: "transparent"
            iconColor: Theme.tokens.colors.icon01
            tapHandler: function() { DialogHost.popRoutes(1) }
        }
    }
    UiSearch {
        id: field
        objectName: "searchAppBarField"
        anchors { left: back.right; right: parent.right; rightMargin: 16; top: parent.top; topMargin: 5
                  bottom: parent.bottom; bottomMargin: 5 }
        hintText: Tr.searchHint
        contentPadding: ({ left: 0, top: 9, right: 0, bottom: 9 })
        onSubmitted: (text) => bar.submitted(text)
    }
}
