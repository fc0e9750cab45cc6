// The card of the dropdown panels: fill03, a line03 border, 12 px corners and a soft shadow.
import QtQuick
import Korvella.Design

Item {
    default property alias content: inner.data
    Rectangle {
        anchors.fill: parent
        anchors.topMargin: 8
        anchors.leftMargin: -4
        anchors.rightMargin: -4
        anchors.bottomMargin: -8
        radius: 16
        color: "#000000"
        opacity: 0.04
    }
    Rectangle {
        objectName: "panelCard"
        anchors.fill: parent
        radius: 12
        color: Theme.tokens.colors.fill03
        border.width: 1
        border.color: Theme.tokens.colors.line03
    }
    Item { id: inner; anchors.fill: parent }
}
