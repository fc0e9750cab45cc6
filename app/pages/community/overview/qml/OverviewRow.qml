// One row of the overview: its text at the start, the caller's view at the end, a chevron when it opens something.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: row
    property string title: ""
    property color titleColor: Theme.tokens.colors.text01
    property bool chevron: true
    default property alias trailing: end.data
    signal tapped()
    width: parent ? parent.width : 0
    height: 52

    Text {
        anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
        text: row.title
        font { family: Theme.controls.fontFamily; pixelSize: 16 }
        color: row.titleColor
    }
    Row {
        id: end
        anchors { right: parent.right; rightMargin: row.chevron ? 36 : 16; verticalCenter: parent.verticalCenter }
        spacing: 6
    }
    ListItemChevron {
        visible: row.chevron
        anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
    }
    MouseArea { anchors.fill: parent; onClicked: row.tapped() }
}
