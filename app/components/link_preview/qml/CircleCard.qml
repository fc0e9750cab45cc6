// A circle post's card: the circle feed's own post item, 220 wide on the desktop and 48 % of the window in a
// phone's browser. A deleted post shows so and ignores taps.
import QtQuick
import Korvella.Design
import Korvella.Components

LinkCardFrame {
    id: root
    readonly property bool deleted: card.deleted === true
    property bool mobileBrowser: false
    property real windowWidth: 0
    cardWidth: mobileBrowser && windowWidth > 0 ? windowWidth * 0.48 : 220
    tappable: false
    color: Theme.tokens.colors.background01

    DeletedLinkCard { visible: root.deleted; text: root.card.deletedText || ""; pictureSize: parent.width }
    // The feed's item lives in the circle module, above this one; it is made from its file.
    Loader {
        id: item
        objectName: "circleCardItem"
        active: !root.deleted
        visible: active
        // In search results the entry around the card takes the taps.
        enabled: !root.search
        width: parent.width
        source: "qrc:/qt-project.org/imports/Korvella/Circle/CircleItem.qml"
        onLoaded: {
            const post = item.item
            // The feed gives its items their height: the cover and the text under it.
            let text = null
            for (let i = 0; i < post.children.length; ++i)
                if (post.children[i].objectName === "circleItemText") text = post.children[i]
            post.height = Qt.binding(() => post.coverHeight + (text ? text.implicitHeight : 0) + 4)
            post.title = Qt.binding(() => root.card.title || "")
            post.cover = Qt.binding(() => root.card.image || "")
            post.topic = Qt.binding(() => root.card.topic || "")
            post.authorName = Qt.binding(() => root.card.author || "")
            post.avatar = Qt.binding(() => root.card.avatar || "")
            post.likes = Qt.binding(() => root.card.likes || "0")
            post.video = Qt.binding(() => root.card.video === true)
            post.showPin = false
            post.tapped.connect(root.tapped)
        }
    }
}
