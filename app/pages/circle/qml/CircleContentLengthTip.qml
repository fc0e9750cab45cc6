// The main text's length against its limit of 5000, in UTF-16 units of the displayed text.
import QtQuick
import Korvella.Design

Text {
    objectName: "circleContentLength"
    property int length: 0
    height: 36
    horizontalAlignment: Text.AlignRight
    verticalAlignment: Text.AlignVCenter
    text: length + "/5000"
    font.family: Theme.controls.fontFamily
    font.pixelSize: 12
    color: length > 5000 ? Theme.tokens.colors.redPrimary : Theme.tokens.colors.text04
}
