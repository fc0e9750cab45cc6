// One tab of the desktop sign-in card: its label and, while selected, the primary underline.
import QtQuick
import Korvella.Design

Item {
    id: tab
    property string label
    property bool selected: false
    signal chosen()
    implicitWidth: text.implicitWidth
    implicitHeight: 32
    Text {
        id: text
        text: tab.label
        font.family: Theme.controls.fontFamily
        font.pixelSize: 16
        font.weight: tab.selected ? Font.DemiBold : Font.Normal
        color: tab.selected ? Theme.tokens.colors.text01 : Theme.tokens.colors.text03
    }
    Rectangle {
        visible: tab.selected
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: 24; height: 3; radius: 1.5
        color: Theme.tokens.colors.primary02
    }
    MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: tab.chosen() }
}
