// The clickable box of the date and time fields: filled, outlined with 8 px corners, text and a glyph at the end.
import QtQuick
import Korvella.Design

Rectangle {
    id: box
    property string text: ""
    property int glyph: 0
    property var onTap: null
    property bool focused: false
    signal clicked()

    implicitWidth: 200
    implicitHeight: 40
    radius: 8
    color: Theme.tokens.colors.fill03
    border.width: 1
    border.color: focused ? Theme.tokens.colors.primary03 : Theme.tokens.colors.line03

    Text {
        objectName: "fieldText"
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.right: icon.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        text: box.text
        elide: Text.ElideRight
        font.pixelSize: 14
        font.weight: Font.Medium
        color: Theme.tokens.colors.text02
    }
    KvlIcon {
        id: icon
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        codePoint: box.glyph
        size: 20
        color: Theme.tokens.colors.icon07
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: {
            if (typeof box.onTap === "function")
                box.onTap()
            box.clicked()
        }
    }
}
