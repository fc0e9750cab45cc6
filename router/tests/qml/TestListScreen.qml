// A full page's list in the router tests: a card with a tap handler in a flickable, as the client's feeds have.
import QtQuick

Flickable {
    objectName: "testListScreen"
    contentHeight: height * 2
    property int taps: 0
    Rectangle {
        width: parent.width
        height: 300
        y: 400
        color: "#fde68a"
        TapHandler { onTapped: parent.parent.parent.taps++ }
    }
}
