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
    // Each kind's item from its file while a message of that kind shows, so that a channel without one loads
    // none of its types. `bindings` gives the item's properties beside the message, read at its making and bound
    // once it is made. The item comes after the column has laid out its empty loaders: the column takes its
    // height at once, so that a list placing the row (a jump to it) places it at its full height.
    component KindLoader: Loader {
        property string file
        property var bindings: () => ({})
        visible: active
        function load() {
            if (active && source.toString() === "")
                setSource(Qt.resolvedUrl(file), Object.assign({ message: root.message }, bindings()))
        }
        onActiveChanged: load()
        Component.onCompleted: load()
        onLoaded: {
            item.message = Qt.binding(() => root.message)
            const values = bindings()
            for (const key in values) item[key] = Qt.binding(() => bindings()[key])
            root.forceLayout()
        }
    }
    KindLoader {
        active: root.body === "files"
        file: "ImFiles.qml"
    }
    KindLoader {
        active: root.body === "richText"
        file: "ImRichText.qml"
        bindings: () => ({ isPreview: root.isPreview, heroPrefix: root.heroPrefix, maxWidth: root.maxWidth,
                           maxHeight: root.isPreview ? 150 : -1 })
        onLoaded: item.longPressed.connect(root.longPressed)
    }
    KindLoader {
        active: root.body === "call"
        visible: active && item !== null && item.implicitWidth > 0
        file: "ImCall.qml"
        bindings: () => ({ own: root.own, ownUserId: root.ownUserId })
    }
    KindLoader {
        active: root.body === "checkIn"
        file: "ImCheckIn.qml"
    }
    KindLoader {
        active: root.part === "sticker"
        file: "ImSticker.qml"
        bindings: () => ({ fromPinList: root.isPreview })
    }
    KindLoader {
        active: root.part === "medias"
        file: "ImMedias.qml"
        bindings: () => ({ heroPrefix: root.heroPrefix, maxWidth: root.maxWidth })
    }
    KindLoader {
        active: root.part === "audios"
        file: "ImAudios.qml"
        bindings: () => ({ own: root.own })
    }
}
