// A centred notice line in the tips style.
import QtQuick
import Korvella.Design

Text {
    property string tip
    width: parent ? parent.width : implicitWidth
    topPadding: 8
    bottomPadding: 8
    leftPadding: 16
    rightPadding: 16
    text: tip
    textFormat: Text.PlainText
    horizontalAlignment: Text.AlignHCenter
    wrapMode: Text.Wrap
    font.family: Theme.controls.fontFamily
    font.pixelSize: 12
    lineHeight: 1.33
    color: Theme.tokens.colors.icon03
}
