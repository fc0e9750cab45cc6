// A web page's card in a chat: its title and description on one line each and its preview image under them, as far
// as the page has them. The search results' card (WebSearchCard) is made of the same parts.
import QtQuick
import Korvella.Design
import Korvella.Components

LinkCardFrame {
    id: root
    property bool imageFailed: false
    readonly property var shape: LinkCardRules.webCardShape(card.title, card.description, card.image, imageFailed)
    // The chat's image box: 320 x 320 on the desktop, 240 x 240 elsewhere.
    readonly property real imageBox: Theme.isDesktop ? 320 : 240
    signal gone()
    onShapeChanged: if (shape.gone) root.gone()
    spacing: 4

    component Title: Text {
        objectName: "linkTitle"
        width: parent.width
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font.family: Theme.controls.fontFamily; font.pixelSize: 14; font.weight: Font.DemiBold
        color: Theme.tokens.colors.text01
    }
    component Description: Text {
        objectName: "linkDescription"
        width: parent.width
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font.family: Theme.controls.fontFamily; font.pixelSize: 12
        color: Theme.tokens.colors.text03
    }
    // The page's proportions kept inside `box`, aligned to the left; `failed` once it cannot load.
    component Picture: Image {
        property real box: 320
        property real room: box  // the card's inner width
        signal failed()
        objectName: "linkImage"
        width: Math.min(box, room)
        height: implicitWidth > 0 ? Math.min(box, width * implicitHeight / implicitWidth) : 0
        fillMode: Image.PreserveAspectFit
        horizontalAlignment: Image.AlignLeft
        asynchronous: true
        onStatusChanged: if (status === Image.Error) failed()
    }

    Title { visible: root.shape.title; text: root.card.title }
    Description { visible: root.shape.description; text: root.card.description }
    // Made only when there is a picture to show.
    Loader {
        active: root.shape.image
        sourceComponent: Picture { box: root.imageBox; room: root.width - 24; source: root.card.image; onFailed: root.imageFailed = true }
    }
}
