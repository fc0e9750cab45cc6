// A tappable row of the first two steps: artwork, title, optional subtitle, chevron; optional divider.
import QtQuick
import Korvella.Design

Item {
    id: row
    property url image
    property string title
    property string subtitle
    property bool divider: false
    signal tapped()
    width: parent ? parent.width : 416
    height: 56

    Image {
        id: art
        anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
        width: 32
        height: 32
        sourceSize: Qt.size(64, 64)
        source: row.image
    }
    Column {
        anchors { left: art.right; leftMargin: 12; right: chevron.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
        Text {
            width: parent.width
            elide: Text.ElideRight
            text: row.title
            font.family: Theme.controls.fontFamily
            font.pixelSize: 15
            font.weight: Font.Medium
            color: Theme.tokens.colors.text01
        }
        Text {
            visible: row.subtitle.length > 0
            width: parent.width
            elide: Text.ElideRight
            text: row.subtitle
            font.family: Theme.controls.fontFamily
            font.pixelSize: 12
            color: Theme.tokens.colors.text03
        }
    }
    KvlIcon {
        id: chevron
        anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
        codePoint: 0xF1DC
        size: 16
        color: Theme.tokens.colors.text03
    }
    Rectangle {
        visible: row.divider
        anchors { left: art.right; leftMargin: 12; right: parent.right; bottom: parent.bottom }
        height: 1
        color: Theme.tokens.colors.border05
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: row.tapped()
    }
}
