// One action of the gallery's bottom bar: a white glyph with its label.
import QtQuick
import Korvella.Design

UIFeedback2 {
    id: root
    property int glyph: 0
    property string label: ""
    implicitWidth: content.implicitWidth + 20
    implicitHeight: 36
    width: implicitWidth
    height: implicitHeight
    Row {
        id: content
        anchors.centerIn: parent
        spacing: 6
        KvlIcon { anchors.verticalCenter: parent.verticalCenter; codePoint: root.glyph; size: 18; color: "white" }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.label
            color: "white"
            font.pixelSize: 14
        }
    }
}
