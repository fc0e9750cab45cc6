// A web page's card: its title, description and preview image, as far as the page has them.
import QtQuick
import Korvella.Design
import Korvella.Components

Rectangle {
    id: root
    objectName: "linkPreviewCard"
    required property var card
    property bool bordered: true
    property bool imageFailed: false
    readonly property var shape: LinkCardRules.webCardShape(card.title, card.description, card.image, imageFailed)
    signal tapped()
    signal gone()
    onShapeChanged: if (shape.gone) root.gone()
    // The width the card may take at most.
    property real available: 354
    width: Math.min(354, available)
    height: column.implicitHeight + 24
    radius: 8
    color: Theme.tokens.colors.fill03
    border.width: bordered ? 1 : 0
    border.color: Theme.tokens.colors.border01

    Column {
        id: column
        x: 12; y: 12
        width: parent.width - 24
        spacing: 4
        Text {
            objectName: "linkTitle"
            width: parent.width
            visible: root.shape.title
            text: root.card.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 2
            wrapMode: Text.Wrap
            font.family: Theme.controls.fontFamily; font.pixelSize: 14; font.weight: Font.DemiBold
            color: Theme.tokens.colors.text01
        }
        Text {
            objectName: "linkDescription"
            width: parent.width
            visible: root.shape.description
            text: root.card.description
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            font.family: Theme.controls.fontFamily; font.pixelSize: 12
            color: Theme.tokens.colors.text03
        }
        Image {
            objectName: "linkImage"
            visible: root.shape.image
            source: root.shape.image || !root.imageFailed ? root.card.image : ""
            // At most 320 x 320, the page's proportions kept.
            width: Math.min(320, parent.width)
            height: visible && implicitWidth > 0 ? Math.min(320, width * implicitHeight / implicitWidth) : 0
            fillMode: Image.PreserveAspectFit
            asynchronous: true
            onStatusChanged: if (status === Image.Error) root.imageFailed = true
        }
    }
    TapHandler { onTapped: root.tapped() }
}
