// A plain text shortened to `maxLines` lines, ended by "… ", with a link under it that shows all of it.
import QtQuick
import Korvella.Design
import Korvella.Components

Column {
    id: root
    property string text: ""
    property string expandLabel: ""
    property string collapseLabel: ""
    property int maxLines: 3
    property real fontSize: 16
    property color textColor: Theme.tokens.colors.text01
    // Unset: the theme's secondary colour.
    property color linkColor: Theme.tokens.colors.primary03
    property bool expanded: false

    readonly property string ending: "\u2026 "
    readonly property var measured: TextCutter.cut(root.text, body.font, root.width, root.maxLines, 24, root.ending)
    readonly property bool exceeds: measured.exceeds

    spacing: 4

    function linkTapped() { root.expanded = !root.expanded }

    Text {
        id: body
        objectName: "body"
        width: root.width
        text: root.exceeds && !root.expanded ? root.measured.shortened : root.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: root.fontSize
        lineHeightMode: Text.FixedHeight
        lineHeight: 24
        color: root.textColor
    }

    Item {
        width: root.width
        height: link.height
        visible: root.exceeds
        Row {
            id: link
            objectName: "link"
            anchors.right: parent.right
            spacing: 4
            Text {
                objectName: "linkLabel"
                text: root.expanded ? root.collapseLabel : root.expandLabel
                font.pixelSize: root.fontSize
                lineHeightMode: Text.FixedHeight
                lineHeight: 24
                color: root.linkColor
            }
            KvlIcon {
                anchors.verticalCenter: parent.verticalCenter
                codePoint: root.expanded ? 0xF25D : 0xF28F
                size: 16
                color: Theme.tokens.colors.primary03
            }
        }
        TapHandler { onTapped: root.linkTapped() }
    }
}
