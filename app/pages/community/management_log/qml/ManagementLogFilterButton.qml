// A filter of the log: its current choice in a bordered box with a chevron; the whole box opens the choice.
import QtQuick
import Korvella.Design

Rectangle {
    id: button
    property string label: ""
    signal tapped()
    height: 44
    radius: 8
    color: Theme.tokens.colors.background01
    border { width: 1; color: Theme.tokens.colors.border05 }
    Text {
        anchors { left: parent.left; leftMargin: 12; right: chevron.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
        elide: Text.ElideRight
        text: button.label
        font { family: Theme.controls.fontFamily; pixelSize: 14 }
        color: Theme.tokens.colors.text01
    }
    KvlIcon {
        id: chevron
        anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
        codePoint: 0xF28F
        size: 16
        color: Theme.tokens.colors.text03
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: button.tapped()
    }
}
