// A bot's daily check-in card: title band, greeting, description, the first members who checked in, and the
// button that checks in (the first time) and opens the mission's mini program.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.Im

Rectangle {
    id: root
    required property var message
    readonly property alias card: card
    objectName: "checkInCard"
    implicitWidth: 420
    implicitHeight: column.implicitHeight
    width: implicitWidth
    height: implicitHeight
    radius: 12
    color: Theme.tokens.colors.background03
    border.width: 0.5
    border.color: Theme.tokens.colors.line03
    clip: true
    ImCheckInCard { id: card; message: root.message }

    Column {
        id: column
        width: parent.width
        Rectangle {
            width: parent.width
            height: 48
            color: Theme.tokens.colors.primary07
            radius: 12
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 12; color: parent.color }
            Text {
                objectName: "checkInTitle"
                anchors.centerIn: parent
                text: card.title
                textFormat: Text.PlainText
                font.family: Theme.controls.fontFamily
                font.pixelSize: 16
                font.weight: Font.DemiBold
                color: Theme.tokens.colors.primary02
            }
        }
        Rectangle { width: parent.width; height: 0.5; color: Theme.tokens.colors.line03 }
        Column {
            x: 12
            width: parent.width - 24
            topPadding: 12
            bottomPadding: 12
            spacing: 12
            Text {
                objectName: "checkInSubtitle"
                width: parent.width
                wrapMode: Text.Wrap
                text: card.subtitle
                textFormat: Text.PlainText
                font.family: Theme.controls.fontFamily
                font.pixelSize: 16
                color: Theme.tokens.colors.text01
            }
            Text {
                objectName: "checkInDescription"
                width: parent.width
                wrapMode: Text.Wrap
                text: card.description
                textFormat: Text.PlainText
                font.family: Theme.controls.fontFamily
                font.pixelSize: 16
                color: Theme.tokens.colors.text01
            }
            Item {
                width: parent.width
                height: 28
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    KvlIcon { codePoint: 0xF2CC; size: 16; color: Theme.tokens.colors.icon04 }
                    Text {
                        text: Tr.checkInChecked
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: 14
                        color: Theme.tokens.colors.text04
                    }
                }
                Row {
                    objectName: "checkInAvatars"
                    anchors.right: parent.right
                    spacing: -6
                    Repeater {
                        model: card.avatars
                        delegate: RealtimeAvatar {
                            required property string modelData
                            userId: modelData
                            size: 28
                            showUserInfoOnTap: false
                            borderWidth: 2
                            backgroundColor: Theme.tokens.colors.background03
                        }
                    }
                    Rectangle {
                        objectName: "checkInCounter"
                        visible: card.counter !== ""
                        width: Math.max(28, counterText.implicitWidth + 12)
                        height: 28
                        radius: 14
                        color: Theme.tokens.colors.fill07
                        Rectangle {
                            anchors.centerIn: parent
                            width: parent.width - 4
                            height: 24
                            radius: 12
                            color: Theme.tokens.colors.fill03
                            border.width: 0.3
                            border.color: Theme.tokens.colors.border05
                            Text {
                                id: counterText
                                anchors.centerIn: parent
                                text: card.counter
                                font.family: Theme.controls.fontFamily
                                font.pixelSize: 12
                                color: Theme.tokens.colors.text02
                            }
                        }
                    }
                }
            }
            AppFilledButton {
                objectName: "checkInButton"
                width: parent.width
                label: card.buttonText
                pressHandler: () => card.tap()
            }
        }
    }
}
