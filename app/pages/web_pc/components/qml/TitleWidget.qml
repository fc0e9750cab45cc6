// A settings section: its title with an optional trailing switch at the far end, 8 px, then its children.
import QtQuick
import Korvella.Design

Column {
    id: root
    property string title: ""
    property Component trailing: null
    default property alias children_: body.data
    spacing: 8
    Item {
        width: root.width
        height: Math.max(titleText.implicitHeight, trailer.implicitHeight)
        Text {
            id: titleText
            objectName: "titleWidgetTitle"
            anchors.verticalCenter: parent.verticalCenter
            text: root.title
            font.family: Theme.controls.fontFamily
            font.pixelSize: 16
            font.weight: 600
            lineHeight: 1.5
            color: Theme.tokens.colors.text02
        }
        Loader {
            id: trailer
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: root.trailing
        }
    }
    Column { id: body; width: root.width }
}
