// A wizard heading with the role icon, and an optional note under it.
import QtQuick
import Korvella.Design

Column {
    id: root
    property string text: ""
    property string note: ""
    spacing: 6
    Row {
        spacing: 8
        KvlIcon { anchors.verticalCenter: parent.verticalCenter; codePoint: 61849; size: 24; color: Theme.tokens.colors.primary03 }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            font { family: Theme.controls.fontFamily; pixelSize: 18; weight: Font.DemiBold }
            color: Theme.tokens.colors.text01
        }
    }
    Text {
        visible: root.note.length > 0
        width: root.width
        wrapMode: Text.Wrap
        text: root.note
        font { family: Theme.controls.fontFamily; pixelSize: 13 }
        color: Theme.tokens.colors.text03
    }
}
