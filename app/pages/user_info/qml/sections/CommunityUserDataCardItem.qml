// One app's data card: the app and the update time, the headline over the picture fading in from the text
// side, and six statistics in two rows ("-" past the end).
import QtQuick
import Korvella.Design
import Korvella.Components

Rectangle {
    id: root
    required property var card
    readonly property color cardColor: Theme.tokens.colors.schemesSurfaceContainer
    radius: 12
    clip: true
    color: cardColor
    Column {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8
        Row {
            width: parent.width
            height: 24
            spacing: 8
            RealtimeAvatar { userId: root.card.appId; size: 24; showUserInfoOnTap: false }
            RealtimeNickname {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 32 - updated.width - 8
                userId: root.card.appId
                showUserInfoOnTap: false
            }
            Text {
                id: updated
                objectName: "dataCardUpdated"
                anchors.verticalCenter: parent.verticalCenter
                text: root.card.updated
                font.family: Theme.controls.fontFamily
                font.pixelSize: 12
                color: Theme.tokens.colors.text03
            }
        }
        Item {
            width: parent.width
            height: 56
            AppImage {
                id: picture
                anchors.right: parent.right
                width: parent.width * 0.45
                height: parent.height
                visible: root.card.image !== ""
                url: root.card.image
            }
            Rectangle {
                anchors.fill: picture
                visible: picture.visible
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: root.cardColor }
                    GradientStop { position: 1; color: "transparent" }
                }
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width * 0.7
                Text {
                    objectName: "dataCardUpper"
                    width: parent.width
                    visible: root.card.upper !== ""
                    text: root.card.upper
                    elide: Text.ElideRight
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 16
                    font.weight: 600
                    color: Theme.tokens.colors.text01
                }
                Text {
                    width: parent.width
                    visible: root.card.lower !== ""
                    text: root.card.lower
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 12
                    color: Theme.tokens.colors.text02
                }
            }
        }
        Rectangle { width: parent.width; height: 1; color: Theme.tokens.colors.border01 }
        Grid {
            width: parent.width
            columns: 3
            rowSpacing: 6
            Repeater {
                model: root.card.cells
                Column {
                    required property var modelData
                    objectName: "dataCardCell"
                    width: parent.width / 3
                    readonly property color tone: modelData.placeholder ? Theme.tokens.colors.schemesOnSurfaceVariant
                                                                        : Theme.tokens.colors.text01
                    Text {
                        width: parent.width - 8
                        text: modelData.label
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: 12
                        color: modelData.placeholder ? parent.tone : Theme.tokens.colors.text03
                    }
                    Text {
                        width: parent.width - 8
                        text: modelData.value
                        elide: Text.ElideRight
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: 15
                        font.weight: 600
                        color: parent.tone
                    }
                }
            }
        }
    }
}
