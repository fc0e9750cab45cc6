// A field label of the registration pages, with a red "*" for required fields.
import QtQuick
import Korvella.Design

Text {
    property string label
    property bool required: true
    textFormat: Text.StyledText
    text: label.replace(/&/g, "&amp;").replace(/</g, "&lt;") + (required ? " <font color=\"" + Theme.tokens.colors.redPrimary + "\">*</font>" : "")
    font.family: Theme.controls.fontFamily
    font.pixelSize: 14
    font.weight: Font.Medium
    color: Theme.tokens.colors.text01
}
