// A section's title row on the card: the title at the start, an optional element at the far end.
import QtQuick
import Korvella.Design

Item {
    id: root
    property string title: ""
    property Component trailing: null
    property real sidePadding: 16
    implicitHeight: 40
    Text {
        x: root.sidePadding
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - 2 * root.sidePadding - (end.item ? end.item.width + 8 : 0)
        text: root.title
        elide: Text.ElideRight
        font.family: Theme.controls.fontFamily
        font.pixelSize: 15
        font.weight: 600
        color: Theme.tokens.colors.text01
    }
    Loader {
        id: end
        anchors.right: parent.right
        anchors.rightMargin: root.sidePadding
        anchors.verticalCenter: parent.verticalCenter
        active: root.trailing !== null
        sourceComponent: root.trailing
    }
}
