// A neutral button for the router's own pages, until the design components land.
import QtQuick

Rectangle {
    id: button
    property string label
    signal clicked()
    implicitWidth: caption.implicitWidth + 32
    implicitHeight: 36
    radius: 8
    color: area.pressed ? "#d4d4d8" : area.containsMouse ? "#e4e4e7" : "#ececee"
    border.color: "#d4d4d8"
    Text {
        id: caption
        anchors.centerIn: parent
        text: button.label
        font.pixelSize: 14
        color: "#27272a"
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: button.clicked()
    }
}
