// One step's dialog frame: 480 wide, its own height cap, the close control at the top right.
import QtQuick
import Korvella.Design

Rectangle {
    id: frame
    property int heightCap: 700
    signal closeRequested()
    default property alias content: body.data
    width: 480
    height: Math.min(parent ? parent.height : heightCap, heightCap)
    radius: 16
    color: Theme.tokens.colors.fill04
    clip: true

    Item {
        id: body
        anchors { fill: parent; margins: 32 }
    }
    MouseArea {
        objectName: "wizardClose"
        width: 28
        height: 28
        anchors { top: parent.top; right: parent.right; topMargin: 16; rightMargin: 16 }
        cursorShape: Qt.PointingHandCursor
        onClicked: frame.closeRequested()
        KvlIcon { anchors.centerIn: parent; codePoint: 0xF1A6; size: 20; color: Theme.tokens.colors.text01 }
    }
}
