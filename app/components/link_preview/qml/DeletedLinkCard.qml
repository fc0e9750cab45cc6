// The card of content that is gone: a missing-picture box when asked for, then the text.
import QtQuick
import Korvella.Design

Column {
    id: root
    property string text
    property real pictureSize: 0
    width: parent ? parent.width : 0
    spacing: 8
    Rectangle {
        visible: root.pictureSize > 0
        width: root.pictureSize; height: root.pictureSize
        radius: 6
        color: Theme.tokens.colors.fill01
        KvlIcon { anchors.centerIn: parent; codePoint: 0xF167; size: 32; color: Theme.tokens.colors.icon03 }
    }
    Text {
        objectName: "linkCardDeleted"
        width: parent.width
        text: root.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.family: Theme.controls.fontFamily; font.pixelSize: 14
        color: Theme.tokens.colors.text03
    }
}
