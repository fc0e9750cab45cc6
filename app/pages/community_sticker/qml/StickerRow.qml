// One sticker of the management page: in edit mode a checkbox, an inline name field and a delete badge.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: row
    required property string stickerId
    required property string name
    required property string image
    required property string userId
    property bool editing: false
    property bool selected: false
    property bool checkable: true
    signal selectionChange(bool ticked)
    signal nameChange(string text)
    signal deleteRequested()

    height: 64

    Rectangle {
        anchors { fill: parent; leftMargin: 16; rightMargin: 16; topMargin: 4; bottomMargin: 4 }
        radius: 8
        color: Theme.tokens.colors.background01

        Row {
            anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
            spacing: 12
            // The edit controls are made only in edit mode: view mode scrolls lighter rows.
            Loader {
                active: row.editing
                visible: row.editing
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: AppCheckbox {
                    objectName: "stickerCheck_" + row.stickerId
                    value: row.selected
                    enabled: row.selected || row.checkable
                    changeHandler: (ticked) => row.selectionChange(ticked)
                }
            }
            Rectangle {
                width: 40; height: 40; radius: 6
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.tokens.colors.fill01
                Image {
                    id: picture
                    objectName: "stickerImage_" + row.stickerId
                    anchors.fill: parent
                    source: row.image
                    sourceSize: Qt.size(80, 80)
                    asynchronous: true
                    fillMode: Image.PreserveAspectFit
                }
                // The broken tile: a refused address or a failed load.
                Text {
                    objectName: "stickerBroken_" + row.stickerId
                    anchors.centerIn: parent
                    visible: row.image.length === 0 || picture.status === Image.Error
                    text: "?"
                    color: Theme.tokens.colors.text03
                    font.pixelSize: 18
                }
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Text {
                    objectName: "stickerName_" + row.stickerId
                    visible: !row.editing
                    width: row.width - 160
                    text: row.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Theme.tokens.colors.text01
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 14
                }
                Loader {
                    active: row.editing
                    visible: row.editing
                    sourceComponent: TextInput {
                        objectName: "stickerNameField_" + row.stickerId
                        width: row.width - 200
                        text: row.name
                        clip: true
                        color: Theme.tokens.colors.text01
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: 14
                        selectByMouse: true
                        onTextEdited: row.nameChange(text)
                        onActiveFocusChanged: if (activeFocus) cursorPosition = text.length
                    }
                }
                Loader {
                    active: row.userId.length > 0
                    visible: active
                    sourceComponent: Row {
                        spacing: 4
                        RealtimeAvatar { userId: row.userId; size: 16; showUserInfoOnTap: false }
                        RealtimeNickname {
                            userId: row.userId
                            showUserInfoOnTap: false
                            color: Theme.tokens.colors.text03
                            font: Qt.font({ family: Theme.controls.fontFamily, pixelSize: 12 })
                        }
                    }
                }
            }
        }
        Loader {
            active: row.editing
            anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
            sourceComponent: Rectangle {
                objectName: "stickerDelete_" + row.stickerId
                width: 20; height: 20; radius: 10
                color: Theme.tokens.colors.redPrimary
                Rectangle { width: 10; height: 2; radius: 1; anchors.centerIn: parent; color: "white" }
                TapHandler { onTapped: row.deleteRequested() }
            }
        }
    }
}
