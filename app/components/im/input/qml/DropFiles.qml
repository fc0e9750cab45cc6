// Files dragged from the desktop over the home window: while the open pane is a chat that takes files, the
// window is covered with "Send to" and the chat's name, and the drop opens the files-send dialog.
import QtQuick
import QtQuick.Shapes
import Korvella.Design
import Korvella.L10n
import Korvella.Im.Input

DropArea {
    id: root
    objectName: "dropFiles"
    property string channelId: ""
    property bool dragging: false
    property string title: ""
    readonly property alias controller: attach
    readonly property alias dialog: host.dialog

    ImAttachController {
        id: attach
        channelId: root.channelId
    }
    FileDropCheck {
        id: check
        channelId: root.channelId
    }

    onEntered: (drag) => {
        root.dragging = check.accepts()
        if (root.dragging) root.title = attach.dialogTitle()
    }
    onExited: root.dragging = false
    onDropped: (drop) => {
        root.dragging = false
        if (!check.accepts() || !drop.hasUrls) return
        drop.accept(Qt.CopyAction)
        attach.offerDropped(drop.urls)
    }
    Component.onDestruction: root.dragging = false

    Rectangle {
        objectName: "dropFilesOverlay"
        anchors.fill: parent
        visible: root.dragging
        z: 100
        color: Theme.tokens.colors.scrimScrimBlack60

        Rectangle {
            id: box
            anchors.centerIn: parent
            width: 420
            height: 300
            radius: 16
            color: Theme.tokens.colors.primary02
            border.width: 1
            border.color: "white"

            Shape {
                anchors.fill: parent
                anchors.margins: 16
                ShapePath {
                    strokeColor: "white"
                    strokeWidth: 2
                    fillColor: "transparent"
                    strokeStyle: ShapePath.DashLine
                    dashPattern: [3, 3]
                    // 388 by 268 inside the 16 px inset, corner radius 12.
                    PathSvg { path: "M13 1H375A12 12 0 0 1 387 13V255A12 12 0 0 1 375 267H13A12 12 0 0 1 1 255V13A12 12 0 0 1 13 1Z" }
                }
            }
            Text {
                objectName: "dropFilesTitle"
                anchors.centerIn: parent
                width: parent.width - 60
                horizontalAlignment: Text.AlignHCenter
                text: root.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 18
                font.weight: Font.DemiBold
                color: "white"
            }
        }
        Image {
            anchors.horizontalCenter: box.horizontalCenter
            y: box.y - 89
            width: 200
            height: 200
            sourceSize: Qt.size(200, 200)
            source: "qrc:/qt-project.org/imports/Korvella/Im/Input/upload_files.svg"
        }
    }

    FilesSendHost {
        id: host
        controller: attach
    }
}
