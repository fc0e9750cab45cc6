// A translucent bar on the minimised call: an icon and one line of text, at most 220 wide.
import QtQuick
import Korvella.Design

Rectangle {
    id: bar
    property int glyph: 0
    property string text
    property bool clickable: false
    signal clicked()
    width: Math.min(220, row.implicitWidth + 16)
    height: 28
    radius: 8
    color: Qt.rgba(Theme.tokens.colors.scrimSecondary.r, Theme.tokens.colors.scrimSecondary.g,
                   Theme.tokens.colors.scrimSecondary.b, 0.6)
    Row {
        id: row
        x: 8
        width: bar.width - 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        KvlIcon { codePoint: bar.glyph; size: 16; color: "white"; anchors.verticalCenter: parent.verticalCenter }
        Text {
            objectName: "glassBarText"
            width: Math.min(implicitWidth, 220 - 16 - 20)
            anchors.verticalCenter: parent.verticalCenter
            text: bar.text
            elide: Text.ElideRight
            color: "white"
            font { family: Theme.controls.fontFamily; pixelSize: 12 }
        }
    }
    HoverHandler { enabled: bar.clickable; cursorShape: Qt.PointingHandCursor }
    TapHandler { enabled: bar.clickable; onTapped: bar.clicked() }
}
