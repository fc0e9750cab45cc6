// The item of a message kind inside its row: files, rich text, calls and check-ins take the body; stickers,
// pictures and voice clips follow the text.
import QtQuick
import Korvella.Im

Column {
    id: root
    required property var message
    property bool isPreview: false
    property string heroPrefix
    property real maxWidth: 600
    property bool own: false
    property string ownUserId
    readonly property string body: ImRows.bodyItem(message)
    readonly property string part: ImItems.contentPart(message)
    signal longPressed()
    spacing: 8
    Loader {
        active: root.body === "files"
        visible: active
        sourceComponent: ImFiles { message: root.message }
    }
    Loader {
        active: root.body === "richText"
        visible: active
        sourceComponent: ImRichText {
            message: root.message
            isPreview: root.isPreview
            heroPrefix: root.heroPrefix
            maxWidth: root.maxWidth
            maxHeight: root.isPreview ? 150 : -1
            onLongPressed: root.longPressed()
        }
    }
    Loader {
        active: root.body === "call"
        visible: active && item !== null && item.implicitWidth > 0
        sourceComponent: ImCall { message: root.message; own: root.own; ownUserId: root.ownUserId }
    }
    Loader {
        active: root.body === "checkIn"
        visible: active
        sourceComponent: ImCheckIn { message: root.message }
    }
    Loader {
        active: root.part === "sticker"
        visible: active
        sourceComponent: ImSticker { message: root.message; fromPinList: root.isPreview }
    }
    Loader {
        active: root.part === "medias"
        visible: active
        sourceComponent: ImMedias { message: root.message; heroPrefix: root.heroPrefix; maxWidth: root.maxWidth }
    }
    Loader {
        active: root.part === "audios"
        visible: active
        sourceComponent: ImAudios { message: root.message; own: root.own }
    }
}
