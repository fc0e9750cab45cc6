import QtQuick
import Korvella.Design

// The body of the maintenance dialog: the notice's title over its content,
// which scrolls once it is taller than the area.
Column {
    id: notice
    property string title: ""
    property string content: ""
    width: 400
    spacing: 16

    Text {
        objectName: "noticeTitle"
        width: parent.width
        text: notice.title
        font.pixelSize: 20
        font.weight: 600
        lineHeight: 1.4
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        color: Theme.tokens.colors.text01
    }

    Flickable {
        objectName: "noticeArea"
        width: parent.width
        height: Math.max(240, Math.min(400, body.implicitHeight))
        contentHeight: body.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Text {
            id: body
            objectName: "noticeBody"
            width: parent.width
            text: notice.content
            font.pixelSize: 16
            font.weight: 400
            lineHeight: 1.5
            wrapMode: Text.Wrap
            color: Theme.tokens.colors.text03
        }
    }
}
