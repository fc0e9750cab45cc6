// One sticker of the management page: in edit mode a checkbox, an inline name field and a delete badge.
// The page's colour around the card, the card, the picture tile, the name and the uploader's name are drawn by
// one item: while the list scrolls, each drawn item is one more node the renderer walks and paints every frame.
// The fill stays opaque, so the software renderer stops the repaint region of a row at it instead of adding every
// see-through item of every row to one region.
// The picture, the uploader's avatar and the edit controls stay items, placed directly without positioners; the
// edit controls are one part made only in edit mode.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.CommunitySticker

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

    // Where the picture and the texts beside it start: the checkbox stands before them in edit mode.
    readonly property real pictureX: editing && edits.item ? 24 + edits.item.checkWidth : 12
    readonly property bool hasUploader: userId.length > 0
    // A bot's label after the uploader's name.
    readonly property bool uploaderTagged: hasUploader && (uploaderName.reserved || uploaderName.isBot)
    // The uploader's line: the avatar, and 4 after it the name; both from its top, the name centred on a label.
    readonly property real uploaderLine: Math.max(16, uploaderName.hasName ? face.uploaderHeight : 0,
                                                  uploaderTagged ? 20 : 0)
    readonly property real uploaderTop: textTop + topLine + 2
    // The name (or its field) over the uploader's line, the pair centred in the card.
    readonly property real topLine: editing && edits.item ? edits.item.fieldHeight : face.nameHeight
    readonly property real textTop: (card.height - topLine - (hasUploader ? uploaderLine + 2 : 0)) / 2

    height: 64

    StickerRowFace {
        id: face
        objectName: "stickerFace_" + row.stickerId
        width: row.width
        height: row.height
        pictureX: row.pictureX
        name: row.editing ? "" : row.name
        nameTop: row.textTop
        // The broken tile: a refused address or a failed load.
        broken: row.image.length === 0 || picture.status === Image.Error
        uploader: row.hasUploader && uploaderName.hasName ? uploaderName.name : ""
        uploaderTop: row.uploaderTop + (row.uploaderTagged ? (20 - uploaderHeight) / 2 : 0)
        uploaderColor: uploaderName.roleColor.valid ? uploaderName.roleColor : Theme.tokens.colors.text03
        colors: Theme.tokens.colors
        fontFamily: Theme.controls.fontFamily
    }
    LiveNickname {
        id: uploaderName
        userId: row.userId
    }
    // The card's area, where the parts below are placed.
    Item {
        id: card
        anchors { fill: parent; leftMargin: 16; rightMargin: 16; topMargin: 4; bottomMargin: 4 }

        Image {
            id: picture
            objectName: "stickerImage_" + row.stickerId
            x: row.pictureX
            y: (card.height - height) / 2
            width: 40; height: 40
            source: row.image
            sourceSize: Qt.size(80, 80)
            asynchronous: true
            fillMode: Image.PreserveAspectFit
        }
        // The uploader's avatar, and a bot's label after the name the face draws.
        Loader {
            active: row.hasUploader
            x: row.pictureX + 52
            y: row.uploaderTop
            sourceComponent: RealtimeAvatar { userId: row.userId; size: 16; showUserInfoOnTap: false }
        }
        Loader {
            objectName: "stickerUploaderTag_" + row.stickerId
            active: row.uploaderTagged
            x: row.pictureX + 52 + 20 + face.uploaderWidth + 4
            y: row.uploaderTop
            source: "StickerUploaderTag.qml"
            onLoaded: {
                item.reserved = Qt.binding(() => uploaderName.reserved)
                item.official = Qt.binding(() => uploaderName.isOfficial)
            }
        }
        // The edit controls: the checkbox before the picture, the name field beside it and the delete badge.
        Loader {
            id: edits
            anchors.fill: parent
            active: row.editing
            sourceComponent: Item {
                readonly property real checkWidth: check.width
                readonly property real fieldHeight: field.height
                AppCheckbox {
                    id: check
                    objectName: "stickerCheck_" + row.stickerId
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    value: row.selected
                    enabled: row.selected || row.checkable
                    changeHandler: (ticked) => row.selectionChange(ticked)
                }
                TextInput {
                    id: field
                    objectName: "stickerNameField_" + row.stickerId
                    x: row.pictureX + 52
                    y: row.textTop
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
                Rectangle {
                    objectName: "stickerDelete_" + row.stickerId
                    anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                    width: 20; height: 20; radius: 10
                    color: Theme.tokens.colors.redPrimary
                    Rectangle { width: 10; height: 2; radius: 1; anchors.centerIn: parent; color: "white" }
                    TapHandler { onTapped: row.deleteRequested() }
                }
            }
        }
    }
}
