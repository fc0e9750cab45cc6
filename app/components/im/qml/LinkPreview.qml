// Cards of the web links of a message whose previews have loaded, under its text.
import QtQuick
import Korvella.Design

Column {
    id: root
    property var links: []
    // url -> { title, description } of the previews loaded so far.
    property var previews: ({})
    spacing: 24
    topPadding: shown.length > 0 ? 8 : 0
    readonly property var shown: links.filter(url => previews[url] !== undefined)

    Repeater {
        model: root.shown
        Rectangle {
            objectName: "linkPreviewCard"
            required property string modelData
            readonly property var preview: root.previews[modelData]
            width: Math.min(354, root.width > 0 ? root.width : 354)
            height: card.implicitHeight + 24
            radius: 8
            color: Theme.tokens.colors.fill03
            Column {
                id: card
                x: 12; y: 12
                width: parent.width - 24
                spacing: 4
                Text {
                    width: parent.width
                    text: parent.parent.preview.title || parent.parent.modelData
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.family: Theme.controls.fontFamily; font.pixelSize: 14; font.weight: Font.DemiBold
                    color: Theme.tokens.colors.text01
                }
                Text {
                    width: parent.width
                    visible: text !== ""
                    text: parent.parent.preview.description || ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                    font.family: Theme.controls.fontFamily; font.pixelSize: 12
                    color: Theme.tokens.colors.text03
                }
            }
        }
    }
}
