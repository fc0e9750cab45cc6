// The ready-made corner control: "Expand" over the content's bottom-right corner; nothing once expanded.
import QtQuick
import Korvella.Design
import Korvella.L10n

Item {
    id: corner
    readonly property bool open: parent && parent.expanded !== undefined ? parent.expanded : false
    property real fontSize: 14
    anchors.fill: parent
    Rectangle {
        visible: !corner.open
        anchors.right: corner.right
        anchors.bottom: corner.bottom
        width: label.implicitWidth + 12
        height: label.implicitHeight
        color: Theme.tokens.colors.background03
        Text {
            id: label
            objectName: "expandLabel"
            anchors.centerIn: parent
            text: Tr.expand
            font.pixelSize: corner.fontSize
            color: Theme.tokens.colors.primary03
        }
        TapHandler { onTapped: corner.parent.toggle() }
    }
}
