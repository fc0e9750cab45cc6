// The first step of a desktop media post: a dashed area taking images or a video, by a click (the file
// picker) or a drop. What passes the attach right and the media rules goes to `accepted`.
import QtQuick
import QtQuick.Shapes
import Korvella.Design
import Korvella.L10n
import Korvella.Circle

Item {
    id: pane
    objectName: "circleWebMediaPage"
    property alias channelId: picker.channelId
    readonly property alias picker: picker
    readonly property bool hovered: hover.hovered || drop.containsDrag
    readonly property var colors: Theme.tokens.colors
    // The checked attachments, for the editor.
    signal accepted(var media)
    implicitWidth: 536
    implicitHeight: 360

    CircleWebMediaPicker {
        id: picker
        onAccepted: (media) => pane.accepted(media)
    }

    Rectangle {
        objectName: "circleUploadZone"
        anchors.fill: parent
        radius: 12
        color: pane.hovered ? pane.colors.fill03 : pane.colors.fill01
        Shape {
            anchors.fill: parent
            ShapePath {
                strokeColor: pane.hovered ? pane.colors.primary03 : pane.colors.border02
                strokeWidth: 1
                fillColor: "transparent"
                strokeStyle: ShapePath.DashLine
                dashPattern: [4, 4]
                PathSvg {
                    readonly property real w: pane.width - 0.5
                    readonly property real h: pane.height - 0.5
                    path: "M12.5 0.5H" + (w - 12) + "A12 12 0 0 1 " + w + " 12.5V" + (h - 12)
                          + "A12 12 0 0 1 " + (w - 12) + " " + h + "H12.5A12 12 0 0 1 0.5 " + (h - 12)
                          + "V12.5A12 12 0 0 1 12.5 0.5Z"
                }
            }
        }
        Column {
            anchors.centerIn: parent
            spacing: 12
            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 120
                height: 120
                sourceSize: Qt.size(120, 120)
                source: "qrc:/qt-project.org/imports/Korvella/Circle/assets/svg/media.svg"
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                Text {
                    text: Tr.circleWebDragHere
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 14
                    color: pane.colors.text02
                }
                Text {
                    objectName: "circleUploadClick"
                    text: Tr.circleWebClickUpload
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 14
                    color: pane.colors.primary01
                }
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: Tr.mediaUploadLimit
                font.family: Theme.controls.fontFamily
                font.pixelSize: 12
                color: pane.colors.text04
            }
        }
        HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
        TapHandler { onTapped: picker.pick() }
        DropArea {
            id: drop
            objectName: "circleUploadDrop"
            anchors.fill: parent
            onDropped: (event) => {
                picker.drop(event.urls)
                event.accept(Qt.CopyAction)
            }
        }
    }
}
