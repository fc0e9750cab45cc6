// One entry row of the phone friend list: title, optional subtitle, a chevron with an optional red dot.
import QtQuick
import Korvella.Design

Rectangle {
    id: row
    property string title
    property string subtitle
    property bool dot: false
    signal tapped()
    width: parent ? parent.width : 300
    implicitHeight: subtitle === "" ? 52 : 64
    color: "transparent"
    TapHandler { onTapped: row.tapped() }
    Column {
        anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
        Text {
            text: row.title
            font { family: Theme.controls.fontFamily; pixelSize: 15 }
            color: Theme.tokens.colors.text01
        }
        Text {
            objectName: "headSubtitle"
            visible: row.subtitle !== ""
            text: row.subtitle
            font { family: Theme.controls.fontFamily; pixelSize: 12 }
            color: Theme.tokens.colors.text07
        }
    }
    KvlBadgeDot { objectName: "headDot"; visible: row.dot; anchors { right: chevron.left; rightMargin: 6; verticalCenter: parent.verticalCenter } }
    KvlIcon { id: chevron; codePoint: 0xF1DC; size: 16; color: Theme.tokens.colors.icon03; anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter } }
}
