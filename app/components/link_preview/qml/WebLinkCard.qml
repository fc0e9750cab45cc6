// A web page's card: its title and description on one line each and its preview image, as far as the page has
// them. In search results the image comes first and the message's author closes the card, which has no tap of its
// own there.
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
    tappable: !search
    spacing: 4
    color: search ? Theme.tokens.colors.background01 : Theme.tokens.colors.fill03

    // Made only where it shows: above the text in search results, under it in a chat.
    Component {
        id: picture
        Image {
            objectName: "linkImage"
            source: root.card.image
            // The page's proportions kept inside the box, aligned to the left.
            width: Math.min(root.imageBox, root.width - 24)
            height: implicitWidth > 0 ? Math.min(root.imageBox, width * implicitHeight / implicitWidth) : 0
            fillMode: Image.PreserveAspectFit
            horizontalAlignment: Image.AlignLeft
            asynchronous: true
            onStatusChanged: if (status === Image.Error) root.imageFailed = true
        }
    }
    Loader { active: root.search && root.shape.image; sourceComponent: picture }
    Text {
        objectName: "linkTitle"
        width: parent.width
        visible: root.shape.title
        text: root.card.title
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font.family: Theme.controls.fontFamily; font.pixelSize: 14; font.weight: Font.DemiBold
        color: Theme.tokens.colors.text01
    }
    Text {
        objectName: "linkDescription"
        width: parent.width
        visible: root.shape.description
        text: root.card.description
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font.family: Theme.controls.fontFamily; font.pixelSize: 12
        color: Theme.tokens.colors.text03
    }
    Loader { active: !root.search && root.shape.image; sourceComponent: picture }
    Loader {
        active: root.search && root.authorId !== ""
        sourceComponent: LinkUserRow { userId: root.authorId }
    }
}
