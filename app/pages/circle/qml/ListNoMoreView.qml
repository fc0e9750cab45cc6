// The end-of-list line "No more comments", in the caller's style or muted.
import QtQuick
import Korvella.Design
import Korvella.L10n

Item {
    objectName: "listNoMoreView"
    property alias text: line.text
    property alias font: line.font
    property alias color: line.color
    implicitWidth: parent ? parent.width : line.implicitWidth
    implicitHeight: line.implicitHeight + 24
    Text {
        id: line
        anchors.centerIn: parent
        text: Tr.circleNoMoreComments
        font.pixelSize: 12
        color: Theme.tokens.colors.text03
    }
}
