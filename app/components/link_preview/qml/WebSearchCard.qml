// A web page's card in search results: the picture first, then the title and description, then the message's
// author. It has no tap of its own there.
import QtQuick
import Korvella.Design
import Korvella.Components

LinkCardFrame {
    id: root
    property bool imageFailed: false
    readonly property var shape: LinkCardRules.webCardShape(card.title, card.description, card.image, imageFailed)
    readonly property real imageBox: Theme.isDesktop ? 320 : 240
    signal gone()
    onShapeChanged: if (shape.gone) root.gone()
    tappable: false
    spacing: 4
    color: Theme.tokens.colors.background01

    Loader {
        active: root.shape.image
        sourceComponent: WebLinkCard.Picture { box: root.imageBox; room: root.width - 24; source: root.card.image; onFailed: root.imageFailed = true }
    }
    WebLinkCard.Title { visible: root.shape.title; text: root.card.title }
    WebLinkCard.Description { visible: root.shape.description; text: root.card.description }
    Loader {
        active: root.authorId !== ""
        sourceComponent: LinkUserRow { userId: root.authorId }
    }
}
