// A comment attachment's thumbnail: the picture, or a video's poster with the play sign; a tap opens it.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: view
    property string url
    property string file
    property bool isImage: true
    signal tapped(int index)
    implicitWidth: 75
    implicitHeight: 100

    AppImage {
        anchors.fill: parent
        url: view.file.length > 0 ? "" : view.url
        file: view.file
        radius: 4
    }
    TransparencyCircleIcon {
        objectName: "playSign"
        visible: !view.isImage
        anchors.centerIn: parent
        icon: 61894
        size: 28
    }
    TapHandler {
        cursorShape: Qt.PointingHandCursor
        onTapped: view.tapped(0)
    }
}
