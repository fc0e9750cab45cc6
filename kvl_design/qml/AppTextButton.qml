// A quiet action: coloured label, no background.
import QtQuick
import Korvella.Design

KvlButton {
    id: control
    property int variant: ButtonStyle.TextVariant.Primary
    colors: ButtonStyle.text(Theme.tokens, variant, disabled, hovered, visualFocus, pressed)
}
