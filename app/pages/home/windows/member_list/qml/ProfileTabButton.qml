// One tab of the profile dialog: its title over a 3 px line, both in the primary colour while selected.
import QtQuick
import Korvella.Design

Item {
    id: tab
    property string title: ""
    property bool selected: false
    signal tapped()
    implicitWidth: label.implicitWidth
    implicitHeight: 40

    Text {
        id: label
        anchors.verticalCenter: parent.verticalCenter
        text: tab.title
        font.family: Theme.controls.fontFamily
        font.pixelSize: 16
        font.weight: Font.DemiBold
        color: tab.selected ? Theme.tokens.colors.primary03 : Theme.tokens.colors.text04
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 3
        color: tab.selected ? Theme.tokens.colors.primary03 : "transparent"
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: tab.tapped()
    }
}
