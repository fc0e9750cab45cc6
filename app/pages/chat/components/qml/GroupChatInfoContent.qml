// The notice dialog's content: the title and, when there is one, the message under it.
import QtQuick
import Korvella.Design

Column {
    id: root
    objectName: "groupChatInfoContent"
    property string title
    property string message
    width: 420
    spacing: 12
    topPadding: 32
    leftPadding: 32
    rightPadding: 32
    Text {
        objectName: "groupChatInfoTitle"
        width: root.width - root.leftPadding - root.rightPadding
        text: root.title
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        font.pixelSize: 18
        font.weight: 600
        color: Theme.tokens.colors.text01
    }
    Text {
        objectName: "groupChatInfoMessage"
        visible: root.message.length > 0
        width: root.width - root.leftPadding - root.rightPadding
        text: root.message
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        font.pixelSize: 16
        font.weight: 400
        color: Theme.tokens.colors.text03
    }
}
