// One line over an input telling that the next send replies to a message (its
// author and an excerpt) or edits one ("Editing.."), with a close button.
import QtQuick
import Korvella.Design
import Korvella.L10n

Item {
    id: bar

    property string content: ""
    property string authorName: ""
    property bool isEditing: false
    // Replaces the default title ("Reply" and the author) when set.
    property string header: ""
    signal close()

    implicitHeight: 40
    implicitWidth: 400

    AppIconButton {
        id: closeButton
        objectName: "quoteBarClose"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        iconSize: 20
        glyph: 0xF1A6
        backgroundColor: "transparent"
        tapHandler: function() { bar.close() }
    }

    Row {
        id: title
        anchors.left: closeButton.right
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4

        Text {
            objectName: "quoteBarEditing"
            visible: bar.isEditing
            text: Tr.composerEditing
            font.pixelSize: 14
            color: Theme.tokens.colors.text01
        }
        Text {
            objectName: "quoteBarHeader"
            visible: !bar.isEditing && bar.header !== ""
            width: Math.min(implicitWidth, 260)
            elide: Text.ElideRight
            text: Tr.composerReply + " " + bar.header
            font.pixelSize: 14
            font.weight: Font.Medium
            color: Theme.tokens.colors.text02
        }
        Text {
            objectName: "quoteBarReply"
            visible: !bar.isEditing && bar.header === ""
            text: Tr.composerReply
            font.pixelSize: 14
            color: Theme.tokens.colors.text02
        }
        Text {
            objectName: "quoteBarAuthor"
            visible: !bar.isEditing && bar.header === ""
            width: Math.min(implicitWidth, 90)
            elide: Text.ElideRight
            text: bar.authorName + ":"
            font.pixelSize: 14
            font.weight: Font.Medium
            color: Theme.tokens.colors.bluePrimary
        }
    }

    Text {
        objectName: "quoteBarExcerpt"
        visible: !bar.isEditing
        anchors.left: title.right
        anchors.leftMargin: 4
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        text: bar.content
        textFormat: Text.PlainText
        maximumLineCount: 1
        elide: Text.ElideRight
        font.pixelSize: 14
        color: Theme.tokens.colors.text03
    }
}
