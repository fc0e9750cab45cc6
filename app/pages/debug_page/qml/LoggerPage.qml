// The recent lines of the shared logger, newest at the bottom.
import QtQuick
import Korvella.Design
import Korvella.Developer

Item {
    id: page
    objectName: "loggerPage"
    implicitWidth: 600
    implicitHeight: 640

    Text {
        id: title
        text: "Logger"
        font.family: Theme.controls.fontFamily
        font.pixelSize: 20
        font.weight: Font.DemiBold
        color: Theme.tokens.colors.text01
    }
    ListView {
        id: list
        objectName: "logLines"
        anchors { fill: parent; topMargin: title.height + 16 }
        clip: true
        model: LogLinesModel {}
        onCountChanged: positionViewAtEnd()
        Component.onCompleted: positionViewAtEnd()
        delegate: Text {
            required property string line
            required property int level
            width: list.width
            wrapMode: Text.WrapAnywhere
            text: line
            font.family: "monospace"
            font.pixelSize: 11
            color: level >= 3 ? Theme.tokens.colors.schemesError : Theme.tokens.colors.text02
        }
    }
}
