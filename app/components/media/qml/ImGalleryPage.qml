// A chat message's pictures and videos in the common gallery, with its "more" menu: Save, Forward and
// "Locate to message". The message and the conversation's key come from the route, found by the page's key.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: root
    objectName: "imGalleryPage"
    property alias pageKey: model.pageKey
    readonly property alias model: model
    readonly property alias gallery: gallery

    function routePage() {
        for (let p = root.parent; p; p = p.parent)
            if (p.objectName && p.objectName.indexOf("page_") === 0) return p
        return null
    }

    ImGalleryModel { id: model }
    Component.onCompleted: {
        const p = routePage()
        if (p && model.pageKey === "") model.pageKey = p.pageKey
    }

    CommonGalleryPage {
        id: gallery
        anchors.fill: parent
        ownsRoute: false
        medias: model.medias
        initIndex: model.initIndex
        base64Key: model.base64Key
        heroPrefix: model.heroPrefix
        fitToScreen: model.fitToScreen
        lowQualitySize: model.lowQualitySize
        minScale: model.minScale
        maxScale: model.maxScale
        onCloseRequested: model.close()
        onMoreRequested: (mediaIndex) => {
            const items = model.menu(mediaIndex).map(entry => ({
                label: entry.label,
                value: entry.value,
                action: function() { model.act(entry.value, mediaIndex) }
            }))
            ChoiceSheets.showActionSheet({ items: items, showCancel: true })
        }
    }
}
