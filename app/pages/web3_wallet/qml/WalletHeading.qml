// A field's or section's heading on the wallet pages.
import QtQuick
import Korvella.Design
import Korvella.L10n

Text {
    font.family: Theme.controls.fontFamily
    font.pixelSize: 15
    font.weight: Font.DemiBold
    color: Theme.tokens.colors.text01
}
