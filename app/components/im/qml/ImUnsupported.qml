// A message of a kind this client does not know.
import QtQuick
import Korvella.Design
import Korvella.L10n

Text {
    text: Tr.unsupportedMessage
    textFormat: Text.PlainText
    font.family: Theme.controls.fontFamily
    font.pixelSize: 16
    lineHeight: 1.5
    color: Theme.tokens.colors.text01
}
