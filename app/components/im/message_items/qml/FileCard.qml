// One file of a files message: type mark, name and size; a tap opens it, downloading it first when needed.
import QtQuick
import Korvella.Design
import Korvella.Im

Item {
    id: card
    property var message
    property var file: ({ index: 0, name: "", sizeText: "", label: "Unknown" })
    readonly property alias controller: controller
    objectName: "fileCard" + file.index
    implicitWidth: 382
    implicitHeight: 72
    ImFileCard { id: controller; message: card.message; index: card.file.index }
    Rectangle {
        anchors.fill: parent
        radius: 6
        color: Theme.tokens.colors.background03
        border.width: 0.5
        border.color: Theme.tokens.colors.line03
    }
    UIFeedback2 {
        anchors.fill: parent
        onTapped: controller.tap()
        Row {
            x: 12
            y: 12
            spacing: 8
            Item {
                width: 48
                height: 48
                FileTypeIcon { label: card.file.label }
                Rectangle {
                    objectName: "downloadRing"
                    visible: controller.downloading
                    anchors.fill: parent
                    radius: 8
                    color: Theme.tokens.colors.scrimScrimBlack60
                    ProgressRing {
                        anchors.centerIn: parent
                        stroke: 3
                        value: controller.progress
                        Behavior on value { NumberAnimation { duration: 200 } }
                    }
                }
            }
            Column {
                width: card.width - 24 - 56
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Text {
                    objectName: "fileName"
                    width: parent.width
                    text: card.file.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    color: Theme.tokens.colors.text01
                }
                Text {
                    objectName: "fileSize"
                    text: card.file.sizeText
                    textFormat: Text.PlainText
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 12
                    color: Theme.tokens.colors.text03
                }
            }
        }
    }
}
