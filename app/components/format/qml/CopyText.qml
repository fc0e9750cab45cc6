// A text with a copy glyph after it; a tap anywhere on the row copies the text (without the prefix) and
// toasts "Copied". The glyph is as tall as one line of the text.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: row
    property string text: ""
    property string prefix: ""
    property font font: Qt.font({ pixelSize: 16 })
    property color color: Theme.tokens.colors.text01
    // 1 when not given.
    property real lineHeight: 0
    property int maxLines: 1
    property real iconSize: 0
    // Take the whole width, or only what the text needs.
    property bool fillWidth: false

    readonly property real glyphSize: FormatHelpers.copyGlyphSize(iconSize, font.pixelSize, lineHeight)
    implicitWidth: label.implicitWidth + 4 + glyphSize
    implicitHeight: Math.max(label.implicitHeight, glyphSize)

    Text {
        id: label
        objectName: "copyTextLabel"
        width: Math.min(implicitWidth, row.width - 4 - row.glyphSize)
        anchors.verticalCenter: parent.verticalCenter
        text: row.prefix + row.text
        font: row.font
        color: row.color
        lineHeight: row.lineHeight > 0 ? row.lineHeight : 1
        lineHeightMode: Text.ProportionalHeight
        maximumLineCount: row.maxLines
        elide: Text.ElideRight
        wrapMode: row.maxLines > 1 ? Text.Wrap : Text.NoWrap
    }
    KvlIcon {
        objectName: "copyGlyph"
        x: label.width + 4
        anchors.verticalCenter: parent.verticalCenter
        codePoint: 0xF260
        size: row.glyphSize
        height: row.glyphSize
        color: Theme.tokens.colors.icon03
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: FormatHelpers.copy(row.text)
    }
}
